// Editing on the canvas demo under a private X server, by hand as a user would: F4 arms the
// rectangle tool and a drag draws one, a second drag moves it, Ctrl+click adds another
// element, a drag released outside the window records one step, one Ctrl+V pastes once,
// and a double click opens the rectangle's editor. Screenshots are kept after each stage.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>

#include "base/TextConvert.h"
#include "core/model/elements/Box.h"
#include "designer/dialogs/ShapeEditorForms.h"
#include "testsupport/demos/views/CanvasDemoFrame.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"

namespace uidemo {
namespace {

using namespace std::chrono_literals;
using korvex::POINT;
using korvex::RECT;

class CanvasEditXvfb : public wxhost::testing::WxXvfbTest {
protected:
    CanvasEditXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = new CanvasDemoFrame(korvex::Utf8ToWide(ZVK_SAMPLE_LABEL), wxPoint(20, 0), wxSize(1000, 700));
        frame_->Show();
        ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame_); }));
        frame_->Raise();
        frame_->host()->SetFocus();
        // Active, laid out at its size and drawn: clicks and keys reach what they aim at.
        ASSERT_TRUE(app_->RunUntil([&] {
            const wxSize client = frame_->host()->GetClientSize();
            const auto screen = session_->Screen();
            return frame_->IsActive() && canvas().width == client.x && canvas().height == client.y && screen &&
                   wxhost::testing::DrawnOnScreen(*screen, frame_->host());
        })) << "the demo window is not ready";
        ASSERT_EQ(canvas().GetDesign().Elements().size(), 9u) << frame_->demo().error();
    }
    korvex::UICanvas& canvas() { return frame_->demo().canvas(); }

    // The screen point over a document point of the page.
    POINT Screen(POINT doc) {
        const float s = canvas().Scale();
        POINT pt{canvas().ViewRect().left + canvas().PageRect().left + static_cast<int>(doc.x * s + 0.5f),
                 canvas().ViewRect().top + canvas().PageRect().top + static_cast<int>(doc.y * s + 0.5f)};
        frame_->host()->ClientToScreen(&pt);
        return pt;
    }
    static std::string X(const POINT& p) { return std::to_string(p.x); }
    static std::string Y(const POINT& p) { return std::to_string(p.y); }

    // A drag with the left button through the points. Each step is taken in before the next
    // is sent, as a hand would: motion queued behind an unanswered press is not delivered.
    void Drag(const std::vector<POINT>& points) {
        Do({"mousemove", X(points.front()), Y(points.front()), "mousedown", "1"});
        for (size_t i = 1; i < points.size(); ++i) {
            app_->Settle();
            Do({"mousemove", X(points[i]), Y(points[i])});
        }
        app_->Settle();
        Do({"mouseup", "1"});
    }
    void Drag(POINT a, POINT b) { Drag({a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, b}); }

    void Shoot(const char* name) {
        app_->Settle();
        Capture(name);
    }

    std::string Title() { return frame_->GetTitle().ToStdString(wxConvUTF8); }

    CanvasDemoFrame* frame_ = nullptr;
};

