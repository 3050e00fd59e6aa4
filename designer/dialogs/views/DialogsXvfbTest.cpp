// The dialogs under a private X server, used as a user would: each opens from the
// demonstration window and is screenshot, keys are typed and text is pasted with the
// rig's tools, and Escape cancels.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/model/elements/testing/ElementCompare.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/FileNameForm.h"
#include "designer/dialogs/FileNameRules.h"
#include "designer/dialogs/PenStyleChoice.h"
#include "testsupport/Oracle.h"
#include "testsupport/demos/views/DialogDemo.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/PenStyleComboBox.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "testsupport/demos/views/UiDemoFrame.h"
#include "platform/graphics/Bitmap.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "designer/dialogs/views/testing/ShowingRecorder.h"

namespace dialogs {
namespace {

using namespace std::chrono_literals;

// Registered during static initialisation, so the GUI environment exists before any test here
// runs.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

using dialogstest::ShowingRecorder;
using dialogstest::Shown;

class DialogsXvfb : public wxhost::testing::WxXvfbTest {
protected:
    DialogsXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}
};

// The stem of each dialog's screenshot, also used to label its failures.
std::string FileStem(DemoDialog which) {
    switch (which) {
    case DemoDialog::Line:
        return "line";
    case DemoDialog::Box:
        return "box";
    case DemoDialog::Ellipse:
        return "ellipse";
    case DemoDialog::Diamond:
        return "diamond";
    case DemoDialog::Image:
        return "image";
    case DemoDialog::Path:
        return "path";
    case DemoDialog::DataItem:
        return "data-item";
    case DemoDialog::FileName:
        return "file-name";
    }
    // Reached only for a value outside the listed ones.
    return "dialog";
}

// Each demo dialog is cancelled with Escape. Comparing the samples with the untouched copy taken
// before shows that cancelling wrote nothing back, and an empty recorder shows that no balloon or
// message appeared.
TEST_F(DialogsXvfb, EachDialogOpensFromTheDemoAndEscapeCancels) {
    auto* frame = new uidemo::UiDemoFrame(wxPoint(40, 40));
    AddDialogDemoMenu(frame);
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    ShowingRecorder recorder;
    DemoSamples samples;
    const DemoSamples before;

    for (DemoDialog which : kDemoDialogs) {
        std::wstring caption;
        // The first function opens the dialog and its return value becomes result; the second runs
        // against the dialog while it is open.
        int result = RunModal([&] { return OpenDemoDialog(which, samples, frame); },
                              [&](wxDialog& dialog) {
                                  caption = FromWx(dialog.GetTitle());
                                  // Over the demo window, as the menu opens it.
                                  const auto screen = CaptureDrawn("dialog-" + FileStem(which) + ".png", {&dialog});
                                  ASSERT_TRUE(screen);
                                  // Only dialogs that have an OK button are checked for it being
                                  // drawn.
                                  if (wxWindow* ok = dialog.FindWindow(wxID_OK)) {
                                      EXPECT_TRUE(wxhost::testing::DrawnOnScreen(*screen, ok)) << FileStem(which);
                                  }
                                  Do({"key", "Escape"});
                                  EXPECT_TRUE(WaitForEnd(dialog)) << FileStem(which);
                              });
        // Escape must end every dialog with wxID_CANCEL, and every dialog must have set a caption.
        EXPECT_EQ(result, wxID_CANCEL) << FileStem(which);
        EXPECT_FALSE(caption.empty()) << FileStem(which);
    }
    // Each sample must equal its copy taken before any dialog opened.
    EXPECT_EQ(modeltest::DescribeDifference(samples.line, before.line, {false, true}), "");
    EXPECT_EQ(modeltest::DescribeDifference(samples.box, before.box, {false, true}), "");
    EXPECT_EQ(modeltest::DescribeDifference(samples.ellipse, before.ellipse, {false, true}), "");
    EXPECT_EQ(modeltest::DescribeDifference(samples.diamond, before.diamond, {false, true}), "");
    EXPECT_EQ(modeltest::DescribeDifference(samples.image, before.image, {false, true}), "");
    EXPECT_EQ(modeltest::DescribeDifference(samples.path, before.path, {false, true}), "");
    EXPECT_EQ(samples.pickedName, before.pickedName);
    EXPECT_EQ(samples.fileName, before.fileName);
    EXPECT_TRUE(recorder.shown.empty());
}

// The demo's dialog menu drops down over the window that owns it: its items are drawn
// where the window was.
TEST_F(DialogsXvfb, DialogMenuDropsDownDrawn) {
    auto* frame = new uidemo::UiDemoFrame(wxPoint(40, 40));
    AddDialogDemoMenu(frame);
    bool open = false;
    // These handlers track whether the menu is open; Skip lets the frame's own handling run too.
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        open = true;
        e.Skip();
    });
    frame->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& e) {
        open = false;
        e.Skip();
    });
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame));
    app_->Settle();
    // The closed window is the reference that the open menu's pixels are compared against.
    const auto before = Capture("dialog-menu-closed.png");
    ASSERT_TRUE(before);

    const wxRect bar = frame->GetMenuBar()->GetScreenRect();
    // Clicks 20 pixels into the menu bar at half its height, on its first title.
    ClickAt(bar.x + 20, bar.y + bar.height / 2);
    ASSERT_TRUE(app_->RunUntil([&] { return open; })) << "the menu did not open";
    // Below the menu's title, where its first items are.
    const wxRect items(bar.x + 4, bar.GetBottom() + 8, 100, 120);
    auto covered = [&](const testsupport::ScreenImage& screen) {
        int changed = 0;
        for (int y = items.y; y < items.GetBottom(); ++y) {
            // Counts the pixels of the items' area that differ from the closed screenshot.
            for (int x = items.x; x < items.GetRight(); ++x) changed += screen.Pixel(x, y) != before->Pixel(x, y);
        }
        // The menu's light face may lie over the window's light buttons: a quarter of the
        // area changed (the items' text, separators and frame) shows the menu.
        return changed * 4 > items.width * items.height;
    };
    // Waits for the menu to be drawn over the area; the result is not asserted here, and the
    // checks on the capture below decide.
    app_->RunUntil([&] {
        const auto now = session_->Screen();
        return now && wxhost::testing::DrawnOnScreen(*now, items, "the menu") && covered(*now);
    });
    const auto screen = Capture("dialog-menu.png");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(wxhost::testing::DrawnOnScreen(*screen, items, "the menu"));
    EXPECT_TRUE(covered(*screen)) << "the menu's items are not on the screen";
    // Escape closes the menu, and the close handler clears open.
    Do({"key", "Escape"});
    EXPECT_TRUE(app_->RunUntil([&] { return !open; }));
}

