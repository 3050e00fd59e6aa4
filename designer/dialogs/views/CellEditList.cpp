/*
 * Turns a report-mode list control into a grid whose cells are edited in place: a left click on a
 * cell opens a text edit, a drop-down or a "..." button over that cell. The base class finds the
 * window that holds the rows, maps its clicks to a row and column through HitTestEx, and delays
 * OnCellClick until the list has handled the click. It also updates a row tracker from the list's
 * insert and delete events, so each open editor stays tied to its row. CMyComboListCtrl picks the
 * editor by column and places it over the scrolled-in cell as a child of the item area. Each text
 * or combo editor ends once through InPlaceEnd, which writes through EndCellEdit; every editor
 * then destroys itself on a later CallAfter.
 */
#include "designer/dialogs/views/CellEditList.h"

#include <wx/utils.h>

#include <algorithm>

#include "designer/dialogs/views/WxText.h"

namespace dialogs {

wxDEFINE_EVENT(EVT_LISTCELL_GETCHOICES, ListCellEvent);
wxDEFINE_EVENT(EVT_LISTCELL_CHANGED, ListCellEvent);

namespace {

// The generic list shows its rows in a child window of its own below the header; its item
// rectangles are in the list's client coordinates, its hit test in that window's.
wxWindow* FindItemArea(wxListCtrl* list) {
    // If no child reports the generic main window's class, the tallest child is used; with no
    // children at all, the list itself is used, so the result is never null.
    wxWindow* largest = nullptr;
    for (wxWindow* child : list->GetChildren()) {
        if (child->GetClassInfo() != nullptr && wxString(child->GetClassInfo()->GetClassName()) == "wxListMainWindow")
            return child;
        if (largest == nullptr || child->GetSize().y > largest->GetSize().y) largest = child;
    }
    return largest != nullptr ? largest : list;
}

// Turns width and height into far edges: {x 10, y 20, w 50, h 16} becomes {10, 20, 60, 36}.
ListRect ToListRect(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

std::vector<int> ColumnWidths(const wxListCtrl& list) {
    std::vector<int> widths;
    // Widths are in column index order, as HitTestColumn and ScrollColumnIntoView take them.
    for (int i = 0; i < list.GetColumnCount(); ++i) widths.push_back(list.GetColumnWidth(i));
    return widths;
}

} // namespace

CellEditListBase::CellEditListBase(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, (style | wxLC_REPORT) & ~wxLC_EDIT_LABELS) {
    itemArea_ = FindItemArea(this);
    itemArea_->Bind(wxEVT_LEFT_DOWN, &CellEditListBase::OnLeftDown, this);
    // Scroll events are caught on both the list and its item area. Moving the focus to the item
    // area makes an open editor lose it and end before its cell scrolls away.
    for (wxEventType type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        itemArea_->Bind(type, &CellEditListBase::OnScroll, this);
        Bind(type, &CellEditListBase::OnScroll, this);
    }
    // The wheel takes the focus the same way, which ends an open editor.
    itemArea_->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        if (wxWindow::FindFocus() != itemArea_) itemArea_->SetFocus();
        event.Skip();
    });
    // Open and pending edits follow their rows through the owner's changes.
    Bind(wxEVT_LIST_INSERT_ITEM, &CellEditListBase::OnRowsChanged, this);
    Bind(wxEVT_LIST_DELETE_ITEM, &CellEditListBase::OnRowsChanged, this);
    Bind(wxEVT_LIST_DELETE_ALL_ITEMS, &CellEditListBase::OnRowsChanged, this);
}

CellEditListBase::~CellEditListBase() {
    // The list empties itself as it goes, after the tracked rows are gone.
    Unbind(wxEVT_LIST_INSERT_ITEM, &CellEditListBase::OnRowsChanged, this);
    Unbind(wxEVT_LIST_DELETE_ITEM, &CellEditListBase::OnRowsChanged, this);
    Unbind(wxEVT_LIST_DELETE_ALL_ITEMS, &CellEditListBase::OnRowsChanged, this);
    // Editors that lose the focus while the list goes away write nothing.
    destroying_ = true;
    // The children are copied into a new list first, because deleting a child removes it from the
    // list being walked. Only editor children are deleted here.
    for (wxWindow* child : wxWindowList(itemArea_->GetChildren())) {
        if (dynamic_cast<CInPlaceEdit*>(child) != nullptr || dynamic_cast<CInPlaceCombo*>(child) != nullptr ||
            dynamic_cast<CInPlaceButton*>(child) != nullptr)
            delete child;
    }
}

