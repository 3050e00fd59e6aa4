#pragma once
// CZVKPrintSetting: the logic of the add-in's print settings dialog. It lists the user's
// label folder as a tree, shows the saved label, and on OK saves the chosen label and,
// when asked for a sheet template, reads the label's data-source names.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "addin/core/AddinSettings.h"

namespace addin {

// The root stands for the label folder; folders and labels below it, sorted by name.
struct LabelTreeItem {
    std::wstring text;
    std::filesystem::path path;
    bool isLabel = false;
    std::vector<LabelTreeItem> children;
};

// Folders whose name begins with "." and links to folders are left out; labels are
// files ending in ".qzf" in any case, shown without that ending.
LabelTreeItem BuildLabelTree(const std::filesystem::path& labelRoot);

// The saved label as the dialog shows it: the label folder as "我的标签", separators as ">".
std::wstring LabelPathDisplay(const std::wstring& savedPath, const std::filesystem::path& labelRoot);

enum class NamesOutcome {
    Names,        // names read (at least one)
    NoBlock,      // the label has no data-source names
    Damaged,      // short, wrong magic or length, or the name block runs past the end
    Incompatible, // a version before 6
    BadFormat,    // the block is not a JSON array with elements
    ReadFailed,   // the file cannot be read, or an element is not a text
};

struct LabelNames {
    NamesOutcome outcome = NamesOutcome::ReadFailed;
    std::vector<std::wstring> names;
};

LabelNames ParseLabelDataSourceNames(std::span<const uint8_t> image);
LabelNames ReadLabelDataSourceNames(const std::filesystem::path& label);

class CZVKPrintSetting {
public:
    explicit CZVKPrintSetting(AddinPaths paths);

    void RefreshLabelTree();
    const LabelTreeItem& Tree() const { return tree_; }
    // The text of the current-label field.
    std::wstring CurrentLabelText() const;

    struct OkResult {
        bool close = false;
        std::wstring message; // shown first when not empty
    };
    // selected: an item of Tree(), or null when nothing is selected.
    OkResult OnOk(const LabelTreeItem* selected, bool templateChecked);

    const std::wstring& ChosenPath() const { return chosenPath_; }
    bool TemplateFlag() const { return templateFlag_; }
    const std::vector<std::wstring>& Names() const { return names_; }

private:
    AddinPaths paths_;
    LabelTreeItem tree_;
    std::wstring chosenPath_;
    bool templateFlag_ = false;
    std::vector<std::wstring> names_;
};

// What the settings program reports after OK: chosen path, template flag and names, as
// NUL-terminated UTF-8 fields, so no name can break the framing.
struct PrintSettingResult {
    std::wstring path;
    bool templateFlag = false;
    std::vector<std::wstring> names;
};
std::string FormatPrintSettingResult(const PrintSettingResult& result);
bool ParsePrintSettingResult(const std::string& text, PrintSettingResult& out);

} // namespace addin