// 8.00 mm would be 800 hundredths; the box keeps 500, half of its shorter 10.00 mm side, and only
// once OK hands it the value.
TEST_F(DialogsXvfb, TypedRadiusIsClampedWhenTheBoxTakesIt) {
    ShowingRecorder recorder;
    DemoSamples samples; // a 20.00 × 10.00 mm rectangle
    int result = RunModal([&] { return OpenDemoDialog(DemoDialog::Box, samples, nullptr); },
                          [&](wxDialog& dialog) {
                              auto* radius = wxDynamicCast(dialog.FindWindow(kIdRadius), wxTextCtrl);
                              ASSERT_NE(radius, nullptr);
                              radius->SetFocus();
                              radius->SelectAll();
                              // The letter, the second full stop and the minus sign are swallowed.
                              Do({"type", "--delay", "60", "x8.0.0-"});
                              ASSERT_TRUE(app_->RunUntil([&] { return radius->GetValue() == "8.00"; }))
                                  << radius->GetValue();
                              Click(dialog.FindWindow(wxID_OK));
                              EXPECT_TRUE(WaitForEnd(dialog));
                          });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(samples.box.cornerRadius, 500);
    EXPECT_TRUE(recorder.shown.empty());
}

// A full stop typed into the name is dropped with one balloon. The resulting name "ab" is then
// refused on OK as in use, with a second balloon.
TEST_F(DialogsXvfb, NameEditSwallowsAFullStopWithOneBalloon) {
    ShowingRecorder recorder;
    CFileNameDlg dialog;
    // Makes "ab" a name already in use, for the refusal below.
    dialog.Form().namesInUse = {L"ab"};
    wxTextCtrl* edit = nullptr;
    int result = RunModal([&] { return dialog.ShowModal(); },
                          [&](wxDialog& running) {
                              edit = wxDynamicCast(running.FindWindow(kIdNameEdit), wxTextCtrl);
                              ASSERT_NE(edit, nullptr);
                              Do({"type", "--delay", "80", "a."});
                              // The balloon for the full stop must appear before "b" is typed.
                              ASSERT_TRUE(app_->RunUntil([&] { return !recorder.shown.empty(); }));
                              app_->Settle();
                              Capture("file-name-balloon.png");
                              Do({"type", "--delay", "80", "b"});
                              ASSERT_TRUE(app_->RunUntil([&] { return edit->GetValue() == "ab"; })) << edit->GetValue();
                              app_->Settle();
                              // "ab" is in use: OK is refused and the dialog stays.
                              Click(running.FindWindow(wxID_OK));
                              app_->Settle();
                              // The refused OK leaves the dialog modal; Escape then ends it with
                              // wxID_CANCEL.
                              EXPECT_TRUE(running.IsModal());
                              Do({"key", "Escape"});
                              EXPECT_TRUE(WaitForEnd(running));
                          });
    EXPECT_EQ(result, wxID_CANCEL);
    // Exactly these two balloons, in this order, both on the name edit.
    EXPECT_EQ(recorder.shown, (std::vector<Shown>{{Shown::Balloon, kIdNameEdit, kFileNameBalloon},
                                                  {Shown::Balloon, kIdNameEdit, kNameTaken}}));
}