bool CellEditListBase::HitTestEx(const wxPoint& point, long* row, int* column) const {
    // On a null output, a non-report view or a miss, the function returns false and leaves *row
    // and *column untouched.
    if (row == nullptr || column == nullptr || !InReportView()) return false;
    int flags = 0;
    const long hit = HitTest(point, flags);
    if (hit < 0) return false;
    wxRect bounds;
    if (!GetItemRect(hit, bounds, wxLIST_RECT_BOUNDS)) return false;
    // The item rectangle is in the list's coordinates and is shifted into the item area's. With
    // the item area at y 24 and a row at y 48, the row lies at y 24 there.
    bounds.Offset(-itemArea_->GetPosition());
    const wxSize client = itemArea_->GetClientSize();
    std::optional<int> found =
        HitTestColumn({0, 0, client.x, client.y}, ToListRect(bounds), ColumnWidths(*this), point.x, point.y);
    if (!found) return false;
    *row = hit;
    *column = *found;
    return true;
}

void CellEditListBase::EnsureColumnVisible(long row, int column, wxRect* cell) {
    wxRect bounds;
    // The result of GetItemRect is not checked; callers pass a row the list has.
    GetItemRect(row, bounds, wxLIST_RECT_BOUNDS);
    bounds.Offset(-itemArea_->GetPosition());
    const ColumnScroll scroll =
        ScrollColumnIntoView(ColumnWidths(*this), column, bounds.x, itemArea_->GetClientSize().x);
    // ScrollColumnIntoView returns a horizontal amount, and zero means the column already shows.
    if (scroll.scroll != 0) ScrollList(scroll.scroll, 0);
    // The list scrolls in steps of its own: the span it reports afterwards is the cell.
    GetSubItemRect(row, column, *cell, wxLIST_RECT_BOUNDS);
    cell->Offset(-itemArea_->GetPosition());
}

