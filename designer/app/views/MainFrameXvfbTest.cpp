// The main frame and its toolbar look under a private X server: the toolbar art drawn with
// stand-in pictures of distinct colours (so each pixel tells which frame was drawn), the
// pen-width entries, the command table's frame handlers, tab groups closing in opening
// order with the save question, the pointer position in the status bar, the Delete key in
// a text field, every toolbar button showing its own picture, and screenshots.

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/odcombo.h>
#include <wx/choice.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statusbr.h>

#include <fstream>

#include "core/model/elements/Box.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/resources/ImageResources.h"
#include "core/ui/CanvasClipboard.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/PenWidthComboBox.h"
#include "designer/app/views/PropertiesWnd.h"
#include "designer/app/views/ToolBarArt.h"
#include "designer/app/views/ZVKLocalView.h"
#include "designer/printing/preview/views/LogDlg.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"
#include <wx/aui/auibar.h>

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

const wxColour kNormal(20, 200, 40);
const wxColour kDisabled(200, 30, 220);
constexpr int kStandInId = 101;

wxBitmap Solid(const wxColour& colour, int w = 16, int h = 16) {
    wxBitmap bitmap(w, h, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// One button drawn by the art into a white bitmap of the rectangle's size; bar is the
// toolbar window whose shape decides the orientation.
class ArtBench {
public:
    ArtBench() {
        auto pictures = std::make_shared<ToolPictures>();
        pictures->emplace(kStandInId, ToolPicture{Solid(kNormal), Solid(kDisabled)});
        art_ = std::make_unique<CToolBarArt>(pictures,
                                             [this](int id) { return id == kStandInId ? colour : std::nullopt; });
        frame_ = new wxFrame(nullptr, wxID_ANY, "art");
        horizontal_ = new wxWindow(frame_, wxID_ANY, wxPoint(0, 0), wxSize(300, 30));
        vertical_ = new wxWindow(frame_, wxID_ANY, wxPoint(0, 40), wxSize(30, 300));
    }
    ~ArtBench() { frame_->Destroy(); }

    wxBitmap Draw(int state, bool dropDown, bool verticalBar, wxSize size = {40, 40}) {
        wxAuiToolBarItem item;
        item.SetId(kStandInId);
        item.SetState(state);
        item.SetHasDropDown(dropDown);
        wxBitmap out(size.x, size.y, 24);
        wxMemoryDC dc(out);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxWindow* bar = verticalBar ? vertical_ : horizontal_;
        if (dropDown)
            art_->DrawDropDownButton(dc, bar, item, wxRect(wxPoint(0, 0), size));
        else
            art_->DrawButton(dc, bar, item, wxRect(wxPoint(0, 0), size));
        dc.SelectObject(wxNullBitmap);
        return out;
    }

    std::optional<int32_t> colour;

private:
    std::unique_ptr<CToolBarArt> art_;
    wxFrame* frame_;
    wxWindow* horizontal_;
    wxWindow* vertical_;
};

bool Near(const wxColour& a, const wxColour& b, int tolerance = 6) {
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

std::string Describe(const wxColour& c) { return c.GetAsString(wxC2S_CSS_SYNTAX).ToStdString(); }

class ToolBarArtXvfb : public ::testing::Test {
protected:
    void SetUp() override { ZVK_REQUIRE_GUI(); }
};

TEST_F(ToolBarArtXvfb, ButtonsShowTheFrameOfTheirState) {
    ArtBench bench;
    const struct {
        int state;
        wxColour centre;
        wxColour corner;
    } cases[] = {
        {wxAUI_BUTTON_STATE_NORMAL, kNormal, *wxWHITE},
        {wxAUI_BUTTON_STATE_DISABLED, kDisabled, *wxWHITE},
        // Disabled wins over a highlight.
        {wxAUI_BUTTON_STATE_DISABLED | wxAUI_BUTTON_STATE_HOVER, kDisabled, *wxWHITE},
        {wxAUI_BUTTON_STATE_HOVER, kNormal, wxColour(0x0A, 0x24, 0x6A)},
        {wxAUI_BUTTON_STATE_CHECKED, kNormal, wxColour(0x0A, 0x24, 0x6A)},
    };
    for (const auto& c : cases) {
        const wxBitmap b = bench.Draw(c.state, false, false);
        EXPECT_TRUE(Near(PixelAt(b, 20, 20), c.centre)) << c.state << " centre " << Describe(PixelAt(b, 20, 20));
        EXPECT_TRUE(Near(PixelAt(b, 0, 0), c.corner, 16)) << c.state << " corner " << Describe(PixelAt(b, 0, 0));
    }
    // Inside the border the highlight is translucent: white shows through, tinted blue.
    const wxColour fill = PixelAt(bench.Draw(wxAUI_BUTTON_STATE_HOVER, false, false), 3, 3);
    EXPECT_GT(fill.Red(), 120) << Describe(fill);
    EXPECT_LT(fill.Red(), 240) << Describe(fill);
    EXPECT_GT(fill.Blue(), fill.Red()) << Describe(fill);
}

TEST_F(ToolBarArtXvfb, ColourBarShowsTheButtonsColour) {
    ArtBench bench;
    const wxSize size(40, 40);
    // The bar: x from 3 to 3 + 40 - 18, y from 40 - 12 for 6 rows.
    const int barTop = 40 - 12, barLeft = 3, barRight = 3 + 40 - 18 - 1, barMiddle = barTop + 3;

    bench.colour = -1;
    wxBitmap none = bench.Draw(wxAUI_BUTTON_STATE_NORMAL, true, false, size);
    EXPECT_TRUE(Near(PixelAt(none, barLeft + 5, barTop), *wxBLACK)) << Describe(PixelAt(none, barLeft + 5, barTop));
    EXPECT_TRUE(Near(PixelAt(none, barLeft, barMiddle), *wxBLACK));
    EXPECT_TRUE(Near(PixelAt(none, barLeft + 5, barMiddle), *wxWHITE))
        << Describe(PixelAt(none, barLeft + 5, barMiddle));

    bench.colour = 0x0000FF; // red, stored with red in the low byte
    wxBitmap red = bench.Draw(wxAUI_BUTTON_STATE_NORMAL, true, false, size);
    for (int x : {barLeft + 1, barLeft + 5, barRight - 1})
        EXPECT_TRUE(Near(PixelAt(red, x, barMiddle), *wxRED)) << x << " " << Describe(PixelAt(red, x, barMiddle));
    // A colour is outlined in the marks' colour too, so it shows on a toolbar of its own colour.
    for (const auto& [x, y] : {std::pair{barLeft, barMiddle}, {barRight, barMiddle}, {barLeft + 5, barTop}})
        EXPECT_TRUE(Near(PixelAt(red, x, y), *wxBLACK)) << x << "," << y << " " << Describe(PixelAt(red, x, y));

    // The picture sits in the room left of the arrow and above the bar.
    EXPECT_TRUE(Near(PixelAt(red, (40 - 16 - 12) / 2 + 8, (40 - 16 - 12) / 2 + 8), kNormal));
    // Disabled: the disabled picture, and the bar and the arrow grey with it; a dark colour
    // stays darker than a light one.
    const int m = (40 - 3) / 2;
    bench.colour = 0x00FF00;
    wxBitmap disabled = bench.Draw(wxAUI_BUTTON_STATE_DISABLED, true, false, size);
    EXPECT_TRUE(Near(PixelAt(disabled, (40 - 16 - 12) / 2 + 8, (40 - 16 - 12) / 2 + 8), kDisabled));
    const wxColour green = PixelAt(disabled, barLeft + 5, barMiddle);
    EXPECT_TRUE(green.Red() == green.Green() && green.Green() == green.Blue()) << Describe(green);
    EXPECT_TRUE(Near(PixelAt(disabled, 40 - 7, m + 1), DisabledInk())) << Describe(PixelAt(disabled, 40 - 7, m + 1));
    EXPECT_FALSE(Near(DisabledInk(), *wxBLACK, 0x40)) << Describe(DisabledInk());
    bench.colour = 0x000000;
    const wxColour black = PixelAt(bench.Draw(wxAUI_BUTTON_STATE_DISABLED, true, false, size), barLeft + 5, barMiddle);
    EXPECT_GT(black.Red(), 0x80) << Describe(black);
    EXPECT_LT(black.Red(), green.Red()) << Describe(black);
    bench.colour = -1;
    const wxBitmap outline = bench.Draw(wxAUI_BUTTON_STATE_DISABLED, true, false, size);
    EXPECT_TRUE(Near(PixelAt(outline, barLeft + 5, barTop), DisabledInk()))
        << Describe(PixelAt(outline, barLeft + 5, barTop));
}

TEST_F(ToolBarArtXvfb, TextToolArrowFollowsTheBarsOrientation) {
    ArtBench bench;
    const wxSize size(40, 40);
    // Horizontal: the arrow's tip row at the right, (right - 7, m + 2) with m = (40 - 3) / 2.
    const int m = (40 - 3) / 2;
    wxBitmap across = bench.Draw(wxAUI_BUTTON_STATE_NORMAL, true, false, size);
    EXPECT_TRUE(Near(PixelAt(across, 40 - 7, m + 1), *wxBLACK)) << Describe(PixelAt(across, 40 - 7, m + 1));
    EXPECT_TRUE(Near(PixelAt(across, (40 - 3) / 2 + 1, 40 - 6), *wxWHITE));
    // Vertical: at the bottom, (c + 1, bottom - 6) with c = (40 - 3) / 2.
    wxBitmap down = bench.Draw(wxAUI_BUTTON_STATE_NORMAL, true, true, size);
    EXPECT_TRUE(Near(PixelAt(down, (40 - 3) / 2 + 1, 40 - 6), *wxBLACK)) << Describe(PixelAt(down, 18, 34));
    EXPECT_TRUE(Near(PixelAt(down, 40 - 7, m + 1), *wxWHITE));
    // With a highlight the separator runs across the vertical button above the arrow.
    wxBitmap hover = bench.Draw(wxAUI_BUTTON_STATE_HOVER, true, true, size);
    EXPECT_TRUE(Near(PixelAt(hover, 5, 40 - 12), wxColour(0x0A, 0x24, 0x6A)));
}

TEST_F(ToolBarArtXvfb, PenWidthEntriesAreBarsOfOneToFivePixels) {
    for (int pixels = 1; pixels <= 5; ++pixels) {
        wxBitmap out(120, 16, 24);
        wxMemoryDC dc(out);
        CPenWidthComboBox::PaintItem(dc, wxRect(0, 0, 120, 16), pixels, false, *wxWHITE);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = out.ConvertToImage();
        int dark = 0;
        for (int y = 0; y < 16; ++y) dark += image.GetRed(60, y) < 64 ? 1 : 0;
        EXPECT_EQ(dark, pixels);
        EXPECT_GT(image.GetRed(1, 8), 200) << "bar starts 2 in";
        EXPECT_LT(image.GetRed(2, 8), 64);
    }
    wxBitmap out(120, 16, 24);
    wxMemoryDC dc(out);
    CPenWidthComboBox::PaintItem(dc, wxRect(0, 0, 120, 16), 1, true, *wxWHITE);
    dc.SelectObject(wxNullBitmap);
    EXPECT_TRUE(Near(PixelAt(out, 60, 1), wxColour(180, 202, 233), 2));
    // A disabled box draws its bar in the ink it is given.
    wxBitmap grey(120, 16, 24);
    wxMemoryDC greyDc(grey);
    CPenWidthComboBox::PaintItem(greyDc, wxRect(0, 0, 120, 16), 3, false, *wxWHITE, DisabledInk());
    greyDc.SelectObject(wxNullBitmap);
    EXPECT_TRUE(Near(PixelAt(grey, 60, 8), DisabledInk(), 2)) << Describe(PixelAt(grey, 60, 8));
}

// On a high-resolution screen the pictures drawn at twice the size take the room of the
// usual ones; a missing picture is left out at either scale.
TEST_F(ToolBarArtXvfb, HighResolutionWindowsGetTheLargePicturesInTheSameRoom) {
    const std::map<int, uint32_t> imageOf{{101, 313}, {102, 4242}};
    const auto usual = LoadToolPictures(imageOf, 1.0);
    const auto large = LoadToolPictures(imageOf, 2.0);
    ASSERT_EQ(usual->size(), 1u);
    ASSERT_EQ(large->size(), 1u);
    for (const wxBitmap& b : {usual->at(101).normal, usual->at(101).disabled}) {
        EXPECT_EQ(b.GetSize(), wxSize(16, 16));
        EXPECT_EQ(b.GetLogicalSize(), wxSize(16, 16));
    }
    for (const wxBitmap& b : {large->at(101).normal, large->at(101).disabled}) {
        EXPECT_EQ(b.GetSize(), wxSize(32, 32));
        EXPECT_EQ(b.GetScaleFactor(), 2.0);
        EXPECT_EQ(b.GetLogicalSize(), wxSize(16, 16));
    }
}

// A frame whose questions are answered by the test.
class TestFrame : public CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    // The program's defaults, without the paper wizard.
    std::optional<korvex::DPaper> ChooseNewPaper() override { return DefaultNewLabelPaper(); }
    bool AskYesNo(const std::wstring& text) override {
        questions.push_back(text);
        return false;
    }
    SaveAnswer AskSaveChanges(const std::wstring& text) override {
        questions.push_back(text);
        return SaveAnswer::kNo;
    }
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    std::vector<std::wstring> questions, messages;
};

class MainFrameXvfb : public wxhost::testing::WxXvfbTest {
protected:
    MainFrameXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = new TestFrame(korvex::ProgramPaths(home_.path(), home_.path()), ProgramOptions{});
        frame_->ShowMaximised();
        const int width = wxGetClientDisplayRect().width;
        App()->RunUntil([this, width] {
            return wxhost::testing::OnScreen(frame_) && frame_->IsMaximized() && frame_->GetSize().x >= width - 4;
        });
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *App(), frame_));
        App()->Settle();
    }
    wxhost::testing::WxTestApp* App() { return app_; }

    std::vector<std::wstring> Titles() {
        std::vector<std::wstring> out;
        for (const auto& doc : frame_->Documents().Documents()) out.push_back(doc->Title());
        return out;
    }
    void Activate(size_t index) {
        auto* book = dynamic_cast<wxAuiNotebook*>(frame_->ActiveView()->GetParent());
        ASSERT_NE(book, nullptr);
        for (size_t page = 0; page < book->GetPageCount(); ++page)
            if (&dynamic_cast<CZVKLocalView*>(book->GetPage(page))->Document() ==
                frame_->Documents().Documents()[index].get())
                book->SetSelection(page);
        App()->Settle();
    }

    testsupport::TempDir home_;
    TestFrame* frame_ = nullptr;
};

