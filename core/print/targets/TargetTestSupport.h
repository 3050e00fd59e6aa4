#pragma once
// Small helpers shared by the target tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/TextConvert.h"

namespace targettest {

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A job with every byte value, line ends and a NUL in it, repeated up to the size.
inline std::vector<uint8_t> Job(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 31 + i / 256);
    return bytes;
}

inline std::wstring Wide(const std::filesystem::path& path) { return korvex::Utf8ToWide(path.string()); }

// Descriptors this process has open: a target leaves the count as it found it.
inline size_t OpenDescriptorCount() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

} // namespace targettest
