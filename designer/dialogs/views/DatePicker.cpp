/*
 * Keeps the picker's chosen day as a CalendarDate and shows it through DateText in the read-only
 * field. The CalendarPage drop-down keeps its own shown_ day, which the arrows, clicks and keys
 * move without touching the picker. Only Choose, reached by a day click or Enter or Space on the
 * page, changes the picker's day, closes the page and sends wxEVT_DATE_CHANGED when the day
 * differs. Cell sizes are measured from the font on every call, so painting, hit tests and the
 * popup's size share one grid.
 */
#include "designer/dialogs/views/DatePicker.h"

#include <wx/dateevt.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/uilocale.h>

#include <algorithm>

#include "designer/dialogs/views/WxText.h"

namespace dialogs {
namespace {

// The arrows of the title row, left to right, with the months each moves.
struct Arrow {
    const wchar_t* text;
    int months;
    int column;
};
// These take columns 0, 1, 5 and 6 of the seven, and the title fills columns 2 to 4 between them.
constexpr Arrow kArrows[] = {{L"«", -12, 0}, {L"‹", -1, 1}, {L"›", 1, 5}, {L"»", 12, 6}};

CalendarDate FromWxDate(const wxDateTime& date) {
    const wxDateTime day = date.IsValid() ? date : wxDateTime::Today();
    // wxDateTime counts months from 0 and CalendarDate from 1, so wx's January (0) becomes 1.
    return {day.GetYear(), int(day.GetMonth()) + 1, day.GetDay()};
}

wxDateTime ToWxDate(const CalendarDate& date) {
    return wxDateTime(wxDateTime::wxDateTime_t(date.day), wxDateTime::Month(date.month - 1), date.year);
}

// The locale's short date with a four-digit year, as the toolkit's picker shows it.
wxString DateText(const CalendarDate& date) {
    wxString format = wxUILocale::GetCurrent().GetInfo(wxLOCALE_SHORT_DATE_FMT, wxLOCALE_CAT_DATE);
    // A locale that reports no short form falls back to year-month-day.
    if (format.empty()) format = "%Y-%m-%d";
    // A two-digit year becomes four, so a short form "%d/%m/%y" writes 28/12/2088 rather than
    // 28/12/88.
    format.Replace("%y", "%Y");
    return ToWxDate(date).Format(format);
}

} // namespace

DatePicker::DatePicker(wxWindow* parent, wxWindowID id, const wxDateTime& date)
    : wxComboCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCB_READONLY), date_(FromWxDate(date)) {
    page_ = new CalendarPage(*this);
    SetPopupControl(page_);
    // Bound on the picker itself, so the check for Escape runs while the page is open.
    Bind(wxEVT_CHAR_HOOK, &DatePicker::OnCharHook, this);
    ShowDate();
    // Room for the widest date this locale writes.
    SetInitialSize(GetSizeFromText(DateText({2088, 12, 28}) + "  "));
}

wxDateTime DatePicker::GetDate() const { return ToWxDate(date_); }

void DatePicker::SetDate(const wxDateTime& date) {
    date_ = FromWxDate(date);
    ShowDate();
}

void DatePicker::ShowDate() { SetText(DateText(date_)); }

void DatePicker::OnCharHook(wxKeyEvent& event) {
    // The dialog's own hook would take Escape as its cancel before the page sees the key.
    if (event.GetKeyCode() == WXK_ESCAPE && IsPopupShown()) {
        Dismiss();
        return;
    }
    event.Skip();
}

void DatePicker::Choose(const CalendarDate& date) {
    // Compared before date_ is overwritten; choosing the day already shown still updates the text
    // and closes the page, but sends no event.
    const bool changed = !(date == date_);
    date_ = date;
    ShowDate();
    Dismiss();
    if (!changed) return;
    // Sent after Dismiss, so handlers find the page closed and GetDate already at the new day.
    wxDateEvent event(this, GetDate(), wxEVT_DATE_CHANGED);
    ProcessWindowEvent(event);
}

bool CalendarPage::Create(wxWindow* parent) {
    if (!wxWindow::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxWANTS_CHARS))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CalendarPage::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CalendarPage::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &CalendarPage::OnKey, this);
    return true;
}

wxString CalendarPage::GetStringValue() const { return DateText(picker_.Date()); }

CalendarPage::Metrics CalendarPage::Measure() const {
    // A cell holds two digits or a weekday's name, with half a line of room around it.
    const int room = GetCharHeight() / 2;
    // Cells are sized for "88", two digits of day number, and for the weekday heading of column 6.
    const wxSize digits = GetTextExtent("88");
    const wxSize heading = GetTextExtent(ToWx(WeekdayHeading(6)));
    Metrics metrics;
    metrics.cellWidth = std::max(digits.x, heading.x) + 2 * room;
    metrics.cellHeight = std::max({digits.y, heading.y, GetCharHeight()}) + room;
    // The title spans the three middle cells.
    const int title = GetTextExtent(ToWx(MonthTitle(8888, 12))).x + room;
    // (title + 2) / 3 rounds up: a 100-pixel title gives cells at least 34 wide, and three of them
    // 102.
    metrics.cellWidth = std::max(metrics.cellWidth, (title + 2) / 3);
    return metrics;
}