TEST_F(MainFrameXvfb, EveryFrameCommandHasAHandlerAndTheMenusFollowTheDocuments) {
    EXPECT_EQ(frame_->UnhandledCommands(), std::vector<int>{});
    EXPECT_EQ(frame_->GetMenuBar()->GetMenuCount(), 4u);
    ASSERT_EQ(frame_->GetStatusBar()->GetFieldsCount(), 6);
    wxRect field;
    ASSERT_TRUE(frame_->GetStatusBar()->GetFieldRect(2, field));
    EXPECT_NEAR(field.width, 200, 4);
    // Maximised over the work area.
    EXPECT_TRUE(frame_->IsMaximized());
    EXPECT_GE(frame_->GetSize().x, wxGetClientDisplayRect().width - 4);

    // Without a label the editing tools are off; with one, the select tool is on and chosen.
    wxAuiToolBar* tools = frame_->Toolbar(cmd::kToolbarObject);
    ASSERT_NE(tools, nullptr);
    App()->Settle();
    EXPECT_FALSE(tools->GetToolEnabled(WxId(cmd::kToolSelect)));
    ASSERT_TRUE(frame_->NewLabel());
    App()->Settle();
    EXPECT_TRUE(tools->GetToolEnabled(WxId(cmd::kToolSelect)));
    EXPECT_TRUE(tools->GetToolToggled(WxId(cmd::kToolSelect)));
    EXPECT_FALSE(tools->GetToolToggled(WxId(cmd::kToolLine)));
    EXPECT_EQ(frame_->GetMenuBar()->GetMenuCount(), 7u);
    EXPECT_EQ(frame_->GetTitle(), wxString::FromUTF8("新建标签 - ZVKLocal"));
    frame_->CloseActive();
    App()->Settle();
    EXPECT_EQ(frame_->GetMenuBar()->GetMenuCount(), 4u);
    EXPECT_EQ(frame_->GetTitle(), "ZVKLocal");
}

