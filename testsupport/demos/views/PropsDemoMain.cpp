// zvk_props_demo: the property pane beside a label's design view in a frame of its own, and
// the welcome, About and options windows, for tests under a private X server.
//   zvk_props_demo pane      a design with a text and a line, the pane at the right
//   zvk_props_demo about     the About box
//   zvk_props_demo setup     the options dialog on the settings file of ZVKLOCAL_HOME
//   zvk_props_demo welcome   the welcome window
//   zvk_props_demo message   with the program's locale: what the toolkit's catalogues give,
//                            a message box, then a dialog of stock buttons
//   zvk_props_demo frame     the main frame with no label open
// With ZVK_DEMO_STATE set, the pane demo writes what a test needs to that file after every
// change: the text element's fields, the screen rectangles of the pane's rows, the chosen
// row and where the window lies and its size (a test takes the rectangles once that agrees
// with the screen: the window manager may move a window after it has been shown, and wx
// lays a frame out in a size of its own before it shows it). The About box
// writes where its 确定 link lies on its page, the page's size and whether a drag of the box
// is under way; the frame the screen rectangles of the font toolbar's colour buttons and
// pen boxes.

#include <libintl.h>

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/app/CommandIds.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/AboutDlg.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/PenWidthComboBox.h"
#include "designer/app/views/PropertiesWnd.h"
#include "designer/app/views/SetupDlg.h"
#include "designer/app/views/WelcomeDlg.h"
#include "designer/app/views/ZVKLocalView.h"
#include "designer/app/testing/QuietServices.h"
#include "designer/dialogs/views/PenStyleComboBox.h"
#include "platform/wxhost/UserLocale.h"

namespace app {
namespace {

void WriteLine(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// Writes the state to ZVK_DEMO_STATE in one step (a reader never sees half of it).
void WriteStateFile(const std::string& state) {
    const char* path = std::getenv("ZVK_DEMO_STATE");
    if (path == nullptr) return;
    {
        std::ofstream out(std::string(path) + ".part", std::ios::trunc);
        out << state;
    }
    std::rename((std::string(path) + ".part").c_str(), path);
}

// Looks at the state on a timer and writes it whenever it changed: the window manager may
// place or size a window after its first show without the window hearing of it.
class StateWatch {
public:
    explicit StateWatch(std::function<std::string()> read) : read_(std::move(read)) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            const std::string state = read_();
            if (state.empty() || state == written_) return;
            WriteStateFile(state);
            written_ = state;
        });
        timer_.Start(100);
    }

private:
    std::function<std::string()> read_;
    std::string written_;
    wxTimer timer_;
};

std::string RectText(const wxRect& r) {
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height);
}

// Where the 确定 link lies on the About box's page, the page's size, where the box lies and
// whether it is being dragged.
std::string AboutState(const CZVKAbout& about) {
    const wxHtmlCell* root = about.Page()->GetInternalRepresentation();
    if (root == nullptr || !about.IsShown()) return {};
    wxRect link;
    for (wxHtmlTerminalCellsInterator it(root->GetFirstTerminal(), root->GetLastTerminal()); it; ++it) {
        const wxHtmlLinkInfo* info = it->GetLink();
        if (info != nullptr && info->GetHref() == "zvk:ok") link.Union(it->GetRect(root));
    }
    const wxSize page = about.Page()->GetClientSize();
    const wxRect window = about.GetScreenRect();
    return "link " + RectText(link) + "\npage " + std::to_string(page.x) + " " + std::to_string(page.y) +
           "\nwindow " + RectText(window) + "\ndragging " + (about.Dragging() ? "1" : "0") + "\n";
}

// The font toolbar's colour buttons and pen boxes on the screen, and whether each is enabled.
std::string FontBarState(CMainFrameLocal& frame) {
    wxAuiToolBar* bar = frame.Toolbar(cmd::kToolbarFont);
    if (bar == nullptr || !frame.IsShownOnScreen()) return {};
    std::string state = "origin " + RectText(frame.GetScreenRect()) + "\n";
    for (int id : {cmd::kFontColour, cmd::kBackColour, cmd::kLineColour, cmd::kFillColour}) {
        const wxRect tool = bar->GetToolRect(WxId(id));
        state += "colour " + std::to_string(id) + " " + (bar->GetToolEnabled(WxId(id)) ? "on " : "off ") +
                 RectText(wxRect(bar->ClientToScreen(tool.GetPosition()), tool.GetSize())) + "\n";
    }
    for (wxWindow* child : bar->GetChildren()) {
        const char* name = dynamic_cast<CPenWidthComboBox*>(child) != nullptr   ? "penwidth"
                           : dynamic_cast<CPenStyleComboBox*>(child) != nullptr ? "penstyle"
                                                                                : nullptr;
        if (name != nullptr)
            state += std::string("box ") + name + " " + (child->IsEnabled() ? "on " : "off ") +
                     RectText(child->GetScreenRect()) + "\n";
    }
    return state;
}

