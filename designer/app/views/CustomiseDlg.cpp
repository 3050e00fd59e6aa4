/*
 * Builds the customise window as a three-page notebook and hands every change the user makes to
 * the toolbar customiser in host_, which owns the layout; the window only reads that layout back
 * to fill its lists. The command page shows one command group at a time, and each row's item data
 * holds its command id so that selections and drags can find the command. The toolbar page lists
 * the layout's toolbars in their own order, so a row index turns into a toolbar id by position,
 * and an idle handler keeps the check marks in step. Closing tells the customiser first and then
 * clears host_, so later handlers that test host_ do nothing.
 */
#include "designer/app/views/CustomiseDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "designer/app/CommandTable.h"
#include "designer/app/ToolbarLayout.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/ToolbarCustomiser.h"
#include "designer/dialogs/views/MessageBoxes.h"

namespace app {
namespace {

// The labels are written as UTF-8 literals; FromUTF8 decodes them explicitly instead of going
// through the locale's conversion.
wxString Text(const char* utf8) { return wxString::FromUTF8(utf8); }

// A command's picture in the list; commands drawn as text have none there.
int ListImage(wxImageList& images, const wxBitmap& picture) {
    // Only pictures 16x16 in logical size get a list image; -1 tells InsertItem that the row has
    // none.
    if (!picture.IsOk() || picture.GetLogicalSize() != wxSize(16, 16)) return -1;
    wxImage image = picture.ConvertToImage();
    // A 16x16 logical bitmap can hold more pixels on a scaled display (32x32 at scale 2), so it is
    // shrunk to fit the 16x16 image list.
    if (image.GetWidth() != 16 || image.GetHeight() != 16) image.Rescale(16, 16, wxIMAGE_QUALITY_HIGH);
    // The returned index is what ShowGroup passes to InsertItem for the row.
    return images.Add(wxBitmap(image));
}

} // namespace

CCustomiseDlg::CCustomiseDlg(wxWindow* parent, CToolbarCustomiser& host)
    : wxDialog(parent, wxID_ANY, Text("自定义"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      host_(&host) {
    // pages_ must exist before the Make*Page calls, which use it as the parent; the commands page
    // is selected first.
    pages_ = new wxNotebook(this, wxID_ANY);
    pages_->AddPage(MakeCommandsPage(), Text("命令"), true);
    pages_->AddPage(MakeToolbarsPage(), Text("工具栏"));
    pages_->AddPage(MakeOptionsPage(), Text("选项"));

    auto* close = new wxButton(this, wxID_CLOSE, Text("关闭"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pages_, 1, wxEXPAND | wxALL, 8);
    sizer->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // The fitted size becomes the minimum, so resizing can't squeeze the lists below what they
    // need.
    SetSizerAndFit(sizer);
    SetMinSize(GetSize());
    // Esc presses the close button, so it takes the same path through Close.
    SetEscapeId(wxID_CLOSE);

    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    // The close box also ends in Close; the event is not skipped, so the default handling never
    // runs and the customiser is told in every case.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(); });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        OnIdle();
        e.Skip();
    });
    // Both fills read host_, which the initialiser has already set.
    ShowGroup(0);
    FillToolbars();
    CentreOnParent();
}

wxWindow* CCustomiseDlg::MakeCommandsPage() {
    auto* page = new wxPanel(pages_);
    auto* hint = new wxStaticText(page, wxID_ANY,
                                  Text("将命令从右侧列表拖到任一工具栏上即可添加按钮。\n"
                                       "窗口打开时，可以在工具栏之间拖动按钮，拖离工具栏即删除按钮。"));
    // Groups are appended in CommandGroups order, so a list row equals the group index ShowGroup
    // expects.
    groups_ = new wxListBox(page, wxID_ANY, wxDefaultPosition, wxSize(120, 280));
    for (const CommandGroup& group : CommandGroups()) groups_->Append(wxString(group.title));
    commands_ = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxSize(260, 280),
                               wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_THEME);
    commands_->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 236);
    // The list control takes ownership of the image list through AssignImageList.
    auto* images = new wxImageList(16, 16, true);
    commands_->AssignImageList(images, wxIMAGE_LIST_SMALL);
    // With a fixed width and no auto-resize, long help text does not stretch the page.
    description_ = new wxStaticText(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(380, -1), wxST_NO_AUTORESIZE);

