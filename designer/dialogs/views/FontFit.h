#pragma once
// Sizes that follow the font the windows run with, so that a larger desktop font (or a
// high-resolution screen) clips no text and no dialog outgrows the screen.

#include <wx/string.h>

#include <initializer_list>

class wxListCtrl;
class wxNotebook;
class wxTopLevelWindow;
class wxWindow;

namespace dialogs {

// The height a single-line entry needs for the lines its font draws, with a margin.
int EntryHeightForFont(const wxWindow* entry);

// The height of a multi-line edit that shows this many lines of its font.
int EditHeightForLines(const wxWindow* edit, int lines);

// Gives every single-line entry inside the window (text fields, combo boxes, spin fields,
// date pickers) at least that height. The toolkit sizes an entry from its font's nominal
// metrics, which at a large font can be shorter than the lines it draws: descenders and
// underscores are cut ("sku_gj" reads "sku gj"). Call before the layout is fitted.
void FitEntriesToFont(wxWindow* window);

// Makes the control at least this wide, and as wide as its text asks.
void SetMinWidth(wxWindow* control, int width);

// The width of a report list's column: the pixels the layout gives it at the standard
// resolution, or more where its title needs more in the list's font.
int ColumnWidth(const wxListCtrl* list, const wxString& title, int pixels);

// The width that shows every tab of the notebook side by side in its font, so none is
// scrolled out of sight.
int TabsWidth(const wxNotebook* book);

// A window laid out larger than the work area of its display is made to fit: the
// flexible windows (lists, multi-line edits) give up the excess, down to a third of their
// size, and the layout is fitted again. Their sizes in dialog units grow with the font;
// the screen does not.
void FitToDisplay(wxTopLevelWindow* window, std::initializer_list<wxWindow*> flexible);

// Grows a shown window to its layout's minimum where a control asks for more than it did
// when the window was fitted (a drop-down list filled after it showed).
void GrowToLayout(wxTopLevelWindow* window);

} // namespace dialogs
