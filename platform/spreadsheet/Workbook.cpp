/*
 * Opens a workbook file and picks its reader from the first bytes: the zip signature "PK\3\4"
 * selects XlsxWorkbook, the eight-byte compound-file signature selects XlsWorkbook, and anything
 * else is refused as UnknownFormat. Before either reader is built, the path must open, be a
 * regular file and be no larger than Limits::maxFileBytes. Both entry points reset the error
 * first, so a fault left over from an earlier call never carries into a new result.
 */
#include "platform/spreadsheet/Workbook.h"

#include "platform/spreadsheet/XlsWorkbook.h"
#include "platform/spreadsheet/XlsxWorkbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace spreadsheet {

namespace {

// Sets both fields and returns null, so each refusal in OpenWorkbook is a single return.
std::unique_ptr<Workbook> Refuse(ReadError& error, Fault fault, std::string detail) {
    error.fault = fault;
    error.detail = std::move(detail);
    return nullptr;
}

} // namespace

std::unique_ptr<Workbook> OpenWorkbook(const std::filesystem::path& path, ReadError& error, const Limits& limits) {
    error = ReadError();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Refuse(error, Fault::CannotOpen, path.filename().string());
    struct stat info;
    unsigned char magic[8] = {};
    // The descriptor serves only fstat and the signature read and is closed before dispatch; each
    // reader opens the path again itself.
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t got = regular ? read(fd, magic, sizeof magic) : -1;
    close(fd);
    // A short file still passes here: with fewer than 4 bytes read, neither signature test matches
    // and it ends as UnknownFormat.
    if (!regular || got < 0) return Refuse(error, Fault::CannotOpen, path.filename().string());
    // The size comes from fstat, so an oversized file is refused without reading more than its
    // first 8 bytes.
    if (uint64_t(info.st_size) > limits.maxFileBytes) return Refuse(error, Fault::FileTooLarge, std::to_string(info.st_size));

    static const unsigned char kZip[] = {'P', 'K', 3, 4};
    static const unsigned char kCompoundFile[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (got >= 4 && std::memcmp(magic, kZip, sizeof kZip) == 0) {
        auto workbook = std::make_unique<XlsxWorkbook>(limits);
        if (!workbook->OpenFile(path, error)) return nullptr;
        return workbook;
    }
    if (got == 8 && std::memcmp(magic, kCompoundFile, sizeof kCompoundFile) == 0) {
        auto workbook = std::make_unique<XlsWorkbook>(limits);
        if (!workbook->OpenFile(path, error)) return nullptr;
        return workbook;
    }
    return Refuse(error, Fault::UnknownFormat, path.filename().string());
}

std::unique_ptr<Workbook> OpenXlsxBytes(const void* data, size_t size, ReadError& error, const Limits& limits) {
    error = ReadError();
    auto workbook = std::make_unique<XlsxWorkbook>(limits);
    if (!workbook->OpenBytes(data, size, error)) return nullptr;
    return workbook;
}

} // namespace spreadsheet