TEST_F(MainFrameXvfb, TabGroupsCloseInOpeningOrderAndAskForChangedLabels) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame_->NewLabel());
    App()->Settle();
    const std::vector<std::wstring> abc = Titles();
    ASSERT_EQ(abc.size(), 3u);
    Capture("frame-three-labels.png");

    Activate(1);
    ASSERT_EQ(frame_->Documents().Active(), frame_->Documents().Documents()[1].get());
    frame_->CloseGroup(TabGroup::kLeft);
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{abc[1], abc[2]}));
    frame_->CloseGroup(TabGroup::kRight);
    EXPECT_EQ(Titles(), (std::vector<std::wstring>{abc[1]}));
    EXPECT_TRUE(frame_->questions.empty());
    EXPECT_EQ(frame_->Documents().Active()->Title(), abc[1]);

    // Close all: only the changed label asks; No closes it without saving.
    ASSERT_TRUE(frame_->NewLabel());
    frame_->Documents().Active()->Canvas().AddElement(
        std::make_unique<korvex::DBox>(frame_->Documents().Active()->Canvas().GetDesign().ElementPage()));
    frame_->CloseGroup(TabGroup::kAll);
    ASSERT_EQ(frame_->questions.size(), 1u);
    EXPECT_TRUE(frame_->Documents().Empty());
    App()->Settle();
    EXPECT_EQ(frame_->GetMenuBar()->GetMenuCount(), 4u);
}

