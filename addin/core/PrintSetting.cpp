/*
 * Backs the print settings dialog. It scans the label folder into a sorted tree of folders and
 * .qzf files and shows a saved label path relative to that folder. On OK it saves the chosen label
 * and, when the template box is ticked, reads the label's data-source names. The names are a JSON
 * array in a block after the fixed label header, whose length is stored in the header. The dialog
 * program reports the path, the flag and the names as NUL-terminated UTF-8 fields, which
 * ParsePrintSettingResult reads back.
 */
#include "addin/core/PrintSetting.h"

#include <json/value.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "addin/core/AddinMessages.h"
#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/LabelFileLayout.h"
#include "core/model/labelfile/LabelImageReader.h"

namespace addin {

namespace fs = std::filesystem;
namespace lf = korvex::labelfile;

namespace {

// Case-insensitive, so ".QZF" counts too; a file named just ".qzf" passes and gets an empty
// display name.
bool EndsWithQzf(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ending == ".qzf";
}

// A listing error ends the loop quietly and keeps what was read so far. Entries are sorted by
// their narrow file-name bytes, so folders and labels interleave. Folders starting with a dot are
// skipped, and empty folders still appear as items.
void FillLabelTree(const fs::path& folder, LabelTreeItem& parent) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename().string() < b.path().filename().string(); });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code e;
        // A link to a folder is not followed, so no loop of links can hang the tree.
        if (entry.is_directory(e) && !entry.is_symlink(e)) {
            if (name.starts_with(".")) continue;
            LabelTreeItem item{korvex::Utf8ToWide(name), entry.path(), false, {}};
            FillLabelTree(entry.path(), item);
            parent.children.push_back(std::move(item));
        } else if (entry.is_regular_file(e) && EndsWithQzf(name)) {
            // The display name drops the four-character extension.
            parent.children.push_back(
                LabelTreeItem{korvex::Utf8ToWide(name.substr(0, name.size() - 4)), entry.path(), true, {}});
        }
    }
}

