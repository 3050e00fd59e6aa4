#include "core/print/targets/DevicePath.h"

#include "base/TextConvert.h"

namespace korvex {

std::optional<std::string> DeviceNameToUtf8(const std::wstring& name) {
    if (name.find(L'\0') != std::wstring::npos) return std::nullopt;
    return WideToUtf8(name);
}

} // namespace korvex
