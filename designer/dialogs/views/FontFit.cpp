#include "designer/dialogs/views/FontFit.h"

#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace dialogs {
namespace {

bool IsSingleLineEntry(const wxWindow* window) {
    if (auto* text = dynamic_cast<const wxTextCtrl*>(window)) return !text->IsMultiLine();
    return dynamic_cast<const wxComboBox*>(window) != nullptr || dynamic_cast<const wxComboCtrl*>(window) != nullptr ||
           dynamic_cast<const wxSpinCtrl*>(window) != nullptr ||
           dynamic_cast<const wxSpinCtrlDouble*>(window) != nullptr;
}

void FitEntries(wxWindow* window) {
    if (IsSingleLineEntry(window)) {
        const int needed = EntryHeightForFont(window);
        if (window->GetBestSize().y < needed) window->SetMinSize(wxSize(window->GetMinSize().x, needed));
        // The parts of a combined entry (a combo box's own field) follow it.
        return;
    }
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsTopLevel()) FitEntries(child);
    }
}

} // namespace

int EntryHeightForFont(const wxWindow* entry) {
    // A third of a line above and below the text, and the frame's pixel either side.
    const int line = entry->GetCharHeight();
    return line + line / 3 + 2;
}

int EditHeightForLines(const wxWindow* edit, int lines) {
    // Half a line of margin and the frame.
    const int line = edit->GetCharHeight();
    return lines * line + line / 2 + 4;
}

void FitEntriesToFont(wxWindow* window) {
    if (window != nullptr) FitEntries(window);
}

void SetMinWidth(wxWindow* control, int width) {
    control->SetMinSize(wxSize(-1, control->GetMinSize().y));
    control->SetMinSize(wxSize(std::max(width, control->GetBestSize().x), control->GetMinSize().y));
}

int ColumnWidth(const wxListCtrl* list, const wxString& title, int pixels) {
    // The header leaves room either side of a title.
    return std::max(list->FromDIP(pixels), list->GetTextExtent(title).x + 2 * list->GetCharWidth());
}

int TabsWidth(const wxNotebook* book) {
    // Each tab is its title with a line's height of room for the toolkit's padding and
    // border; the strip has a frame.
    const int room = book->GetCharHeight();
    int width = room;
    for (size_t page = 0; page < book->GetPageCount(); ++page)
        width += book->GetTextExtent(book->GetPageText(page)).x + 2 * room;
    return width;
}

void FitToDisplay(wxTopLevelWindow* window, std::initializer_list<wxWindow*> flexible) {
    const int index = wxDisplay::GetFromWindow(window);
    wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    // Room for the window manager's frame and title bar, which the window's size leaves out.
    area.width -= 2 * window->GetCharHeight();
    area.height -= 3 * window->GetCharHeight();
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr) return;
    // The layout's size, not the window's: the toolkit may have cut the window already.
    const wxSize size = sizer->GetMinSize() + window->GetSize() - window->GetClientSize();
    const wxSize excess(std::max(0, size.x - area.width), std::max(0, size.y - area.height));
    if (excess.x == 0 && excess.y == 0) return;
    for (wxWindow* part : flexible) {
        wxSize now = part->GetMinSize();
        if (now.x < 0) now.x = part->GetSize().x;
        if (now.y < 0) now.y = part->GetSize().y;
        part->SetMinSize(wxSize(std::max(now.x / 3, now.x - excess.x), std::max(now.y / 3, now.y - excess.y)));
    }
    window->SetMinSize(wxDefaultSize);
    sizer->SetSizeHints(window);
}

void GrowToLayout(wxTopLevelWindow* window) {
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr) return;
    const wxSize needed = sizer->GetMinSize();
    wxSize client = window->GetClientSize();
    if (client.x >= needed.x && client.y >= needed.y) return;
    client.IncTo(needed);
    window->SetMinClientSize(needed);
    window->SetClientSize(client);
}

} // namespace dialogs
