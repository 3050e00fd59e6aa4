// Label files on disk: the identity read from the header, copies under a new identity,
// and designs saved whole or not at all.

#include "core/model/labelfile/LabelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/model/elements/Box.h"
#include "core/model/elements/Image.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "base/FileUtil.h"
#include "base/Guid.h"
#include "platform/graphics/Bitmap.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using labeltest::LabelImageBuilder;
using labeltest::PutInt32;
using testsupport::TempDir;

namespace {

// Copies the bytes one for one, so an image can be compared with file contents by string equality
// and cut with substr.
std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The label functions take their paths as wide strings; every call below passes through here.
std::wstring Wide(const std::filesystem::path& path) { return PathToWide(path); }

// Sorted, so the result does not depend on directory iteration order. Tests compare it to the
// exact list of names to show that no temporary file is left.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A small valid image with a known GUID, a data-source block, a line and a text record; only the
// stored version varies, so each test can tell an accepted version from a refused one.
std::vector<uint8_t> ImageWithRecords(int32_t version = 6) {
    labeltest::Page page;
    page.version = version;
    page.guid = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    return LabelImageBuilder(page)
        .DataSourceBlock("[ \"a\" ]\n")
        .Record(1, labeltest::LineRecord(0, 0, 100, 0, 10))
        .Record(7, labeltest::TextRecord(0, 0, 900, 300, 0, 300, "text", "a"))
        .Build();
}

} // namespace

// Each case writes a file and asks for its identity. Cutting it to 207 bytes leaves it one short
// of the 208-byte header, one appended byte makes the stored total length disagree with the size,
// and QZG replaces the three magic bytes. Version 7, newer than the default 6, is still accepted,
// while version 5 is not.
TEST(LabelFile, ReadLabelGuidChecksTheHeader) {
    TempDir dir;
    const auto good = ImageWithRecords();
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"version 6", AsString(good), true},
        {"version 7", AsString(ImageWithRecords(7)), true},
        {"version 5", AsString(ImageWithRecords(5)), false},
        {"207 bytes", AsString(good).substr(0, 207), false},
        {"length off", AsString(good) + "x", false},
        {"magic", "QZG" + AsString(good).substr(3), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same file, so no case sees an earlier one's bytes.
        const auto path = dir / "label.qzf";
        testsupport::WriteFile(path, c.bytes);
        // A sentinel: a refused file must leave the identity argument as it was, not cleared or
        // half-filled.
        std::wstring identity = L"unchanged";
        EXPECT_EQ(ReadLabelGuid(Wide(path), identity), c.accepted) << c.what;
        EXPECT_EQ(identity, c.accepted ? L"0F8FAD5B-D9CB-469F-A165-70867728950E" : L"unchanged") << c.what;
    }
    std::wstring identity;
    // A missing file and a folder are refused like damaged bytes.
    EXPECT_FALSE(ReadLabelGuid(Wide(dir / "missing.qzf"), identity));
    EXPECT_FALSE(ReadLabelGuid(Wide(dir.path()), identity));
}