TEST_F(MainFrameXvfb, PointerShowsCoordinatesAndDeleteInATextFieldEditsTheText) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    // A selected text leaves the font box enabled; Delete would remove it from the design.
    auto text = std::make_unique<korvex::DLabelSingleline>(doc.Canvas().GetDesign().ElementPage());
    text->fontColour = 0x0000FF;
    doc.Canvas().AddElement(std::move(text));
    doc.Canvas().SelectAll();
    doc.Canvas().NotifySelectionChanged();
    App()->Settle();
    // The colour button shows the selected text's colour.
    EXPECT_EQ(frame_->ButtonColour(cmd::kFontColour), 0x0000FF);
    EXPECT_EQ(frame_->ReadToolbar().fontColour, 0x0000FF);

    const wxRect view = frame_->ActiveView()->GetScreenRect();
    // Two places, so the pointer moves even when it starts where the first one is.
    for (int step : {3, 2})
        ASSERT_TRUE(Do({"mousemove", std::to_string(view.x + view.width / step), std::to_string(view.y + view.height / step)}));
    EXPECT_TRUE(App()->RunUntil([this] {
        return frame_->GetStatusBar()->GetStatusText(2).StartsWith(wxString::FromUTF8("坐标：["));
    })) << frame_->GetStatusBar()->GetStatusText(2);

    wxComboBox* font = frame_->FontBox();
    ASSERT_NE(font, nullptr);
    font->SetValue("Sans");
    // A click puts the keyboard in the box, as a user's would.
    const wxRect box = font->GetScreenRect();
    ASSERT_TRUE(Do({"mousemove", std::to_string(box.x + 10), std::to_string(box.y + box.height / 2)}));
    ASSERT_TRUE(Do({"click", "1"}));
    ASSERT_TRUE(App()->RunUntil([font] { return wxWindow::FindFocus() == font; })) << "the click did not focus the box";
    font->SetInsertionPoint(1);
    App()->Settle();
    ASSERT_TRUE(Do({"key", "Delete"}));
    App()->RunUntil([font] { return font->GetValue() != "Sans"; });
    EXPECT_EQ(font->GetValue(), "Sns");
    EXPECT_EQ(doc.Canvas().GetDesign().Elements().size(), 1u) << "Delete reached the design";
    Capture("frame-one-label.png");
}

// Once the last label closes, nothing of it stays: the property pane's element list, the
// element its box shows and the rows are empty, and the status line no longer tells of its
// save.
TEST_F(MainFrameXvfb, ClosingTheLastLabelEmptiesThePropertyPaneAndTheStatusLine) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    const korvex::POINT a{1000, 1000}, b{3000, 2500};
    auto box = std::make_unique<korvex::DBox>(doc.Canvas().GetDesign().ElementPage(), &a, &b);
    const int32_t boxId = box->id;
    doc.Canvas().AddElement(std::move(box));
    doc.SelectElementByNumber(boxId);
    doc.LogStatus(L"保存成功！");
    auto* pane = dynamic_cast<CPropertiesWnd*>(frame_->PropertyPane());
    ASSERT_NE(pane, nullptr);
    wxOwnerDrawnComboBox* list = pane->ElementList();
    const wxString shown = wxString::FromUTF8("矩形 ") << boxId;
    ASSERT_TRUE(App()->RunUntil([&] { return list->GetValue() == shown; })) << list->GetValue();
    EXPECT_EQ(list->GetString(0), wxString::FromUTF8("纸张"));
    EXPECT_GT(pane->Grid()->GetRoot()->GetChildCount(), 0u);
    EXPECT_TRUE(frame_->GetStatusBar()->GetStatusText(1).EndsWith(wxString::FromUTF8("保存成功！")));
    App()->Settle();
    // The box as drawn: its text area holds the element's name.
    const wxRect face(list->GetScreenPosition() + wxPoint(4, 4), list->GetSize() - wxSize(40, 8));
    const auto inkIn = [&](const testsupport::ScreenImage& screen) {
        const uint32_t ground = screen.Pixel(face.GetRight(), face.y + face.height / 2);
        int ink = 0;
        for (int y = face.y; y < face.GetBottom(); ++y)
            for (int x = face.x; x < face.GetRight(); ++x) ink += screen.Pixel(x, y) != ground;
        return ink;
    };
    const auto named = Capture("frame-box-chosen.png");
    ASSERT_TRUE(named);
    EXPECT_GT(inkIn(*named), 20) << "the box shows no name";

    frame_->CloseActive();
    EXPECT_TRUE(App()->RunUntil([&] { return list->GetCount() == 0; }));
    App()->Settle();
    EXPECT_EQ(list->GetValue(), wxString());
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(pane->Grid()->GetRoot()->GetChildCount(), 0u);
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1), wxString());
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(2), wxString());
    const auto empty = Capture("frame-no-label.png");
    ASSERT_TRUE(empty);
    EXPECT_EQ(inkIn(*empty), 0) << "the box still shows a name";
}

