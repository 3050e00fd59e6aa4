/*
 * A condition-filter dialog over a SolutionForm, which holds the schemes, the condition rows and
 * the query. Each handler reads its controls into the form, calls the form, then redraws from it
 * with ShowConditions, ShowSchemes or ShowValueMode. CButtonListCtrl is the condition list: set
 * cells open CArrayEditDlg through an in-place button, and plain value cells are edited in place.
 * WxSolutionPrompts supplies the form's name prompt and set editor. OK closes the dialog with the
 * result only when the form's query succeeds.
 */
#include "designer/data/views/SolutionDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "core/data/ConditionQuery.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/data/SourcePassword.h"
#include "designer/dialogs/views/DialogBase.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/LoadingDlg.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"

namespace filter {

using dialogs::FromWx;
using dialogs::ToWx;

CButtonListCtrl::CButtonListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CellEditListBase(parent, id, pos, size, style) {}

// The button-cell record is told about the removed row along with the list item, so it stays in
// line with the list.
void CButtonListCtrl::DeleteRow(long row) {
    DeleteItem(row);
    cells_.RowDeleted(int(row));
}

// Editors that are already being deleted are skipped, so a just-committed editor counts as closed
// even before wx destroys it.
wxWindow* CButtonListCtrl::OpenEditor() const {
    for (wxWindow* child : ItemArea()->GetChildren()) {
        if (!child->IsBeingDeleted() && (dynamic_cast<dialogs::CInPlaceEdit*>(child) != nullptr ||
                                         dynamic_cast<dialogs::CInPlaceButton*>(child) != nullptr))
            return child;
    }
    return nullptr;
}

wxRect CButtonListCtrl::CellRect(long row, int column) {
    wxRect cell;
    // EnsureColumnVisible scrolls the cell into view and fills in its rect, so the editor appears
    // where the cell is actually drawn.
    EnsureColumnVisible(row, column, &cell);
    return cell;
}

void CButtonListCtrl::OnCellClick(long row, int column, const wxMouseEvent& event) {
    // Nothing opens on a Shift or Ctrl click, or while another editor is open.
    if (event.ShiftDown() || event.ControlDown() || OpenEditor() != nullptr) return;
    // An editor opens only when the clicked row holds the list's focus.
    if ((GetItemState(row, wxLIST_STATE_FOCUSED) & wxLIST_STATE_FOCUSED) == 0) return;
    const std::wstring text = FromWx(GetItemText(row, column));
    if (cells_.Has(int(row), column)) {
        const wxRect cell = CellRect(row, column);
        // The button's rect comes from the cell's left, top, right and bottom edges.
        const dialogs::ListRect r =
            dialogs::InPlaceButtonRect({cell.x, cell.y, cell.x + cell.width, cell.y + cell.height});
        new dialogs::CInPlaceButton(this, wxRect(r.left, r.top, r.width(), r.height()), row, column, text,
                                    [this](long clickedRow, int clickedColumn, const std::wstring& cellText) {
                                        // The editor opens once the button's own click is over.
                                        CallAfter([this, clickedRow, clickedColumn, cellText] {
                                            CArrayEditDlg editor;
                                            editor.m_strText = cellText;
                                            if (editor.ShowModal() != wxID_OK) return;
                                            // The row is checked again after the modal editor
                                            // returns, so a row that no longer exists is never
                                            // written.
                                            if (clickedRow < GetItemCount())
                                                EndCellEdit(clickedRow, clickedColumn, editor.m_strText);
                                        });
                                    });
        return;
    }
    // Read-only columns take no text editor; button cells were already handled above.
    if (columns_.IsReadOnlyColumn(column)) return;
    // The edit accepts only the characters its column allows.
    new dialogs::CInPlaceEdit(this, CellRect(row, column), row, column, text, columns_.AllowedCharacters(column));
}

// The parent argument is ignored, and the dialog is made without a parent.
CArrayEditDlg::CArrayEditDlg(wxWindow*)
    : wxDialog(nullptr, kDialogArrayEdit, L"集合 - 一行代表一个元素", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    edit_ = new wxTextCtrl(this, kIdArrayEdit, wxEmptyString, wxDefaultPosition,
                           wxSize(dialogs::DialogUnitsX(this, 180), dialogs::DialogUnitsX(this, 140)),
                           wxTE_MULTILINE | wxTE_DONTWRAP);
    auto* ok = new wxButton(this, wxID_OK, L"确定");
    auto* cancel = new wxButton(this, wxID_CANCEL, L"取消");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(cancel);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(edit_, 1, wxEXPAND | wxALL, 7);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(column);
    CentreOnScreen();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The result is stored only on OK, turned from one element per line into set text by
            // ArrayEditResult. Cancel leaves m_strText as it was set.
            m_strText = ArrayEditResult(FromWx(edit_->GetValue()));
            EndModal(wxID_OK);
        },
        wxID_OK);
}