    // Labels go in the top row and the lists below; growable column 1 and row 1 give the command
    // list extra width and both lists extra height.
    auto* lists = new wxFlexGridSizer(2, 2, 4, 8);
    lists->Add(new wxStaticText(page, wxID_ANY, Text("类别：")));
    lists->Add(new wxStaticText(page, wxID_ANY, Text("命令：")));
    lists->Add(groups_, 1, wxEXPAND);
    lists->Add(commands_, 1, wxEXPAND);
    lists->AddGrowableCol(1, 1);
    lists->AddGrowableRow(1, 1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(hint, 0, wxALL, 8);
    sizer->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(description_, 0, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);

    groups_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { ShowGroup(e.GetSelection()); });
    commands_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        // CommandAt turns the row into a command id; when no command is found the description is
        // cleared.
        const CommandInfo* c = FindCommand(CommandAt(e.GetIndex()));
        description_->SetLabel(c != nullptr ? Text("说明：") + wxString(c->help) : wxString());
    });
    commands_->Bind(wxEVT_LIST_BEGIN_DRAG, &CCustomiseDlg::OnBeginDrag, this);
    return page;
}

wxWindow* CCustomiseDlg::MakeToolbarsPage() {
    auto* page = new wxPanel(pages_);
    toolbars_ = new wxCheckListBox(page, wxID_ANY, wxDefaultPosition, wxSize(240, 280));
    new_ = new wxButton(page, wxID_ANY, Text("新建(&N)..."));
    rename_ = new wxButton(page, wxID_ANY, Text("重命名(&R)..."));
    delete_ = new wxButton(page, wxID_ANY, Text("删除(&D)"));
    reset_ = new wxButton(page, wxID_ANY, Text("重置(&S)"));

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {new_, rename_, delete_, reset_}) buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(toolbars_, 1, wxEXPAND | wxRIGHT, 8);
    row->Add(buttons, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(page, wxID_ANY, Text("工具栏：")), 0, wxLEFT | wxTOP | wxRIGHT, 8);
    sizer->Add(row, 1, wxEXPAND | wxALL, 8);
    page->SetSizer(sizer);

    // For a check-list event GetInt carries the row whose box was toggled.
    toolbars_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) { OnToolbarChecked(e.GetInt()); });
    toolbars_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    new_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewToolbar(); });
    rename_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRenameToolbar(); });
    delete_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteToolbar(); });
    reset_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetToolbar(); });
    return page;
}

wxWindow* CCustomiseDlg::MakeOptionsPage() {
    auto* page = new wxPanel(pages_);
    largeIcons_ = new wxCheckBox(page, wxID_ANY, Text("大图标(&L)"));
    toolTips_ = new wxCheckBox(page, wxID_ANY, Text("在工具栏上显示屏幕提示(&T)"));
    // The boxes start from the current layout, and each click applies at once with no apply step.
    largeIcons_->SetValue(host_->Layout().largeIcons);
    toolTips_->SetValue(host_->Layout().toolTips);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(largeIcons_, 0, wxALL, 8);
    sizer->Add(toolTips_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    page->SetSizer(sizer);
    largeIcons_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        if (host_ != nullptr) host_->SetLargeIcons(e.IsChecked());
    });
    toolTips_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        if (host_ != nullptr) host_->SetToolTips(e.IsChecked());
    });
    return page;
}

int CCustomiseDlg::CommandAt(long row) const {
    // The item data is the command id stored by ShowGroup; any row out of range, such as -1 for no
    // selection, gives 0.
    return row >= 0 && row < commands_->GetItemCount() ? static_cast<int>(commands_->GetItemData(row)) : 0;
}