// Selecting one outlined shape shows its thickness and line style in the font toolbar's pen
// boxes, as its colours show in the colour buttons; a thickness no entry has leaves the
// width box empty.
TEST_F(MainFrameXvfb, SelectingAShapeShowsItsPenWidthAndStyle) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    korvex::DPaper* paper = doc.Canvas().GetDesign().ElementPage();
    const korvex::POINT a{500, 500}, b{3500, 900}, c{1000, 1500}, d{3000, 3200};
    auto line = std::make_unique<korvex::DLine>(paper, &a, &b);
    line->thickness = 40;
    line->lineStyle = 2;
    line->colour = 0x0000FF;
    const int32_t lineId = line->id;
    auto box = std::make_unique<korvex::DBox>(paper, &c, &d);
    box->thickness = 25;
    box->lineStyle = 3;
    const int32_t boxId = box->id;
    doc.Canvas().AddElement(std::move(line));
    doc.Canvas().AddElement(std::move(box));

    doc.SelectElementByNumber(lineId);
    ASSERT_TRUE(App()->RunUntil([this] { return frame_->ReadToolbar().penWidthIndex == 3; }));
    EXPECT_EQ(frame_->ReadToolbar().penStyleIndex, 2);
    EXPECT_EQ(frame_->ButtonColour(cmd::kLineColour), 0x0000FF);
    App()->Settle();
    Capture("frame-selected-line-pen.png");

    doc.SelectElementByNumber(boxId);
    ASSERT_TRUE(App()->RunUntil([this] { return frame_->ReadToolbar().penStyleIndex == 3; }));
    EXPECT_EQ(frame_->ReadToolbar().penWidthIndex, -1) << "25 is none of the entries";
    App()->Settle();
    Capture("frame-selected-box-pen.png");
}

// A user draws: the object toolbar's rectangle tool, then a drag over the page makes a
// rectangle of the dragged size, selected, and one undo step.
TEST_F(MainFrameXvfb, TheRectangleToolAndADragDrawARectangle) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    App()->Settle();
    wxAuiToolBar* tools = frame_->Toolbar(cmd::kToolbarObject);
    ASSERT_NE(tools, nullptr);
    const wxRect tool = tools->GetToolRect(WxId(cmd::kToolBox));
    ASSERT_FALSE(tool.IsEmpty());
    const wxPoint toolAt = tools->ClientToScreen(tool.GetPosition() + wxPoint(tool.width / 2, tool.height / 2));
    ASSERT_TRUE(Do({"mousemove", std::to_string(toolAt.x), std::to_string(toolAt.y), "click", "1"}));
    App()->Settle();

    const wxRect view = frame_->ActiveView()->GetScreenRect();
    const int x0 = view.x + view.width / 3, y0 = view.y + view.height / 3;
    ASSERT_TRUE(Do({"mousemove", std::to_string(x0), std::to_string(y0), "mousedown", "1"}));
    App()->Settle();
    // Step by step, so the window sees motion with the button held.
    for (int step = 1; step <= 8; ++step) {
        ASSERT_TRUE(Do({"mousemove", std::to_string(x0 + step * 15), std::to_string(y0 + step * 10)}));
        App()->Settle();
    }
    ASSERT_TRUE(Do({"mouseup", "1"}));
    ASSERT_TRUE(App()->RunUntil([&] { return doc.Canvas().GetDesign().Elements().size() == 1; }));
    const korvex::DElement& drawn = *doc.Canvas().GetDesign().Elements().begin()->second;
    EXPECT_EQ(drawn.type, korvex::kTypeBox);
    EXPECT_EQ(doc.Canvas().GetDesign().Selection().size(), 1u);
    EXPECT_TRUE(doc.Canvas().IsChanged());
    Capture("frame-drawn-rectangle.png");
}

// Menu and tool events reach the active label through the frame; the window menu lists
// the labels in opening order and activates the one chosen.
TEST_F(MainFrameXvfb, CommandsReachTheActiveLabelAndTheWindowMenuSwitches) {
    ASSERT_TRUE(frame_->NewLabel());
    ASSERT_TRUE(frame_->NewLabel());
    App()->Settle();
    CZVKLocalDoc* first = frame_->Documents().Documents()[0].get();
    CZVKLocalDoc* second = frame_->Documents().Documents()[1].get();
    ASSERT_EQ(frame_->Documents().Active(), second);

    wxCommandEvent line(wxEVT_MENU, WxId(cmd::kToolLine));
    frame_->ProcessWindowEvent(line);
    EXPECT_EQ(second->Canvas().Tool(), korvex::kTypeLine);
    EXPECT_EQ(first->Canvas().Tool(), korvex::kTypeSelect);
    wxUpdateUIEvent update(WxId(cmd::kToolLine));
    frame_->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetSetChecked() && update.GetChecked());
    EXPECT_TRUE(update.GetSetEnabled() && update.GetEnabled());

    wxCommandEvent choose(wxEVT_MENU, cmd::kWindowFirst);
    frame_->ProcessWindowEvent(choose);
    App()->Settle();
    EXPECT_EQ(frame_->Documents().Active(), first);
    wxUpdateUIEvent listed(cmd::kWindowFirst);
    frame_->ProcessWindowEvent(listed);
    EXPECT_TRUE(listed.GetChecked());

    // The view's right-click menu carries the same commands: Delete from it removes the
    // selection of the active label.
    first->Canvas().AddElement(std::make_unique<korvex::DBox>(first->Canvas().GetDesign().ElementPage()));
    first->Canvas().SelectAll();
    first->Canvas().NotifySelectionChanged();
    wxCommandEvent remove(wxEVT_MENU, WxId(cmd::kDelete));
    frame_->ActiveView()->ProcessWindowEvent(remove);
    EXPECT_TRUE(first->Canvas().GetDesign().Elements().empty());

    // Commands of the closed label's kind go nowhere once no label is open.
    frame_->CloseGroup(TabGroup::kAll);
    App()->Settle();
    wxUpdateUIEvent none(WxId(cmd::kToolLine));
    frame_->ProcessWindowEvent(none);
    EXPECT_TRUE(none.GetSetEnabled() && !none.GetEnabled());
}

