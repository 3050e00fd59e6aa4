#pragma once
// Text between the office's strings (UTF-16) and the program's (UTF-8, wide).

#include <rtl/ustring.hxx>

#include <string>

#include "base/TextConvert.h"

namespace addin {

inline std::string ToUtf8(const ::rtl::OUString& text) {
    const ::rtl::OString utf8 = ::rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(utf8.getStr(), size_t(utf8.getLength()));
}

inline std::wstring ToWide(const ::rtl::OUString& text) { return korvex::Utf8ToWide(ToUtf8(text)); }

inline ::rtl::OUString FromWide(const std::wstring& text) {
    const std::string utf8 = korvex::WideToUtf8(text);
    return ::rtl::OUString(utf8.data(), sal_Int32(utf8.size()), RTL_TEXTENCODING_UTF8);
}

} // namespace addin
