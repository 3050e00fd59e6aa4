#pragma once
// Report lists whose cells are edited in place. `CellEditListBase` finds the cell under a
// point, scrolls a column into view, writes an ended edit into its cell and tells the
// parent, and gives itself the focus before it scrolls (which ends an open edit).
// `CMyComboListCtrl` opens, by the clicked cell's column, a drop-down of choices that the
// parent supplies, a "..." button or an edit that may accept only some characters.
// The parent hears of the list through two events, processed synchronously:
// EVT_LISTCELL_GETCHOICES (fill choices() for column()) and EVT_LISTCELL_CHANGED (the cell
// at row(), column() now holds text()).

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/dialogs/CellEditRules.h"

namespace dialogs {

class ListCellEvent : public wxCommandEvent {
public:
    ListCellEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new ListCellEvent(*this); }

    long row() const { return row_; }
    int column() const { return column_; }
    const std::wstring& text() const { return text_; }
    std::vector<std::wstring>& choices() { return choices_; }

    long row_ = -1;
    int column_ = -1;
    std::wstring text_;
    std::vector<std::wstring> choices_;
};

wxDECLARE_EVENT(EVT_LISTCELL_GETCHOICES, ListCellEvent);
wxDECLARE_EVENT(EVT_LISTCELL_CHANGED, ListCellEvent);

class CellEditListBase : public wxListCtrl {
public:
    CellEditListBase(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);
    ~CellEditListBase() override;

    // The cell under a point of the item area (the main window's client coordinates).
    bool HitTestEx(const wxPoint& point, long* row, int* column) const;
    // Scrolls the list so the column shows; the cell rectangle is then the column's span as
    // the list reports it, in the item area's coordinates.
    void EnsureColumnVisible(long row, int column, wxRect* cell);
    // An edit ended: writes the text into the cell and tells the parent. A row the list no
    // longer has is not written.
    void EndCellEdit(long row, int column, const std::wstring& text);
    // Follows a row through the owner's inserts and deletes; onGone runs when it is removed.
    std::shared_ptr<TrackedRow> TrackRow(long row, std::function<void()> onGone = {}) {
        return rows_.Track(row, std::move(onGone));
    }

    // The window that shows the rows, receives their clicks and holds the editors.
    wxWindow* ItemArea() const { return itemArea_; }

protected:
    // A left click on a cell of the item area; the list has handled it already.
    virtual void OnCellClick(long row, int column, const wxMouseEvent& event) = 0;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnScroll(wxEvent& event);
    void OnRowsChanged(wxListEvent& event);

    wxWindow* itemArea_ = nullptr;
    RowTracker rows_;
    bool destroying_ = false;
};

// One open in-place editor: ends once, on losing the focus, then destroys itself later.
// It follows its row; an edit whose row the owner removed writes nothing.
class InPlaceEnd {
public:
    InPlaceEnd(CellEditListBase* list, std::shared_ptr<TrackedRow> row, int column, std::wstring startText)
        : list_(list), row_(std::move(row)), column_(column), startText_(std::move(startText)) {}
    void Cancel() { cancelled_ = true; }
    // Writes the cell (the start text when cancelled) once; false when already ended.
    bool End(const std::wstring& shown);
    // Ends without writing anything.
    void Abandon() { ended_ = true; }
    CellEditListBase* list() const { return list_; }
    std::optional<long> Row() const { return row_->Row(); }
    int column() const { return column_; }
    const std::wstring& startText() const { return startText_; }

private:
    CellEditListBase* list_;
    std::shared_ptr<TrackedRow> row_;
    int column_;
    std::wstring startText_;
    bool cancelled_ = false;
    bool ended_ = false;
};

// The editors unbind their handlers before the toolkit takes their windows down: a focus
// or close-up event sent while the window goes away would otherwise reach a half-destroyed
// editor.
class CInPlaceEdit : public wxTextCtrl {
public:
    CInPlaceEdit(CellEditListBase* list, const wxRect& rect, long row, int column, const std::wstring& text,
                 std::wstring allowed);
    ~CInPlaceEdit() override;

private:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // The owner removed the row: the edit closes without writing.
    void RowGone();
    void CloseLater();

    InPlaceEnd end_;
    std::wstring allowed_;
    bool closing_ = false;
};

// A drop-down whose list of choices is as tall as the list's rows for up to ten choices
// and a spare row (DropDownListHeight); more choices scroll.
class CInPlaceCombo : public wxOwnerDrawnComboBox {
public:
    CInPlaceCombo(CellEditListBase* list, const wxRect& rect, long row, int column,
                  const std::vector<std::wstring>& choices, const std::wstring& text);
    ~CInPlaceCombo() override;

protected:
    // Each choice is a list row tall.
    wxCoord OnMeasureItem(size_t item) const override;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnCloseUp(wxCommandEvent& event);
    void RowGone();
    void Finish();
    void CloseLater();

    InPlaceEnd end_;
    int rowHeight_;
    bool popupOpen_ = false;
    bool closing_ = false;
};

// The "..." button; a click goes to the owning list's callback with the cell.
class CInPlaceButton : public wxButton {
public:
    CInPlaceButton(CellEditListBase* list, const wxRect& rect, long row, int column, std::wstring text,
                   std::function<void(long row, int column, const std::wstring& text)> onClick);
    ~CInPlaceButton() override;

private:
    void OnClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void CloseLater();

    CellEditListBase* list_;
    std::shared_ptr<TrackedRow> row_;
    int column_;
    std::wstring text_;
    std::function<void(long, int, const std::wstring&)> onClick_;
    bool closing_ = false;
};

class CMyComboListCtrl : public CellEditListBase {
public:
    CMyComboListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize,
                     long style = wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);

    // A left-aligned column 100 pixels wide.
    long InsertColumn(long column, const std::wstring& heading);
    void AddComboColumn(int column) { columns_.AddComboColumn(column); }
    void RemoveComboColumn(int column) { columns_.RemoveComboColumn(column); }
    void AddReadOnlyColumn(int column) { columns_.AddReadOnlyColumn(column); }
    void AddButtonColumn(int column) { columns_.AddButtonColumn(column); }
    void SetAllowedCharacters(int column, std::wstring characters) {
        columns_.SetAllowedCharacters(column, std::move(characters));
    }
    bool IsComboColumn(int column) const { return columns_.IsComboColumn(column); }
    bool IsReadOnlyColumn(int column) const { return columns_.IsReadOnlyColumn(column); }
    bool IsButtonColumn(int column) const { return columns_.IsButtonColumn(column); }

    // The "..." button's click (none by default).
    void OnButtonClick(std::function<void(long row, int column, const std::wstring& text)> handler) {
        buttonClick_ = std::move(handler);
    }
    // Cell editing on or off (on by default).
    void EnableCellEditing(bool on) { editing_ = on; }

    // The editor that is open, if any (for tests).
    wxWindow* OpenEditor() const;
    int columnCount() const { return columnCount_; }

protected:
    void OnCellClick(long row, int column, const wxMouseEvent& event) override;

private:
    wxRect CellRect(long row, int column);
    void ShowInPlaceCombo(long row, int column, const std::vector<std::wstring>& choices, const std::wstring& text);
    void ShowInPlaceEdit(long row, int column, const std::wstring& text);
    void ShowInPlaceButton(long row, int column, const std::wstring& text);

    CellColumns columns_;
    int columnCount_ = 0;
    bool editing_ = true;
    std::function<void(long, int, const std::wstring&)> buttonClick_;
};

} // namespace dialogs