// What the program sets up at its start: the user's locale, numbers in the C locale and the
// toolkit's texts in Chinese.
void UseProgramLocale() {
    wxhost::UseUserLocale();
    WriteLine(std::string("chinese catalogue ") + (wxhost::UseChineseToolkitTexts() ? "loaded" : "missing"));
}

class PaneDemoFrame : public wxFrame, public DocumentServices {
public:
    explicit PaneDemoFrame(const korvex::ProgramPaths& paths)
        : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("属性面板演示"), wxDefaultPosition, wxSize(1000, 700)),
          doc_(*this, paths) {
        doc_.NewLabel(DefaultNewLabelPaper(), L"演示");
        auto& canvas = doc_.Canvas();
        auto text = std::make_unique<korvex::DLabelSingleline>(canvas.GetDesign().ElementPage());
        text->content = L"示例文本";
        text->templateText = text->content;
        text->autoSize = 1;
        text->x = 500;
        text->y = 500;
        text->Layout(true);
        text_ = text.get();
        canvas.AddElement(std::move(text));
        const korvex::POINT from{500, 2000}, to{3000, 2000};
        canvas.AddElement(std::make_unique<korvex::DLine>(canvas.GetDesign().ElementPage(), &from, &to));

        auto* row = new wxBoxSizer(wxHORIZONTAL);
        view_ = new CZVKLocalView(this, doc_, doc_.CurrentView());
        pane_ = new CPropertiesWnd(this);
        row->Add(view_, 1, wxEXPAND);
        row->Add(pane_, 0, wxEXPAND);
        pane_->SetMinSize(wxSize(320, -1));
        SetSizer(row);
        pane_->SetCanvas(&canvas);
        pane_->SetSelectHandler([this](int id) { doc_.SelectElementByNumber(id); });
        pane_->SetChangedHandler([this] {
            view_->Refresh();
            CallAfter([this] { WriteState(); });
        });
        ShowPaperProperties(doc_);
        Bind(wxEVT_TOOL, [this](wxCommandEvent&) { CallAfter([this] { WriteState(); }); });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            e.Skip();
            CallAfter([this] { WriteState(); });
        });
        Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
            e.Skip();
            CallAfter([this] { WriteState(); });
        });
        Bind(wxEVT_PG_SELECTED, [this](wxPropertyGridEvent& e) {
            e.Skip();
            CallAfter([this] { WriteState(); });
        });
        Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
            e.Skip();
            CallAfter([this] { WriteState(); });
        });
    }

    // The view and the pane borrow the document: they go first.
    ~PaneDemoFrame() override {
        pane_ = nullptr;
        DestroyChildren();
    }

    void ShowMessage(const std::wstring& text) override { WriteLine("message " + korvex::WideToUtf8(text)); }
    bool AskYesNo(const std::wstring&) override { return false; }
    SaveAnswer AskSaveChanges(const std::wstring&) override { return SaveAnswer::kNo; }
    std::optional<NewLabelChoice> ChooseNewLabelPath(CZVKLocalDoc&) override { return std::nullopt; }
    void RunPrintPreview(korvex::PrintJob&) override {}
    const ProgramOptions& Options() const override { return options_; }
    void ShowPaperProperties(CZVKLocalDoc& doc) override {
        if (pane_ == nullptr) return;
        pane_->ShowPaperProperties(doc.Canvas().GetDesign().Elements(), doc.Canvas().GetDesign().ElementPage());
        CallAfter([this] { WriteState(); });
    }
    void ShowElementProperties(CZVKLocalDoc& doc, korvex::DElement* element) override {
        if (pane_ == nullptr) return;
        pane_->ShowElementProperties(doc.Canvas().GetDesign().Elements(), element);
        CallAfter([this] { WriteState(); });
    }

    void ShowDraggedProperties(CZVKLocalDoc&, korvex::DElement* element) override {
        if (pane_ == nullptr || element == nullptr) return;
        pane_->ShowDraggedProperties(element->id);
        CallAfter([this] { WriteState(); });
    }

    void WriteState() {
        const char* path = std::getenv("ZVK_DEMO_STATE");
        if (path == nullptr || pane_ == nullptr) return;
        std::ofstream out(std::string(path) + ".part", std::ios::trunc);
        // Where the window lies and its size, which a test compares with the screen's: a
        // layout in the stand-in size wx gives a frame before it is shown is not the one shown.
        out << "origin " << RectText(wxRect(ClientToScreen(wxPoint(0, 0)), GetClientSize())) << "\n";
        out << "text x=" << text_->x << " y=" << text_->y
            << " face=" << korvex::WideToUtf8(korvex::GetFaceName(text_->font)) << " height=" << text_->font.lfHeight
            << " weight=" << text_->font.lfWeight << "\n";
        // The middle of the text on the screen: document to view to canvas to screen.
        const auto& canvas = doc_.Canvas();
        const float perUnit = canvas.Zoom() * static_cast<float>(canvas.GetDesign().Paper().dpi) / 2540.0f;
        const int viewX = canvas.PageRect().left + static_cast<int>((text_->x + text_->width / 2) * perUnit);
        const int viewY = canvas.PageRect().top + static_cast<int>((text_->y + text_->height / 2) * perUnit);
        const wxPoint textAt =
            view_->ClientToScreen(wxPoint(canvas.ViewRect().left + viewX, canvas.ViewRect().top + viewY));
        out << "textat " << textAt.x << " " << textAt.y << "\n";
        const wxRect list = pane_->ElementList()->GetScreenRect();
        const int chosenEntry = pane_->ElementList()->GetSelection();
        out << "list " << list.x << " " << list.y << " " << list.width << " " << list.height << " "
            << (chosenEntry >= 0 ? pane_->ElementList()->GetString(chosenEntry) : wxString()).utf8_str() << "\n";
        const wxRect tools = pane_->ToolBar()->GetScreenRect();
        out << "tools " << tools.x << " " << tools.y << " " << tools.width << " " << tools.height << " "
            << pane_->ToolBar()->GetToolSize().GetWidth() << "\n";
        wxPropertyGrid* grid = pane_->Grid();
        // The chosen row, and whether its editor holds the focus.
        const wxPGProperty* chosen = grid->GetSelectedProperty();
        const wxWindow* editor = grid->GetEditorControl();
        out << "chosen " << (chosen != nullptr ? chosen->GetLabel().utf8_string() : std::string()) << "|"
            << (editor != nullptr && wxWindow::FindFocus() == editor ? "editing" : "") << "\n";
        // The chosen row's second editor window (a button or arrows beside the text), if any.
        if (const wxWindow* second = grid->GetEditorControlSecondary(); second != nullptr && second->IsShown()) {
            const wxRect r = second->GetScreenRect();
            out << "second " << r.x << " " << r.y << " " << r.width << " " << r.height << "\n";
        }
        const int split = grid->GetSplitterPosition();
        for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
            wxRect rect = grid->GetPropertyRect(*it, *it);
            const wxPoint at = grid->GetPanel()->ClientToScreen(grid->CalcScrolledPosition(rect.GetPosition()));
            out << "row " << (*it)->GetLabel().utf8_str() << "|" << at.x + split + 10 << " " << at.y + rect.height / 2
                << " " << (*it)->GetValueAsString().utf8_str() << "\n";
        }
        out.close();
        std::rename((std::string(path) + ".part").c_str(), path);
    }

