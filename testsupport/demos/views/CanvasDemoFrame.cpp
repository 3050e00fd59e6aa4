#include "testsupport/demos/views/CanvasDemoFrame.h"

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <iterator>
#include <vector>

#include "designer/dialogs/views/WxElementDialogs.h"

namespace uidemo {
namespace {

class MessageBoxPrompts : public korvex::CanvasPrompts {
public:
    explicit MessageBoxPrompts(wxWindow* parent) : parent_(parent) {}
    void ShowMessage(const std::wstring& text) override {
        wxMessageBox(wxString(text), wxString::FromUTF8("画布 Canvas"), wxOK | wxICON_INFORMATION, parent_);
    }
    bool AskYesNo(const std::wstring& text) override {
        return wxMessageBox(wxString(text), wxString::FromUTF8("画布 Canvas"), wxYES_NO | wxICON_QUESTION, parent_) ==
               wxYES;
    }

private:
    wxWindow* parent_;
};

} // namespace

CanvasDemoFrame::CanvasDemoFrame(const std::wstring& labelPath, const wxPoint& position, const wxSize& clientSize)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("画布 Canvas"), position) {
    host_ = new wxhost::WxHostWindow(this);
    demo_ = std::make_unique<CanvasDemo>(host_);
    title_ = wxString::FromUTF8("画布 Canvas");
    if (!demo_->Open(labelPath)) title_ += wxString::FromUTF8(": ") + wxString::FromUTF8(demo_->error());
    prompts_ = std::make_unique<MessageBoxPrompts>(this);
    demo_->canvas().SetPrompts(prompts_.get());
    dialogs_ = std::make_unique<dialogs::WxElementDialogs>(this);
    demo_->canvas().SetDialogs(dialogs_.get());
    AddEditKeys();
    AddTools();
    SetClientSize(clientSize);
    host_->SetInput(&demo_->manager());
    demo_->onChange = [this] { ShowCounts(); };
    ShowCounts();
}

CanvasDemoFrame::~CanvasDemoFrame() {
    demo_->onChange = nullptr;
    host_->SetInput(nullptr);
    demo_->canvas().SetPrompts(nullptr);
    demo_->canvas().SetDialogs(nullptr);
}

namespace {

// Menu ids of the tools, in the order of CanvasTools(); F2 arms the first.
constexpr int kFirstToolId = wxID_HIGHEST + 100;

} // namespace

void CanvasDemoFrame::AddEditKeys() {
    // Keys only: a menu bar would take rows from the canvas. The canvas handles Ctrl+A, C
    // and V itself and reports them consumed, so these entries serve only when it does not.
    std::vector<wxAcceleratorEntry> keys = {
        {wxACCEL_CTRL, 'Z', wxID_UNDO},  {wxACCEL_CTRL, 'Y', wxID_REDO},      {wxACCEL_CTRL, 'C', wxID_COPY},
        {wxACCEL_CTRL, 'V', wxID_PASTE}, {wxACCEL_CTRL, 'A', wxID_SELECTALL},
    };
    for (size_t i = 0; i < CanvasTools().size(); ++i)
        keys.emplace_back(wxACCEL_NORMAL, WXK_F2 + static_cast<int>(i), kFirstToolId + static_cast<int>(i));
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));

    korvex::UICanvas& canvas = demo_->canvas();
    auto command = [this](int id, auto run) {
        Bind(
            wxEVT_MENU,
            [this, run](wxCommandEvent&) {
                run();
                ShowCounts();
            },
            id);
    };
    command(wxID_UNDO, [&canvas] { canvas.Undo(); });
    command(wxID_REDO, [&canvas] { canvas.Redo(); });
    command(wxID_COPY, [&canvas] { canvas.Copy(); });
    command(wxID_PASTE, [&canvas] { canvas.Paste(); });
    command(wxID_SELECTALL, [&canvas] {
        canvas.SelectAll();
        canvas.NotifySelectionChanged();
    });
    // The paste state comes from the canvas' memory, refreshed when the window comes to the
    // front, so command updates make no clipboard round trips.
    Bind(wxEVT_ACTIVATE, [&canvas](wxActivateEvent& e) {
        if (e.GetActive()) canvas.RefreshPasteState();
        e.Skip();
    });
}

void CanvasDemoFrame::AddTools() {
    const auto tools = CanvasTools();
    for (size_t i = 0; i < tools.size(); ++i) {
        const int type = tools[i].type;
        Bind(wxEVT_MENU, [this, type](wxCommandEvent&) { demo_->SetTool(type); }, kFirstToolId + static_cast<int>(i));
    }
    // A right click offers the tools with their keys, the armed one checked.
    host_->Bind(wxEVT_CONTEXT_MENU, [this, tools](wxContextMenuEvent&) {
        wxMenu menu;
        for (size_t i = 0; i < tools.size(); ++i) {
            const int id = kFirstToolId + static_cast<int>(i);
            menu.AppendRadioItem(id, wxString::FromUTF8(tools[i].caption) + wxString::Format("\tF%zu", i + 2));
            if (tools[i].type == demo_->canvas().Tool()) menu.Check(id, true);
        }
        PopupMenu(&menu);
    });
}

void CanvasDemoFrame::ShowCounts() {
    const korvex::UICanvas& canvas = demo_->canvas();
    SetTitle(title_ +
             wxString::Format(" [%zu elements, %zu selected] ", canvas.GetDesign().Elements().size(),
                              canvas.GetDesign().Selection().size()) +
             wxString::FromUTF8("工具: ") + wxString::FromUTF8(demo_->ToolCaption()));
}

} // namespace uidemo