void CellEditListBase::EndCellEdit(long row, int column, const std::wstring& text) {
    // destroying_ drops the last writes of editors that lose the focus in the destructor.
    // Out-of-range cells, such as those of rows deleted meanwhile, are ignored.
    if (destroying_ || row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return;
    // The cell is set before the event goes out, so the parent reads the new text from the list.
    SetItem(row, column, ToWx(text));
    ListCellEvent changed(EVT_LISTCELL_CHANGED, GetId());
    changed.SetEventObject(this);
    changed.row_ = row;
    changed.column_ = column;
    changed.text_ = text;
    if (GetParent() != nullptr) GetParent()->ProcessWindowEvent(changed);
}

void CellEditListBase::OnLeftDown(wxMouseEvent& event) {
    long row = -1;
    int column = -1;
    // A click on no cell is ignored entirely.
    if (!HitTestEx(event.GetPosition(), &row, &column)) return;
    // Skipping lets the list select and focus the row before the editor opens.
    event.Skip();
    // The editor opens once the list has handled the click (selection and focus), on the
    // clicked row wherever the owner has moved it meanwhile, and not at all once it is gone.
    wxMouseEvent click(event);
    // The mouse event is copied because the original does not outlive this handler. The tracked
    // row has no removal callback: if it is deleted first, Row() is empty and nothing opens.
    CallAfter([this, clicked = TrackRow(row), column, click] {
        if (const std::optional<long> now = clicked->Row()) OnCellClick(*now, column, click);
    });
}

void CellEditListBase::OnRowsChanged(wxListEvent& event) {
    // Skipped so the list's own handling and other handlers still see the change.
    event.Skip();
    if (event.GetEventType() == wxEVT_LIST_INSERT_ITEM)
        rows_.Inserted(event.GetIndex());
    else if (event.GetEventType() == wxEVT_LIST_DELETE_ITEM)
        rows_.Deleted(event.GetIndex());
    else
        rows_.DeletedAll();
}

void CellEditListBase::OnScroll(wxEvent& event) {
    // Taking the focus ends an open editor through its kill-focus handler.
    if (wxWindow::FindFocus() != itemArea_) itemArea_->SetFocus();
    event.Skip();
}

bool InPlaceEnd::End(const std::wstring& shown) {
    // A second call, for example a kill-focus after Escape, does nothing and returns false.
    if (ended_) return false;
    ended_ = true;
    // With the row gone, nothing is written but true is still returned, so the caller closes the
    // editor.
    if (const std::optional<long> row = row_->Row())
        list_->EndCellEdit(*row, column_, EndEditText(cancelled_, startText_, shown));
    return true;
}

CInPlaceEdit::CInPlaceEdit(CellEditListBase* list, const wxRect& rect, long row, int column, const std::wstring& text,
                           std::wstring allowed)
    : wxTextCtrl(list->ItemArea(), wxID_ANY, ToWx(text), rect.GetPosition(), rect.GetSize(), wxBORDER_NONE),
      end_(list, list->TrackRow(row, [this] { RowGone(); }), column, text), allowed_(std::move(allowed)) {
    SetFont(list->GetFont());
    Bind(wxEVT_CHAR, &CInPlaceEdit::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CInPlaceEdit::OnKeyDown, this);
    Bind(wxEVT_KILL_FOCUS, &CInPlaceEdit::OnKillFocus, this);
    // Selecting all the text makes the first typed character replace the cell text.
    SelectAll();
    SetFocus();
}

CInPlaceEdit::~CInPlaceEdit() {
    Unbind(wxEVT_CHAR, &CInPlaceEdit::OnChar, this);
    Unbind(wxEVT_KEY_DOWN, &CInPlaceEdit::OnKeyDown, this);
    Unbind(wxEVT_KILL_FOCUS, &CInPlaceEdit::OnKillFocus, this);
}

void CInPlaceEdit::OnChar(wxKeyEvent& event) {
    const wxChar c = event.GetUnicodeKey();
    // Keys with no character, Enter, Escape and any Control chord pass without checking the
    // allowed set; other refused characters are swallowed with a bell.
    if (c == WXK_NONE || c == WXK_RETURN || c == WXK_ESCAPE || IsCharacterAllowed(allowed_, static_cast<wchar_t>(c)) ||
        event.ControlDown()) {
        event.Skip();
        return;
    }
    wxBell();
}

void CInPlaceEdit::OnKeyDown(wxKeyEvent& event) {
    // Escape marks the edit cancelled and moves the focus away; the kill-focus that follows writes
    // the start text and closes. These keys are not skipped, so the text control never sees them.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        end_.Cancel();
        end_.list()->ItemArea()->SetFocus();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        // Enter only moves the focus, which commits the shown text through OnKillFocus.
        end_.list()->ItemArea()->SetFocus();
        return;
    }
    event.Skip();
}

void CInPlaceEdit::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    // End is true only the first time, so the close is scheduled once.
    if (end_.End(FromWx(GetValue()))) CloseLater();
}

void CInPlaceEdit::RowGone() {
    end_.Abandon();
    CloseLater();
}

// The window is hidden now and destroyed after the current event, never inside one of its own
// handlers. closing_ keeps a second request from queuing another Destroy.
void CInPlaceEdit::CloseLater() {
    if (closing_) return;
    closing_ = true;
    Hide();
    CallAfter([this] { Destroy(); });
}

CInPlaceCombo::CInPlaceCombo(CellEditListBase* list, const wxRect& rect, long row, int column,
                             const std::vector<std::wstring>& choices, const std::wstring& text)
    : wxOwnerDrawnComboBox(list->ItemArea(), wxID_ANY, wxEmptyString, rect.GetPosition(), wxSize(rect.width, -1), 0,
                           nullptr, wxCB_READONLY),
      end_(list, list->TrackRow(row, [this] { RowGone(); }), column, text), rowHeight_(std::max(rect.height, 1)) {
    SetFont(list->GetFont());
    for (const std::wstring& choice : choices) Append(ToWx(choice));
    SetPopupMaxHeight(DropDownListHeight(rowHeight_, static_cast<int>(choices.size())));
    const int selection = FindChoiceWithPrefix(choices, text);
    // FindChoiceWithPrefix gives a negative index when nothing matches, and the combo then starts
    // with no selection.
    if (selection >= 0) SetSelection(selection);
    Bind(wxEVT_KEY_DOWN, &CInPlaceCombo::OnKeyDown, this);
    Bind(wxEVT_KILL_FOCUS, &CInPlaceCombo::OnKillFocus, this);
    Bind(wxEVT_COMBOBOX_DROPDOWN, &CInPlaceCombo::OnDropDown, this);
    Bind(wxEVT_COMBOBOX_CLOSEUP, &CInPlaceCombo::OnCloseUp, this);
    SetFocus();
}

