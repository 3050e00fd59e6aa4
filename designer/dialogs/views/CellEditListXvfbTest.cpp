// The cell-editing list under a private X server: clicks at computed points open the
// column's editor over the cell, typing and clicking away writes the cell with one change
// event, Escape puts the start text back, scrolling ends an edit, and an edit whose row the
// owner removes writes nowhere.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <wx/debug.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/dialogs/views/CellEditList.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"

namespace dialogs {
namespace {

using namespace std::chrono_literals;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

// The toolkit's failed checks while a test runs (an index past the rows, for one).
std::vector<std::string> gFailedChecks;

void RecordFailedCheck(const wxString& file, int line, const wxString&, const wxString& condition,
                       const wxString& message) {
    gFailedChecks.push_back(std::string(file.utf8_str()) + ":" + std::to_string(line) + " " +
                            std::string(condition.utf8_str()) + " " + std::string(message.utf8_str()));
}

enum Column { kSource = 0, kCount = 1, kMore = 2, kFixed = 3 };

struct Change {
    long row;
    int column;
    std::wstring text;
    friend bool operator==(const Change&, const Change&) = default;
};

class CellEditListXvfb : public wxhost::testing::WxXvfbTest {
protected:
    CellEditListXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;

        frame_ = wxhost::testing::NewTestFrame(L"单元格编辑", wxPoint(40, 40), wxSize(520, 260));
        auto* panel = new wxPanel(frame_);
        list_ = new CMyComboListCtrl(panel, 191);
        list_->InsertColumn(kSource, L"数据源");
        list_->InsertColumn(kCount, L"数量");
        list_->InsertColumn(kMore, L"更多");
        list_->InsertColumn(kFixed, L"固定");
        list_->AddComboColumn(kSource);
        list_->SetAllowedCharacters(kCount, L"0123456789");
        list_->AddButtonColumn(kMore);
        list_->AddReadOnlyColumn(kFixed);
        list_->SetColumnWidth(kFixed, 260);
        for (long row = 0; row < 3; ++row) {
            list_->InsertItem(row, row == 0 ? "name" : "");
            list_->SetItem(row, kCount, std::to_string(7 + row));
            list_->SetItem(row, kMore, "x");
            list_->SetItem(row, kFixed, "fixed");
        }
        panel->Bind(EVT_LISTCELL_GETCHOICES, [](ListCellEvent& event) {
            if (event.column() == kSource) event.choices() = {L"id", L"Name", L"number"};
        });
        panel->Bind(EVT_LISTCELL_CHANGED, [this](ListCellEvent& event) {
            EXPECT_EQ(event.GetId(), 191);
            changes_.push_back({event.row(), event.column(), event.text()});
        });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list_, 1, wxEXPAND);
        panel->SetSizer(sizer);
        frame_->Show();
        ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame_); }));
        ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame_));
        app_->Settle();
    }
    void TearDown() override {
        WxXvfbTest::TearDown();
        if (previousHandler_ != nullptr) wxSetAssertHandler(previousHandler_);
        previousHandler_ = nullptr;
        EXPECT_TRUE(gFailedChecks.empty()) << gFailedChecks.front();
        gFailedChecks.clear();
    }

    void RecordFailedChecks() { previousHandler_ = wxSetAssertHandler(RecordFailedCheck); }

    // The owner's rows anew: three rows as SetUp makes them, with another count column.
    void Refill() {
        list_->DeleteAllItems();
        for (long row = 0; row < 3; ++row) {
            list_->InsertItem(row, "new");
            list_->SetItem(row, kCount, std::to_string(70 + row));
        }
    }

    // The cell as the list reports it, moved into the item area that holds the editors.
    wxRect SubItemRect(long row, int column) {
        wxRect r;
        EXPECT_TRUE(list_->GetSubItemRect(row, column, r, wxLIST_RECT_BOUNDS));
        r.Offset(-list_->ItemArea()->GetPosition());
        return r;
    }

    // Clicks the middle of a cell, computed from the list's own geometry.
    void ClickCell(long row, int column) { WxDriver::ClickCell(list_, list_->ItemArea(), row, column); }

    wxWindow* WaitForEditor() {
        wxWindow* editor = nullptr;
        app_->RunUntil([&] { return (editor = list_->OpenEditor()) != nullptr && wxhost::testing::OnScreen(editor); });
        if (editor != nullptr) app_->Settle();
        return editor;
    }

    bool WaitForNoEditor() {
        return app_->RunUntil([&] { return list_->OpenEditor() == nullptr; });
    }

    std::wstring Cell(long row, int column) { return FromWx(list_->GetItemText(row, column)); }

    wxFrame* frame_ = nullptr;
    CMyComboListCtrl* list_ = nullptr;
    std::vector<Change> changes_;
    wxAssertHandler_t previousHandler_ = nullptr;
};

