#pragma once
// What the fuzzers and their seed writers share.

#include <stdlib.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fuzztest {

// One seed input, written whole into the corpus folder.
inline void WriteSeed(const std::string& folder, const std::string& name, std::string_view bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteSeed(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteSeed(folder, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Runs exercise(data, size) on a label image, then once more with the image's stored length
// (bytes 4 to 7, little-endian) made right: most mutations break that length, and only an
// image that passes it reaches the index and the records.
template <class Exercise>
void WithStoredLengthMadeRight(const uint8_t* data, size_t size, Exercise exercise) {
    if (size > INT_MAX) return;
    exercise(data, size);
    if (size < 8) return;
    std::vector<uint8_t> fixed(data, data + size);
    const auto length = static_cast<uint32_t>(size);
    for (int i = 0; i < 4; ++i) fixed[4 + i] = static_cast<uint8_t>(length >> (8 * i));
    exercise(fixed.data(), fixed.size());
}

// A folder of this process's own in the temporary folder, removed when the process ends:
// where the inputs of readers that take a path are written.
inline const std::filesystem::path& ScratchFolder() {
    static const struct Folder {
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "zvk-fuzz-XXXXXX").string();
            if (mkdtemp(pattern.data()) != nullptr) path = pattern;
        }
        ~Folder() {
            std::error_code error;
            if (!path.empty()) std::filesystem::remove_all(path, error);
        }
        std::filesystem::path path;
    } folder;
    return folder.path;
}

// Writes the bytes to a file of that name in the scratch folder and returns its path.
inline std::filesystem::path WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path path = ScratchFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace fuzztest