// Copy and paste typed in a text field act on the text once and leave the design alone.
TEST_F(MainFrameXvfb, ClipboardKeysInATextFieldActOnTheTextOnce) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    doc.Canvas().AddElement(std::make_unique<korvex::DLabelSingleline>(doc.Canvas().GetDesign().ElementPage()));
    doc.Canvas().SelectAll();
    doc.Canvas().NotifySelectionChanged();
    App()->Settle();

    wxComboBox* font = frame_->FontBox();
    font->SetValue("ab");
    const wxRect box = font->GetScreenRect();
    ASSERT_TRUE(Do({"mousemove", std::to_string(box.x + 10), std::to_string(box.y + box.height / 2)}));
    ASSERT_TRUE(Do({"click", "1"}));
    ASSERT_TRUE(App()->RunUntil([font] { return wxWindow::FindFocus() == font; })) << "the click did not focus the box";
    font->SelectAll();
    App()->Settle();
    ASSERT_TRUE(Do({"key", "--clearmodifiers", "ctrl+c"}));
    App()->Settle();
    font->SetInsertionPointEnd();
    ASSERT_TRUE(Do({"key", "--clearmodifiers", "ctrl+v"}));
    App()->RunUntil([font] { return font->GetValue() != "ab"; });
    EXPECT_EQ(font->GetValue(), "abab");
    // The design was neither copied nor pasted into.
    EXPECT_FALSE(doc.Canvas().CanPaste());
    EXPECT_EQ(doc.Canvas().GetDesign().Elements().size(), 1u);
}

// Each toolbar button shows its own picture: with three texts selected most commands are
// on, and the middle of every button is its picture's page for the button's state, pixel
// for pixel where the picture is (nearly) solid. The screenshot shows the four toolbars.
TEST_F(MainFrameXvfb, EveryToolbarButtonShowsItsOwnPicture) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    for (int i = 0; i < 3; ++i) {
        auto text = std::make_unique<korvex::DLabelSingleline>(doc.Canvas().GetDesign().ElementPage());
        text->x = 500 + i * 1500;
        text->y = 500 + i * 700;
        text->content = L"样例";
        text->Layout(true);
        doc.Canvas().AddElement(std::move(text));
    }
    doc.Canvas().SelectAll();
    doc.Canvas().NotifySelectionChanged();
    wxAuiToolBar* align = frame_->Toolbar(cmd::kToolbarAlign);
    ASSERT_NE(align, nullptr);
    ASSERT_TRUE(App()->RunUntil([&] { return align->GetToolEnabled(WxId(cmd::kSameWidth)); }));
    App()->Settle();
    const auto screen = Capture("frame-all-toolbars.png");
    ASSERT_TRUE(screen);

    int compared = 0, enabled = 0;
    for (const ToolbarInfo& info : Toolbars()) {
        wxAuiToolBar* bar = frame_->Toolbar(info.viewId);
        ASSERT_NE(bar, nullptr);
        for (const ToolbarItem& item : info.items) {
            const CommandInfo* command = FindCommand(item.id);
            // Drop-down buttons place their picture beside the arrow and the colour bar.
            if (item.image == 0 || command == nullptr || command->kind == CommandKind::kDropDown) continue;
            SCOPED_TRACE(item.image);
            const wxRect tool = bar->GetToolRect(WxId(item.id));
            ASSERT_FALSE(tool.IsEmpty());
            const bool on = bar->GetToolEnabled(WxId(item.id));
            enabled += on;
            auto tif = korvex::CTIFBitmap::FromResource(item.image);
            ASSERT_TRUE(tif && tif->SelectFrame(on ? 0 : 1));
            const gfx::Bitmap& picture = tif->bitmap();
            const wxPoint at = bar->ClientToScreen(tool.GetPosition() + wxPoint((tool.width - picture.GetWidth()) / 2,
                                                                                (tool.height - picture.GetHeight()) / 2));
            int solid = 0, wrong = 0;
            for (int y = 0; y < picture.GetHeight(); ++y) {
                for (int x = 0; x < picture.GetWidth(); ++x) {
                    gfx::Color c;
                    picture.GetPixel(x, y, &c);
                    // Nearly solid pixels; what shows through them stays within the tolerance.
                    if (c.GetA() < 236) continue;
                    ++solid;
                    const uint32_t shown = screen->Pixel(at.x + x, at.y + y);
                    const int d = std::max({std::abs(int(shown >> 16) - c.GetR()),
                                            std::abs(int((shown >> 8) & 0xFF) - c.GetG()),
                                            std::abs(int(shown & 0xFF) - c.GetB())});
                    wrong += d > 24;
                }
            }
            EXPECT_GE(solid, 10);
            EXPECT_EQ(wrong, 0) << "of " << solid << " solid pixels";
            ++compared;
        }
    }
    EXPECT_GE(compared, 50);
    EXPECT_GE(enabled, 35);
}

// With no label open, 打印日志 belongs to the main window and opens over it. The frame is
// moved off the screen's middle first, so over the frame is not merely in the middle.
TEST_F(MainFrameXvfb, PrintLogOpensOverTheMainWindowWithNoLabelOpen) {
    ASSERT_TRUE(frame_->Documents().Empty());
    frame_->Maximize(false);
    const wxRect wanted(300, 170, 960, 610);
    frame_->SetSize(wanted);
    ASSERT_TRUE(App()->RunUntil([&] {
        const wxRect now = frame_->GetScreenRect();
        return !frame_->IsMaximized() && std::abs(now.x - wanted.x) < 40 && std::abs(now.y - wanted.y) < 60 &&
               std::abs(now.width - wanted.width) < 40;
    }));
    App()->Settle();
    const wxRect frameRect = frame_->GetScreenRect();
    wxWindow* parent = nullptr;
    wxRect logRect;
    RunModalOf<CLogLocalDlg>(
        [&] {
            frame_->ShowPrintLog();
            return 0;
        },
        [&](CLogLocalDlg& log) {
            parent = log.GetParent();
            logRect = log.GetScreenRect();
            EXPECT_TRUE(CaptureDrawn("frame-print-log.png", {&log}));
            log.EndModal(wxID_CANCEL);
        });
    EXPECT_EQ(parent, frame_);
    const wxPoint frameMiddle(frameRect.x + frameRect.width / 2, frameRect.y + frameRect.height / 2);
    const wxPoint logMiddle(logRect.x + logRect.width / 2, logRect.y + logRect.height / 2);
    EXPECT_LE(std::abs(logMiddle.x - frameMiddle.x), 40) << "log at " << logRect.x << "," << logRect.y;
    EXPECT_LE(std::abs(logMiddle.y - frameMiddle.y), 40) << "log at " << logRect.x << "," << logRect.y;
}