CInPlaceCombo::~CInPlaceCombo() {
    Unbind(wxEVT_KEY_DOWN, &CInPlaceCombo::OnKeyDown, this);
    Unbind(wxEVT_KILL_FOCUS, &CInPlaceCombo::OnKillFocus, this);
    Unbind(wxEVT_COMBOBOX_DROPDOWN, &CInPlaceCombo::OnDropDown, this);
    Unbind(wxEVT_COMBOBOX_CLOSEUP, &CInPlaceCombo::OnCloseUp, this);
}

wxCoord CInPlaceCombo::OnMeasureItem(size_t) const { return rowHeight_; }

void CInPlaceCombo::OnKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        end_.Cancel();
        end_.list()->ItemArea()->SetFocus();
        // Finish is called directly as well; if the focus change already ended the edit, End
        // returns false and nothing repeats.
        Finish();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        end_.list()->ItemArea()->SetFocus();
        Finish();
        return;
    }
    event.Skip();
}

void CInPlaceCombo::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    // The open list of choices takes the focus for a while; the edit goes on.
    if (!popupOpen_) Finish();
}

void CInPlaceCombo::OnDropDown(wxCommandEvent& event) {
    popupOpen_ = true;
    event.Skip();
}

void CInPlaceCombo::OnCloseUp(wxCommandEvent& event) {
    event.Skip();
    popupOpen_ = false;
    // When CloseLater dismissed the popup, the edit has already ended or been abandoned.
    if (closing_) return;
    // Picking an entry or dismissing the list ends the edit.
    end_.list()->ItemArea()->SetFocus();
    Finish();
}

void CInPlaceCombo::RowGone() {
    end_.Abandon();
    CloseLater();
}

void CInPlaceCombo::Finish() {
    if (end_.End(FromWx(GetValue()))) CloseLater();
}

void CInPlaceCombo::CloseLater() {
    if (closing_) return;
    closing_ = true;
    // The list of choices closes before its combo goes.
    if (popupOpen_) Dismiss();
    Hide();
    CallAfter([this] { Destroy(); });
}

CInPlaceButton::CInPlaceButton(CellEditListBase* list, const wxRect& rect, long row, int column, std::wstring text,
                               std::function<void(long, int, const std::wstring&)> onClick)
    : wxButton(list->ItemArea(), wxID_ANY, "...", rect.GetPosition(), rect.GetSize(), wxBU_EXACTFIT), list_(list),
      row_(list->TrackRow(row, [this] { CloseLater(); })), column_(column), text_(std::move(text)),
      onClick_(std::move(onClick)) {
    SetFont(list->GetFont());
    Bind(wxEVT_BUTTON, &CInPlaceButton::OnClick, this);
    Bind(wxEVT_KILL_FOCUS, &CInPlaceButton::OnKillFocus, this);
    Bind(wxEVT_KEY_DOWN, &CInPlaceButton::OnKeyDown, this);
    SetFocus();
}

CInPlaceButton::~CInPlaceButton() {
    Unbind(wxEVT_BUTTON, &CInPlaceButton::OnClick, this);
    Unbind(wxEVT_KILL_FOCUS, &CInPlaceButton::OnKillFocus, this);
    Unbind(wxEVT_KEY_DOWN, &CInPlaceButton::OnKeyDown, this);
}

void CInPlaceButton::OnClick(wxCommandEvent&) {
    // The row is looked up at click time, so the callback gets the row's current index.
    const std::optional<long> row = row_->Row();
    if (row && onClick_) onClick_(*row, column_, text_);
}

void CInPlaceButton::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    // Any loss of focus closes the button.
    CloseLater();
}

void CInPlaceButton::CloseLater() {
    if (closing_) return;
    closing_ = true;
    CallAfter([this] { Destroy(); });
}

