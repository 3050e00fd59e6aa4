#include "core/model/labelfile/LabelFile.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/model/labelfile/LabelFileLayout.h"
#include "core/model/labelfile/LabelImageReader.h"
#include "base/FileUtil.h"
#include "base/Guid.h"

namespace korvex {
namespace {

using namespace labelfile;

// The file's size when it is a readable regular file that a label image can fill.
bool LabelFileSize(const std::filesystem::path& path, uint64_t& size) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    size = std::filesystem::file_size(path, error);
    return !error && size >= kHeaderSize && size <= uint64_t(INT32_MAX);
}

bool ReadBytes(const std::filesystem::path& path, uint64_t count, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.resize(size_t(count));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

// Magic, a stored length equal to the file's size and a version of 6 or later; later
// versions keep the header's layout, so their identity can be read and replaced.
bool AcceptedHeader(const std::vector<uint8_t>& head, uint64_t fileSize, LabelHeader& header) {
    if (!ReadLabelHeader(head, header)) return false;
    if (std::memcmp(head.data(), kMagic, sizeof kMagic) != 0) return false;
    return header.totalLength >= 0 && uint64_t(header.totalLength) == fileSize && header.version >= kCurrentVersion;
}

} // namespace

bool ReadLabelGuid(const std::wstring& path, std::wstring& identity) {
    const std::filesystem::path file = WideToPath(path);
    uint64_t size = 0;
    std::vector<uint8_t> head;
    LabelHeader header;
    if (!LabelFileSize(file, size) || !ReadBytes(file, kHeaderSize, head)) return false;
    if (!AcceptedHeader(head, size, header)) return false;
    identity = header.labelGuid;
    return true;
}

bool CopyLabelWithNewGuid(const std::wstring& source, const std::wstring& target) {
    const std::filesystem::path file = WideToPath(source);
    uint64_t size = 0;
    std::vector<uint8_t> bytes;
    LabelHeader header;
    if (!LabelFileSize(file, size) || !ReadBytes(file, size, bytes)) return false;
    if (!AcceptedHeader(bytes, size, header)) return false;
    std::string guid;
    if (!NewGuidStringA(guid) || guid.size() > kNameFieldMaxBytes) return false;
    std::memset(bytes.data() + header::kLabelGuid, 0, kNameFieldSize);
    std::memcpy(bytes.data() + header::kLabelGuid, guid.data(), guid.size());
    return WriteFileAtomically(WideToPath(target), bytes.data(), bytes.size());
}

bool SaveLabelFile(const std::wstring& path, const DPaper& page, const ElementMap& elements, SaveReport* report) {
    std::vector<uint8_t> image;
    if (!SaveLabelDocument(page, elements, image, report)) return false;
    if (WriteFileAtomically(WideToPath(path), image.data(), image.size())) return true;
    if (report) *report = {SaveProblem::NotWritten, 0};
    return false;
}

} // namespace korvex