int CArrayEditDlg::ShowModal() {
    // The box is filled from m_strText each time the dialog is shown, so callers set m_strText
    // before ShowModal; ["螺母","垫圈"] is shown as 螺母 and 垫圈 on two lines.
    edit_->ChangeValue(ToWx(ArrayEditText(m_strText)));
    // Registering as the running dialog while modal lets code that looks for the running dialog
    // find this editor.
    dialogs::PushRunningDialog(this);
    const int result = wxDialog::ShowModal();
    dialogs::PopRunningDialog(this);
    return result;
}

bool WxSolutionPrompts::AskSchemeName(const std::vector<std::wstring>& namesInUse, std::wstring& name) {
    CFileNameDlg prompt(parent_);
    prompt.Form().namesInUse.insert(namesInUse.begin(), namesInUse.end());
    // The default scheme's name is added to the names in use, alongside the listed schemes.
    prompt.Form().namesInUse.insert(korvex::solution::kDefaultScheme);
    // On cancel, name is left untouched.
    if (prompt.ShowModal() != wxID_OK) return false;
    name = prompt.Form().name;
    return true;
}

bool WxSolutionPrompts::EditSet(std::wstring& text) {
    CArrayEditDlg editor(parent_);
    editor.m_strText = text;
    // On cancel, the caller's text stays as it was.
    if (editor.ShowModal() != wxID_OK) return false;
    text = editor.m_strText;
    return true;
}

namespace {

// A drop-down list the layout's width wide, or as wide as its widest item needs.
wxChoice* NewChoice(wxWindow* parent, int id, const std::vector<std::wstring>& items, int width) {
    auto* choice = new wxChoice(parent, id);
    for (const auto& item : items) choice->Append(ToWx(item));
    // The width is in DIPs, so it scales with the screen's DPI.
    dialogs::SetMinWidth(choice, choice->FromDIP(width));
    return choice;
}

// The caption sits above the control, and the control stretches to the column's width.
wxSizer* Labelled(wxWindow* parent, const wchar_t* label, wxWindow* control) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxBOTTOM, 2);
    column->Add(control, 0, wxEXPAND);
    return column;
}

} // namespace