TEST_F(DialogsXvfb, PastedNameLosesItsPathAndOkRefusesOneThatHoldsIt) {
    // Without xclip the test reports its tool as missing instead of running.
    if (testsupport::FindProgram("xclip").empty()) ZVK_ORACLE_MISSING("xclip is missing");
    testsupport::TempDir folder;
    testsupport::WriteFile(folder / "clip", "../x");
    std::string error;
    // With -quiet, xclip stays in the foreground and serves "../x" as clipboard text until Stop
    // below.
    auto writer = testsupport::ChildProcess::Spawn(
        {"xclip", "-i", "-quiet", "-selection", "clipboard", (folder / "clip").string()}, {}, &error);
    ASSERT_TRUE(writer.has_value()) << error;
    // Pasting waits until the clipboard offers text.
    ASSERT_TRUE(app_->RunUntil(wxhost::testing::ClipboardOffersText));

    ShowingRecorder recorder;
    CFileNameDlg dialog;
    int result = RunModal([&] { return dialog.ShowModal(); },
                          [&](wxDialog& running) {
                              auto* edit = wxDynamicCast(running.FindWindow(kIdNameEdit), wxTextCtrl);
                              ASSERT_NE(edit, nullptr);
                              Do({"key", "ctrl+v"});
                              ASSERT_TRUE(app_->RunUntil([&] { return !recorder.shown.empty(); }));
                              app_->Settle();
                              // Of the pasted "../x" only "x" is kept; dropping the path part
                              // shows the first balloon.
                              EXPECT_EQ(edit->GetValue(), "x");
                              Capture("file-name-paste.png");

                              // Text that reached the edit past its filters is refused on OK.
                              edit->ChangeValue("../x");
                              Click(running.FindWindow(wxID_OK));
                              app_->Settle();
                              EXPECT_TRUE(running.IsModal());
                              Capture("file-name-refused.png");
                              Do({"key", "Escape"});
                              EXPECT_TRUE(WaitForEnd(running));
                          });
    writer->Stop();
    EXPECT_EQ(result, wxID_CANCEL);
    // The refused name never reaches the form.
    EXPECT_NE(dialog.Form().name, L"../x");
    EXPECT_EQ(recorder.shown, (std::vector<Shown>{{Shown::Balloon, kIdNameEdit, kFileNameBalloon},
                                                  {Shown::Balloon, kIdNameEdit, kFileNameBalloon}}));
}

