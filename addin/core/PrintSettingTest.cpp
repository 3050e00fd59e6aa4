/*
 * Tests the print-settings core against hand-built label images: the header and name-block checks,
 * the label tree over a real temporary folder, the saved-label display, the dialog's OK over a
 * real settings file, and the round trip of the settings program's report. Label() builds an image
 * in memory and WriteFile() puts it on disk, so the parser tests and the folder tests use the same
 * bytes. Each table-driven test wraps its cases in SCOPED_TRACE, so a failing expectation names
 * its case.
 */
#include "addin/core/PrintSetting.h"

#include <gtest/gtest.h>

#include <fstream>

#include "addin/core/AddinMessages.h"
#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/labelfile/testing/HostileJson.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using addin::NamesOutcome;

// A 208-byte header (offsets written out: magic 0, length 4, version 8, block length 176)
// and the block; total length = the image's size unless given.
std::vector<uint8_t> Label(const std::string& block, int32_t version = 6, int32_t blockLength = -1,
                           int32_t totalLength = -1) {
    // The header is sized to 208 bytes before the block is appended, so the block always starts at
    // offset 208.
    labeltest::Bytes bytes(208);
    bytes.str(0, "QZF");
    bytes.i32(8, version);
    // Only -1 means "use the block's size"; any other value is written as given, so the "block
    // length negative" case stores -5 and "block length 0" stores 0.
    bytes.i32(176, blockLength >= 0 || blockLength < -1 ? blockLength : int32_t(block.size()));
    bytes.append(block);
    // The total length is written last because it depends on the size after the append; a "[]"
    // block gives 208 + 2 = 210, while totalLength 1000 writes a mismatch on purpose.
    bytes.i32(4, totalLength >= 0 ? totalLength : int32_t(bytes.size()));
    return bytes.data();
}

// The parent folders are made first, so nested names such as "F1/Inner/y.Qzf" can be written; the
// stream is a temporary, so the file is closed and complete at the end of the statement.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(AddinLabelNames, HeaderAndBlockChecks) {
    // The trailing NUL counts toward the block length, so the "names" case shows that a NUL after
    // the JSON is accepted.
    const std::string names = std::string("[ \"名称\", \"价格\" ]\n") + '\0';
    std::vector<uint8_t> shortImage = Label(names);
    // One byte short of the 208-byte header.
    shortImage.resize(207);
    std::vector<uint8_t> badMagic = Label(names);
    // Changes the second byte of the magic.
    badMagic[1] = 'X';
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        NamesOutcome outcome;
        std::vector<std::wstring> names;
    };
    // Versions 6 and 7 are both read, and a null element yields an empty name; a block length one
    // past the block's end, or 0x7fffffff, is Damaged, while a negative length is NoBlock.
    const Case cases[] = {
        {"names", Label(names), NamesOutcome::Names, {L"名称", L"价格"}},
        {"escaped Chinese", Label("[\"\\u540d\\u79f0\"]"), NamesOutcome::Names, {L"名称"}},
        {"newer version", Label(names, 7), NamesOutcome::Names, {L"名称", L"价格"}},
        {"null element", Label("[\"a\", null]"), NamesOutcome::Names, {L"a", L""}},
        {"short", shortImage, NamesOutcome::Damaged, {}},
        {"bad magic", badMagic, NamesOutcome::Damaged, {}},
        {"length differs from size", Label(names, 6, -1, 1000), NamesOutcome::Damaged, {}},
        {"version 5", Label(names, 5), NamesOutcome::Incompatible, {}},
        {"block length 0", Label("", 6, 0), NamesOutcome::NoBlock, {}},
        {"block length negative", Label(names, 6, -5), NamesOutcome::NoBlock, {}},
        {"block past the end", Label(names, 6, int32_t(names.size()) + 1), NamesOutcome::Damaged, {}},
        {"block far past the end", Label(names, 6, 0x7fffffff), NamesOutcome::Damaged, {}},
        {"not JSON", Label("[\"a\""), NamesOutcome::BadFormat, {}},
        {"empty array", Label("[]"), NamesOutcome::BadFormat, {}},
        {"null block", Label("null"), NamesOutcome::BadFormat, {}},
        {"object", Label("{\"a\":\"b\"}"), NamesOutcome::BadFormat, {}},
        {"nested past the JSON reader's limit", Label(labeltest::TooDeepJson() + '\0'), NamesOutcome::BadFormat, {}},
        {"number element", Label("[\"a\", 3]"), NamesOutcome::ReadFailed, {}},
        {"array element", Label("[[\"a\"]]"), NamesOutcome::ReadFailed, {}},
        {"object element", Label("[{}]"), NamesOutcome::ReadFailed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const addin::LabelNames read = addin::ParseLabelDataSourceNames(c.image);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.names, c.names);
    }
}

