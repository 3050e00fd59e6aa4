/*
 * Tests label-tree listing, unique naming and every LabelLibrary operation on temporary folders.
 * The Library fixture builds Files/UserLabels under a TempDir and wires a FeedbackRecorder plus a
 * Documents map that follows renames and deletes by path prefix. Labels are written as real label
 * files, so copies can be compared field by field through a separate python3 reader; Touch writes
 * placeholder files where only names matter. Each test checks results, the exact recorded
 * messages, and what exists on disk afterwards.
 */
#include "designer/library/LabelLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/TempDir.h"
#include "testsupport/Subprocess.h"
#include "base/FileUtil.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelFile.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/library/LabelTree.h"
#include "designer/library/LibraryNames.h"

namespace {
namespace fs = std::filesystem;
using namespace library;
using namespace library::library_message;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

// The content "x" is not a label file. These files serve where only names and extensions count,
// and as the bad source in CopyFailures.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// Every label gets the same identity unless one is given, so a copy's new identity is always a
// visible change.
void WriteLabel(const fs::path& file, const std::wstring& identity = L"{00000000-0000-0000-0000-000000000001}") {
    fs::create_directories(file.parent_path());
    korvex::DPaper page;
    page.width = 5000;
    page.height = 3000;
    page.labelGuid = identity;
    ASSERT_TRUE(korvex::SaveLabelFile(korvex::PathToWide(file), page, korvex::ElementMap{}));
}

// Open documents as the frame keeps them: a save path each.
struct Documents : LibraryDocuments {
    std::map<std::string, std::wstring> paths; // document -> save path
    void FollowRename(const std::wstring& oldPath, const std::wstring& newPath) override {
        for (auto& [doc, path] : paths)
            if (path == oldPath || path.rfind(oldPath + L"/", 0) == 0) path = newPath + path.substr(oldPath.size());
    }
    void FollowDelete(const std::wstring& deleted) override {
        for (auto& [doc, path] : paths)
            if (path == deleted || path.rfind(deleted + L"/", 0) == 0) path.clear();
    }
};

// Members initialise in declaration order, so dir, files, root, feedback and docs all exist before
// library is built from them.
struct Library {
    testsupport::TempDir dir;
    fs::path files = dir / "Files";
    fs::path root = files / "UserLabels";
    FeedbackRecorder feedback;
    Documents docs;
    LabelLibrary library{files, root, feedback, &docs};
};

std::vector<std::wstring> Texts(const std::vector<LabelTreeNode>& nodes) {
    std::vector<std::wstring> texts;
    // Categories get a trailing "/" so labels and folders of the same text can be told apart.
    for (const LabelTreeNode& n : nodes) texts.push_back(n.text + (n.isLabel ? L"" : L"/"));
    return texts;
}

TEST(FillLabelTree, ListsFoldersAndLabelFilesSortedIgnoringCase) {
    testsupport::TempDir dir;
    // The expected list shows that ".qzf" becomes a label with empty text, that .hidden and
    // notes.txt are skipped, that extension case is ignored, and that order ignores case: a,
    // apple, b, C, Zoo, then 食品.
    for (const char* name : {"b.qzf", "a.QZF", "C.qzf", "notes.txt", ".qzf", "食品/饮料.qzf", ".hidden/x.qzf",
                             "食品/冷藏/奶.Qzf", "Zoo/x.qzf", "apple/y.qzf"})
        Touch(dir / name);
    const std::vector<LabelTreeNode> nodes = FillLabelTree(dir.path());
    EXPECT_EQ(Texts(nodes), (std::vector<std::wstring>{L"", L"a", L"apple/", L"b", L"C", L"Zoo/", L"食品/"}));
    const LabelTreeNode& food = nodes.back();
    EXPECT_EQ(Texts(food.children), (std::vector<std::wstring>{L"冷藏/", L"饮料"}));
    EXPECT_EQ(food.children[1].path, dir / "食品" / "饮料.qzf");
    EXPECT_EQ(Texts(food.children[0].children), (std::vector<std::wstring>{L"奶"}));
    // The same folder lists the same way every time.
    EXPECT_EQ(Texts(FillLabelTree(dir.path())), Texts(nodes));
    EXPECT_TRUE(FillLabelTree(dir / "missing").empty());
    // A file given as the root lists nothing.
    EXPECT_TRUE(FillLabelTree(dir / "b.qzf").empty());
}

// Two links to their own folder would make 2^64 paths and a link to "/" the whole disk:
// links to folders are not listed, links to label files are.
TEST(FillLabelTree, LinksToFoldersAreNotFollowed) {
    testsupport::TempDir dir;
    Touch(dir / "A" / "x.qzf");
    // Two links to A, one back up to the test folder, and one to "/" would make the walk endless
    // or huge if followed. A link to a label file is still listed as "linked".
    fs::create_directory_symlink(dir / "A", dir / "A" / "self");
    fs::create_directory_symlink(dir / "A", dir / "A" / "again");
    fs::create_directory_symlink(dir.path(), dir / "A" / "up");
    fs::create_directory_symlink("/", dir / "disk");
    fs::create_symlink(dir / "A" / "x.qzf", dir / "linked.qzf");
    const std::vector<LabelTreeNode> labels = FillLabelTree(dir.path());
    EXPECT_EQ(Texts(labels), (std::vector<std::wstring>{L"A/", L"linked"}));
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(Texts(labels[0].children), (std::vector<std::wstring>{L"x"}));
    const std::vector<LabelTreeNode> categories = FillCategoryTree(dir.path());
    EXPECT_EQ(Texts(categories), (std::vector<std::wstring>{L"A/"}));
    ASSERT_FALSE(categories.empty());
    // The category tree lists no labels, and A's only subfolders are links, so A has no children
    // there.
    EXPECT_TRUE(categories[0].children.empty());
}

TEST(FillCategoryTree, SkipsTheStartingCategoryInAnyCase) {
    testsupport::TempDir dir;
    for (const char* name : {"A/B/x.qzf", "A/C/y.qzf", "D/z.qzf"}) Touch(dir / name);
    EXPECT_EQ(Texts(FillCategoryTree(dir.path())), (std::vector<std::wstring>{L"A/", L"D/"}));
    // The skipped folder matches in any case: "a" drops A together with its subtree, while "A/b"
    // drops only B, leaving C.
    const auto skipped = FillCategoryTree(dir.path(), dir / "a");
    EXPECT_EQ(Texts(skipped), (std::vector<std::wstring>{L"D/"}));
    const auto inner = FillCategoryTree(dir.path(), dir / "A" / "b");
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(Texts(inner[0].children), (std::vector<std::wstring>{L"C/"}));
}

TEST(LibraryNames, UniqueNamesIgnoreCase) {
    testsupport::TempDir dir;
    Touch(dir / "Logo.PNG");
    Touch(dir / "logo (2).png");
    Touch(dir / ".x");
    fs::create_directories(dir / "新建类别");
    // Logo.PNG and "logo (2).png" both count in any case, so the next free name is "logo (3).png".
    // The number goes before the extension, and ".x" is treated as having no extension.
    EXPECT_EQ(UniqueFileName(dir.path(), L"logo.png"), L"logo (3).png");
    EXPECT_EQ(UniqueFileName(dir.path(), L"new.png"), L"new.png");
    EXPECT_EQ(UniqueFileName(dir.path(), L".x"), L".x (2)");
    EXPECT_EQ(UniqueFolderName(dir.path(), L"新建类别"), L"新建类别 (2)");
    // A missing folder gives an empty name.
    EXPECT_EQ(UniqueFileName(dir / "missing", L"a.png"), L"");
}

TEST(LabelLibraryRename, Table) {
    struct Case {
        const char* what;
        const wchar_t* text;
        bool isLabel;
        const char* item; // relative to the root; "" for an item without a path
        std::wstring message;
        LibraryChange change;
        const char* expectAfter; // relative path that exists afterwards
    };
    const std::vector<Case> cases = {
        {"label renamed", L"new", true, "A/old.qzf", L"", LibraryChange::Renamed, "A/new.qzf"},
        {"category renamed", L"B2", false, "A/B", L"", LibraryChange::Rebuild, "A/B2/in.qzf"},
        {"label taken in other case", L"OTHER", true, "A/old.qzf", kLabelNameTaken, LibraryChange::None, "A/old.qzf"},
        {"unchanged text", L"old", true, "A/old.qzf", kLabelNameTaken, LibraryChange::None, "A/old.qzf"},
        {"category taken", L"c", false, "A/B", kCategoryNameTaken, LibraryChange::None, "A/B/in.qzf"},
        {"forbidden character", L"a:b", true, "A/old.qzf", kForbiddenNameMessage, LibraryChange::None, "A/old.qzf"},
        {"separator", L"../x", true, "A/old.qzf", kForbiddenNameMessage, LibraryChange::None, "A/old.qzf"},
        {"dot dot", L"..", false, "A/B", kForbiddenNameMessage, LibraryChange::None, "A/B/in.qzf"},
        {"no path", L"x", true, "", kNoPath, LibraryChange::None, "A/old.qzf"},
        {"empty text", L"", true, "A/old.qzf", L"", LibraryChange::None, "A/old.qzf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Library lib;
        WriteLabel(lib.root / "A" / "old.qzf");
        WriteLabel(lib.root / "A" / "other.qzf");
        WriteLabel(lib.root / "A" / "B" / "in.qzf");
        fs::create_directories(lib.root / "A" / "C");
        // An empty item becomes an empty path, the "item without a path" case.
        const fs::path item = *c.item ? lib.root / c.item : fs::path();
        const LibraryResult result = lib.library.Rename(item, c.isLabel, c.text);
        EXPECT_EQ(result.change, c.change);
        if (c.message.empty()) {
            EXPECT_TRUE(lib.feedback.events.empty());
        } else {
            ASSERT_EQ(lib.feedback.events.size(), 1u);
            EXPECT_EQ(lib.feedback.events[0], MessageEvent(c.message));
        }
        EXPECT_TRUE(fs::exists(lib.root / c.expectAfter));
        // Checks that a text such as "../x" wrote nothing above the root.
        EXPECT_FALSE(fs::exists(lib.dir / "x.qzf"));
    }
}

TEST(LabelLibraryRename, MissingPathAsksToDropTheItem) {
    Library lib;
    // Answers are used in queue order: Yes for the first question, No for the second.
    lib.feedback.Answer(dialogs::kAnswerYes);
    lib.feedback.Answer(dialogs::kAnswerNo);
    EXPECT_EQ(lib.library.Rename(lib.root / "gone.qzf", true, L"x").change, LibraryChange::RemoveItem);
    EXPECT_EQ(lib.library.Rename(lib.root / "gone.qzf", true, L"x").change, LibraryChange::None);
    EXPECT_EQ(lib.feedback.events, (std::vector{MessageEvent(kPathMissing), MessageEvent(kPathMissing)}));
}

TEST(LabelLibrary, RenameAndMoveRepointOpenDocuments) {
    Library lib;
    WriteLabel(lib.root / "A" / "B" / "in.qzf");
    WriteLabel(lib.root / "A" / "x.qzf");
    fs::create_directories(lib.root / "D");
    lib.docs.paths["inner"] = korvex::PathToWide(lib.root / "A" / "B" / "in.qzf");
    lib.docs.paths["x"] = korvex::PathToWide(lib.root / "A" / "x.qzf");
    lib.docs.paths["elsewhere"] = korvex::PathToWide(lib.root / "AB" / "y.qzf");

    // Renaming A repoints both documents below it. The Move then repoints only the inner one, and
    // "elsewhere" under AB is never touched.
    EXPECT_EQ(lib.library.Rename(lib.root / "A", false, L"A2").change, LibraryChange::Rebuild);
    EXPECT_EQ(lib.docs.paths["inner"], korvex::PathToWide(lib.root / "A2" / "B" / "in.qzf"));
    EXPECT_EQ(lib.docs.paths["x"], korvex::PathToWide(lib.root / "A2" / "x.qzf"));

    const LibraryResult moved = lib.library.Move(lib.root / "A2" / "B", lib.root / "D");
    EXPECT_EQ(moved.change, LibraryChange::Rebuild);
    EXPECT_EQ(lib.docs.paths["inner"], korvex::PathToWide(lib.root / "D" / "B" / "in.qzf"));
    EXPECT_TRUE(fs::exists(lib.root / "D" / "B" / "in.qzf"));
    EXPECT_EQ(lib.docs.paths["elsewhere"], korvex::PathToWide(lib.root / "AB" / "y.qzf"));
    EXPECT_TRUE(lib.feedback.events.empty());
}

TEST(LabelLibrary, MoveRefusals) {
    Library lib;
    WriteLabel(lib.root / "A" / "B" / "in.qzf");
    WriteLabel(lib.root / "D" / "IN.qzf");
    WriteLabel(lib.root / "x.qzf");
    struct Case {
        const char* what;
        fs::path item;
        fs::path target;
        std::wstring message;
    };
    const std::vector<Case> cases = {
        {"into itself", lib.root / "A", lib.root / "A", kMoveFailed},
        {"below itself", lib.root / "A", lib.root / "A" / "B", kMoveFailed},
        {"name taken in other case", lib.root / "A" / "B" / "in.qzf", lib.root / "D", kMoveNameTaken},
        {"same place", lib.root / "x.qzf", lib.root, kMoveNameTaken},
        {"outside the root", lib.root / "x.qzf", lib.dir.path(), kMoveFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lib.feedback.events.clear();
        EXPECT_EQ(lib.library.Move(c.item, c.target).change, LibraryChange::None);
        EXPECT_EQ(lib.feedback.events, (std::vector{MessageEvent(c.message)}));
        EXPECT_TRUE(fs::exists(c.item));
    }
    lib.feedback.events.clear();
    // Moving the root is ignored without a message.
    EXPECT_EQ(lib.library.Move(lib.root, lib.root / "D").change, LibraryChange::None);
    EXPECT_TRUE(lib.feedback.events.empty());
}

TEST(LabelLibrary, DeleteLabelCategoryAndRoot) {
    Library lib;
    WriteLabel(lib.root / "A" / "B" / "in.qzf");
    WriteLabel(lib.root / "A" / "x.qzf");
    WriteLabel(lib.root / "y.qzf");
    lib.docs.paths["in"] = korvex::PathToWide(lib.root / "A" / "B" / "in.qzf");
    lib.docs.paths["y"] = korvex::PathToWide(lib.root / "y.qzf");

    // Only one answer is queued. The first Delete gets No; the second runs with none queued and is
    // expected to go ahead.
    lib.feedback.Answer(dialogs::kAnswerNo);
    EXPECT_EQ(lib.library.Delete(lib.root / "y.qzf", true, L"y").change, LibraryChange::None);
    EXPECT_TRUE(fs::exists(lib.root / "y.qzf"));
    EXPECT_EQ(lib.library.Delete(lib.root / "y.qzf", true, L"y").change, LibraryChange::Rebuild);
    EXPECT_FALSE(fs::exists(lib.root / "y.qzf"));
    EXPECT_EQ(lib.docs.paths["y"], L"");

    EXPECT_EQ(lib.library.Delete(lib.root / "A", false, L"A").change, LibraryChange::Rebuild);
    EXPECT_FALSE(fs::exists(lib.root / "A"));
    EXPECT_EQ(lib.docs.paths["in"], L"");
    EXPECT_EQ(lib.feedback.events,
              (std::vector{MessageEvent(L"您确定要删除标签“y”吗？"), MessageEvent(L"您确定要删除标签“y”吗？"),
                           MessageEvent(L"您确定要删除类别“A”及其子类别和标签吗？")}));

    WriteLabel(lib.root / "C" / "z.qzf");
    // Deleting the root leaves the Files folder, and NewCategory then makes the root again,
    // because the root sits directly in Files.
    EXPECT_EQ(lib.library.Delete(lib.root, false, L"我的标签").change, LibraryChange::Rebuild);
    EXPECT_FALSE(fs::exists(lib.root));
    EXPECT_TRUE(fs::exists(lib.files));
    // New category makes the root again.
    const auto made = lib.library.NewCategory(lib.root);
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, lib.root / "新建类别");
}

TEST(LabelLibrary, CategoryDeleteLeavesALinkedOutsideFolderAlone) {
    Library lib;
    WriteLabel(lib.root / "A" / "x.qzf");
    WriteLabel(lib.dir / "outside" / "keep.qzf");
    fs::create_directory_symlink(lib.dir / "outside", lib.root / "A" / "link");
    fs::create_directory_symlink(lib.dir / "outside", lib.root / "L");
    // A label reached through a link lies outside the user's tree: it is not deleted.
    EXPECT_EQ(lib.library.Delete(lib.root / "L" / "keep.qzf", true, L"keep").change, LibraryChange::None);
    EXPECT_EQ(lib.feedback.events.back(), MessageEvent(kDeleteLabelFailed));
    EXPECT_EQ(lib.library.Delete(lib.root / "A", false, L"A").change, LibraryChange::Rebuild);
    EXPECT_EQ(lib.library.Delete(lib.root / "L", false, L"L").change, LibraryChange::Rebuild);
    EXPECT_FALSE(fs::exists(fs::symlink_status(lib.root / "A")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(lib.root / "L")));
    EXPECT_TRUE(fs::exists(lib.dir / "outside" / "keep.qzf"));
}

TEST(LabelLibrary, NewCategoryTwiceGivesANumberedSecondName) {
    Library lib;
    fs::create_directories(lib.root / "A");
    EXPECT_EQ(lib.library.NewCategory(lib.root / "A"), lib.root / "A" / "新建类别");
    EXPECT_EQ(lib.library.NewCategory(lib.root / "A"), lib.root / "A" / "新建类别 (2)");
    EXPECT_TRUE(fs::is_directory(lib.root / "A" / "新建类别 (2)"));
    // A missing Files folder is made first.
    Library fresh;
    // The fresh library has no Files folder; NewCategory makes the chain without any message, and
    // an empty parent gives nullopt.
    EXPECT_EQ(fresh.library.NewCategory(fresh.root), fresh.root / "新建类别");
    EXPECT_TRUE(fresh.feedback.events.empty());
    EXPECT_EQ(fresh.library.NewCategory({}), std::nullopt);
}

// The header fields of a label file, read by an independent reader.
std::string HeaderDump(const fs::path& file) {
    // The script prints bytes 0..2 as the magic, whether the u32 at 4 equals the file length, and
    // the u32 at 8. It then prints the NUL-terminated text in bytes 72..122 and the hex of every
    // other byte, so the test can require the copy to differ only in that identity field.
    const std::string script =
        "import struct,sys\n"
        "b=open(sys.argv[1],'rb').read()\n"
        "print(b[0:3].decode(), struct.unpack_from('<I',b,4)[0]==len(b), struct.unpack_from('<I',b,8)[0])\n"
        "print(b[72:122].split(b'\\0')[0].decode())\n"
        "print((b[:72]+b[122:]).hex())\n";
    const auto result = testsupport::RunProgram({"/usr/bin/python3", "-c", script, file.string()});
    return result.out;
}

TEST(LabelLibrary, CopyDiffersFromItsSourceOnlyInTheIdentity) {
    Library lib;
    const fs::path source = lib.dir / "SysLabels" / "食品" / "牛奶.qzf";
    WriteLabel(source);
    fs::create_directories(lib.root / "A");
    ASSERT_TRUE(lib.library.Copy(source, lib.root / "A", true, nullptr));
    const fs::path copy = lib.root / "A" / "牛奶.qzf";
    const std::string before = HeaderDump(source);
    const std::string after = HeaderDump(copy);
    ASSERT_FALSE(before.empty());
    std::istringstream b(before), a(after);
    std::string bMagic, aMagic, bId, aId, bRest, aRest;
    std::getline(b, bMagic), std::getline(a, aMagic);
    std::getline(b, bId), std::getline(a, aId);
    std::getline(b, bRest), std::getline(a, aRest);
    EXPECT_EQ(aMagic, "QZF True 6");
    EXPECT_EQ(bMagic, aMagic);
    EXPECT_NE(bId, aId);
    // The new identity is a 36-character string, unlike the fixed one WriteLabel gave the source.
    EXPECT_EQ(aId.size(), 36u) << aId;
    EXPECT_EQ(bRest, aRest);

    // Taken name: the copy-name dialog is asked; cancel copies nothing.
    int asked = 0;
    // The name is now taken, so the chooser is asked exactly once with the bare file name;
    // returning nullopt copies nothing and shows no message.
    auto cancel = [&](const fs::path&, const std::wstring& name) -> std::optional<fs::path> {
        ++asked;
        EXPECT_EQ(name, L"牛奶.qzf");
        return std::nullopt;
    };
    EXPECT_FALSE(lib.library.Copy(source, lib.root / "A", false, cancel));
    EXPECT_EQ(asked, 1);
    auto rename = [&](const fs::path& category, const std::wstring&) -> std::optional<fs::path> {
        return category / "牛奶 2.qzf";
    };
    EXPECT_TRUE(lib.library.Copy(source, lib.root / "A", false, rename));
    EXPECT_TRUE(fs::exists(lib.root / "A" / "牛奶 2.qzf"));
    EXPECT_TRUE(lib.feedback.events.empty());
}

TEST(LabelLibrary, CopyFailures) {
    Library lib;
    const fs::path source = lib.dir / "SysLabels" / "a.qzf";
    WriteLabel(source);
    Touch(lib.root / "IsAFile");
    // A file with the category's name is never deleted to make room.
    EXPECT_FALSE(lib.library.Copy(source, lib.root / "IsAFile", true, nullptr));
    EXPECT_TRUE(fs::is_regular_file(lib.root / "IsAFile"));
    // A missing category is made for a preset.
    EXPECT_TRUE(lib.library.Copy(source, lib.root / "New", true, nullptr));
    // Not a label file.
    Touch(lib.dir / "bad.qzf");
    EXPECT_FALSE(lib.library.Copy(lib.dir / "bad.qzf", lib.root / "New", false, nullptr));
    EXPECT_FALSE(fs::exists(lib.root / "New" / "bad.qzf"));
    // A chosen name outside the category.
    auto escape = [&](const fs::path&, const std::wstring&) -> std::optional<fs::path> { return lib.dir / "x.qzf"; };
    EXPECT_FALSE(lib.library.Copy(source, lib.root / "New", false, escape));
    EXPECT_FALSE(fs::exists(lib.dir / "x.qzf"));
    EXPECT_EQ(lib.feedback.events, (std::vector{MessageEvent(kCopyNoFolder), MessageEvent(kCopyFailed),
                                                MessageEvent(kCopyFailed)}));
}

} // namespace
