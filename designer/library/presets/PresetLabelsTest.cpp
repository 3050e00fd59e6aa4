// The shipped preset labels: the committed files are what the tool writes, and each is a
// readable design on common label stock with its own identity, bound fields named in one
// convention and every element inside its label. Printing them is tested with the print
// engine (core/print/engine).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Label.h"
#include "core/model/labelfile/LabelDocument.h"
#include "designer/library/LabelTree.h"
#include "designer/library/presets/PresetLabels.h"
#include "testsupport/TempDir.h"

namespace presets {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, because
// the failed stream ends the iterator range at once.
std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under folder, by its path relative to it.
std::set<fs::path> FilesUnder(const fs::path& folder) {
    // A std::set keeps the paths sorted, so two folders compare equal whatever order the directory
    // iterator visits them in.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder));
    return files;
}

// Run with the program's fonts (as the tests are), the tool writes what is committed;
// a change to a design without running it again shows here.
TEST(PresetLabels, CommittedFilesAreWhatTheToolWrites) {
    testsupport::TempDir dir;
    std::string failed;
    // The test stops here if writing fails, and reports the label that could not be written.
    ASSERT_TRUE(WritePresetLabels(dir.path(), &failed)) << failed;
    const fs::path committed = ZVK_PRESET_LABEL_DIR;
    const std::set<fs::path> written = FilesUnder(dir.path());
    // Equal sets of relative paths on both sides. A preset added, renamed or removed without
    // running the tool again fails here, and so does a stray file in the committed folder.
    EXPECT_EQ(written, FilesUnder(committed));
    // One file per listed preset: two entries with the same category and name would write one path
    // twice and leave fewer files than entries.
    EXPECT_EQ(written.size(), PresetLabelList().size());
    for (const fs::path& file : written) {
        // Compared byte for byte. The message gives the command that writes the committed files
        // again.
        EXPECT_TRUE(Bytes(dir / file) == Bytes(committed / file))
            << file.string() << " differs: FONTCONFIG_FILE=resources/fonts/fonts.conf zvk_make_preset_labels "
                                "resources/SysLabels";
    }
}

// Label stock the presets are made for (one label, 0.01 mm).
const std::set<std::pair<int32_t, int32_t>> kStock = {
    {10000, 15000}, {10160, 15240}, {10000, 10000}, {6000, 4000}, {5000, 3000}, {4000, 3000}, {5700, 3200}, {7000, 3700},
};

// Gives the bound field name of the four element kinds that carry one. Any other element gives an
// empty string, which the test counts as unbound.
std::wstring FieldOf(const korvex::DElement& e) {
    if (auto* text = dynamic_cast<const korvex::DLabel*>(&e)) return text->dataField;
    if (auto* barcode = dynamic_cast<const korvex::DBarcode*>(&e)) return barcode->dataField;
    if (auto* code = dynamic_cast<const korvex::DBarcode2D*>(&e)) return code->dataField;
    if (auto* image = dynamic_cast<const korvex::DImage*>(&e)) return image->dataField;
    return {};
}

// Reads the committed folder through FillLabelTree, the same call the label tree pane fills itself
// from. So this checks what the user will see.
TEST(PresetLabels, FiveCategoriesOfDesignsOnCommonStockEachWithItsOwnIdentity) {
    const std::vector<library::LabelTreeNode> categories = library::FillLabelTree(ZVK_PRESET_LABEL_DIR);
    std::set<std::wstring> names;
    for (const auto& c : categories) names.insert(c.text);
    // The category folders must be exactly these five: one more or one fewer fails.
    EXPECT_EQ(names, (std::set<std::wstring>{L"物流", L"商品", L"资产", L"仓储", L"办公"}));
    // One naming convention for bound fields, matched against the whole name. For example
    // "receiver_address" passes, while "Price" and "2d" fail.
    const std::wregex fieldName(L"[a-z][a-z0-9_]*");
    std::set<std::wstring> identities;
    int labels = 0, withSymbols = 0;
    for (const auto& category : categories) {
        // Top-level nodes are categories, each of which must hold at least three labels.
        EXPECT_FALSE(category.isLabel);
        EXPECT_GE(category.children.size(), 3u) << korvex::WideToUtf8(category.text);
        for (const auto& label : category.children) {
            // Adds the label's path to every failure reported inside this loop.
            SCOPED_TRACE(label.path.string());
            ASSERT_TRUE(label.isLabel);
            ++labels;
            korvex::DPaper page;
            korvex::ElementMap elements;
            ASSERT_EQ(korvex::LoadLabelImage(Bytes(label.path), page, elements, true), korvex::LoadResult::Loaded);
            // insert returns false in .second when this labelGuid was already seen, that is, when
            // two presets share an identity.
            EXPECT_TRUE(identities.insert(page.labelGuid).second) << "identity shared";
            // The page size must match one kStock entry exactly. For example, 10000 x 15000
            // passes, but 8000 x 4000 is in no entry.
            EXPECT_EQ(kStock.count({page.width, page.height}), 1u) << page.width << " x " << page.height;
            int bound = 0, symbols = 0;
            for (const auto& [id, element] : elements) {
                korvex::RECT r;
                element->GetBounds(&r);
                // An element may touch the edge: right == width and bottom == height still pass.
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= page.width && r.bottom <= page.height)
                    << element->GetTypeName() << " " << id << " reaches out of the label: " << r.left << ","
                    << r.top << " " << r.right << "," << r.bottom;
                const std::wstring field = FieldOf(*element);
                if (!field.empty()) {
                    ++bound;
                    EXPECT_TRUE(std::regex_match(field, fieldName)) << korvex::WideToUtf8(field);
                }
                if (auto* barcode = dynamic_cast<const korvex::DBarcode*>(element.get())) {
                    ++symbols;
                    // Every 1D or 2D code must have a symbol set once it is loaded.
                    EXPECT_TRUE(barcode->symbol) << "no symbol for its sample";
                }
                if (auto* code = dynamic_cast<const korvex::DBarcode2D*>(element.get())) {
                    ++symbols;
                    EXPECT_TRUE(code->symbol) << "no symbol for its sample";
                }
            }
            // Each label needs at least two elements bound to a field.
            EXPECT_GE(bound, 2);
            // The bool adds 1 for each label that has at least one 1D or 2D code.
            withSymbols += symbols > 0;
        }
    }
    // Between 18 and 25 labels in all, and at most three of them without any code.
    EXPECT_GE(labels, 18);
    EXPECT_LE(labels, 25);
    EXPECT_GE(withSymbols, labels - 3);
}

} // namespace
} // namespace presets