// The parent argument is not used. Empty folder arguments fall back to the program's data set and
// data source folders.
CSolutionDlg::CSolutionDlg(const std::wstring& solutionPath, wxWindow*, std::filesystem::path dataSetFolder,
                           std::filesystem::path dataSourceFolder)
    : wxDialog(nullptr, kDialogSolution, L"条件过滤", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      prompts_(this) {
    const auto paths = korvex::ProgramPaths::Current();
    if (dataSetFolder.empty()) dataSetFolder = paths.DataSetFolder();
    if (dataSourceFolder.empty()) dataSourceFolder = paths.DataSourceFolder();
    // prompts_ is built in the initialiser list before this, because the form is handed prompts_
    // here.
    form_ = std::make_unique<SolutionForm>(solutionPath, std::move(dataSetFolder), std::move(dataSourceFolder),
                                           prompts_, dialogs::CurrentFeedback());
    // The query runs on a worker thread behind the busy dialog, so the window keeps painting;
    // the mapping question comes back to the user-interface thread.
    form_->SetQueryRunner([](const std::wstring& connection, const std::wstring& sql,
                             const std::vector<korvex::solution::Condition>& conditions,
                             const std::vector<korvex::dataset::DataSetField>& fields,
                             const korvex::solution::Mapping& mapping, const korvex::solution::ContinueQuestion&) {
        // RunFilterQuery runs as the busy dialog's task. If that dialog does not end with OK, the
        // runner returns an empty QueryResult instead of a partial one.
        korvex::solution::QueryResult result;
        dialogs::CLoadingDlg busy(
            [&](void*) {
                result = korvex::solution::RunFilterQuery(
                    connection, sql, conditions, fields, mapping,
                    [] {
                        // The mapping question is answered by a Yes/No message box; only Yes lets
                        // the query continue.
                        return dialogs::TaskMessageBox(korvex::solution::kMappingQuestion,
                                                       dialogs::MessageButtons::YesNo,
                                                       dialogs::MessageIcon::Question) == dialogs::kAnswerYes;
                    },
                    datasource::OpenDataSource);
                return 0u;
            },
            nullptr, L"正在查询，请稍候...");
        if (busy.ShowModal() != wxID_OK) return korvex::solution::QueryResult{};
        return result;
    });
    // The form must be opened before the controls are built, because the field choice and the
    // scheme list are filled from it.
    form_->Open();

    // Schemes on the left.
    auto* schemeButtons = new wxBoxSizer(wxHORIZONTAL);
    schemeButtons->Add(new wxButton(this, kIdSaveScheme, L"保存", wxDefaultPosition, wxSize(54, -1)), 0, wxRIGHT, 4);
    schemeButtons->Add(new wxButton(this, kIdDeleteScheme, L"删除", wxDefaultPosition, wxSize(54, -1)), 0, wxRIGHT, 4);
    view_ = new wxButton(this, kIdSchemeView, L"图标", wxDefaultPosition, wxSize(64, -1));
    schemeButtons->Add(view_);
    schemes_ = new wxListCtrl(this, kIdSchemeList, wxDefaultPosition, wxSize(190, 330), wxLC_ICON | wxLC_SINGLE_SEL);
    auto* large = new wxImageList(32, 32, true);
    large->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(32, 32)));
    auto* small = new wxImageList(16, 16, true);
    small->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    schemes_->AssignImageList(large, wxIMAGE_LIST_NORMAL);
    schemes_->AssignImageList(small, wxIMAGE_LIST_SMALL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(schemeButtons, 0, wxBOTTOM, 6);
    left->Add(schemes_, 1, wxEXPAND);

    // The condition inputs.
    left_ = NewChoice(this, kIdLeftParenthesis, LeftParentheses(), 64);
    std::vector<std::wstring> fieldNames;
    for (const auto& f : form_->Fields()) fieldNames.push_back(f.name);
    field_ = NewChoice(this, kIdField, fieldNames, 110);
    // Filled as a field is chosen: as wide as the words of any kind of field (ADO types of
    // text, whole numbers, times and truth values).
    std::vector<std::wstring> compareWords;
    // compare_ is filled with every word only so NewChoice can size it for the widest one, then it
    // is emptied until a field is chosen.
    for (int type : {202, 3, 135, 11}) {
        for (const auto& word : korvex::solution::CompareWordsFor(type)) compareWords.push_back(word);
    }
    compare_ = NewChoice(this, kIdCompare, compareWords, 136);
    compare_->Clear();
    value_ = new wxTextCtrl(this, kIdValue, wxEmptyString, wxDefaultPosition, wxSize(130, -1));
    // The set box is read-only; only the set editor changes its text.
    setValue_ = new wxTextCtrl(this, kIdSetValue, wxEmptyString, wxDefaultPosition, wxSize(100, -1), wxTE_READONLY);
    editSet_ = new wxButton(this, kIdEditSet, L"...", wxDefaultPosition, wxSize(36, -1), wxBU_EXACTFIT);
    right_ = NewChoice(this, kIdRightParenthesis, RightParentheses(), 64);
    connector_ = NewChoice(this, kIdConnector, Connectors(), 64);
    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    valueRow->Add(value_, 1, wxEXPAND);
    valueRow->Add(setValue_, 1, wxEXPAND);
    valueRow->Add(editSet_, 0, wxLEFT, 2);
    auto* valueColumn = new wxBoxSizer(wxVERTICAL);
    valueColumn->Add(new wxStaticText(this, wxID_ANY, L"比较值"), 0, wxBOTTOM, 2);
    valueColumn->Add(valueRow, 0, wxEXPAND);
    valueColumn->SetMinSize(wxSize(160, -1));

    auto* inputs = new wxBoxSizer(wxHORIZONTAL);
    inputs->Add(Labelled(this, L"左括号", left_), 0, wxRIGHT, 6);
    inputs->Add(Labelled(this, L"查询项目", field_), 0, wxRIGHT, 6);
    inputs->Add(Labelled(this, L"比较关系", compare_), 0, wxRIGHT, 6);
    inputs->Add(valueColumn, 0, wxRIGHT, 6);
    inputs->Add(Labelled(this, L"右括号", right_), 0, wxRIGHT, 6);
    inputs->Add(Labelled(this, L"逻辑连接", connector_), 0);

    auto* rowButtons = new wxBoxSizer(wxHORIZONTAL);
    rowButtons->Add(new wxButton(this, kIdAddCondition, L"加入"), 0, wxRIGHT, 6);
    rowButtons->Add(new wxButton(this, kIdDeleteCondition, L"删除"), 0, wxRIGHT, 6);
    rowButtons->Add(new wxButton(this, kIdClearConditions, L"清空"), 0, wxRIGHT, 18);
    rowButtons->Add(new wxStaticText(this, wxID_ANY, L"当前方案："), 0, wxALIGN_CENTER_VERTICAL);
    current_ = new wxStaticText(this, kIdCurrentScheme, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    rowButtons->Add(current_, 0, wxALIGN_CENTER_VERTICAL);

    conditions_ = new CButtonListCtrl(this, kIdConditionList, wxDefaultPosition, wxSize(-1, 230),
                                      wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    const std::pair<const wchar_t*, int> columns[] = {{L"左括号", 50},  {L"查询项目", 85}, {L"比较关系", 100},
                                                      {L"比较值", 130}, {L"右括号", 50},   {L"逻辑连接", 60}};
    for (const auto& [caption, width] : columns)
        conditions_->AppendColumn(caption, wxLIST_FORMAT_LEFT, dialogs::ColumnWidth(conditions_, caption, width));
    // Only column 3, the value, can be edited in place.
    for (int c : {0, 1, 2, 4, 5}) conditions_->AddReadOnlyColumn(c);

    auto* ok = new wxButton(this, wxID_OK, L"确定");
    auto* cancel = new wxButton(this, wxID_CANCEL, L"取消");
    auto* endButtons = new wxBoxSizer(wxHORIZONTAL);
    endButtons->AddStretchSpacer();
    endButtons->Add(ok, 0, wxRIGHT, 6);
    endButtons->Add(cancel);

    auto* rightSide = new wxBoxSizer(wxVERTICAL);
    rightSide->Add(inputs, 0, wxBOTTOM, 8);
    rightSide->Add(rowButtons, 0, wxBOTTOM, 8);
    rightSide->Add(conditions_, 1, wxEXPAND | wxBOTTOM, 8);
    rightSide->Add(endButtons, 0, wxEXPAND);

    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 0, wxEXPAND | wxALL, 8);
    all->Add(rightSide, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
    dialogs::FitEntriesToFont(this);
    SetSizerAndFit(all);
    CentreOnScreen();

    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            // Choosing a field refills the comparisons for that field's kind and may change the
            // value mode, so both are redrawn.
            form_->ChooseField(field_->GetSelection());
            compare_->Clear();
            for (const auto& word : form_->CompareWords()) compare_->Append(ToWx(word));
            ShowValueMode();
        },
        kIdField);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            form_->ChooseCompare(compare_->GetSelection());
            ShowValueMode();
        },
        kIdCompare);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The set box's current text goes into the editor, and whatever the form keeps
            // afterwards is shown back.
            form_->setText = FromWx(setValue_->GetValue());
            form_->EditSet();
            setValue_->ChangeValue(ToWx(form_->setText));
        },
        kIdEditSet);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The boxes are copied into the form first; field and comparison are already there
            // from their choice events.
            ReadInputs();
            if (form_->AddCondition()) ShowConditions();
        },
        kIdAddCondition);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The list allows a single selection, so this collects at most one index.
            std::vector<int> selected;
            for (long i = conditions_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
                 i = conditions_->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
                selected.push_back(int(i));
            form_->DeleteRows(selected);
            ShowConditions();
        },
        kIdDeleteCondition);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            form_->ClearRows();
            ShowConditions();
        },
        kIdClearConditions);
    Bind(
        dialogs::EVT_LISTCELL_CHANGED,
        [this](dialogs::ListCellEvent& event) { form_->SetCell(int(event.row()), event.column(), event.text()); },
        kIdConditionList);
    Bind(
        wxEVT_LIST_ITEM_SELECTED,
        [this](wxListEvent& event) {
            // Selecting a scheme loads its conditions into the form, replacing the rows shown.
            form_->ChooseScheme(int(event.GetIndex()));
            ShowConditions();
        },
        kIdSchemeList);
    schemes_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        // Skip lets the list still handle the click. Only a click on empty space clears the chosen
        // scheme.
        event.Skip();
        int flags = 0;
        if (schemes_->HitTest(event.GetPosition(), flags) != wxNOT_FOUND) return;
        form_->ChooseScheme(-1);
        ShowConditions();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Saving may ask for a name and add a scheme, so the list is rebuilt.
            form_->SaveScheme();
            ShowSchemes();
        },
        kIdSaveScheme);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            const long selected = schemes_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
            // Nothing is deleted without a selected scheme.
            if (selected < 0) return;
            form_->DeleteScheme(int(selected));
            ShowSchemes();
            ShowConditions();
        },
        kIdDeleteScheme);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxMenu menu;
            menu.Append(kIdSchemeIcons, L"图标");
            menu.Append(kIdSchemeReport, L"列表");
            // The menu pops up just under the view button.
            PopupMenu(&menu, view_->GetPosition() + wxPoint(0, view_->GetSize().y));
        },
        kIdSchemeView);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowSchemeIcons(true); }, kIdSchemeIcons);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowSchemeIcons(false); }, kIdSchemeReport);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Without Skip the dialog's own OK handling never runs, so a failed query keeps the
            // dialog open.
            if (!form_->RunQuery()) return;
            m_strResult = form_->result;
            EndModal(wxID_OK);
        },
        wxID_OK);

    ShowSchemes();
    // No field is chosen yet, and the value boxes are set for that.
    ShowValueMode();
}