int CCustomiseDlg::ToolbarAt(int row) const {
    if (host_ == nullptr) return 0;
    const auto& bars = host_->Layout().Toolbars();
    // Row i is the i-th toolbar, because FillToolbars appends them in this order; no selection or
    // a stale row gives 0.
    return row >= 0 && static_cast<size_t>(row) < bars.size() ? bars[static_cast<size_t>(row)].id : 0;
}

void CCustomiseDlg::ShowGroup(int group) {
    const std::vector<CommandGroup> groups = CommandGroups();
    if (group < 0 || static_cast<size_t>(group) >= groups.size() || host_ == nullptr) return;
    groups_->SetSelection(group);
    commands_->DeleteAllItems();
    wxImageList* images = commands_->GetImageList(wxIMAGE_LIST_SMALL);
    // Images are cleared together with the rows, so image indexes restart at 0 for each group.
    images->RemoveAll();
    for (int command : groups[static_cast<size_t>(group)].commands) {
        const int image = ListImage(*images, host_->PictureOf(command));
        const long row = commands_->InsertItem(commands_->GetItemCount(), wxString(ButtonText(command)), image);
        commands_->SetItemData(row, command);
    }
    // No row is selected after a refill, so the old description no longer applies.
    description_->SetLabel(wxString());
}

void CCustomiseDlg::FillToolbars() {
    if (host_ == nullptr) return;
    // The row is remembered before Clear and clamped afterwards: with 4 rows left a former row 4
    // becomes row 3, and no selection (-1) becomes row 0.
    const int selected = toolbars_->GetSelection();
    toolbars_->Clear();
    for (const ToolbarContent& bar : host_->Layout().Toolbars()) {
        const int row = toolbars_->Append(wxString(bar.name));
        toolbars_->Check(static_cast<unsigned>(row), host_->IsShown(bar.id));
    }
    if (toolbars_->GetCount() > 0)
        toolbars_->SetSelection(std::min(std::max(selected, 0), static_cast<int>(toolbars_->GetCount()) - 1));
    UpdateButtons();
}

void CCustomiseDlg::UpdateButtons() {
    if (host_ == nullptr) return;
    // Rename and delete apply only to user toolbars and reset only to built-in ones; with no
    // toolbar selected all three are disabled.
    const ToolbarContent* bar = host_->Layout().Find(ToolbarAt(toolbars_->GetSelection()));
    rename_->Enable(bar != nullptr && !bar->builtIn);
    delete_->Enable(bar != nullptr && !bar->builtIn);
    reset_->Enable(bar != nullptr && bar->builtIn);
}

// Toolbars shown or hidden elsewhere (the view menu, the right-click menu) show here too.
void CCustomiseDlg::OnIdle() {
    if (host_ == nullptr) return;
    const auto& bars = host_->Layout().Toolbars();
    // Rows are matched to toolbars by position, so while the counts differ the list is stale and
    // waits for FillToolbars.
    if (bars.size() != toolbars_->GetCount()) return;
    for (size_t i = 0; i < bars.size(); ++i) {
        const bool shown = host_->IsShown(bars[i].id);
        // Only rows whose state changed are touched, so an idle pass with nothing changed redraws
        // nothing.
        if (toolbars_->IsChecked(static_cast<unsigned>(i)) != shown) toolbars_->Check(static_cast<unsigned>(i), shown);
    }
}

void CCustomiseDlg::OnBeginDrag(wxListEvent& event) {
    if (host_ != nullptr) host_->BeginCommandDrag(CommandAt(event.GetIndex()), commands_);
}

void CCustomiseDlg::OnToolbarChecked(int row) {
    if (host_ == nullptr) return;
    // The toggled row becomes the selection so that the buttons follow the toolbar just switched.
    toolbars_->SetSelection(row);
    host_->ShowToolbar(ToolbarAt(row), toolbars_->IsChecked(static_cast<unsigned>(row)));
    UpdateButtons();
}