TEST_F(DialogsXvfb, PenStyleDropDownShowsItsItemsAndTypingLeavesNoEntry) {
    ShowingRecorder recorder;
    DemoSamples samples;
    samples.line.lineStyle = 9; // past the list: the last entry
    int result = RunModal([&] { return OpenDemoDialog(DemoDialog::Line, samples, nullptr); },
                          [&](wxDialog& dialog) {
                              auto* combo = wxDynamicCast(dialog.FindWindow(kIdPenStyle), wxOwnerDrawnComboBox);
                              ASSERT_NE(combo, nullptr);
                              EXPECT_EQ(combo->GetSelection(), 4);
                              EXPECT_EQ(combo->GetValue(), ToWx(kPenStyleTexts[4]));
                              // Opened from code, then captured once its window is drawn.
                              combo->Popup();
                              ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, combo->GetPopupWindow()));
                              Capture("line-pen-styles.png");
                              combo->Dismiss();
                              app_->Settle();
                              // Text typed into the field matches no entry.
                              combo->SetFocus();
                              // Ctrl+A then x replaces the field's text with a value that names no
                              // style.
                              Do({"key", "ctrl+a", "x"});
                              ASSERT_TRUE(app_->RunUntil([&] { return combo->GetValue() == "x"; }))
                                  << combo->GetValue();
                              Click(dialog.FindWindow(wxID_OK));
                              EXPECT_TRUE(WaitForEnd(dialog));
                          });
    EXPECT_EQ(result, wxID_OK);
    // A value that matches no entry gives lineStyle -1 on OK.
    EXPECT_EQ(samples.line.lineStyle, -1);
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(DialogsXvfb, TextArrivingWithoutKeysIsFilteredToo) {
    // Text written into the control without character events, as an input method
    // commits it: the control's change filter alone stands between it and the form.
    auto commit = [&](wxTextCtrl* edit, const wxString& text, const wxString& expected) {
        edit->SetFocus();
        edit->ChangeValue("");
        edit->WriteText(text);
        EXPECT_TRUE(app_->RunUntil([&] { return edit->GetValue() == expected; })) << edit->GetValue();
    };

    ShowingRecorder recorder;
    DemoSamples samples;
    int result = RunModal([&] { return OpenDemoDialog(DemoDialog::Line, samples, nullptr); },
                          [&](wxDialog& dialog) {
                              auto* thickness = wxDynamicCast(dialog.FindWindow(kIdThickness), wxTextCtrl);
                              ASSERT_NE(thickness, nullptr);
                              // The letter and the second full stop are dropped, leaving 1.56,
                              // which the sample holds as 156.
                              commit(thickness, "1a.5.6", "1.56");
                              Click(dialog.FindWindow(wxID_OK));
                              EXPECT_TRUE(WaitForEnd(dialog));
                          });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(samples.line.thickness, 156);
    EXPECT_TRUE(recorder.shown.empty()); // the length field refuses without a word

    CFileNameDlg prompt;
    result = RunModal([&] { return prompt.ShowModal(); },
                      [&](wxDialog& dialog) {
                          auto* edit = wxDynamicCast(dialog.FindWindow(kIdNameEdit), wxTextCtrl);
                          ASSERT_NE(edit, nullptr);
                          // The path part is dropped with one balloon, leaving "y", which OK
                          // accepts.
                          commit(edit, "../y", "y");
                          Click(dialog.FindWindow(wxID_OK));
                          EXPECT_TRUE(WaitForEnd(dialog));
                      });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(prompt.Form().name, L"y");
    // One balloon in all, since the thickness edit showed none.
    EXPECT_EQ(recorder.shown, (std::vector<Shown>{{Shown::Balloon, kIdNameEdit, kFileNameBalloon}}));
}

