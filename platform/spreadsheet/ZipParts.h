#pragma once
// The parts of a zip container, read under the workbook caps: a part's stated size and its
// compression ratio are checked before it is opened, and reading stops at the stated size.

#include "platform/spreadsheet/Workbook.h"

#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace spreadsheet {

class ZipParts {
public:
    ZipParts() = default;
    ~ZipParts();
    ZipParts(const ZipParts&) = delete;
    ZipParts& operator=(const ZipParts&) = delete;

    bool OpenFile(const std::filesystem::path& path, const Limits& limits, ReadError& error);
    bool OpenBytes(const void* data, size_t size, const Limits& limits, ReadError& error);

    bool Has(const std::string& name) const;

    // A part read from beginning to end in blocks.
    class Reader {
    public:
        ~Reader();
        Reader(Reader&&) noexcept;
        Reader(const Reader&) = delete;
        // Appends up to `block` bytes; false with the error set on failure. eof turns true
        // when the part has been read whole.
        bool Append(std::string& buffer, size_t block, bool& eof, ReadError& error);

    private:
        friend class ZipParts;
        Reader(zip_file* file, uint64_t size, std::string name) : file_(file), size_(size), name_(std::move(name)) {}
        zip_file* file_ = nullptr;
        uint64_t size_ = 0;
        uint64_t read_ = 0;
        std::string name_;
    };

    // Checks a part's stated size and compression ratio without inflating anything.
    bool CheckPart(const std::string& name, uint64_t cap, ReadError& error);
    // Opens a part whose inflated size is at most cap; false with the error set otherwise.
    bool Open(const std::string& name, uint64_t cap, std::unique_ptr<Reader>& reader, ReadError& error);
    // Reads a small part whole.
    bool ReadWhole(const std::string& name, std::string& out, ReadError& error);

private:
    bool Check(ReadError& error);
    bool Locate(const std::string& name, uint64_t cap, std::unique_ptr<Reader>* reader, ReadError& error);

    zip* archive_ = nullptr;
    Limits limits_;
};

} // namespace spreadsheet