TEST_F(CellEditListXvfb, ClicksOpenTheColumnsEditorOverTheCell) {
    // The edit.
    ClickCell(1, kCount);
    wxWindow* editor = WaitForEditor();
    ASSERT_NE(dynamic_cast<CInPlaceEdit*>(editor), nullptr);
    EXPECT_EQ(editor->GetRect(), SubItemRect(1, kCount));
    Capture("cell-edit.png");
    Do({"key", "Escape"});
    ASSERT_TRUE(WaitForNoEditor());

    // The button covers the cell's last 35 pixels.
    ClickCell(1, kMore);
    editor = WaitForEditor();
    ASSERT_NE(dynamic_cast<CInPlaceButton*>(editor), nullptr);
    const wxRect more = SubItemRect(1, kMore);
    EXPECT_EQ(editor->GetRect(), wxRect(more.GetRight() + 1 - 35, more.y, 35, more.height));
    Capture("cell-button.png");
    // Its click reaches the list's handler with the cell.
    std::vector<Change> clicked;
    list_->OnButtonClick([&](long row, int column, const std::wstring& text) {
        clicked.push_back({row, column, text});
    });
    const wxRect button = editor->GetScreenRect();
    Do({"mousemove", std::to_string(button.x + button.width / 2), std::to_string(button.y + button.height / 2), "click",
        "1"});
    ASSERT_TRUE(app_->RunUntil([&] { return !clicked.empty(); }));
    EXPECT_EQ(clicked, (std::vector<Change>{{1, kMore, L"x"}}));
    Do({"key", "Escape"});
    ASSERT_TRUE(WaitForNoEditor());

    // The read-only column opens nothing.
    ClickCell(2, kFixed);
    app_->Settle();
    EXPECT_EQ(list_->OpenEditor(), nullptr);

    // The drop-down with the parent's choices, the cell's text chosen.
    ClickCell(0, kSource);
    editor = WaitForEditor();
    auto* combo = dynamic_cast<CInPlaceCombo*>(editor);
    ASSERT_NE(combo, nullptr);
    const wxRect source = SubItemRect(0, kSource);
    EXPECT_EQ(editor->GetPosition(), source.GetPosition());
    EXPECT_EQ(editor->GetSize().x, source.width);
    EXPECT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetSelection(), 1) << "\"name\" begins \"Name\"";
    Capture("cell-drop-down.png");
    Do({"key", "Escape"});
    ASSERT_TRUE(WaitForNoEditor());
    EXPECT_EQ(Cell(0, kSource), L"name");
}

TEST_F(CellEditListXvfb, TypingThenClickingAwayWritesTheCellWithOneChange) {
    ClickCell(1, kCount);
    ASSERT_NE(dynamic_cast<CInPlaceEdit*>(WaitForEditor()), nullptr);
    // The letter is refused: the column takes digits only.
    Do({"type", "--delay", "60", "12a3"});
    ASSERT_TRUE(
        app_->RunUntil([&] { return FromWx(static_cast<wxTextCtrl*>(list_->OpenEditor())->GetValue()) == L"123"; }));
    ClickCell(2, kFixed);
    ASSERT_TRUE(WaitForNoEditor());
    app_->Settle();
    EXPECT_EQ(Cell(1, kCount), L"123");
    EXPECT_EQ(changes_, (std::vector<Change>{{1, kCount, L"123"}}));
}