// The GUID field is the 50 bytes from 72 to 121; a copy must match its source everywhere else,
// byte for byte, and keep the same length.
TEST(LabelFile, CopyChangesOnlyTheIdentity) {
    TempDir dir;
    const auto source = dir / "source.qzf";
    const auto target = dir / "target.qzf";
    // A version 7 source shows that copying accepts the newer version too.
    const std::string original = AsString(ImageWithRecords(7));
    testsupport::WriteFile(source, original);
    ASSERT_TRUE(CopyLabelWithNewGuid(Wide(source), Wide(target)));
    const std::string copy = testsupport::ReadFile(target);
    ASSERT_EQ(copy.size(), original.size());
    EXPECT_EQ(copy.substr(0, 72), original.substr(0, 72));
    EXPECT_EQ(copy.substr(122), original.substr(122));
    const std::string field = copy.substr(72, 50);
    const std::string guid = field.substr(0, field.find('\0'));
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_TRUE(IsGuidText(std::wstring(guid.begin(), guid.end())));
    EXPECT_EQ(field.find_first_not_of('\0', 36), std::string::npos); // the rest of the field is zero
    // The copy gets a new identity, not the source's, and the source file itself is left as it
    // was.
    EXPECT_NE(guid, "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(testsupport::ReadFile(source), original);
    std::wstring identity;
    ASSERT_TRUE(ReadLabelGuid(Wide(target), identity));
    EXPECT_EQ(identity, std::wstring(guid.begin(), guid.end()));
    // Only the two label files remain; nothing written on the way stays beside them.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"source.qzf", "target.qzf"}));
}

// The target already holds "keep", and every refusal must leave it so. The short case holds only
// the magic, and cutting a good image to 300 bytes leaves a stored length that no longer matches
// the file.
TEST(LabelFile, CopyRefusesWhatIsNotALabel) {
    TempDir dir;
    const auto target = dir / "target.qzf";
    testsupport::WriteFile(target, "keep");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 5", AsString(ImageWithRecords(5))},
        {"short", "QZF"},
        {"length off", AsString(ImageWithRecords()).substr(0, 300)},
    };
    for (const Case& c : cases) {
        const auto source = dir / "source.qzf";
        testsupport::WriteFile(source, c.bytes);
        EXPECT_FALSE(CopyLabelWithNewGuid(Wide(source), Wide(target))) << c.what;
        EXPECT_EQ(testsupport::ReadFile(target), "keep") << c.what;
    }
    EXPECT_FALSE(CopyLabelWithNewGuid(Wide(dir / "missing.qzf"), Wide(target)));
    testsupport::WriteFile(dir / "source.qzf", AsString(ImageWithRecords()));
    // A valid source still fails when the target's folder does not exist.
    EXPECT_FALSE(CopyLabelWithNewGuid(Wide(dir / "source.qzf"), Wide(dir / "no-folder" / "t.qzf")));
}

// SaveLabelFile must write exactly the bytes SaveLabelDocument produces for the same page and
// elements over an older file, and leave no other entry in the folder.
TEST(LabelFile, SaveWritesTheImageAndLeavesNothingElse) {
    TempDir dir;
    DPaper page;
    ElementMap elements;
    auto box = std::make_unique<DBox>(&page);
    elements.emplace(box->id, std::move(box));
    const auto path = dir / "design.qzf";
    testsupport::WriteFile(path, "an older design");
    ASSERT_TRUE(SaveLabelFile(Wide(path), page, elements));
    std::vector<uint8_t> image;
    ASSERT_EQ(SaveLabelDocument(page, elements, image), 1);
    EXPECT_EQ(testsupport::ReadFile(path), AsString(image));
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"design.qzf"});
}

// A label named with as many Chinese characters as a file name holds (253 bytes with the
// extension) saves and reads back, and nothing else stays in the folder.
TEST(LabelFile, SaveUnderTheLongestName) {
    // The label GUID is set so that reading the saved file back can show the identity it was saved
    // with.
    TempDir dir;
    DPaper page;
    page.labelGuid = L"0F8FAD5B-D9CB-469F-A165-70867728950E";
    ElementMap elements;
    auto box = std::make_unique<DBox>(&page);
    elements.emplace(box->id, std::move(box));
    std::vector<uint8_t> image;
    ASSERT_EQ(SaveLabelDocument(page, elements, image), 1);
    // Each U+6807 takes three bytes in UTF-8: 83 x 3 = 249, plus 4 for .qzf, gives 253; one more
    // character would make 256.
    const std::wstring name = std::wstring(83, L'\u6807') + L".qzf";
    const auto path = dir / WideToPath(name);
    ASSERT_EQ(path.filename().string().size(), 253u);
    testsupport::WriteFile(path, "an older design");

    ASSERT_TRUE(SaveLabelFile(Wide(path), page, elements));
    EXPECT_EQ(testsupport::ReadFile(path), AsString(image));
    std::wstring identity;
    EXPECT_TRUE(ReadLabelGuid(Wide(path), identity));
    EXPECT_EQ(identity, page.labelGuid);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{path.filename().string()});
}