int CSolutionDlg::ShowModal() {
    dialogs::PushRunningDialog(this);
    const int result = wxDialog::ShowModal();
    dialogs::PopRunningDialog(this);
    return result;
}

// Field and comparison are not read here; their choice handlers pass them to the form when they
// change.
void CSolutionDlg::ReadInputs() {
    form_->left = left_->GetSelection();
    form_->right = right_->GetSelection();
    form_->connector = connector_->GetSelection();
    form_->valueText = FromWx(value_->GetValue());
    form_->setText = FromWx(setValue_->GetValue());
}

void CSolutionDlg::ShowValueMode() {
    const ValueMode mode = form_->Mode();
    // In Set mode only the set box and its button are shown. Otherwise the value box shows, is
    // editable only in Text mode, and is cleared in None mode.
    value_->Show(mode != ValueMode::Set);
    value_->Enable(mode == ValueMode::Text);
    if (mode == ValueMode::None) value_->ChangeValue(wxEmptyString);
    setValue_->Show(mode == ValueMode::Set);
    editSet_->Show(mode == ValueMode::Set);
    if (mode == ValueMode::Set) setValue_->ChangeValue(ToWx(form_->setText));
    // Layout is needed because showing or hiding these boxes changes the row.
    Layout();
}

void CSolutionDlg::ShowConditions() {
    conditions_->DeleteAllItems();
    // Button cells are cleared with the items and then marked again per row, so they follow the
    // form's current rows.
    conditions_->ClearButtonCells();
    for (size_t i = 0; i < form_->rows.size(); ++i) {
        const auto& row = form_->rows[i];
        const long item = conditions_->InsertItem(long(i), ToWx(row.left));
        const std::wstring* cells[] = {&row.field, &row.compare, &row.value, &row.right, &row.connector};
        // Column 0 comes from InsertItem, and columns 1 to 5 come from the remaining five cells in
        // order.
        for (int c = 0; c < 5; ++c) conditions_->SetItem(item, c + 1, ToWx(*cells[c]));
        conditions_->SetItemData(item, row.type);
        // A row whose value cell the form marks as a button cell gets the in-place "..." button
        // instead of a text edit.
        if (form_->IsButtonCell(int(i), 3)) conditions_->AddButtonCell(int(i), 3);
    }
    current_->SetLabel(ToWx(form_->CurrentScheme()));
}

void CSolutionDlg::ShowSchemes() {
    schemes_->DeleteAllItems();
    // Every scheme uses image 0, the single file icon in both image lists.
    for (const auto& name : form_->Schemes()) schemes_->InsertItem(schemes_->GetItemCount(), ToWx(name), 0);
}

void CSolutionDlg::ShowSchemeIcons(bool icons) {
    view_->SetLabel(icons ? L"图标" : L"列表");
    // ClearAll also removes the columns. Report view needs its one column added back before the
    // names are shown again.
    schemes_->ClearAll();
    schemes_->SetWindowStyleFlag((icons ? wxLC_ICON : wxLC_REPORT) | wxLC_SINGLE_SEL);
    if (!icons) schemes_->AppendColumn(L"方案名称", wxLIST_FORMAT_LEFT, 100);
    ShowSchemes();
}

} // namespace filter