TEST_F(CanvasEditXvfb, DrawMoveSelectReleaseOutsidePasteOnceAndEdit) {
    korvex::UICanvas& c = canvas();
    // An empty stretch of the sample page, right of the long texts and left of the code.
    const POINT from{5500, 1500};
    const POINT to{6600, 2600};
    for (const POINT& d : {from, to, POINT{6000, 2000}}) ASSERT_EQ(c.HitTestElement(&d), nullptr);

    // A click on the empty page gives the window the keyboard; F4 arms the rectangle tool, a
    // drag draws it and the tool goes back to selecting.
    const POINT empty = Screen({5000, 5850});
    Do({"mousemove", X(empty), Y(empty), "click", "1", "key", "F4"});
    ASSERT_TRUE(app_->RunUntil([&] { return c.Tool() == korvex::kTypeBox; })) << "F4 did not arm the tool";
    EXPECT_NE(Title().find("矩形"), std::string::npos) << Title();
    Drag(Screen(from), Screen(to));
    ASSERT_TRUE(app_->RunUntil([&] {
        return c.GetDesign().Elements().size() == 10u && c.Tool() == korvex::kTypeSelect;
    })) << c.GetDesign().Elements().size()
        << " elements, tool " << c.Tool();
    auto* box = dynamic_cast<korvex::DBox*>(c.GetDesign().Elements().rbegin()->second.get());
    ASSERT_NE(box, nullptr);
    const int32_t boxId = box->id;
    EXPECT_NEAR(box->x, from.x, 30);
    EXPECT_NEAR(box->width, to.x - from.x, 60);
    EXPECT_NE(Title().find("[10 elements, 1 selected]"), std::string::npos) << Title();
    Shoot("canvas-edit-drawn.png");

    // A second drag on the selected rectangle moves it: one step.
    const int stepsBefore = c.GetDesign().UndoIndex();
    const int32_t xBefore = box->x;
    Drag(Screen({6000, 2000}), Screen({6300, 2200}));
    ASSERT_TRUE(app_->RunUntil([&] { return c.GetDesign().UndoIndex() == stepsBefore + 1 && c.DragMode() == 0; }));
    box = dynamic_cast<korvex::DBox*>(c.GetDesign().Elements().at(boxId).get());
    EXPECT_NEAR(box->x - xBefore, 300, 30);
    EXPECT_EQ(c.GetDesign().History().back()->kind, korvex::kUndoMoved);

    // Ctrl+click on the sample's ellipse adds it without moving anything.
    const POINT ellipse{8200, 3700};
    ASSERT_NE(c.HitTestElement(&ellipse), nullptr);
    const POINT e = Screen(ellipse);
    Do({"mousemove", X(e), Y(e), "keydown", "ctrl", "click", "1", "keyup", "ctrl"});
    ASSERT_TRUE(app_->RunUntil([&] { return c.GetDesign().Selection().size() == 2u; })) << Title();
    EXPECT_EQ(c.GetDesign().UndoIndex(), stepsBefore + 1);
    Shoot("canvas-edit-two-selected.png");

    // A drag released outside the window: both move, one step, the drag ends.
    const POINT inside = Screen({6300, 2300});
    const POINT further = Screen({6500, 2400});
    const wxPoint right = frame_->GetScreenPosition() + wxPoint(frame_->GetSize().GetWidth() + 60, 200);
    Drag({inside, further, POINT{right.x, right.y}});
    ASSERT_TRUE(app_->RunUntil([&] { return c.GetDesign().UndoIndex() == stepsBefore + 2; }));
    app_->Settle();
    EXPECT_EQ(c.GetDesign().UndoIndex(), stepsBefore + 2) << "one step for the drag";
    EXPECT_EQ(c.DragMode(), korvex::kDragNone);
    EXPECT_EQ(c.GetDesign().History().back()->kind, korvex::kUndoMoved);

    // Only the rectangle, copied and pasted with one Ctrl+V: one new element.
    const POINT onBox = Screen({6600, 2400});
    Do({"mousemove", X(empty), Y(empty), "click", "1", "mousemove", X(onBox), Y(onBox), "click", "1"});
    ASSERT_TRUE(app_->RunUntil([&] {
        return c.GetDesign().Selection().size() == 1u && c.GetDesign().Selection().begin()->second->id == boxId;
    })) << Title();
    Do({"key", "--clearmodifiers", "ctrl+c"});
    ASSERT_TRUE(app_->RunUntil([&] { return c.CanPaste(); }));
    Do({"key", "--clearmodifiers", "ctrl+v"});
    ASSERT_TRUE(app_->RunUntil([&] { return c.GetDesign().Elements().size() == 11u; }));
    app_->Settle();
    EXPECT_EQ(c.GetDesign().Elements().size(), 11u) << "one Ctrl+V pasted more than once";
    EXPECT_NE(Title().find("[11 elements, 1 selected]"), std::string::npos) << Title();
    Shoot("canvas-edit-pasted.png");

    // A double click on the rectangle opens its editor, which Escape cancels. The editor
    // runs its own loop inside the double click's handler: the script runs from an idle
    // event of that loop.
    bool scheduled = false;
    bool ran = false;
    wxString caption;
    auto script = [&] {
        wxDialog* dialog = nullptr;
        EXPECT_TRUE(app_->RunUntil([&] {
            dialog = Running<wxDialog>();
            return dialog != nullptr && wxhost::testing::OnScreen(dialog);
        }));
        if (dialog != nullptr) {
            caption = dialog->GetTitle();
            Do({"key", "Escape"});
            EXPECT_TRUE(app_->RunUntil([&] { return !dialog->IsModal(); }));
            if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
        }
        ran = true;
    };
    auto onIdle = [&](wxIdleEvent& event) {
        event.Skip();
        if (scheduled || RunningDialog() == nullptr) return;
        scheduled = true;
        wxTheApp->CallAfter(script);
    };
    wxTheApp->Bind(wxEVT_IDLE, onIdle);
    const int steps = c.GetDesign().UndoIndex();
    Do({"mousemove", X(onBox), Y(onBox), "click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(app_->RunUntil([&] { return ran; })) << "no editor opened";
    wxTheApp->Unbind(wxEVT_IDLE, onIdle);
    EXPECT_EQ(caption, wxString(dialogs::kBoxEditorLook.caption));
    EXPECT_EQ(c.GetDesign().UndoIndex(), steps) << "a cancelled editor records nothing";
    Shoot("canvas-edit-final.png");
}

} // namespace
} // namespace uidemo