// The dialog opens again with the rejected name so it can be edited; except is the toolbar id left
// out of the name check, so a rename may keep its own name, and it is 0 for a new toolbar.
wxString CCustomiseDlg::AskName(const wxString& title, const wxString& proposed, int except) {
    wxString name = proposed;
    for (;;) {
        wxTextEntryDialog ask(this, Text("工具栏名称："), title, name);
        if (ask.ShowModal() != wxID_OK || host_ == nullptr) return {};
        name = ask.GetValue();
        const NameProblem problem = host_->Layout().CheckName(name.ToStdWstring(), except);
        if (problem == NameProblem::kNone) return name;
        dialogs::ShowMessageBox(wxString(NameProblemText(problem, name.ToStdWstring())), Text(kAppTitle),
                                wxOK | wxICON_EXCLAMATION, this);
    }
}

void CCustomiseDlg::OnNewToolbar() {
    if (host_ == nullptr) return;
    // The limit is checked before any name is asked for, so no name is typed for a toolbar that
    // can't be made.
    if (host_->Layout().UserToolbarCount() >= kMaxUserToolbars) {
        dialogs::ShowMessageBox(wxString(NameProblemText(NameProblem::kTooManyToolbars, {})), Text(kAppTitle),
                                wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    const wxString name = AskName(Text("新建工具栏"), wxString(host_->SuggestedName()), 0);
    // host_ is tested again because Detach may have run while the modal name dialog was open.
    if (name.empty() || host_ == nullptr) return;
    const ToolbarLayout::Created made = host_->NewToolbar(name.ToStdWstring());
    // The list is refilled even when creation failed; an empty id leaves the clamped selection as
    // it is.
    FillToolbars();
    if (!made.id) return;
    const auto& bars = host_->Layout().Toolbars();
    // The new toolbar's row is found by matching its id, since its position is decided by the
    // layout.
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i].id == *made.id) toolbars_->SetSelection(static_cast<int>(i));
    UpdateButtons();
}

void CCustomiseDlg::OnRenameToolbar() {
    const int id = ToolbarAt(toolbars_->GetSelection());
    const ToolbarContent* bar = host_ != nullptr ? host_->Layout().Find(id) : nullptr;
    if (bar == nullptr || bar->builtIn) return;
    // Passing id as except lets an unchanged name pass the check.
    const wxString name = AskName(Text("重命名工具栏"), wxString(bar->name), id);
    if (name.empty() || host_ == nullptr) return;
    host_->RenameToolbar(id, name.ToStdWstring());
    FillToolbars();
}

void CCustomiseDlg::OnDeleteToolbar() {
    const int id = ToolbarAt(toolbars_->GetSelection());
    const ToolbarContent* bar = host_ != nullptr ? host_->Layout().Find(id) : nullptr;
    if (bar == nullptr || bar->builtIn) return;
    const wxString question = Text("删除工具栏“") + wxString(bar->name) + Text("”吗？");
    if (dialogs::ShowMessageBox(question, Text(kAppTitle), wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
    host_->DeleteToolbar(id);
    // One row has gone, so the refill clamps the selection onto a neighbouring toolbar.
    FillToolbars();
}

void CCustomiseDlg::OnResetToolbar() {
    const int id = ToolbarAt(toolbars_->GetSelection());
    const ToolbarContent* bar = host_ != nullptr ? host_->Layout().Find(id) : nullptr;
    if (bar == nullptr || !bar->builtIn) return;
    const wxString question = Text("将“") + wxString(bar->name) + Text("”恢复为原来的按钮吗？");
    if (dialogs::ShowMessageBox(question, Text(kAppTitle), wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
    // A reset keeps the toolbar and its name, so the list needs no refill.
    host_->ResetToolbar(id);
}

void CCustomiseDlg::Close() {
    // The customiser is told while host_ is still valid, then host_ is cleared, so a second Close
    // from a later close event does not notify it twice, and Destroy leaves the actual deletion to
    // wxWidgets.
    if (host_ != nullptr) host_->DialogClosed();
    host_ = nullptr;
    Destroy();
}

} // namespace app