// Searching resumes after the inserted text, so a replacement that itself contains from is not
// replaced again.
void ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Little-endian read of 4 bytes; the caller must make sure offset+4 lies inside image.
int32_t ReadInt32(std::span<const uint8_t> image, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(image[offset + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

} // namespace

LabelTreeItem BuildLabelTree(const fs::path& labelRoot) {
    // If labelRoot is not a folder, the root has no children.
    LabelTreeItem root{message::kMyLabels, labelRoot, false, {}};
    std::error_code error;
    if (fs::is_directory(labelRoot, error)) FillLabelTree(labelRoot, root);
    return root;
}

std::wstring LabelPathDisplay(const std::wstring& savedPath, const fs::path& labelRoot) {
    // With root "/home/u/Labels" and saved "/home/u/Labels/shop/a.qzf", the root is replaced with
    // kMyLabels and each '/' with '>', giving kMyLabels + ">shop>a.qzf".
    if (savedPath.empty()) return message::kNotSet;
    std::wstring text = savedPath;
    ReplaceAll(text, korvex::PathToWide(labelRoot), message::kMyLabels);
    std::replace(text.begin(), text.end(), L'/', L'>');
    return text;
}

LabelNames ParseLabelDataSourceNames(std::span<const uint8_t> image) {
    LabelNames result;
    // Clears any names collected so far, so every failure returns an empty list.
    auto outcome = [&result](NamesOutcome o) {
        result.outcome = o;
        result.names.clear();
        return result;
    };
    // An image shorter than the header is Damaged before CheckLabelImage runs.
    if (image.size() < lf::kHeaderSize) return outcome(NamesOutcome::Damaged);
    switch (lf::CheckLabelImage(image)) {
    case lf::ImageCheck::Damaged:
        return outcome(NamesOutcome::Damaged);
    case lf::ImageCheck::OldVersion:
        return outcome(NamesOutcome::Incompatible);
    default:
        break;
    }
    const int32_t length = ReadInt32(image, lf::header::kDataSourceLength);
    // Zero or negative length means no names block, which OnOk accepts as success with no names.
    if (length <= 0) return outcome(NamesOutcome::NoBlock);
    // Summing in 64 bits cannot overflow, so a huge length is caught as Damaged.
    if (uint64_t(lf::kHeaderSize) + uint64_t(length) > image.size()) return outcome(NamesOutcome::Damaged);

    // The block holds the JSON text and its NUL.
    const char* begin = reinterpret_cast<const char*>(image.data() + lf::kHeaderSize);
    const char* end = begin + length;
    while (end > begin && end[-1] == '\0') --end;
    Json::Value value;
    // jsoncpp's empty() is true for null as well as for [], so only a non-empty array gets past
    // this check.
    if (!lf::ReadJson(std::string_view(begin, size_t(end - begin)), value) || !(value.isNull() || value.isArray()) ||
        value.empty())
        return outcome(NamesOutcome::BadFormat);
    // A null element keeps its place as an empty name; any element that is neither null nor a
    // string fails the whole read as ReadFailed.
    for (const Json::Value& element : value) {
        if (element.isNull())
            result.names.emplace_back();
        else if (element.isString())
            result.names.push_back(korvex::Utf8ToWide(element.asString()));
        else
            return outcome(NamesOutcome::ReadFailed);
    }
    result.outcome = NamesOutcome::Names;
    return result;
}

// A file that cannot be opened, or a read error, returns {} without parsing.
LabelNames ReadLabelDataSourceNames(const fs::path& label) {
    std::ifstream in(label, std::ios::binary);
    if (!in) return {};
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return ParseLabelDataSourceNames(image);
}

// The tree is built at once, so it reflects the folder at construction or at the last
// RefreshLabelTree call.
CZVKPrintSetting::CZVKPrintSetting(AddinPaths paths) : paths_(std::move(paths)) { RefreshLabelTree(); }

void CZVKPrintSetting::RefreshLabelTree() { tree_ = BuildLabelTree(paths_.labelRoot); }

std::wstring CZVKPrintSetting::CurrentLabelText() const {
    return LabelPathDisplay(ReadAddinSetting(paths_.settingsFile, kLabelPathKey), paths_.labelRoot);
}

// With no selection the result is kSelectLabel, and a folder gives kSelectLeaf. names_ is cleared
// so names from an earlier OK do not linger. The choice is saved even when reading the names then
// fails, so a damaged label stays chosen.
CZVKPrintSetting::OkResult CZVKPrintSetting::OnOk(const LabelTreeItem* selected, bool templateChecked) {
    if (selected == nullptr) return {false, message::kSelectLabel};
    if (!selected->isLabel) return {false, message::kSelectLeaf};
    chosenPath_ = korvex::PathToWide(selected->path);
    names_.clear();
    // The choice is saved before the file is read.
    WriteAddinSetting(paths_.settingsFile, kLabelPathKey, chosenPath_);
    templateFlag_ = templateChecked;
    // Without the template flag the label file is never read.
    if (!templateChecked) return {true, {}};

    LabelNames read = ReadLabelDataSourceNames(selected->path);
    switch (read.outcome) {
    case NamesOutcome::Names:
        names_ = std::move(read.names);
        return {true, {}};
    case NamesOutcome::NoBlock:
        return {true, {}};
    case NamesOutcome::Damaged:
        return {false, message::kLabelDamaged};
    case NamesOutcome::Incompatible:
        return {false, message::kLabelIncompatible};
    case NamesOutcome::BadFormat:
        return {false, message::kNamesBadFormat};
    case NamesOutcome::ReadFailed:
        break;
    }
    return {false, message::kReadFailed};
}

// Every field is followed by a NUL, the last one too: path, "1" or "0", then each name. Path
// /l/a.qzf, flag true and one name n give "/l/a.qzf\0" "1\0" "n\0".
std::string FormatPrintSettingResult(const PrintSettingResult& result) {
    std::string text = korvex::WideToUtf8(result.path) + '\0' + (result.templateFlag ? "1" : "0") + '\0';
    for (const std::wstring& name : result.names) text += korvex::WideToUtf8(name) + '\0';
    return text;
}

// Splits on NULs. Text after the last NUL leaves start short of size and is refused, so
// "nonsense\n" fails. At least a non-empty path and a flag of exactly "0" or "1" are needed; names
// may be empty strings.
bool ParsePrintSettingResult(const std::string& text, PrintSettingResult& out) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t nul = text.find('\0'); nul != std::string::npos; nul = text.find('\0', start)) {
        fields.push_back(text.substr(start, nul - start));
        start = nul + 1;
    }
    if (start != text.size() || fields.size() < 2 || fields[0].empty() || (fields[1] != "0" && fields[1] != "1"))
        return false;
    // out is written only after every check has passed.
    out = PrintSettingResult{korvex::Utf8ToWide(fields[0]), fields[1] == "1", {}};
    for (size_t i = 2; i < fields.size(); ++i) out.names.push_back(korvex::Utf8ToWide(fields[i]));
    return true;
}

} // namespace addin
