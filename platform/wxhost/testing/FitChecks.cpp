#include "platform/wxhost/testing/FitChecks.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <dlfcn.h>

#include <sstream>
#include <string>

#include "platform/wxhost/GridLayout.h"

namespace wxhost::testing {
namespace {

// The toolkit calls that tell whether a notebook's tab is shown, found in the toolkit wx
// has loaded (its development headers are not installed).
struct NotebookCalls {
    void* (*nthPage)(void*, int) = nullptr;
    void* (*tabLabel)(void*, void*) = nullptr;
    int (*childVisible)(void*) = nullptr;
    bool Complete() const { return nthPage && tabLabel && childVisible; }
};

const NotebookCalls& Notebook() {
    static const NotebookCalls calls = [] {
        NotebookCalls c;
        c.nthPage = reinterpret_cast<void* (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_notebook_get_nth_page"));
        c.tabLabel = reinterpret_cast<void* (*)(void*, void*)>(dlsym(RTLD_DEFAULT, "gtk_notebook_get_tab_label"));
        c.childVisible = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_child_visible"));
        return c;
    }();
    return calls;
}

std::string Describe(const wxWindow* window) {
    std::ostringstream out;
    out << wxString(window->GetClassInfo()->GetClassName()).utf8_str() << " " << window->GetId();
    const wxString label = window->GetLabel();
    if (!label.empty()) out << " \"" << label.utf8_str() << "\"";
    return out.str();
}

std::string Sizes(const wxSize& asked, const wxSize& got) {
    std::ostringstream out;
    out << "asks " << asked.x << "x" << asked.y << ", has " << got.x << "x" << got.y;
    return out.str();
}

// Where the window's own size is smaller than its text asks.
void CheckControl(const wxWindow* window, std::vector<std::string>& faults) {
    const wxSize got = window->GetSize();
    const wxSize asked = window->GetBestSize();
    const bool entry =
        dynamic_cast<const wxTextCtrl*>(window) != nullptr || dynamic_cast<const wxComboBox*>(window) != nullptr ||
        dynamic_cast<const wxComboCtrl*>(window) != nullptr || dynamic_cast<const wxSpinCtrl*>(window) != nullptr;
    const bool labelled =
        dynamic_cast<const wxStaticText*>(window) != nullptr || dynamic_cast<const wxCheckBox*>(window) != nullptr ||
        dynamic_cast<const wxRadioButton*>(window) != nullptr || dynamic_cast<const wxChoice*>(window) != nullptr;
    if (labelled && (got.x < asked.x || got.y < asked.y))
        faults.push_back(Describe(window) + ": too small, " + Sizes(asked, got));
    // A button asks for the toolkit's usual width whatever its text; it holds its text
    // when the text fits inside its frame.
    if (auto* button = dynamic_cast<const wxAnyButton*>(window); button != nullptr && !button->GetLabel().empty()) {
        const wxSize text = button->GetTextExtent(wxControl::RemoveMnemonics(button->GetLabel()));
        const wxSize needed(text.x + 2, text.y + 2);
        if (got.x < needed.x || got.y < needed.y)
            faults.push_back(Describe(window) + ": too small for its text, " + Sizes(needed, got));
    }
    // An entry holds a line of its font with at least its frame's pixel either side. (Its
    // asked height is no measure: the toolkit's own request can fall short of its lines.)
    if (entry && got.y < window->GetCharHeight() + 2) {
        std::ostringstream out;
        out << Describe(window) << ": " << got.y << " high for lines " << window->GetCharHeight() << " high";
        faults.push_back(out.str());
    }
    if (labelled && (got.x < asked.x || got.y < asked.y))
        faults.push_back(Describe(window) + ": too small, " + Sizes(asked, got));
}

void CheckColumns(const wxListCtrl* list, std::vector<std::string>& faults) {
    if (!list->InReportView() || list->HasFlag(wxLC_NO_HEADER)) return;
    // The header leaves a few pixels either side of its title.
    const int margins = 12;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, item);
        const int needed = list->GetTextExtent(item.GetText()).x + margins;
        if (list->GetColumnWidth(column) < needed) {
            std::ostringstream out;
            out << Describe(list) << ": column \"" << item.GetText().utf8_str() << "\" is "
                << list->GetColumnWidth(column) << " wide, its title needs " << needed;
            faults.push_back(out.str());
        }
    }
}

// Every item of a tree is as wide as its text and lies within the tree's width.
void CheckTree(const wxTreeCtrl* tree, const wxTreeItemId& parent, std::vector<std::string>& faults) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
         item = tree->GetNextChild(parent, cookie)) {
        wxRect text;
        if (tree->GetBoundingRect(item, text, true) && text.GetRight() >= tree->GetClientSize().x) {
            std::ostringstream out;
            out << Describe(tree) << ": item \"" << tree->GetItemText(item).utf8_str() << "\" ends at "
                << text.GetRight() << ", past the width " << tree->GetClientSize().x;
            faults.push_back(out.str());
        }
        if (tree->IsExpanded(item)) CheckTree(tree, item, faults);
    }
}