// Besides the labels, the folder holds a backup ending, a text file, dot-folders at two depths and
// two folder links, one of them looping back to the root; none of these may show up in the tree.
TEST(AddinLabelTree, ListsLabelsAndFoldersSorted) {
    testsupport::TempDir dir;
    const fs::path root = dir / "UserLabels";
    for (const char* file :
         {"b.qzf", "a.QZF", "a.qzf.bak", "notes.txt", "F2/x.qzf", "F1/Inner/y.Qzf", ".hidden/h.qzf", "F1/.z/q.qzf"})
        WriteFile(root / file, Label("[]"));
    fs::create_directory_symlink(root, root / "F1" / "loop");
    fs::create_directory_symlink(root / "F2", root / "link");

    // The expected listing below excludes "a.qzf.bak", "notes.txt", ".hidden", "F1/.z", "loop" and
    // "link", and shows "a.QZF" and "y.Qzf" as labels without their ending.
    const addin::LabelTreeItem tree = addin::BuildLabelTree(root);
    std::vector<std::string> seen;
    // std::function is used so the lambda can call itself for the children.
    std::function<void(const addin::LabelTreeItem&, const std::string&)> walk = [&](const auto& item,
                                                                                    const std::string& indent) {
        // Each entry is the indent, the item's text, " *" for a label, and its path relative to
        // the temporary folder.
        seen.push_back(indent + korvex::WideToUtf8(item.text) + (item.isLabel ? " *" : "") + " " +
                       fs::relative(item.path, dir.path()).string());
        for (const auto& child : item.children) walk(child, indent + "  ");
    };
    walk(tree, "");
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "我的标签 UserLabels",
                        "  F1 UserLabels/F1",
                        "    Inner UserLabels/F1/Inner",
                        "      y * UserLabels/F1/Inner/y.Qzf",
                        "  F2 UserLabels/F2",
                        "    x * UserLabels/F2/x.qzf",
                        "  a * UserLabels/a.QZF",
                        "  b * UserLabels/b.qzf",
                    }));

    // A missing label folder yields only the root, with its text and no children.
    const addin::LabelTreeItem empty = addin::BuildLabelTree(dir / "missing");
    EXPECT_EQ(empty.text, L"我的标签");
    EXPECT_TRUE(empty.children.empty());
}

// A path outside the label folder keeps its leading separator, shown as ">"; an empty saved path
// gives "未设置".
TEST(AddinLabelTree, PathDisplay) {
    EXPECT_EQ(addin::LabelPathDisplay(L"/d/Files/UserLabels/Folder/name.qzf", "/d/Files/UserLabels"),
              L"我的标签>Folder>name.qzf");
    EXPECT_EQ(addin::LabelPathDisplay(L"/elsewhere/a.qzf", "/d/Files/UserLabels"), L">elsewhere>a.qzf");
    EXPECT_EQ(addin::LabelPathDisplay(L"", "/d/Files/UserLabels"), L"未设置");
}

// The dialog's OK over a real label folder and settings file.
class PrintSettingOk : public ::testing::Test {
protected:
    // The settings file and the label folder both lie in the temporary folder; the label folder
    // only comes into being when the first label is written.
    PrintSettingOk() { paths = {dir / "ZVKLocalAddin.ini", dir / "Files/UserLabels"}; }

    // Depth-first search by display text that returns the first match, so the case labels must be
    // unique in the tree.
    const addin::LabelTreeItem* Find(const addin::LabelTreeItem& item, const std::wstring& text) {
        if (item.text == text) return &item;
        for (const auto& child : item.children)
            if (const auto* found = Find(child, text)) return found;
        return nullptr;
    }

    testsupport::TempDir dir;
    addin::AddinPaths paths;
};

