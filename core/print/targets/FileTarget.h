#pragma once
// Print to a file: the bytes replace whatever the file held.

#include "core/print/targets/PrintTarget.h"
#include "platform/ports/ReplacedFile.h"

namespace korvex {

class FileTarget : public PrintTarget {
public:
    explicit FileTarget(std::wstring fileName) : fileName_(std::move(fileName)), file_(&own_) {}
    // Writes through a file the caller keeps open from one print call to the next.
    FileTarget(std::wstring fileName, ports::ReplacedFile& kept) : fileName_(std::move(fileName)), file_(&kept) {}
    FileTarget(const FileTarget&) = delete;
    FileTarget& operator=(const FileTarget&) = delete;

    int EncodeFailureCode() const override { return print_result::kFileEncodeFailed; }
    // Creates the file or empties it and writes. Any failure on the way, a write or close
    // that fails late on a full disk included, is kFileCannotWrite.
    PrintOutcome Deliver(std::span<const uint8_t> bytes) override;

private:
    std::wstring fileName_;
    ports::ReplacedFile own_;   // closed after each job
    ports::ReplacedFile* file_; // own_, or the caller's
};

} // namespace korvex