TEST_F(CellEditListXvfb, EscapePutsTheStartTextBack) {
    ClickCell(0, kCount);
    ASSERT_NE(WaitForEditor(), nullptr);
    Do({"type", "--delay", "60", "99"});
    app_->Settle();
    Do({"key", "Escape"});
    ASSERT_TRUE(WaitForNoEditor());
    EXPECT_EQ(Cell(0, kCount), L"7");
    EXPECT_EQ(changes_, (std::vector<Change>{{0, kCount, L"7"}}));

    // An empty drop-down cell starts, and ends on Escape, empty.
    ClickCell(1, kSource);
    ASSERT_NE(dynamic_cast<CInPlaceCombo*>(WaitForEditor()), nullptr);
    Do({"key", "Escape"});
    ASSERT_TRUE(WaitForNoEditor());
    EXPECT_EQ(Cell(1, kSource), L"");
    ASSERT_EQ(changes_.size(), 2u);
    EXPECT_EQ(changes_[1], (Change{1, kSource, L""}));
}

TEST_F(CellEditListXvfb, ScrollingEndsAnEdit) {
    ClickCell(2, kCount);
    ASSERT_NE(WaitForEditor(), nullptr);
    Do({"type", "--delay", "60", "5"});
    app_->Settle();
    wxRect r = SubItemRect(2, kFixed);
    wxPoint p = list_->ItemArea()->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2));
    Do({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "5"});
    ASSERT_TRUE(WaitForNoEditor());
    EXPECT_EQ(Cell(2, kCount), L"5");
    EXPECT_EQ(changes_, (std::vector<Change>{{2, kCount, L"5"}}));
}

TEST_F(CellEditListXvfb, AnEditFollowsItsRowAndWritesNothingOnceTheOwnerRemovedIt) {
    RecordFailedChecks();
    // The owner deletes a row above the edited one: the edit ends on its own row.
    ClickCell(2, kCount);
    ASSERT_NE(WaitForEditor(), nullptr);
    Do({"type", "--delay", "60", "42"});
    ASSERT_TRUE(
        app_->RunUntil([&] { return FromWx(static_cast<wxTextCtrl*>(list_->OpenEditor())->GetValue()) == L"42"; }));
    list_->DeleteItem(0);
    ClickCell(0, kFixed);
    ASSERT_TRUE(WaitForNoEditor());
    EXPECT_EQ(Cell(1, kCount), L"42");
    EXPECT_EQ(Cell(0, kCount), L"8");
    EXPECT_EQ(changes_, (std::vector<Change>{{1, kCount, L"42"}}));

    // The owner fills the list anew while an edit is open: the editor closes and writes
    // into none of the new rows.
    changes_.clear();
    ClickCell(1, kCount);
    ASSERT_NE(WaitForEditor(), nullptr);
    Do({"type", "--delay", "60", "5"});
    ASSERT_TRUE(app_->RunUntil([&] {
        auto* edit = dynamic_cast<wxTextCtrl*>(list_->OpenEditor());
        return edit != nullptr && edit->GetValue().Contains("5");
    }));
    Refill();
    ASSERT_TRUE(WaitForNoEditor());
    ClickCell(2, kFixed);
    app_->Settle();
    EXPECT_EQ(Cell(1, kCount), L"71");
    EXPECT_TRUE(changes_.empty());
    Capture("cell-edit-row-removed.png");
}

TEST_F(CellEditListXvfb, AClickWhoseRowGoesBeforeItsEditorOpensOpensNone) {
    RecordFailedChecks();
    // The editor of a click opens after the list has handled it; the owner empties the list
    // in between.
    const wxRect cell = SubItemRect(2, kCount);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    press.SetEventObject(list_->ItemArea());
    list_->ItemArea()->GetEventHandler()->ProcessEvent(press);
    list_->DeleteAllItems();
    app_->Settle();
    EXPECT_EQ(list_->OpenEditor(), nullptr);
    EXPECT_TRUE(changes_.empty());
}

} // namespace
} // namespace dialogs
