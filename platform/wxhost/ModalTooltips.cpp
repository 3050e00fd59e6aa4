#include "platform/wxhost/ModalTooltips.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

#include "platform/wxhost/WxHostWindow.h"

namespace wxhost {
namespace {

// A tool tip taken off its window while a dialog runs.
struct TakenTooltip {
    wxWeakRef<wxWindow> window;
    wxString text;
};

class ModalTooltipHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        WxHostWindow::CloseAllTooltips();
        std::vector<TakenTooltip> taken;
        for (wxWindow* top : wxTopLevelWindows)
            if (top != dialog) TakeFrom(top, taken);
        // Dialogs open inside dialogs: each closing gives back what its opening took.
        taken_.push_back(std::move(taken));
        return wxID_NONE;
    }

    void Exit(wxDialog*) override {
        if (taken_.empty()) return;
        for (const TakenTooltip& tip : taken_.back()) {
            // A window gone meanwhile, or given a tool tip of its own, is left alone.
            if (tip.window && tip.window->GetToolTipText().empty()) tip.window->SetToolTip(tip.text);
        }
        taken_.pop_back();
    }

private:
    static void TakeFrom(wxWindow* window, std::vector<TakenTooltip>& taken) {
        const wxString text = window->GetToolTipText();
        if (!text.empty()) {
            taken.push_back({window, text});
            // Unsetting it also takes a shown one off the screen.
            window->UnsetToolTip();
        }
        for (wxWindow* child : window->GetChildren()) TakeFrom(child, taken);
    }

    std::vector<std::vector<TakenTooltip>> taken_;
};

} // namespace

void CloseTooltipsOnModalDialogs() {
    // Destroyed at exit before the toolkit's own statics, which unregisters it.
    static ModalTooltipHook hook;
    static bool registered = false;
    if (registered) return;
    hook.Register();
    registered = true;
}

} // namespace wxhost