// Saving and copying put a new file in the target's place instead of writing into the
// old one: a second name for the old file still holds the old bytes afterwards, so a
// save that dies half way can never leave a half-written label behind.
TEST(LabelFile, SaveAndCopyReplaceTheTargetInsteadOfWritingIntoIt) {
    TempDir dir;
    DPaper page;
    ElementMap elements;
    auto box = std::make_unique<DBox>(&page);
    elements.emplace(box->id, std::move(box));
    std::vector<uint8_t> image;
    ASSERT_EQ(SaveLabelDocument(page, elements, image), 1);
    const auto source = dir / "source.qzf";
    // A valid source for the copy case; it stays in the folder through both cases.
    testsupport::WriteFile(source, AsString(ImageWithRecords()));

    struct Case {
        const char* what;
        // Each case writes its target through this call, so save and copy share the same checks.
        std::function<bool(const std::filesystem::path&)> write;
    } cases[] = {
        {"save", [&](const std::filesystem::path& target) { return SaveLabelFile(Wide(target), page, elements); }},
        {"copy", [&](const std::filesystem::path& target) { return CopyLabelWithNewGuid(Wide(source), Wide(target)); }},
    };
    for (const Case& c : cases) {
        const auto target = dir / "design.qzf";
        const auto oldName = dir / "old-name.qzf";
        testsupport::WriteFile(target, "an older design");
        // A second name for the same file: if the writer wrote into the existing file, the old
        // name would see the new bytes.
        std::filesystem::create_hard_link(target, oldName);
        ASSERT_TRUE(c.write(target)) << c.what;
        EXPECT_EQ(testsupport::ReadFile(oldName), "an older design") << c.what;
        EXPECT_NE(testsupport::ReadFile(target), "an older design") << c.what;
        // A link count of one shows that the target is now a different file from the one
        // old-name.qzf still names.
        EXPECT_EQ(std::filesystem::hard_link_count(target), 1u) << c.what;
        std::filesystem::remove(oldName);
        EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"design.qzf", "source.qzf"})) << c.what;
        std::filesystem::remove(target);
    }
}

// A design that cannot be written, or a file that cannot be replaced, leaves the file on
// disk as it was and no temporary file beside it.
TEST(LabelFile, FailedSaveLeavesTheOldFile) {
    TempDir dir;
    const auto path = dir / "design.qzf";
    testsupport::WriteFile(path, "an older design");
    DPaper page;
    ElementMap elements;
    // Three bytes that the save cannot turn into a picture; the report must name that problem.
    const uint8_t junk[] = {0, 1, 2};
    auto image = std::make_unique<DImage>(&page);
    image->bitmap = gfx::Bitmap::FromMemory(junk, sizeof junk);
    elements.emplace(image->id, std::move(image));
    SaveReport report;
    EXPECT_FALSE(SaveLabelFile(Wide(path), page, elements, &report));
    EXPECT_EQ(report.problem, SaveProblem::PictureNotEncoded);
    EXPECT_EQ(testsupport::ReadFile(path), "an older design");

    // With no elements the design itself can be written, so the failure below comes from the
    // target being a folder.
    elements.clear();
    std::filesystem::create_directory(dir / "folder.qzf");
    EXPECT_FALSE(SaveLabelFile(Wide(dir / "folder.qzf"), page, elements, &report));
    EXPECT_EQ(report.problem, SaveProblem::NotWritten);
    // The old design is untouched, and neither failure left a temporary file.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"design.qzf", "folder.qzf"}));
}