// A drag sets the property pane's changed values in place while the button is held (the
// rows and the element list stay as they are) and builds the rows anew when it ends.
TEST_F(MainFrameXvfb, DraggingSetsThePanesValuesInPlaceAndRebuildsItAtTheEnd) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    const korvex::POINT a{1000, 1000}, b{3000, 2500};
    auto box = std::make_unique<korvex::DBox>(doc.Canvas().GetDesign().ElementPage(), &a, &b);
    korvex::DElement* shape = box.get();
    doc.Canvas().AddElement(std::move(box));
    doc.SelectElementByNumber(shape->id);
    App()->Settle();
    auto* pane = dynamic_cast<CPropertiesWnd*>(frame_->PropertyPane());
    ASSERT_NE(pane, nullptr);
    const auto row = [pane]() { return pane->Grid()->GetPropertyByLabel("X"); };
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(row()->GetValueAsString(), "10.00");
    const unsigned entries = pane->ElementList()->GetCount();
    pane->Grid()->EnsureVisible(row());

    const korvex::UICanvas& canvas = doc.Canvas();
    const float s = canvas.Scale();
    const wxPoint at = frame_->ActiveView()->ClientToScreen(
        wxPoint(canvas.ViewRect().left + canvas.PageRect().left + static_cast<int>(2000 * s),
                canvas.ViewRect().top + canvas.PageRect().top + static_cast<int>(1750 * s)));
    ASSERT_TRUE(Do({"mousemove", std::to_string(at.x), std::to_string(at.y)}));
    ASSERT_TRUE(Do({"mousedown", "1"}));
    ASSERT_TRUE(App()->RunUntil([&canvas] { return canvas.DragMode() != 0; }));
    wxPGProperty* during = row();
    ASSERT_TRUE(Do({"mousemove", std::to_string(at.x + 40), std::to_string(at.y)}));
    ASSERT_TRUE(App()->RunUntil([&] { return row()->GetValueAsString() != "10.00"; })) << "the row did not follow";
    EXPECT_EQ(row(), during) << "the rows were built anew during the drag";
    EXPECT_EQ(pane->ElementList()->GetCount(), entries);
    EXPECT_EQ(row()->GetValueAsString(), wxString::Format("%.2f", shape->x / 100.0));
    // The value set in place is drawn, in its row and in its group's row, as a paint of the
    // whole grid draws it.
    wxPropertyGrid* grid = pane->Grid();
    const auto screenRect = [grid](wxPGProperty* p) {
        wxRect r = grid->GetPropertyRect(p, p);
        r.SetPosition(grid->ClientToScreen(grid->CalcScrolledPosition(r.GetPosition())));
        return r;
    };
    std::vector<wxRect> rows{screenRect(row())};
    if (wxPGProperty* group = row()->GetParent(); group != nullptr && !group->IsRoot())
        rows.push_back(screenRect(group));
    const auto shot = [&] {
        App()->Settle();
        std::vector<uint32_t> pixels;
        if (const std::optional<testsupport::ScreenImage> screen = session_->Screen()) {
            for (const wxRect& r : rows)
                for (int y = r.y; y < r.GetBottom(); ++y)
                    for (int x = r.x; x < r.GetRight(); ++x) pixels.push_back(screen->Pixel(x, y));
        }
        return pixels;
    };
    const std::vector<uint32_t> stepped = shot();
    grid->Refresh();
    const std::vector<uint32_t> whole = shot();
    ASSERT_FALSE(stepped.empty());
    EXPECT_TRUE(stepped == whole) << "the row shows another value than a whole paint of the grid";
    Capture("frame-dragging.png");

    ASSERT_TRUE(Do({"mouseup", "1"}));
    ASSERT_TRUE(App()->RunUntil([&] { return canvas.DragMode() == 0 && row() != during; }))
        << "the rows were not built anew at the drag's end";
    EXPECT_EQ(row()->GetValueAsString(), wxString::Format("%.2f", shape->x / 100.0));
    EXPECT_EQ(pane->ElementList()->GetString(pane->ElementList()->GetSelection()),
              wxString(std::wstring(shape->GetTypeName()) + L" " + std::to_wstring(shape->id)));
}

