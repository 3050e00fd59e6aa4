#pragma once
// What every dialog of this folder shares: a modal wxDialog whose layout is built with
// sizers, the white banner across the top (when the look names a title), OK and Cancel
// at the bottom right, and OK that ends the dialog only once the form accepts it.
// Without a parent a dialog is transient for the application's main window.

#include <wx/dialog.h>
#include <wx/sizer.h>

#include "designer/dialogs/DialogLook.h"

namespace dialogs {

// The white band with a bold title and a one-line description.
class Banner : public wxWindow {
public:
    Banner(wxWindow* parent, const DialogLook& look);

private:
    void OnPaint(wxPaintEvent& event);
    const DialogLook& look_;
};

class DialogBase : public wxDialog {
public:
    // Call Finish() at the end of the derived constructor, once Content() is filled.
    DialogBase(wxWindow* parent, const DialogLook& look);

    int ShowModal() override;

protected:
    // The sizer below the banner that the dialog fills with its controls.
    wxBoxSizer* Content() const { return content_; }
    // Adds the buttons (OK and Cancel, or OK alone) and fits the layout.
    void Finish(bool withCancel = true);

    // OK: reads the controls into the form; false keeps the dialog open.
    virtual bool AcceptForm() = 0;

private:
    void OnOk(wxCommandEvent& event);

    const DialogLook& look_;
    wxBoxSizer* content_ = nullptr;
};

// Dialog units of the template, so layouts scale with the dialog font.
int DialogUnitsX(wxWindow* window, int units);

} // namespace dialogs