wxSize CalendarPage::GetAdjustedSize(int, int, int) {
    const Metrics metrics = Measure();
    // The title row, the weekday row and six weeks, inside the border.
    const wxSize inside(7 * metrics.cellWidth, (2 + kCalendarWeeks) * metrics.cellHeight);
    // The combo's size arguments are ignored; the border, the whole size less the client size, is
    // added so the client area holds the grid exactly.
    return inside + (GetSize() - GetClientSize());
}

void CalendarPage::OnPopup() {
    // Each opening starts at the picker's day, so moves made in an earlier opening that chose
    // nothing are forgotten.
    shown_ = picker_.Date();
    Refresh();
}

wxRect CalendarPage::DayRect(const CalendarDate& date) const {
    const auto page = MonthPage(shown_.year, shown_.month);
    // MonthPage lists the page's days in order, seven to a row; a date not on it gives an empty
    // rectangle.
    const auto at = std::find(page.begin(), page.end(), date);
    if (at == page.end()) return {};
    const int index = int(at - page.begin());
    const Metrics metrics = Measure();
    // Rows 0 and 1 are the title and the weekdays, so index 9 lies in column 2 of row 3.
    return {(index % 7) * metrics.cellWidth, (2 + index / 7) * metrics.cellHeight, metrics.cellWidth,
            metrics.cellHeight};
}

wxRect CalendarPage::ArrowRect(int months) const {
    const Metrics metrics = Measure();
    for (const Arrow& arrow : kArrows) {
        // Any months value other than the four arrows' gives an empty rectangle.
        if (arrow.months == months) return {arrow.column * metrics.cellWidth, 0, metrics.cellWidth, metrics.cellHeight};
    }
    return {};
}

void CalendarPage::Move(const CalendarDate& to) {
    // Moves only the page; the picker's day changes only through Choose.
    shown_ = to;
    Refresh();
}

void CalendarPage::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    dc.SetFont(GetFont());
    const Metrics metrics = Measure();
    const auto centred = [&](const wxString& label, const wxRect& cell) {
        const wxSize extent = dc.GetTextExtent(label);
        dc.DrawText(label, cell.x + (cell.width - extent.x) / 2, cell.y + (cell.height - extent.y) / 2);
    };

    dc.SetTextForeground(text);
    for (const Arrow& arrow : kArrows) centred(ToWx(arrow.text), ArrowRect(arrow.months));
    centred(ToWx(Title()), wxRect(2 * metrics.cellWidth, 0, 3 * metrics.cellWidth, metrics.cellHeight));
    for (int column = 0; column < 7; ++column) {
        // Saturday and Sunday in the grey of the days outside the month.
        dc.SetTextForeground(column >= 5 ? grey : text);
        centred(ToWx(WeekdayHeading(column)),
                wxRect(column * metrics.cellWidth, metrics.cellHeight, metrics.cellWidth, metrics.cellHeight));
    }
    dc.SetPen(wxPen(grey));
    // One pixel above the first week, under the weekday headings.
    dc.DrawLine(0, 2 * metrics.cellHeight - 1, 7 * metrics.cellWidth, 2 * metrics.cellHeight - 1);

    const CalendarDate today = FromWxDate(wxDateTime::Today());
    for (const CalendarDate& day : MonthPage(shown_.year, shown_.month)) {
        const wxRect cell = DayRect(day);
        const bool inMonth = day.month == shown_.month;
        // The shown day is filled with the highlight colour; other days are grey when they lie
        // outside the shown month.
        if (day == shown_) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.DrawRectangle(cell);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        } else {
            dc.SetTextForeground(inMonth ? text : grey);
        }
        // Today gets an outline one pixel inside its cell, drawn over the highlight when it is
        // also the shown day.
        if (day == today) {
            dc.SetPen(wxPen(text));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(wxRect(cell).Deflate(1));
        }
        centred(wxString::Format("%d", day.day), cell);
    }
}

void CalendarPage::OnLeftDown(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    for (const Arrow& arrow : kArrows) {
        // Arrows are tested before days; a click on the title, headings or line does nothing.
        if (ArrowRect(arrow.months).Contains(at)) {
            Move(AddMonths(shown_, arrow.months));
            return;
        }
    }
    for (const CalendarDate& day : MonthPage(shown_.year, shown_.month)) {
        if (DayRect(day).Contains(at)) {
            picker_.Choose(day);
            return;
        }
    }
}

void CalendarPage::OnKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
        Move(AddDays(shown_, -1));
        break;
    case WXK_RIGHT:
        Move(AddDays(shown_, 1));
        break;
    case WXK_UP:
        Move(AddDays(shown_, -7));
        break;
    case WXK_DOWN:
        Move(AddDays(shown_, 7));
        break;
    case WXK_PAGEUP:
        Move(AddMonths(shown_, -1));
        break;
    case WXK_PAGEDOWN:
        Move(AddMonths(shown_, 1));
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        // Chooses the shown day, whichever month the keys have moved it into.
        picker_.Choose(shown_);
        break;
    case WXK_ESCAPE:
        Dismiss();
        break;
    default:
        // Any other key goes on to the combo and the dialog.
        event.Skip();
    }
}

} // namespace dialogs
