/*
 * Reads named parts of a zip archive under the caps in a copy of Limits. OpenFile or OpenBytes
 * opens the archive with consistency checks and refuses it when it holds more than maxEntries
 * entries. CheckPart, Open and ReadWhole then all go through Locate, which looks a name up without
 * regard to case and checks the part's stated inflated size against a cap, and its ratio to the
 * compressed size, before anything is inflated. A Reader hands the part out in blocks and fails
 * once the inflated bytes pass the stated size or end short of it.
 */
#include "platform/spreadsheet/ZipParts.h"

#include <zip.h>

#include <algorithm>
#include <utility>

namespace spreadsheet {

namespace {

// Parts below this size cannot inflate to anything that matters, whatever their ratio.
constexpr uint64_t kRatioFloorBytes = 1u << 20;

// Records the fault and detail in the caller's error and returns false, so each check ends in one
// return statement.
bool Fail(ReadError& error, Fault fault, std::string detail) {
    error.fault = fault;
    error.detail = std::move(detail);
    return false;
}

} // namespace

ZipParts::~ZipParts() {
    // zip_discard closes the archive without writing anything back to it.
    if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipParts::OpenFile(const std::filesystem::path& path, const Limits& limits, ReadError& error) {
    limits_ = limits;
    int code = 0;
    // Consistency checks compare each local header with the central directory, which
    // catches most truncated or spliced files before a part is read.
    archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive_ == nullptr) return Fail(error, Fault::Damaged, "zip");
    return Check(error);
}

bool ZipParts::OpenBytes(const void* data, size_t size, const Limits& limits, ReadError& error) {
    limits_ = limits;
    zip_error_t zipError;
    zip_error_init(&zipError);
    // With freep 0 libzip does not free the data, so the caller's bytes must stay valid while this
    // archive reads them. When zip_open_from_source fails, the source is still ours to free.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &zipError);
    if (source != nullptr) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
        if (archive_ == nullptr) zip_source_free(source);
    }
    zip_error_fini(&zipError);
    if (archive_ == nullptr) return Fail(error, Fault::Damaged, "zip");
    return Check(error);
}

bool ZipParts::Check(ReadError& error) {
    const zip_int64_t entries = zip_get_num_entries(archive_, 0);
    if (entries < 0) return Fail(error, Fault::Damaged, "zip");
    if (uint64_t(entries) > limits_.maxEntries) return Fail(error, Fault::TooManyEntries, std::to_string(entries));
    return true;
}

bool ZipParts::Has(const std::string& name) const { return zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE) >= 0; }

bool ZipParts::CheckPart(const std::string& name, uint64_t cap, ReadError& error) {
    return Locate(name, cap, nullptr, error);
}

bool ZipParts::Open(const std::string& name, uint64_t cap, std::unique_ptr<Reader>& reader, ReadError& error) {
    return Locate(name, cap, &reader, error);
}

bool ZipParts::Locate(const std::string& name, uint64_t cap, std::unique_ptr<Reader>* reader, ReadError& error) {
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return Fail(error, Fault::Damaged, name);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        !(stat.valid & ZIP_STAT_COMP_SIZE)) {
        return Fail(error, Fault::Damaged, name);
    }
    if (stat.size > cap) return Fail(error, Fault::PartTooLarge, name);
    // Parts of 1 MiB or less skip the ratio test. A 2,097,152-byte part stored in 1,024 bytes has
    // ratio 2048 and fails when maxCompressionRatio is lower; a stated compressed size of 0 is
    // divided as 1.
    if (stat.size > kRatioFloorBytes && stat.size / std::max<uint64_t>(stat.comp_size, 1) > limits_.maxCompressionRatio) {
        return Fail(error, Fault::CompressionRatio, name);
    }
    // A null reader is how CheckPart asks for the checks alone, with no file opened.
    if (reader == nullptr) return true;
    zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (file == nullptr) return Fail(error, Fault::Damaged, name);
    reader->reset(new Reader(file, stat.size, name));
    return true;
}

bool ZipParts::ReadWhole(const std::string& name, std::string& out, ReadError& error) {
    std::unique_ptr<Reader> reader;
    if (!Open(name, limits_.maxSmallPartBytes, reader, error)) return false;
    out.clear();
    bool eof = false;
    while (!eof) {
        if (!reader->Append(out, 1u << 16, eof, error)) return false;
    }
    return true;
}

ZipParts::Reader::~Reader() {
    if (file_ != nullptr) zip_fclose(file_);
}

ZipParts::Reader::Reader(Reader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), size_(other.size_), read_(other.read_), name_(std::move(other.name_)) {}

bool ZipParts::Reader::Append(std::string& buffer, size_t block, bool& eof, ReadError& error) {
    eof = false;
    const size_t start = buffer.size();
    // One byte more than the part states, so a part that inflates past its stated size
    // is caught there instead of being read on.
    const uint64_t left = size_ - read_ + 1;
    const size_t want = size_t(std::min<uint64_t>(block, left));
    buffer.resize(start + want);
    const zip_int64_t got = zip_fread(file_, buffer.data() + start, want);
    if (got < 0) {
        buffer.resize(start);
        return Fail(error, Fault::Damaged, name_);
    }
    buffer.resize(start + size_t(got));
    read_ += uint64_t(got);
    // With a stated size of 10, the first call asks for 11 bytes: getting 11 fails here, while
    // getting 10 leaves one more call that reads 0 and sets eof.
    if (read_ > size_) return Fail(error, Fault::Damaged, name_);
    if (got == 0) {
        if (read_ != size_) return Fail(error, Fault::Damaged, name_);
        eof = true;
    }
    return true;
}

} // namespace spreadsheet
