#pragma once
// A label file as the print settings read it: the header and the block of data-item names,
// nothing else.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/model/labelfile/testing/LabelImageBuilder.h"

namespace addintest {

// block: the names as the file keeps them, such as "[ \"名称\", \"价格\" ]\n". The folders
// on the way are made.
inline void WriteNamesLabel(const std::filesystem::path& path, const std::string& block) {
    labeltest::Bytes bytes(208);
    bytes.str(0, "QZF");
    bytes.i32(8, 6);
    bytes.i32(176, int32_t(block.size()));
    bytes.append(block);
    bytes.i32(4, int32_t(bytes.size()));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data().data()), std::streamsize(bytes.size()));
}

} // namespace addintest
