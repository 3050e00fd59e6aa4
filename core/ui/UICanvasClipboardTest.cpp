// Copy and paste through a clipboard in memory: the copied bytes are read back by a small
// reader of the label image written here, independent of the program's own reader.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/model/elements/Box.h"
#include "core/model/elements/Line.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/CanvasProbe.h"
#include "core/ui/testing/FakeClipboard.h"
#include "core/ui/testing/UITestSupport.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    EXPECT_LE(at + 4, b.size());
    if (at + 4 > b.size()) return 0;
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// What a label image says of its records: type and first position field (x, y at 4 and 8
// for lines and rectangles).
struct Record {
    int32_t type, x, y;
    friend bool operator==(const Record&, const Record&) = default;
};

struct Image {
    int32_t totalLength = 0, version = 0, width = 0, height = 0, dpi = 0;
    std::vector<Record> records;
};

Image ReadImage(const std::vector<uint8_t>& b) {
    Image out;
    EXPECT_GE(b.size(), 208u);
    if (b.size() < 208) return out;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 3), "QZF");
    out.totalLength = Int32At(b, 4);
    out.version = Int32At(b, 8);
    out.width = Int32At(b, 28);
    out.height = Int32At(b, 32);
    out.dpi = Int32At(b, 52);
    const int32_t count = Int32At(b, 172);
    const size_t index = 208 + size_t(Int32At(b, 176));
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = size_t(Int32At(b, index + 8 * size_t(i)));
        out.records.push_back({Int32At(b, index + 8 * size_t(i) + 4), Int32At(b, at + 4), Int32At(b, at + 8)});
    }
    return out;
}

DPaper Page(int width, int height, int dpi) {
    DPaper p;
    p.width = width;
    p.height = height;
    p.dpi = dpi;
    p.labelGuid = L"page-" + std::to_wstring(dpi);
    return p;
}

// A canvas on a window-less manager with a clipboard in memory.
struct Rig {
    Rig(const DPaper& page, uitest::FakeClipboard& board) {
        manager.root = &canvas;
        canvas.SetPaper(page);
        canvas.SetClipboard(&board);
        manager.SetSize(800, 600);
    }
    DElement* Box(int x0, int y0, int x1, int y1) {
        const POINT a{x0, y0};
        const POINT b{x1, y1};
        auto e = std::make_unique<DBox>(canvas.GetDesign().ElementPage(), &a, &b);
        DElement* raw = e.get();
        canvas.GetDesign().Insert(std::move(e));
        return raw;
    }
    DElement* Line(int x0, int y0, int x1, int y1) {
        const POINT a{x0, y0};
        const POINT b{x1, y1};
        auto e = std::make_unique<DLine>(canvas.GetDesign().ElementPage(), &a, &b);
        DElement* raw = e.get();
        canvas.GetDesign().Insert(std::move(e));
        return raw;
    }
    void Select(DElement* e) { canvas.GetDesign().Select(e); }
    std::vector<uint8_t> Saved() {
        std::vector<uint8_t> out;
        EXPECT_EQ(SaveLabelDocument(canvas.GetDesign().Paper(), canvas.GetDesign().Elements(), out), 1);
        return out;
    }
    UIManager manager;
    uitest::ProbeCanvas canvas{&manager};
};

// Collects what the label reader tells the user while a test runs.
struct MessageLog {
    MessageLog() {
        previous = SetLabelMessageHandler([this](const std::wstring& m) { messages.push_back(m); });
    }
    ~MessageLog() { SetLabelMessageHandler(previous); }
    std::vector<std::wstring> messages;
    LabelMessageHandler previous;
};

} // namespace

// The copied image holds the selected elements only, in the order they were selected, with
// the page set-up of the canvas; nothing selected leaves the clipboard alone.
TEST(CanvasClipboard, CopyWritesTheSelectionInSelectionOrder) {
    uitest::FakeClipboard board;
    Rig rig(Page(6000, 4000, 300), board);
    DElement* box = rig.Box(100, 200, 900, 700);
    rig.Line(10, 10, 500, 10); // not selected
    DElement* line = rig.Line(300, 400, 800, 400);

    EXPECT_FALSE(rig.canvas.Copy());
    EXPECT_EQ(board.puts, 0);

    rig.Select(line);
    rig.Select(box);
    ASSERT_TRUE(rig.canvas.Copy());
    const std::vector<uint8_t>& bytes = board.content.at("ZVK QZFData");
    const Image image = ReadImage(bytes);
    EXPECT_EQ(image.totalLength, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(image.version, 6);
    EXPECT_EQ(image.dpi, 300);
    EXPECT_EQ(image.width, 6000);
    EXPECT_EQ(image.records, (std::vector<Record>{{1, 300, 400}, {3, 100, 200}}));
}

// Paste adds the copied elements 2 mm in printer dots (taken as 0.01 mm) right and down,
// selects exactly them in copied order and records one snapshot; the page set-up stays
// the pasting canvas' own. Pasting again pastes at the same offset from the originals.
TEST(CanvasClipboard, PasteOffsetsByTwoMillimetresInDotsAndSelectsThePasted) {
    struct Case {
        int dpi, offset;
    };
    for (const Case& c : {Case{203, 160}, Case{600, 472}, Case{300, 236}}) {
        SCOPED_TRACE(c.dpi);
        uitest::FakeClipboard board;
        Rig source(Page(8000, 5000, 150), board);
        DElement* line = source.Line(300, 400, 800, 400);
        DElement* box = source.Box(100, 200, 900, 700);
        source.Select(line);
        source.Select(box);
        ASSERT_TRUE(source.canvas.Copy());

        Rig target(Page(4000, 3000, c.dpi), board);
        DElement* kept = target.Box(50, 50, 90, 90);
        target.Select(kept);
        const DPaper pageBefore = target.canvas.GetDesign().Paper();
        const size_t historyBefore = target.canvas.GetDesign().History().size();

        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(target.canvas.Paste());
            ASSERT_EQ(target.canvas.GetDesign().Selection().size(), 2u);
            std::vector<Record> selected;
            for (const auto& [order, e] : target.canvas.GetDesign().Selection()) {
                EXPECT_EQ(target.canvas.GetDesign().Elements().at(e->id).get(), e);
                selected.push_back({e->type, e->x, e->y});
            }
            EXPECT_EQ(selected, (std::vector<Record>{{kTypeLine, 300 + c.offset, 400 + c.offset},
                                                     {kTypeBox, 100 + c.offset, 200 + c.offset}}));
        }
        EXPECT_EQ(kept->selectOrder, 0);
        EXPECT_EQ(target.canvas.GetDesign().Elements().size(), 5u);
        EXPECT_EQ(target.canvas.GetDesign().History().size(), historyBefore + 2);
        EXPECT_EQ(target.canvas.GetDesign().History().back()->kind, kUndoAdded);
        EXPECT_EQ(target.canvas.GetDesign().Paper().width, pageBefore.width);
        EXPECT_EQ(target.canvas.GetDesign().Paper().height, pageBefore.height);
        EXPECT_EQ(target.canvas.GetDesign().Paper().dpi, pageBefore.dpi);
        EXPECT_EQ(target.canvas.GetDesign().Paper().labelGuid, pageBefore.labelGuid);
    }
}