// Each step of a drag leaves the canvas on the screen as a paint of the whole canvas draws
// it: the element at its old place gone, at its new place drawn, the alignment guides of an
// element it lines up with drawn and taken away again, the rulers' pointer marks moved.
TEST_F(MainFrameXvfb, DragStepsDrawWhatAWholePaintDraws) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    korvex::UICanvas& canvas = doc.Canvas();
    korvex::DPaper* page = canvas.GetDesign().ElementPage();
    const korvex::POINT a{1000, 1000}, b{3000, 2500};
    auto box = std::make_unique<korvex::DBox>(page, &a, &b);
    korvex::DElement* moved = box.get();
    canvas.AddElement(std::move(box));
    // Lined up with the box's left and top edges, so that guides show where it starts.
    const korvex::POINT c{1000, 3500}, d{2000, 4500}, e{3500, 1000}, f{5000, 1800};
    canvas.AddElement(std::make_unique<korvex::DBox>(page, &c, &d));
    auto text = std::make_unique<korvex::DLabelSingleline>(page);
    text->Offset(3500, 3000);
    canvas.AddElement(std::move(text));
    canvas.AddElement(std::make_unique<korvex::DLine>(page, &e, &f));
    doc.SelectElementByNumber(moved->id);
    App()->Settle();

    CZVKLocalView* view = frame_->ActiveView();
    const wxRect area = view->GetScreenRect();
    // The canvas' pixels on the screen once what was asked for is drawn.
    const auto shot = [&] {
        App()->Settle();
        std::optional<testsupport::ScreenImage> screen = session_->Screen();
        std::vector<uint32_t> pixels;
        if (!screen) return pixels;
        for (int y = area.y; y < area.GetBottom(); ++y)
            for (int x = area.x; x < area.GetRight(); ++x) pixels.push_back(screen->Pixel(x, y));
        return pixels;
    };
    const auto differing = [](const std::vector<uint32_t>& p, const std::vector<uint32_t>& q) {
        if (p.size() != q.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < p.size(); ++i) n += p[i] != q[i];
        return n;
    };

    const float s = canvas.Scale();
    const wxPoint at = view->ClientToScreen(
        wxPoint(canvas.ViewRect().left + canvas.PageRect().left + static_cast<int>(2000 * s),
                canvas.ViewRect().top + canvas.PageRect().top + static_cast<int>(1750 * s)));
    ASSERT_TRUE(Do({"mousemove", std::to_string(at.x), std::to_string(at.y)}));
    ASSERT_TRUE(Do({"mousedown", "1"}));
    ASSERT_TRUE(App()->RunUntil([&canvas] { return canvas.DragMode() != 0; }));
    // Away, further, back to where the guides show, and away again.
    const struct {
        int dx, dy;
    } steps[] = {{30, 7}, {43, 2}, {0, 0}, {-25, 31}, {1, 1}};
    for (const auto& step : steps) {
        ASSERT_TRUE(Do({"mousemove", std::to_string(at.x + step.dx), std::to_string(at.y + step.dy)}));
        ASSERT_TRUE(App()->RunUntil([&] { return moved->x != 1000 || (step.dx == 0 && step.dy == 0); }));
        const std::vector<uint32_t> stepped = shot();
        ASSERT_FALSE(stepped.empty());
        canvas.Invalidate();
        const std::vector<uint32_t> whole = shot();
        EXPECT_EQ(differing(stepped, whole), 0) << "after the step by " << step.dx << ", " << step.dy;
    }
    Capture("frame-drag-steps.png");
    ASSERT_TRUE(Do({"mouseup", "1"}));
    App()->Settle();
}

// The lock fields follow the keyboard's locks: Caps Lock and Num Lock pressed while the
// program's window is active show and hide their field.
TEST_F(MainFrameXvfb, LockFieldsFollowTheLockKeys) {
    wxStatusBar* status = frame_->GetStatusBar();
    const struct {
        const char* key;
        int field;
        const char* text;
    } locks[] = {{"Caps_Lock", 3, "CAP"}, {"Num_Lock", 4, "NUM"}};
    for (const auto& lock : locks) {
        SCOPED_TRACE(lock.key);
        EXPECT_EQ(status->GetStatusText(lock.field), wxString());
        for (const wxString& shown : {wxString(lock.text), wxString()}) {
            std::string error;
            ASSERT_TRUE(session_->TapKey(lock.key, &error)) << error;
            EXPECT_TRUE(App()->RunUntil([&] { return status->GetStatusText(lock.field) == shown; }))
                << "the field reads \"" << status->GetStatusText(lock.field) << "\", not \"" << shown << "\"";
            if (lock.field == 3 && !shown.empty()) {
                App()->Settle();
                Capture("frame-caps-lock.png");
            }
        }
    }
}

// The paste command follows what other programs put on the clipboard, without the window
// waiting for them: on once xclip offers the canvas' format, off once it offers only text,
// and on again after the label's own copy.
TEST_F(MainFrameXvfb, PasteFollowsWhatOtherProgramsPutOnTheClipboard) {
    ASSERT_TRUE(frame_->NewLabel());
    CZVKLocalDoc& doc = *frame_->Documents().Active();
    wxAuiToolBar* tools = frame_->Toolbar(cmd::kToolbarMain);
    ASSERT_NE(tools, nullptr);
    const auto pasteOn = [tools] { return tools->GetToolEnabled(WxId(cmd::kPaste)); };
    std::optional<testsupport::ChildProcess> keeper;
    const auto offer = [&](const std::string& type) {
        if (keeper) keeper->Stop();
        const fs::path file = home_.path() / "offer.bin";
        std::ofstream(file, std::ios::binary) << "QZF offered";
        std::string error;
        keeper = testsupport::ChildProcess::Spawn(
            {"xclip", "-quiet", "-selection", "clipboard", "-t", type, "-i", file.string()}, {}, &error);
        ASSERT_TRUE(keeper) << error;
    };

    offer(korvex::kCanvasClipboardFormat);
    EXPECT_TRUE(App()->RunUntil(pasteOn)) << "another program offers the canvas' format";
    offer("UTF8_STRING");
    EXPECT_TRUE(App()->RunUntil([&] { return !pasteOn(); })) << "another program offers only text";
    App()->Settle();
    Capture("frame-paste-off.png");

    doc.Canvas().AddElement(std::make_unique<korvex::DBox>(doc.Canvas().GetDesign().ElementPage()));
    doc.Canvas().SelectAll();
    ASSERT_TRUE(doc.Canvas().Copy());
    EXPECT_TRUE(App()->RunUntil(pasteOn)) << "the label's own copy";
    App()->Settle();
    EXPECT_TRUE(pasteOn()) << "the word of the label's own copy turned the command off";
    keeper->Stop();
}

} // namespace
} // namespace app