void CInPlaceButton::OnKeyDown(wxKeyEvent& event) {
    // Escape or Enter moves the focus to the item area, and the resulting kill-focus closes the
    // button.
    if (event.GetKeyCode() == WXK_ESCAPE || event.GetKeyCode() == WXK_RETURN) {
        list_->ItemArea()->SetFocus();
        return;
    }
    event.Skip();
}

CMyComboListCtrl::CMyComboListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CellEditListBase(parent, id, pos, size, style) {}

long CMyComboListCtrl::InsertColumn(long column, const std::wstring& heading) {
    // columnCount_ counts only the columns inserted through this method.
    ++columnCount_;
    return wxListCtrl::InsertColumn(column, ToWx(heading), wxLIST_FORMAT_LEFT, 100);
}

wxWindow* CMyComboListCtrl::OpenEditor() const {
    for (wxWindow* child : ItemArea()->GetChildren()) {
        // A child whose Destroy is still queued is not yet being deleted, so it still counts as
        // open.
        if (!child->IsBeingDeleted() &&
            (dynamic_cast<CInPlaceEdit*>(child) != nullptr || dynamic_cast<CInPlaceCombo*>(child) != nullptr ||
             dynamic_cast<CInPlaceButton*>(child) != nullptr))
            return child;
    }
    return nullptr;
}

void CMyComboListCtrl::OnCellClick(long row, int column, const wxMouseEvent& event) {
    if (!editing_) return;
    // Whether the row holds the list's focus is passed to EditorFor with the modifier state.
    const bool focused = (GetItemState(row, wxLIST_STATE_FOCUSED) & wxLIST_STATE_FOCUSED) != 0;
    const CellEditor editor = columns_.EditorFor(column, event.ShiftDown() || event.ControlDown(), focused);
    // An editor whose close is still pending: this click only ended it.
    if (editor == CellEditor::None || OpenEditor() != nullptr) return;
    const std::wstring text = FromWx(GetItemText(row, column));
    switch (editor) {
    case CellEditor::DropDown: {
        ListCellEvent ask(EVT_LISTCELL_GETCHOICES, GetId());
        ask.SetEventObject(this);
        ask.row_ = row;
        ask.column_ = column;
        // The parent fills the choices synchronously. With no parent or no handler, the combo
        // opens with no choices.
        if (GetParent() != nullptr) GetParent()->ProcessWindowEvent(ask);
        ShowInPlaceCombo(row, column, ask.choices(), text);
        break;
    }
    case CellEditor::Button:
        ShowInPlaceButton(row, column, text);
        break;
    case CellEditor::Edit:
        ShowInPlaceEdit(row, column, text);
        break;
    case CellEditor::None:
        break;
    }
}

wxRect CMyComboListCtrl::CellRect(long row, int column) {
    wxRect cell;
    // This may scroll the list horizontally before the rectangle is read.
    EnsureColumnVisible(row, column, &cell);
    return cell;
}

void CMyComboListCtrl::ShowInPlaceCombo(long row, int column, const std::vector<std::wstring>& choices,
                                        const std::wstring& text) {
    EnsureVisible(row);
    // The row is first scrolled into view vertically. DropDownFits can refuse this column, and
    // then no editor opens.
    if (!DropDownFits(column, GetColumnCount(), GetColumnWidth(column))) return;
    // The editor is not stored; the item area owns it as a child window until it destroys itself.
    new CInPlaceCombo(this, CellRect(row, column), row, column, choices, text);
}

void CMyComboListCtrl::ShowInPlaceEdit(long row, int column, const std::wstring& text) {
    new CInPlaceEdit(this, CellRect(row, column), row, column, text, columns_.AllowedCharacters(column));
}

void CMyComboListCtrl::ShowInPlaceButton(long row, int column, const std::wstring& text) {
    const wxRect cell = CellRect(row, column);
    // InPlaceButtonRect takes the cell's edges, and its result is turned back into a position and
    // size.
    const ListRect r = InPlaceButtonRect({cell.x, cell.y, cell.x + cell.width, cell.y + cell.height});
    new CInPlaceButton(this, wxRect(r.left, r.top, r.width(), r.height()), row, column, text,
                       [this](long clickedRow, int clickedColumn, const std::wstring& cellText) {
                           // buttonClick_ is read at click time, so a handler set after the button
                           // opens is still used.
                           if (buttonClick_) buttonClick_(clickedRow, clickedColumn, cellText);
                       });
}

} // namespace dialogs
