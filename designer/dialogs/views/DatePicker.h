#pragma once
// A date picker that reads in Chinese whatever the locale: the day in the locale's short
// date form (with the century) in a read-only field, and a drop-down month page drawn
// here with our own month and weekday names (the toolkit's calendar takes them from the
// locale). Choosing a day sends wxEVT_DATE_CHANGED.

#include <wx/combo.h>
#include <wx/datetime.h>

#include "designer/dialogs/CalendarMonth.h"

namespace dialogs {

class CalendarPage;

class DatePicker : public wxComboCtrl {
public:
    // An invalid date shows today.
    DatePicker(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime);

    // The chosen day at local midnight.
    wxDateTime GetDate() const;
    void SetDate(const wxDateTime& date);
    const CalendarDate& Date() const { return date_; }

    // The month page of the drop-down.
    CalendarPage* Page() const { return page_; }

private:
    friend class CalendarPage;
    void Choose(const CalendarDate& date);
    void ShowDate();
    void OnCharHook(wxKeyEvent& event);

    CalendarDate date_;
    CalendarPage* page_ = nullptr;
};

// The drop-down: a title row with the month and the arrows that move it a year («, ») or a
// month (‹, ›), the weekday headings from Monday, and six weeks of days. A click on a day
// or Enter chooses it; the arrow keys move a day or a week, Page Up and Page Down a month,
// Escape closes the page (and only the page, not the dialog). Sizes come from the font.
class CalendarPage : public wxWindow, public wxComboPopup {
public:
    explicit CalendarPage(DatePicker& picker) : picker_(picker) {}

    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    // What the field shows when the page closes.
    wxString GetStringValue() const override;
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;
    void OnPopup() override;
    // The picker passes its keys on while the page is shown.
    void OnComboKeyEvent(wxKeyEvent& event) override { OnKey(event); }

    // The month shown and the day that the keys move (the chosen one when it opens).
    int ShownYear() const { return shown_.year; }
    int ShownMonth() const { return shown_.month; }
    std::wstring Title() const { return MonthTitle(shown_.year, shown_.month); }
    // Where a day of the shown page lies in this window; empty when it is not on it.
    wxRect DayRect(const CalendarDate& date) const;
    // The arrows of the title row: -12, -1, +1 and +12 months.
    wxRect ArrowRect(int months) const;

private:
    struct Metrics {
        int cellWidth = 0;
        int cellHeight = 0;
    };
    Metrics Measure() const;
    void Move(const CalendarDate& to);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);

    DatePicker& picker_;
    CalendarDate shown_; // the month on the page, and the day the keys move
};

} // namespace dialogs
