/*
 * Builds each dialog's frame in two steps: the constructor lays out an optional Banner and the
 * Content() sizer, and Finish, called by the derived constructor once its controls are in, adds
 * the buttons and sizes the window. OK is routed through OnOk, which validates, transfers and asks
 * the derived AcceptForm before ending with wxID_OK. ShowModal registers the dialog as running for
 * the length of the modal loop.
 */
#include "designer/dialogs/views/DialogBase.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/font.h>

#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"

namespace dialogs {
namespace {

// The template's width of dialogs with a banner.
constexpr int kBannerDialogWidthUnits = 329;

wxFont BannerFont(bool bold) {
    // A font 14 pixels high, bold for the title and regular for the description.
    wxFontInfo info(wxSize(0, 14));
    info.FaceName("Arial");
    if (bold) info.Bold();
    return wxFont(info);
}

} // namespace

Banner::Banner(wxWindow* parent, const DialogLook& look) : wxWindow(parent, wxID_ANY), look_(look) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(-1, kBannerHeight));
    Bind(wxEVT_PAINT, &Banner::OnPaint, this);
}

void Banner::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // White with black text at fixed positions, whatever the system colours are.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    dc.SetTextBackground(*wxWHITE);
    dc.SetFont(BannerFont(true));
    dc.DrawText(ToWx(look_.title), kBannerTitleX, kBannerTitleY);
    dc.SetFont(BannerFont(false));
    dc.DrawText(ToWx(look_.description), kBannerDescriptionX, kBannerDescriptionY);
}

int DialogUnitsX(wxWindow* window, int units) { return window->ConvertDialogToPixels(wxSize(units, 0)).x; }

DialogBase::DialogBase(wxWindow* parent, const DialogLook& look)
    : wxDialog(parent, look.dialogId, ToWx(look.caption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      look_(look) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // The banner and the dialog's minimum width come only with a non-empty title.
    if (*look.title != 0) {
        outer->Add(new Banner(this, look), 0, wxEXPAND);
        outer->SetMinSize(wxSize(DialogUnitsX(this, kBannerDialogWidthUnits), -1));
    }
    content_ = new wxBoxSizer(wxVERTICAL);
    outer->Add(content_, 1, wxEXPAND | wxALL, 10);
    SetSizer(outer);
    // Bound for wxID_OK and not skipped, so pressing OK runs OnOk instead of wxDialog's own OK
    // handling.
    Bind(wxEVT_BUTTON, &DialogBase::OnOk, this, wxID_OK);
}

void DialogBase::Finish(bool withCancel) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, L"确定");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    if (withCancel) {
        buttons->Add(new wxButton(this, wxID_CANCEL, L"取消"));
    } else {
        // Without a Cancel button wx would press OK for Escape and the close box;
        // both cancel here.
        SetEscapeId(wxID_NONE);
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            // Other keys, and Escape outside a modal run, go on as usual.
            if (event.GetKeyCode() != WXK_ESCAPE || !IsModal()) {
                event.Skip();
                return;
            }
            EndModal(wxID_CANCEL);
        });
    }
    GetSizer()->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // Runs before the size hints are set, so the minimum size is taken from the fitted entries.
    FitEntriesToFont(this);
    GetSizer()->SetSizeHints(this);
    Centre();
}

int DialogBase::ShowModal() {
    // Without a parent of its own, wx makes the dialog transient for the main window.
    PushRunningDialog(this);
    int result = wxDialog::ShowModal();
    PopRunningDialog(this);
    return result;
}

void DialogBase::OnOk(wxCommandEvent&) {
    // A failing validator or transfer, or a form that refuses, leaves the dialog open.
    if (!Validate() || !TransferDataFromWindow()) return;
    if (AcceptForm()) EndModal(wxID_OK);
}

} // namespace dialogs