TEST_F(PrintSettingOk, SavesTheChoiceThenChecksTheLabel) {
    WriteFile(paths.labelRoot / "good.qzf", Label("[ \"名称\", \"价格\" ]"));
    WriteFile(paths.labelRoot / "old.qzf", Label("[ \"名称\" ]", 5));
    WriteFile(paths.labelRoot / "plain.qzf", Label("", 6, 0));
    WriteFile(paths.labelRoot / "numbers.qzf", Label("[ \"a\", 1 ]"));
    WriteFile(paths.labelRoot / "short.qzf", {'Q', 'Z', 'F'});
    WriteFile(paths.labelRoot / "deep.qzf", Label(labeltest::TooDeepJson() + '\0'));
    fs::create_directories(paths.labelRoot / "folder");
    struct Case {
        const wchar_t* item; // null: nothing selected
        bool templateChecked;
        bool close;
        const wchar_t* message;
        std::vector<std::wstring> names;
        bool saved;
        bool goneBeforeOk = false; // listed, then deleted before OK
    };
    // The path is saved whenever a leaf is chosen, even when the label check then fails; names are
    // kept only when the template box is checked and the read succeeds, so "good" without the box
    // and "plain" with no block both close with no names.
    const Case cases[] = {
        {nullptr, true, false, L"请选择一个标签！", {}, false},
        {L"我的标签", true, false, L"请选择叶子节点！", {}, false},
        {L"folder", true, false, L"请选择叶子节点！", {}, false},
        {L"good", false, true, L"", {}, true},
        {L"good", true, true, L"", {L"名称", L"价格"}, true},
        {L"plain", true, true, L"", {}, true},
        {L"old", true, false, L"标签版本不兼容！", {}, true},
        {L"numbers", true, false, L"读取失败", {}, true},
        {L"short", true, false, L"标签文件已损坏！", {}, true},
        {L"deep", true, false, L"数据源格式不正确！", {}, true},
        {L"good", true, false, L"读取失败", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item ? korvex::WideToUtf8(c.item) : "none");
        // The settings file is removed before each case, so the saved value starts as "" and only
        // this case's OK can set it.
        fs::remove(paths.settingsFile);
        // A fresh dialog per case builds its tree at construction, which is why Find can search
        // Tree() at once.
        addin::CZVKPrintSetting dialog(paths);
        const addin::LabelTreeItem* selected = c.item ? Find(dialog.Tree(), c.item) : nullptr;
        ASSERT_TRUE(c.item == nullptr || selected != nullptr);
        const fs::path moved = dir / "moved.qzf";
        // The label is moved away after the tree has listed it, so OK gets a valid item whose file
        // cannot be read.
        if (c.goneBeforeOk) fs::rename(selected->path, moved);
        const auto result = dialog.OnOk(selected, c.templateChecked);
        EXPECT_EQ(result.close, c.close);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(dialog.Names(), c.names);
        const std::wstring saved = addin::ReadAddinSetting(paths.settingsFile, addin::kLabelPathKey);
        EXPECT_EQ(saved, c.saved ? korvex::PathToWide(selected->path) : L"");
        if (c.saved) {
            // The current-label text follows the newly saved path, shown from the label folder
            // down.
            EXPECT_EQ(dialog.CurrentLabelText(), L"我的标签>" + std::wstring(c.item) + L".qzf");
        }
        // The file is put back, so the folder matches its listing again.
        if (c.goneBeforeOk) fs::rename(moved, selected->path);
    }
}

// The names include an empty one and one holding a newline, which NUL framing must carry
// unchanged.
TEST(PrintSettingReport, RoundTripsAndRefusesBadFraming) {
    const addin::PrintSettingResult result{L"/l/标签.qzf", true, {L"名称", L"", L"a\nb"}};
    addin::PrintSettingResult parsed;
    ASSERT_TRUE(addin::ParsePrintSettingResult(addin::FormatPrintSettingResult(result), parsed));
    EXPECT_EQ(parsed.path, result.path);
    EXPECT_EQ(parsed.templateFlag, true);
    EXPECT_EQ(parsed.names, result.names);
    // The bad inputs are empty text, a path alone, a flag of "2", a last name with no closing NUL,
    // and an empty path; the literals are split after each "\0" so the digit that follows is not
    // read as part of an octal escape, and lengths are given because the text holds NULs.
    for (const std::string& bad : {std::string(), std::string("/l/a.qzf"),
                                   std::string("/l/a.qzf\0"
                                               "2\0",
                                               11),
                                   std::string("/l/a.qzf\0"
                                               "1\0name",
                                               14),
                                   std::string("\0"
                                               "1\0",
                                               3)})
        EXPECT_FALSE(addin::ParsePrintSettingResult(bad, parsed)) << bad;
}

} // namespace
