#include "platform/db/DataLinkFile.h"

#include "base/FileUtil.h"
#include "base/TextConvert.h"

#include <fstream>
#include <iterator>

namespace db {

namespace {

std::wstring DecodeUtf16Le(const std::string& bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return korvex::Utf16ToWide(units.data(), units.size());
}

template <typename Append>
std::wstring Join(const std::string& bytes, Append append) {
    const std::wstring text = DecodeUtf16Le(bytes);
    std::wstring gathered;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lf = text.find(L'\n', at);
        const std::wstring line = text.substr(at, lf == std::wstring::npos ? std::wstring::npos : lf - at);
        at = lf == std::wstring::npos ? text.size() : lf + 1;
        if (!line.empty() && line.front() == L';') {
            gathered.clear();
            continue;
        }
        append(gathered, line);
    }
    return gathered;
}

} // namespace

std::string DataLinkBytes(const std::wstring& connectionString) {
    const std::u16string units =
        korvex::WideToUtf16(L"[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" +
                            connectionString + L"\r\n");
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::wstring JoinByListRule(const std::string& bytes) {
    return Join(bytes, [](std::wstring& gathered, const std::wstring& line) { gathered += line; });
}

std::wstring JoinByEditingRule(const std::string& bytes) {
    return Join(bytes, [](std::wstring& gathered, const std::wstring& line) { gathered += line + L'\n'; });
}

std::wstring ConnectionStringOfDataLink(const std::string& bytes) {
    std::wstring text = JoinByListRule(bytes);
    // The mark is read as the first character of the first line.
    if (!text.empty() && text.front() == L'\xFEFF') text.erase(0, 1);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
    return text;
}

bool ReadDataLinkFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteDataLinkFile(const std::filesystem::path& path, const std::wstring& connectionString) {
    const std::string bytes = DataLinkBytes(connectionString);
    return korvex::WriteFileAtomically(path, bytes.data(), bytes.size(), 0600);
}

} // namespace db
