// The barcode wizards under a private X server, opened from the demonstration menu's
// code: keys typed into the content edit, the symbology dialogs opened with their button,
// tree items clicked, the preview cropped from a screenshot and read by an independent
// decoder, OK refused with balloons, and Cancel in the symbology dialog.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "designer/dialogs/Barcode2DWizardForms.h"
#include "designer/dialogs/BarcodeWizardForms.h"
#include "designer/dialogs/views/Barcode2DWizards.h"
#include "designer/dialogs/views/BarcodeWizards.h"
#include "testsupport/Oracle.h"
#include "testsupport/demos/views/DialogDemo.h"
#include "designer/dialogs/views/SymbolPreview.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "testsupport/demos/views/UiDemoFrame.h"
#include "platform/graphics/Bitmap.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"
#include "designer/dialogs/views/testing/ShowingRecorder.h"

namespace dialogs {
namespace {

using namespace std::chrono_literals;

// Registers the GUI environment once for every test in this binary. gtest takes ownership of the
// environment object.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

using dialogstest::ShowingRecorder;
using dialogstest::Shown;

class BarcodeWizardsXvfb : public wxhost::testing::WxXvfbTest {
protected:
    BarcodeWizardsXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}

    // The preview's client area cut from a screenshot, as a picture file, read by
    // ZXingReader; its output, or why there is none.
    std::string ReadPreview(SymbolPreview* preview, const std::string& name, const char* format) {
        // Refresh, Update and Settle force a paint, and WaitForDrawn confirms it, before the
        // screenshot is taken.
        preview->Refresh();
        preview->Update();
        app_->Settle();
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, preview));
        auto screen = Capture(name + "-screen.png");
        if (!screen) return "<no screenshot>";
        // The client origin in screen coordinates locates the preview inside the full screenshot.
        const wxPoint origin = preview->ClientToScreen(wxPoint(0, 0));
        const wxSize size = preview->GetClientSize();
        gfx::Bitmap crop(size.x, size.y, gfx::PixelFormat24bppRGB);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const uint32_t p = screen->Pixel(origin.x + x, origin.y + y);
                // The screenshot pixel is packed as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66
                // and blue 0x99, with the alpha set to 255.
                crop.SetPixel(x, y, gfx::Color(255, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
        std::vector<uint8_t> png;
        if (crop.SavePng(png) != gfx::Ok) return "<no png>";
        const auto file = Output() / (name + "-preview.png");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // The format limits the decoder to one symbology. A run that takes longer than 60 seconds
        // counts as failed.
        const auto run = testsupport::RunProgram({"ZXingReader", "-format", format, file.string()}, 60s);
        // A failure comes back as a bracketed message, so assertion output shows why nothing was
        // decoded.
        if (!run.started || !run.finished || run.exitCode != 0) return "<ZXingReader: " + run.error + ">";
        return run.output;
    }
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The version of the QR Code in a picture, from its size in modules: the top row of the
// symbol starts with a finder pattern seven modules wide and spans the whole symbol.
int QrVersionOfPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = gfx::Bitmap::FromMemory(bytes.data(), bytes.size());
    if (!picture || picture->GetLastStatus() != gfx::Ok) return -1;
    auto dark = [&](int x, int y) {
        gfx::Color c;
        picture->GetPixel(x, y, &c);
        // A pixel is dark when its three channels sum to less than 300.
        return c.GetR() + c.GetG() + c.GetB() < 3 * 100;
    };
    for (int y = 0; y < picture->GetHeight(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < picture->GetWidth(); ++x)
            if (dark(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
        // The first row with any dark pixel is the top of the symbol, and a finder pattern starts
        // at its left end.
        if (first < 0) continue;
        int finder = 0;
        while (first + finder < picture->GetWidth() && dark(first + finder, y)) ++finder;
        const double module = finder / 7.0;
        const int modules = int(std::lround((last - first + 1) / module));
        // At 3 pixels per module, the finder is 21 pixels wide and the row spans 111 pixels. That
        // gives 37 modules and (37 - 17) / 4 = version 5.
        return (modules - 17) / 4;
    }
    // A picture with no dark pixel gives 0. An unreadable file gives -1.
    return 0;
}

TEST_F(BarcodeWizardsXvfb, BarcodeWizardAndItsSymbologyDialog) {
    // Without the decoder the preview cannot be read, so the test is reported as missing its
    // oracle.
    if (testsupport::FindProgram("ZXingReader").empty()) ZVK_ORACLE_MISSING("ZXingReader is missing");
    ShowingRecorder recorder;
    DemoSamples samples; // a Code 128 with the content ZVK-0001
    int result = RunModal(
        [&] { return OpenBarcodeDemoDialog(BarcodeDemo::Barcode, samples, nullptr); },
        [&](wxDialog& wizard) {
            EXPECT_EQ(wizard.GetTitle(), L"一维码向导");
            Capture("barcode-wizard.png");
            auto* content = wxDynamicCast(wizard.FindWindow(kIdBarcodeContent), wxTextCtrl);
            auto* symbology = wxDynamicCast(wizard.FindWindow(kIdBarcodeSymbologyName), wxTextCtrl);
            ASSERT_NE(content, nullptr);
            ASSERT_NE(symbology, nullptr);
            EXPECT_EQ(content->GetValue(), L"ZVK-0001");
            EXPECT_EQ(symbology->GetValue(), L"Code 128");
            // Code 128 accepts letters, so all four typed characters stay.
            TypeInto(content, "12ab");

            // Cancel in the symbology dialog: tree, sizes and preview changed, nothing taken.
            RunInner(wizard, kIdBarcodeDefine, [&](wxDialog& dialog) {
                auto* editor = dynamic_cast<CBarcodeEditor*>(&dialog);
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(dialog.GetTitle(), L"编辑条码");
                Capture("barcode-editor.png");
                EXPECT_TRUE(Contains(ReadPreview(editor->Preview(), "barcode-code128", "Code128"), "123456"));

                // EAN 13: no ratio, no text above, no alignment; the preview follows.
                int shown = editor->Preview()->Shown();
                ClickTreeItem(editor->Tree(), L"EAN 13");
                EXPECT_GT(editor->Preview()->Shown(), shown);
                EXPECT_FALSE(editor->RatioList()->IsEnabled());
                const std::vector<wxWindow*> text = editor->TextPageControls();
                // Indices follow TextPageControls: 0 is "no text", 2 is "above" and 3 is the first
                // alignment button.
                EXPECT_TRUE(text[0]->IsEnabled());
                EXPECT_FALSE(text[2]->IsEnabled());
                EXPECT_FALSE(text[3]->IsEnabled());
                EXPECT_TRUE(Contains(ReadPreview(editor->Preview(), "barcode-ean13", "EAN-13"), "1234567890128"));

                // Postnet: the whole text page is disabled.
                ClickTreeItem(editor->Tree(), L"Postnet");
                for (wxWindow* w : editor->TextPageControls()) EXPECT_FALSE(w->IsEnabled());
                // Page 1 is the text page. It is shown only for the screenshot, then page 0 comes
                // back.
                editor->Pages()->SetSelection(1);
                app_->Settle();
                Capture("barcode-editor-postnet-text-page.png");
                editor->Pages()->SetSelection(0);

                // Code 39 with a typed and a stepped narrow width: each redraws the preview.
                ClickTreeItem(editor->Tree(), L"Code 39");
                EXPECT_TRUE(editor->RatioList()->IsEnabled());
                auto* narrow = wxDynamicCast(dialog.FindWindow(kIdNarrowWidth), wxTextCtrl);
                ASSERT_NE(narrow, nullptr);
                shown = editor->Preview()->Shown();
                TypeInto(narrow, "1");
                EXPECT_GT(editor->Preview()->Shown(), shown);
                shown = editor->Preview()->Shown();
                auto* arrows = dialog.FindWindow(kIdNarrowWidthSpin);
                ASSERT_NE(arrows, nullptr);
                const wxRect a = arrows->GetScreenRect();
                // The up arrow: "+" at the right of a horizontal control, the top of a vertical one.
                ClickAt(wxPoint(a.x + 3 * a.width / 4, a.y + a.height / 4));
                // The typed 1 stepped up once gives 2, which the form must hold as well.
                ASSERT_TRUE(app_->RunUntil([&] { return narrow->GetValue() == "2"; })) << narrow->GetValue();
                EXPECT_GT(editor->Preview()->Shown(), shown);
                EXPECT_EQ(editor->Form().settings.narrowWidth, 2);
                EXPECT_TRUE(Contains(ReadPreview(editor->Preview(), "barcode-code39", "Code39"), "0123456"));

                // A bar height of 0 is refused on OK with a balloon on its field.
                auto* height = wxDynamicCast(dialog.FindWindow(kIdBarHeight), wxTextCtrl);
                ASSERT_NE(height, nullptr);
                TypeInto(height, "0");
                // A bar height of 0 is refused: a balloon appears and the dialog stays modal until
                // Cancel.
                Click(dialog.FindWindow(wxID_OK));
                ASSERT_TRUE(app_->RunUntil([&] { return !recorder.shown.empty(); }));
                app_->Settle();
                EXPECT_TRUE(dialog.IsModal());
                Capture("barcode-editor-height-balloon.png");
                Click(dialog.FindWindow(wxID_CANCEL));
                EXPECT_TRUE(WaitForEnd(dialog));
            });
            // After Cancel the wizard keeps its symbology, its typed content and the sample's
            // width and height.
            EXPECT_EQ(symbology->GetValue(), L"Code 128");
            EXPECT_EQ(content->GetValue(), L"12ab");
            auto* form = &dynamic_cast<CBarcodeWizard&>(wizard).Form();
            EXPECT_EQ(form->settings.symbology, L"Code 128");
            EXPECT_EQ(form->settings.narrowWidth, 2);
            EXPECT_EQ(form->settings.barHeight, 1000);

            // OK with "EAN 13": the letters go with the new symbology.
            RunInner(wizard, kIdBarcodeDefine, [&](wxDialog& dialog) {
                auto* editor = dynamic_cast<CBarcodeEditor*>(&dialog);
                ASSERT_NE(editor, nullptr);
                ClickTreeItem(editor->Tree(), L"EAN 13");
                Click(dialog.FindWindow(wxID_OK));
                EXPECT_TRUE(WaitForEnd(dialog));
            });
            EXPECT_EQ(symbology->GetValue(), L"EAN 13");
            // The letters of "12ab" are refused by EAN 13, so the content edit clears them.
            EXPECT_EQ(content->GetValue(), L"");

            // An empty content, then one of the wrong length, are refused with balloons.
            Click(wizard.FindWindow(wxID_OK));
            // The count is 2 because the first balloon was the bar height in the cancelled dialog.
            ASSERT_TRUE(app_->RunUntil([&] { return recorder.shown.size() == 2; }));
            app_->Settle();
            Capture("barcode-wizard-empty-balloon.png");
            // Pasted letters pass the edit but not OK: the engine's message on the content.
            if (!testsupport::FindProgram("xclip").empty()) {
                testsupport::TempDir folder;
                // Twelve letters have the length EAN 13 needs but are not digits. Pasted through
                // the clipboard, they bypass the key filter.
                std::ofstream(folder.path() / "clip") << "ABCDEFGHIJKL";
                std::string error;
                auto writer = testsupport::ChildProcess::Spawn(
                    {"xclip", "-i", "-quiet", "-selection", "clipboard", (folder.path() / "clip").string()}, {},
                    &error);
                ASSERT_TRUE(writer.has_value()) << error;
                // xclip must own the clipboard before Ctrl+V is sent, or the paste would find
                // nothing.
                ASSERT_TRUE(app_->RunUntil(wxhost::testing::ClipboardOffersText)) << "xclip took no clipboard";
                content->SetFocus();
                ASSERT_TRUE(app_->RunUntil([&] { return wxWindow::FindFocus() == content; }));
                Do({"key", "ctrl+v"});
                EXPECT_TRUE(app_->RunUntil([&] { return content->GetValue() == L"ABCDEFGHIJKL"; }))
                    << content->GetValue();
                Click(wizard.FindWindow(wxID_OK));
                EXPECT_TRUE(app_->RunUntil([&] { return recorder.shown.size() == 3; }));
                app_->Settle();
                Capture("barcode-wizard-pasted-balloon.png");
                EXPECT_TRUE(wizard.IsModal());
                writer->Stop();
                ASSERT_EQ(recorder.shown.size(), 3u);
                EXPECT_EQ(recorder.shown[2].controlId, kIdBarcodeContent);
                // This is the engine's message, not one of the wizard's own balloon texts.
                EXPECT_EQ(recorder.shown[2].text, L"Invalid number");
                recorder.shown.pop_back();
            }
            TypeInto(content, "12345");
            // Letters are swallowed by the key filter.
            Do({"type", "--delay", "40", "AB"});
            app_->Settle();
            EXPECT_EQ(content->GetValue(), L"12345");
            Click(wizard.FindWindow(wxID_OK));
            // Five digits are refused on OK, because EAN 13 needs exactly 12.
            ASSERT_TRUE(app_->RunUntil([&] { return recorder.shown.size() == 3; }));
            app_->Settle();
            Capture("barcode-wizard-length-balloon.png");
            EXPECT_TRUE(wizard.IsModal());
            // Twelve digits pass, so the wizard closes with OK.
            TypeInto(content, "590123412345");
            Click(wizard.FindWindow(wxID_OK));
            EXPECT_TRUE(WaitForEnd(wizard));
        });
    EXPECT_EQ(result, wxID_OK);
    // The three balloons, in order: bar height, empty content and wrong length.
    EXPECT_EQ(recorder.shown, (std::vector<Shown>{{Shown::Balloon, kIdBarHeight, kBarHeightOutOfRange},
                                                  {Shown::Balloon, kIdBarcodeContent, kBarcodeContentEmpty},
                                                  {Shown::Balloon, kIdBarcodeContent, L"[EAN 13]内容长度必须等于12"}}));
    // The wizard's result reaches the demo samples only through OK.
    EXPECT_EQ(samples.barcode.symbology, L"EAN 13");
    EXPECT_EQ(samples.barcode.content, L"590123412345");
    EXPECT_GT(samples.barcode.width, 0);
}

TEST_F(BarcodeWizardsXvfb, TwoDimensionalWizardLogoAndSymbologyDialog) {
    if (testsupport::FindProgram("ZXingReader").empty()) ZVK_ORACLE_MISSING("ZXingReader is missing");
    testsupport::TempDir folder;
    const auto logoFile = folder.path() / "logo.png";
    {
        // A 30 by 20 logo, reddish on the left half and bluish on the right. Its width of 30 is
        // checked at the end.
        gfx::Bitmap logo(30, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                logo.SetPixel(x, y, x < 15 ? gfx::Color(255, 200, 30, 30) : gfx::Color(255, 30, 30, 200));
        std::vector<uint8_t> png;
        ASSERT_EQ(logo.SavePng(png), gfx::Ok);
        std::ofstream(logoFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // The text file named as a picture makes LoadLogo fail with the "图片加载失败！" message recorded
        // first.
        std::ofstream(folder.path() / "bad.png") << "not a picture";
    }

    ShowingRecorder recorder;
    DemoSamples samples; // a QR Code at factors 3 × 3
    int result = RunModal(
        [&] { return OpenBarcodeDemoDialog(BarcodeDemo::Barcode2D, samples, nullptr); },
        [&](wxDialog& wizard) {
            EXPECT_EQ(wizard.GetTitle(), L"二维码向导");
            auto& view = dynamic_cast<CBarcode2DWizard&>(wizard);
            EXPECT_FALSE(view.LoadLogo((folder.path() / "bad.png").wstring()));
            EXPECT_EQ(view.Form().NewLogo(), nullptr);
            EXPECT_TRUE(view.LoadLogo(logoFile.wstring()));
            app_->Settle();
            Capture("barcode2d-wizard-logo.png");

            // Cancel: a version picked and a factor typed are not taken.
            RunInner(wizard, kIdBarcode2DDefine, [&](wxDialog& dialog) {
                auto* editor = dynamic_cast<CBarcode2DEditor*>(&dialog);
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(dialog.GetTitle(), L"编辑二维码");
                Capture("barcode2d-editor.png");
                // For QR Code only the horizontal factor and the version list are enabled.
                EXPECT_FALSE(editor->VerticalEdit()->IsEnabled());
                EXPECT_TRUE(editor->VersionList()->IsEnabled());
                const std::string qr = ReadPreview(editor->Preview(), "barcode2d-qr", "QRCode");
                EXPECT_TRUE(Contains(qr, "ZVK-2D")) << qr;

                // Version 5 at level H, picked from the lists, redraws the preview.
                editor->Pages()->SetSelection(1);
                app_->Settle();
                // Entry 5 of the version list and entry 3 of the level list, which the decoding
                // below checks as version 5 and level H.
                for (auto [list, entry] : {std::pair{editor->VersionList(), 5}, std::pair{editor->LevelList(), 3}}) {
                    const int shown = editor->Preview()->Shown();
                    list->SetSelection(entry);
                    // SetSelection sends no event, so the choice event is built and processed by
                    // hand to reach the page's handler.
                    wxCommandEvent changed(wxEVT_CHOICE, list->GetId());
                    changed.SetInt(entry);
                    changed.SetEventObject(list);
                    list->GetEventHandler()->ProcessEvent(changed);
                    EXPECT_GT(editor->Preview()->Shown(), shown);
                }
                app_->Settle();
                Capture("barcode2d-editor-detail.png");
                const std::string v5 = ReadPreview(editor->Preview(), "barcode2d-qr-v5-h", "QRCode");
                EXPECT_TRUE(Contains(v5, "ZVK-2D")) << v5;
                // Both spacings of the decoder's level line are accepted.
                EXPECT_TRUE(Contains(v5, "EC Level:   H") || Contains(v5, "EC Level: H")) << v5;
                EXPECT_EQ(QrVersionOfPicture(std::filesystem::path(ZVK_TEST_OUTPUT) / "barcode2d-qr-v5-h-preview.png"),
                          5);
                editor->Pages()->SetSelection(0);
                // A typed factor changes nothing in the preview.
                const int shown = editor->Preview()->Shown();
                TypeInto(editor->HorizontalEdit(), "6");
                EXPECT_EQ(editor->Preview()->Shown(), shown);
                Do({"key", "Escape"});
                EXPECT_TRUE(WaitForEnd(dialog));
            });
            // After Escape the wizard keeps version 0 and a factor of 3.
            EXPECT_EQ(view.Form().version, 0);
            EXPECT_EQ(view.Form().xFactor, 3);

            // OK: QR at 6 comes back as 6 × 6; PDF 417 enables the vertical factor only.
            RunInner(wizard, kIdBarcode2DDefine, [&](wxDialog& dialog) {
                auto* editor = dynamic_cast<CBarcode2DEditor*>(&dialog);
                ASSERT_NE(editor, nullptr);
                ClickTreeItem(editor->Tree(), L"PDF 417");
                EXPECT_TRUE(editor->VerticalEdit()->IsEnabled());
                EXPECT_FALSE(editor->VersionList()->IsEnabled());
                const std::string pdf = ReadPreview(editor->Preview(), "barcode2d-pdf417", "PDF417");
                EXPECT_TRUE(Contains(pdf, "ZVK-2D")) << pdf;
                ClickTreeItem(editor->Tree(), L"QR Code");
                EXPECT_FALSE(editor->VerticalEdit()->IsEnabled());
                // Only the horizontal factor is enabled for QR Code, yet OK brings back 6 for both
                // factors.
                TypeInto(editor->HorizontalEdit(), "6");
                Click(dialog.FindWindow(wxID_OK));
                EXPECT_TRUE(WaitForEnd(dialog));
            });
            EXPECT_EQ(view.Form().xFactor, 6);
            EXPECT_EQ(view.Form().yFactor, 6);

            // An empty content is refused with a balloon; then OK.
            auto* content = wxDynamicCast(wizard.FindWindow(kIdBarcodeContent), wxTextCtrl);
            ASSERT_NE(content, nullptr);
            content->SetFocus();
            // Select all, then delete, empties the content.
            Do({"key", "ctrl+a", "BackSpace"});
            ASSERT_TRUE(app_->RunUntil([&] { return content->GetValue().empty(); }));
            Click(wizard.FindWindow(wxID_OK));
            // The count is 2 because the failed logo load was recorded first.
            ASSERT_TRUE(app_->RunUntil([&] { return recorder.shown.size() == 2; }));
            app_->Settle();
            Capture("barcode2d-wizard-empty-balloon.png");
            TypeInto(content, "HELLO");
            Click(wizard.FindWindow(wxID_OK));
            EXPECT_TRUE(WaitForEnd(wizard));
        });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(recorder.shown, (std::vector<Shown>{{Shown::Message, 0, L"图片加载失败！"},
                                                  {Shown::Balloon, kIdBarcodeContent, kBarcode2DContentEmpty}}));
    EXPECT_EQ(samples.code2D.xFactor, 6);
    EXPECT_EQ(samples.code2D.yFactor, 6);
    EXPECT_EQ(samples.code2D.text, L"HELLO");
    ASSERT_NE(samples.code2D.logo, nullptr);
    EXPECT_EQ(samples.code2D.logo->GetWidth(), 30);
}

// Both wizards open from the demonstration window's menu "对话框", and Escape cancels them.
TEST_F(BarcodeWizardsXvfb, BothWizardsOpenFromTheDemoMenu) {
    auto* frame = new uidemo::UiDemoFrame(wxPoint(40, 40));
    AddDialogDemoMenu(frame);
    frame->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    ShowingRecorder recorder;
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    for (const char* label : {"一维码...", "二维码..."}) {
        // The item is found by the menu's label and the item's label, both in UTF-8.
        const int id = bar->FindMenuItem(wxString::FromUTF8("对话框"), wxString::FromUTF8(label));
        ASSERT_NE(id, wxNOT_FOUND) << label;
        wxString caption;
        RunModal(
            [&] {
                wxCommandEvent pick(wxEVT_MENU, id);
                // Processing the menu event runs the same handler a click on the menu would run.
                frame->ProcessWindowEvent(pick);
                return 0;
            },
            [&](wxDialog& dialog) {
                caption = dialog.GetTitle();
                Do({"key", "Escape"});
                EXPECT_TRUE(WaitForEnd(dialog));
            });
        // Each menu item must open its own wizard, told apart by the title.
        EXPECT_EQ(caption, std::string(label) == "一维码..." ? L"一维码向导" : L"二维码向导");
    }
    // Escape cancels without any balloon or message.
    EXPECT_TRUE(recorder.shown.empty());
}

} // namespace
} // namespace dialogs