// Bytes any program can offer under the format: a cut or padded image is refused with the
// reader's message and random bytes are refused; nothing is pasted and nothing recorded.
TEST(CanvasClipboard, PasteRefusesBytesThatAreNotALabel) {
    uitest::FakeClipboard board;
    Rig rig(Page(4000, 3000, 203), board);
    rig.Select(rig.Box(100, 100, 900, 900));
    ASSERT_TRUE(rig.canvas.Copy());
    const std::vector<uint8_t> good = board.content.at("ZVK QZFData");

    std::vector<std::vector<uint8_t>> damaged;
    damaged.emplace_back(good.begin(), good.end() - 1);
    damaged.emplace_back(good.begin(), good.begin() + 208);
    damaged.emplace_back(good.begin(), good.begin() + 5);
    damaged.push_back(good);
    damaged.back().resize(good.size() + 16, 0xAB);
    damaged.emplace_back(); // empty

    std::mt19937 random(21);
    std::vector<std::vector<uint8_t>> garbage;
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> bytes(random() % 600);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        if (i % 2 == 0 && bytes.size() >= 12) { // a plausible header over random records
            std::memcpy(bytes.data(), "QZF", 3);
            const int32_t length = static_cast<int32_t>(bytes.size());
            std::memcpy(bytes.data() + 4, &length, 4);
            const int32_t version = 6;
            std::memcpy(bytes.data() + 8, &version, 4);
        }
        garbage.push_back(std::move(bytes));
    }

    const std::vector<uint8_t> saved = rig.Saved();
    const size_t historyBefore = rig.canvas.GetDesign().History().size();
    auto refused = [&](const std::vector<uint8_t>& bytes) {
        board.content["ZVK QZFData"] = bytes;
        EXPECT_FALSE(rig.canvas.Paste());
        EXPECT_EQ(rig.Saved(), saved);
        EXPECT_EQ(rig.canvas.GetDesign().History().size(), historyBefore);
        EXPECT_EQ(rig.canvas.GetDesign().Selection().size(), 1u);
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        MessageLog log;
        refused(damaged[i]);
        EXPECT_EQ(log.messages, std::vector<std::wstring>{L"标签文件已损坏！"});
    }
    MessageLog log;
    for (const auto& bytes : garbage) refused(bytes);
}

// CanPaste never waits for the clipboard's owner: it takes what the clipboard has learnt
// (no while that is still being asked) and follows another program's copy without being
// refreshed; a clipboard that cannot be had copies and pastes nothing.
TEST(CanvasClipboard, CanPasteTakesWhatTheClipboardKnowsWithoutWaiting) {
    uitest::FakeClipboard board;
    Rig rig(Page(4000, 3000, 203), board);
    EXPECT_FALSE(rig.canvas.CanPaste());
    rig.Select(rig.Box(100, 100, 900, 900));
    ASSERT_TRUE(rig.canvas.Copy());
    EXPECT_TRUE(rig.canvas.CanPaste());

    board.known = false; // another program took the clipboard; its offer is being asked
    EXPECT_FALSE(rig.canvas.CanPaste()) << "an offer not known yet counts as none";
    rig.canvas.RefreshPasteState();
    board.known = true;
    EXPECT_TRUE(rig.canvas.CanPaste());
    board.content.clear(); // and now a program without the format
    EXPECT_FALSE(rig.canvas.CanPaste());
    EXPECT_FALSE(rig.canvas.Paste());
    EXPECT_EQ(board.hasQueries, 1) << "only the paste waited for the owner";
    EXPECT_GT(board.offerQueries, 0);

    board.available = false;
    EXPECT_FALSE(rig.canvas.Copy());
    EXPECT_FALSE(rig.canvas.CanPaste());
    EXPECT_FALSE(rig.canvas.Paste());
    EXPECT_EQ(rig.canvas.GetDesign().Elements().size(), 1u);
}