// The picture editor refuses an empty data-source name while a name is bound. It takes a freshly
// loaded picture, which ApplyTo then scales into the sample.
TEST_F(DialogsXvfb, ImageEditorNeedsANameWhileBoundAndTakesANewPicture) {
    testsupport::TempDir folder;
    {
        // A 60 × 20 picture, left half red and right half blue, saved as PNG; text.png holds text
        // and no picture.
        gfx::Bitmap picture(60, 20);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 60; ++x)
                picture.SetPixel(x, y, x < 30 ? gfx::Color(200, 40, 40) : gfx::Color(40, 40, 200));
        }
        std::vector<uint8_t> png;
        ASSERT_EQ(picture.SavePng(png), gfx::Ok);
        testsupport::WriteFile(folder / "new.png", std::string(png.begin(), png.end()));
    }
    testsupport::WriteFile(folder / "text.png", "not a picture\n");

    ShowingRecorder recorder;
    DemoSamples samples;
    const korvex::SharedPicture previous = samples.image.bitmap;
    CImageEditor* editor = nullptr;
    int result = RunModal(
        [&] {
            // The dialog lives inside the opener, so editor points at it only while it runs, which
            // is when the second function uses it.
            CImageEditor dialog(&samples.names, &samples.image, nullptr);
            editor = &dialog;
            int ended = dialog.ShowModal();
            if (ended == wxID_OK) {
                // Each pixel counts as 10 in the sample, so 60 × 20 becomes 600 × 200.
                dialog.Form().ApplyTo(samples.image, [](int pixels) { return pixels * 10; });
            }
            return ended;
        },
        [&](wxDialog& dialog) {
            auto* check = wxDynamicCast(dialog.FindWindow(kIdImageDataSourceCheck), wxCheckBox);
            auto* name = wxDynamicCast(dialog.FindWindow(kIdImageDataSourceName), wxTextCtrl);
            ASSERT_NE(check, nullptr);
            ASSERT_NE(name, nullptr);
            EXPECT_TRUE(name->IsEnabled());
            // Clearing the check disables the name and the pick button; checking it again enables
            // the name.
            Click(check);
            ASSERT_TRUE(app_->RunUntil([&] { return !name->IsEnabled(); }));
            EXPECT_FALSE(dialog.FindWindow(kIdPickDataItem)->IsEnabled());
            Click(check);
            ASSERT_TRUE(app_->RunUntil([&] { return name->IsEnabled(); }));
            name->SetFocus();
            Do({"key", "ctrl+a", "BackSpace"});
            ASSERT_TRUE(app_->RunUntil([&] { return name->GetValue().empty(); }));
            Click(dialog.FindWindow(wxID_OK));
            // OK with an empty name shows the first message, and the dialog stays open.
            ASSERT_TRUE(app_->RunUntil([&] { return !recorder.shown.empty(); }));
            EXPECT_TRUE(dialog.IsModal());

            // The text file fails with the second message; the PNG loads without one.
            EXPECT_FALSE(editor->LoadPicture((folder / "text.png").wstring()));
            EXPECT_TRUE(editor->LoadPicture((folder / "new.png").wstring()));
            name->SetFocus();
            Do({"type", "--delay", "60", "Logo"});
            ASSERT_TRUE(app_->RunUntil([&] { return name->GetValue() == "Logo"; }));
            app_->Settle();
            Capture("image-new-picture.png");
            Click(dialog.FindWindow(wxID_OK));
            EXPECT_TRUE(WaitForEnd(dialog));
        });
    EXPECT_EQ(result, wxID_OK);
    // Two messages and no balloon: first the empty name, then the failed load.
    EXPECT_EQ(recorder.shown, (std::vector<Shown>{{Shown::Message, 0, L"数据源名称不能为空！"},
                                                  {Shown::Message, 0, L"图片加载失败！"}}));
    EXPECT_EQ(samples.image.dataField, L"Logo");
    // The sample now holds the loaded picture, not the one it held before.
    EXPECT_NE(samples.image.bitmap, previous);
    EXPECT_EQ(samples.image.width, 600);
    EXPECT_EQ(samples.image.height, 200);
}