void CheckTabs(const wxNotebook* book, std::vector<std::string>& faults) {
#ifdef __WXGTK__
    const NotebookCalls& gtk = Notebook();
    if (!gtk.Complete()) {
        faults.push_back("the toolkit's notebook calls are missing");
        return;
    }
    void* widget = book->GetHandle();
    for (size_t page = 0; page < book->GetPageCount(); ++page) {
        void* child = gtk.nthPage(widget, int(page));
        void* tab = child != nullptr ? gtk.tabLabel(widget, child) : nullptr;
        if (tab == nullptr || gtk.childVisible(tab) == 0)
            faults.push_back(Describe(book) + ": tab \"" + std::string(book->GetPageText(page).utf8_str()) +
                             "\" is scrolled out of sight");
    }
#endif
}

// Each shown row's name ends before the splitter, in the font the grid draws it in (bold
// once its value changed), where the grid starts it: after its margin, an indent for each
// level below the top and the text's own margin. (A value may run past a narrow pane.)
void CheckGrid(const wxPropertyGrid* grid, std::vector<std::string>& faults) {
    const int splitter = grid->GetSplitterPosition();
    const wxFont bold = grid->GetFont().Bold();
    for (wxPropertyGridConstIterator it = grid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
        const wxPGProperty* row = *it;
        if (row->IsCategory()) continue;
        const bool drawnBold = grid->HasFlag(wxPG_BOLD_MODIFIED) && row->HasFlag(wxPG_PROP_MODIFIED);
        const int nameStart = GridLayout::NameStart(*grid, row->GetDepth());
        int name = 0;
        grid->GetTextExtent(row->GetLabel(), &name, nullptr, nullptr, nullptr, drawnBold ? &bold : nullptr);
        if (nameStart + name >= splitter) {
            std::ostringstream out;
            out << Describe(grid) << ": row \"" << row->GetLabel().utf8_str() << "\" ends at " << nameStart + name
                << ", past the splitter at " << splitter;
            faults.push_back(out.str());
        }
    }
}

// Each field of a status line holds its text within the margins the line leaves beside it,
// and the line has not shortened it.
void CheckStatusFields(const wxStatusBar* status, std::vector<std::string>& faults) {
    constexpr int kTextMargin = 2;
    for (int field = 0; field < status->GetFieldsCount(); ++field) {
        const wxString text = status->GetStatusText(field);
        wxRect rect;
        if (text.empty() || !status->GetFieldRect(field, rect)) continue;
        const int needed = status->GetTextExtent(text).x + 2 * kTextMargin;
        if (rect.width < needed || status->GetField(field).IsEllipsized()) {
            std::ostringstream out;
            out << Describe(status) << ": field " << field << " \"" << text.utf8_str() << "\" is " << rect.width
                << " wide, its text needs " << needed;
            faults.push_back(out.str());
        }
    }
}

void Check(const wxWindow* window, std::vector<std::string>& faults) {
    if (!window->IsShown()) return;
    CheckControl(window, faults);
    if (auto* list = dynamic_cast<const wxListCtrl*>(window)) CheckColumns(list, faults);
    if (auto* book = dynamic_cast<const wxNotebook*>(window)) CheckTabs(book, faults);
    if (auto* grid = dynamic_cast<const wxPropertyGrid*>(window)) CheckGrid(grid, faults);
    if (auto* status = dynamic_cast<const wxStatusBar*>(window)) CheckStatusFields(status, faults);
    if (auto* tree = dynamic_cast<const wxTreeCtrl*>(window); tree != nullptr && tree->GetRootItem().IsOk()) {
        if (!tree->HasFlag(wxTR_HIDE_ROOT)) {
            wxRect text;
            if (tree->GetBoundingRect(tree->GetRootItem(), text, true) && text.GetRight() >= tree->GetClientSize().x)
                faults.push_back(Describe(tree) + ": its root item runs past its width");
        }
        CheckTree(tree, tree->GetRootItem(), faults);
    }
    for (const wxWindow* child : window->GetChildren()) {
        // Another top-level window (a dialog's own dialog) is checked on its own.
        if (!child->IsTopLevel()) Check(child, faults);
    }
}

void CheckOnDisplay(const wxWindow* window, std::vector<std::string>& faults) {
    const int index = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxSize size = window->GetSize();
    // A window the screen made smaller than its layout's minimum has lost a part.
    if (wxSizer* sizer = window->GetSizer()) {
        const wxSize needed = sizer->GetMinSize();
        const wxSize client = window->GetClientSize();
        if (client.x < needed.x || client.y < needed.y)
            faults.push_back(Describe(window) + ": cut to its display, layout " + Sizes(needed, client));
    }
    if (size.x <= area.width && size.y <= area.height) return;
    std::ostringstream out;
    out << Describe(window) << ": " << size.x << "x" << size.y << " outgrows the work area " << area.width << "x"
        << area.height;
    faults.push_back(out.str());
}

} // namespace

::testing::AssertionResult HoldsItsText(const wxWindow* window) {
    if (window == nullptr) return ::testing::AssertionFailure() << "no window";
    std::vector<std::string> faults;
    if (window->IsTopLevel()) CheckOnDisplay(window, faults);
    Check(window, faults);
    if (faults.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << Describe(window) << " clips text:";
    for (const std::string& fault : faults) failure << "\n  " << fault;
    return failure;
}

} // namespace wxhost::testing