private:
    ProgramOptions options_;
    CZVKLocalDoc doc_;
    korvex::DLabelSingleline* text_ = nullptr;
    CZVKLocalView* view_ = nullptr;
    CPropertiesWnd* pane_ = nullptr;
};

// Whether this build's canvas applies property writes.
bool CanvasWritesProperties(const korvex::ProgramPaths& paths) {
    testing::QuietServices services;
    CZVKLocalDoc probe(services, paths);
    probe.NewLabel(DefaultNewLabelPaper(), L"probe");
    const korvex::PropertyValue dpi(int32_t{probe.Canvas().GetDesign().Paper().dpi == 300 ? 600 : 300});
    return probe.Canvas().SetElementProperty(0, L"DPI", &dpi);
}

class DemoApp : public wxApp {
public:
    bool OnInit() override {
        const std::string mode = argc > 1 ? std::string(argv[1].utf8_str()) : "pane";
        const korvex::ProgramPaths paths = korvex::ProgramPaths::Current();
        if (mode == "about") {
            CZVKAbout about(0, nullptr);
            WriteLine("about text " + std::string(about.Page()->ToText().utf8_str()));
            StateWatch watch([&about] { return AboutState(about); });
            WriteLine("about result " + std::to_string(about.ShowModal()));
            dialogOnly_ = true;
            return true;
        }
        if (mode == "setup") {
            CZVKSetup setup(nullptr, korvex::PathToWide(paths.SettingsFile()));
            // Where the dialog lies, its size and where its upgrade button lies.
            StateWatch watch([&setup]() -> std::string {
                wxWindow* upgrade = setup.FindWindow(CZVKSetup::kUpgradeId);
                if (upgrade == nullptr || !setup.IsShown()) return {};
                const wxRect at = upgrade->GetScreenRect();
                return "upgrade " + std::to_string(at.x + at.width / 2) + " " + std::to_string(at.y + at.height / 2) +
                       "\norigin " + RectText(wxRect(setup.ClientToScreen(wxPoint(0, 0)), setup.GetClientSize())) +
                       "\n";
            });
            WriteLine("setup result " + std::to_string(setup.ShowModal()));
            dialogOnly_ = true;
            return true;
        }
        if (mode == "message") {
            UseProgramLocale();
            // What GTK's message box and stock buttons and wx's stock labels ask for.
            WriteLine(std::string("gtk ok ") + dgettext("gtk30", "_OK"));
            WriteLine(std::string("gtk cancel ") + dgettext("gtk30", "_Cancel"));
            WriteLine(std::string("gtk stock ok ") + dgettext("gtk30", "Stock label\004_OK"));
            WriteLine("wx ok " + std::string(wxGetStockLabel(wxID_OK, wxSTOCK_NOFLAGS).utf8_str()));
            WriteLine("wx cancel " + std::string(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS).utf8_str()));
            char number[32];
            std::snprintf(number, sizeof number, "%.2f", 1.25);
            WriteLine(std::string("number ") + number + " " + std::to_string(std::strtod("2.5", nullptr)));
            const int answer = wxMessageBox(wxString::FromUTF8("标签文件不存在"), wxString::FromUTF8(kAppTitle),
                                            wxOK | wxCANCEL | wxICON_INFORMATION);
            WriteLine("message result " + std::to_string(answer));
            wxDialog buttons(nullptr, wxID_ANY, wxString::FromUTF8("标准按钮"));
            auto* column = new wxBoxSizer(wxVERTICAL);
            column->Add(new wxStaticText(&buttons, wxID_ANY, wxString::FromUTF8("标准按钮的文字")), 0, wxALL, 12);
            column->Add(buttons.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 12);
            buttons.SetSizerAndFit(column);
            WriteLine("buttons result " + std::to_string(buttons.ShowModal()));
            dialogOnly_ = true;
            return true;
        }
        if (mode == "frame") {
            UseProgramLocale();
            auto* frame = new CMainFrameLocal(paths, ProgramOptions{});
            SetTopWindow(frame);
            frame->ShowMaximised();
            watch_ = std::make_unique<StateWatch>([frame] { return FontBarState(*frame); });
            return true;
        }
        if (mode == "welcome") {
            const auto start = std::chrono::steady_clock::now();
            CWelcomeDlg welcome;
            welcome.ShowModal();
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            WriteLine("welcome closed after " + std::to_string(ms.count()));
            dialogOnly_ = true;
            return true;
        }
        std::error_code ignored;
        std::filesystem::create_directories(paths.UserLabelsFolder(), ignored);
        WriteLine(std::string("canvas-writes ") + (CanvasWritesProperties(paths) ? "yes" : "no"));
        auto* frame = new PaneDemoFrame(paths);
        frame->Show();
        return true;
    }
    int OnRun() override { return dialogOnly_ ? 0 : wxApp::OnRun(); }

    int OnExit() override {
        watch_.reset();
        return wxApp::OnExit();
    }

private:
    bool dialogOnly_ = false;
    std::unique_ptr<StateWatch> watch_;
};

} // namespace
} // namespace app

wxIMPLEMENT_APP_NO_MAIN(app::DemoApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