// Every style is drawn both unselected and selected, and each pixel is compared with what
// PenStyleRuns says should be inked.
TEST_F(DialogsXvfb, PenStyleItemsDrawTheirPatternPixelForPixel) {
    const wxColour background(255, 255, 255);
    const uint32_t selected = 0xB4C9E9; // RGB(180, 201, 233)
    for (int style = 0; style < kPenStyleCount; ++style) {
        for (bool isSelected : {false, true}) {
            wxBitmap bitmap(kPenStyleItemWidth, kPenStyleItemHeight, 24);
            {
                wxMemoryDC dc(bitmap);
                // Red first, so any pixel that PaintItem leaves unpainted shows up as wrong.
                dc.SetBackground(*wxRED_BRUSH);
                dc.Clear();
                CPenStyleComboBox::PaintItem(dc, wxRect(0, 0, kPenStyleItemWidth, kPenStyleItemHeight), style,
                                             isSelected, background);
            }
            wxImage image = bitmap.ConvertToImage();
            PenStyleItemLines lines = PenStyleItemGeometry(0, 0, kPenStyleItemWidth, kPenStyleItemHeight);
            std::vector<bool> ink(kPenStyleItemWidth, false);
            for (const PixelRun& run : PenStyleRuns(style, lines.from, lines.to)) {
                // Runs are half-open: first is inked and last is not.
                for (int x = run.first; x < run.last; ++x) ink[x] = true;
            }
            int wrong = 0;
            for (int y = 0; y < kPenStyleItemHeight; ++y) {
                for (int x = 0; x < kPenStyleItemWidth; ++x) {
                    uint32_t pixel =
                        (uint32_t(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
                    // The pattern is two pixels high, on rows lines.y and lines.y + 1; every other
                    // pixel is white or the selection colour.
                    bool onLine = (y == lines.y || y == lines.y + 1) && ink[x];
                    uint32_t expected = onLine ? 0x000000 : isSelected ? selected : 0xFFFFFF;
                    // Every wrong pixel is counted, but only the first five of each image are
                    // reported.
                    if (pixel != expected && wrong++ < 5) {
                        ADD_FAILURE() << "style " << style << (isSelected ? " selected" : "") << " at " << x << "," << y
                                      << ": " << std::hex << pixel << " instead of " << expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "style " << style;
        }
    }
}

// Asks fontconfig for the families that cover the labels' characters; without fc-list the test
// reports its tool as missing.
TEST_F(DialogsXvfb, ChineseLabelsHaveAFontThatCoversThem) {
    // The fonts the tests draw with know a face for the labels' characters (直线对象,
    // 确定, 取消); the screenshots show them drawn.
    auto found =
        testsupport::RunProgram({"fc-list", ":charset=76f4 7ebf 5bf9 8c61 786e 5b9a 53d6 6d88", "family"}, 30s);
    if (!found.started) ZVK_ORACLE_MISSING("fc-list is missing: " + found.error);
    EXPECT_EQ(found.exitCode, 0) << found.error;
    // The family that the screenshots depend on must be among those listed.
    EXPECT_NE(found.output.find("UMing"), std::string::npos) << found.output;
}

} // namespace
} // namespace dialogs
