/*
 * Fills and shows the overflow menu of a dock toolbar. ItemsOf reads every tool of the bar, in
 * order, as a BarItem (command, kind, whether it shows on the bar), and OverflowItems picks the
 * ones the menu should hold. ShowOverflowMenu turns each picked item into a menu entry and pushes
 * one closure into actions, so an entry's id minus kFirstEntry is that closure's index. The
 * closure chosen from the popup runs after the menu closes: a button or check sends a menu event
 * to the frame, a drop-down sends a drop-down event to the bar, and a control's choice is selected
 * and reported as the control's own event.
 */
#include "designer/app/views/ToolbarOverflow.h"

#include <wx/ctrlsub.h>
#include <wx/menu.h>
#include <wx/textentry.h>

#include <functional>
#include <vector>

#include "designer/app/CommandTable.h"
#include "designer/app/ToolbarDocking.h"
#include "designer/app/views/DockToolBar.h"
#include "designer/app/views/MainFrameLocal.h"

namespace app {
namespace {

// Menu ids of the entries, below the window ids wx gives out; the menu is modal, so they
// are free while it is up.
constexpr int kFirstEntry = 31000;

// Keeps only the text before the first tab, so "Bold\tCtrl+B" gives "Bold". An unknown command
// gives an empty string.
wxString CommandText(int command) {
    const CommandInfo* c = FindCommand(command);
    return c != nullptr ? wxString(c->text).BeforeFirst('\t') : wxString();
}

// Looks through boxes one by one and returns 0 when the control is not among them.
int CommandOfControl(const std::map<int, wxControl*>& boxes, const wxWindow* control) {
    for (const auto& [command, box] : boxes)
        if (box == control) return command;
    return 0;
}

// Tools of any other kind are skipped and take no item. A separator always counts as shown.
std::vector<BarItem> ItemsOf(const CDockToolBar& bar, const std::map<int, wxControl*>& boxes) {
    std::vector<BarItem> items;
    for (size_t i = 0; i < bar.GetToolCount(); ++i) {
        wxAuiToolBarItem* item = bar.FindToolByIndex(static_cast<int>(i));
        const bool fits = bar.GetToolFitsByIndex(static_cast<int>(i));
        // A tool holding a window is a control whatever its kind. It counts as shown only when it
        // fits and the control itself is shown.
        if (const wxWindow* control = item->GetWindow()) {
            items.push_back({CommandOfControl(boxes, control), BarItemKind::kControl, fits && control->IsShown()});
        } else if (item->GetKind() == wxITEM_SEPARATOR) {
            items.push_back({0, BarItemKind::kSeparator, true});
        } else if (item->GetKind() == wxITEM_NORMAL || item->GetKind() == wxITEM_CHECK ||
                   item->GetKind() == wxITEM_RADIO) {
            // A drop-down arrow wins over the button or check kind. Radio tools are treated as
            // checks.
            const BarItemKind kind = item->HasDropDown()                ? BarItemKind::kDropDown
                                     : item->GetKind() == wxITEM_NORMAL ? BarItemKind::kButton
                                                                        : BarItemKind::kCheck;
            items.push_back({CommandOf(item->GetId()), kind, fits});
        }
    }
    return items;
}

} // namespace

// Each appended entry must push exactly one action, or ids and closures fall out of step.
// Separators take neither an id nor an action.
void ShowOverflowMenu(CDockToolBar& bar, const std::map<int, wxControl*>& boxes, wxWindow& frame) {
    const wxRect button = bar.OverflowButton();
    wxMenu menu;
    std::vector<std::function<void()>> actions;
    // next() reads the current count of actions, so it must be called before that entry's
    // push_back.
    const auto next = [&actions] { return kFirstEntry + static_cast<int>(actions.size()); };
    for (const BarItem& item : OverflowItems(ItemsOf(bar, boxes))) {
        const int tool = WxId(item.command);
        switch (item.kind) {
        case BarItemKind::kSeparator:
            menu.AppendSeparator();
            break;
        case BarItemKind::kButton:
        case BarItemKind::kCheck: {
            wxMenuItem* entry = item.kind == BarItemKind::kCheck ? menu.AppendCheckItem(next(), CommandText(item.command))
                                                                  : menu.Append(next(), CommandText(item.command));
            // The entry is enabled like its tool, and a check entry shows the tool's toggled
            // state.
            entry->Enable(bar.GetToolEnabled(tool));
            if (item.kind == BarItemKind::kCheck) entry->Check(bar.GetToolToggled(tool));
            actions.push_back([&frame, tool] {
                wxCommandEvent run(wxEVT_MENU, tool);
                run.SetEventObject(&frame);
                frame.GetEventHandler()->ProcessEvent(run);
            });
            break;
        }
        case BarItemKind::kDropDown:
            menu.Append(next(), CommandText(item.command))->Enable(bar.GetToolEnabled(tool));
            actions.push_back([&bar, tool, button] {
                // Built as a click on the drop-down arrow whose rect is the overflow button, so
                // the bar's own handler opens its menu there.
                wxAuiToolBarEvent open(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, tool);
                open.SetEventObject(&bar);
                open.SetToolId(tool);
                open.SetDropDownClicked(true);
                open.SetItemRect(button);
                open.SetClickPoint(button.GetPosition());
                bar.GetEventHandler()->ProcessEvent(open);
            });
            break;
        case BarItemKind::kControl: {
            const auto box = boxes.find(item.command);
            auto* choices = box != boxes.end() ? dynamic_cast<wxItemContainer*>(box->second) : nullptr;
            // A control that is unknown or has no list of choices gets no entry.
            if (choices == nullptr) break;
            wxControl* control = box->second;
            const auto* text = dynamic_cast<const wxTextEntry*>(control);
            auto* list = new wxMenu;
            for (unsigned i = 0; i < choices->GetCount(); ++i) {
                const wxString choice = choices->GetString(i);
                list->AppendCheckItem(next(), choice)
                    ->Check(text != nullptr ? text->GetValue() == choice : choices->GetSelection() == static_cast<int>(i));
                actions.push_back([control, choices, i, choice] {
                    // The selection is set first, then a combobox event carrying the index and
                    // text goes to the control's handler.
                    choices->SetSelection(static_cast<int>(i));
                    wxCommandEvent chosen(wxEVT_COMBOBOX, control->GetId());
                    chosen.SetEventObject(control);
                    chosen.SetInt(static_cast<int>(i));
                    chosen.SetString(choice);
                    control->GetEventHandler()->ProcessEvent(chosen);
                });
            }
            // The submenu is enabled like the control itself, whatever its parent's state is.
            menu.AppendSubMenu(list, CommandText(item.command))->Enable(control->IsThisEnabled());
            break;
        }
        }
    }
    // When only separators were added, or nothing at all, no menu is shown.
    if (actions.empty()) return;
    // The menu opens to the right of the overflow button on a vertical bar and below it otherwise.
    const wxPoint at = bar.IsVerticalBar() ? button.GetTopRight() : button.GetBottomLeft();
    const int chosen = bar.GetPopupMenuSelectionFromUser(menu, at);
    // Any id outside the range, such as a dismissed menu's, runs nothing. For example, 31002 runs
    // actions[2].
    if (chosen >= kFirstEntry && chosen < next()) actions[static_cast<size_t>(chosen - kFirstEntry)]();
}

} // namespace app
