/*
 * Implements the layouts that the barcode and two-dimensional-code dialogs share.
 * SymbolWizard::Build adds the data group, the type row and the rotation group, calling the
 * derived class's hooks at fixed points. Its AcceptForm copies the content edit into the form
 * before the form's Accept decides. SymbologyDialog::Build fills the tree from the form's names
 * and lets the derived class add notebook pages. It then wires tree selection to the form, the
 * pages' enabling and the preview. Both Build methods run from the derived constructor, so their
 * virtual calls reach the derived overrides.
 */
#include "designer/dialogs/views/SymbolWizards.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/RotationGroup.h"
#include "designer/dialogs/views/SymbolPreview.h"
#include "designer/dialogs/views/WizardControls.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

SymbolWizard::SymbolWizard(wxWindow* parent, const DialogLook& look, SymbolWizardForm& form, int defineId)
    : DialogBase(parent, look), form_(form), defineId_(defineId) {}

void SymbolWizard::Build() {
    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, L"条码数据(B)");
    wxWindow* box = data->GetStaticBox();
    source_ = new DataSourceRow(box, kIdBarcodeSourceCheck, kIdBarcodeSourceName, form_.sourceChecked, form_.sourceText,
                                form_.names, [this] { UpdateSourceInputs(); });
    data->Add(source_, 0, wxEXPAND | wxALL, 4);
    contentEdit_ = CreateContentEdit(box);
    // At least 200 dialog units wide and three text lines tall; proportion 1 lets it take the data
    // group's spare height.
    contentEdit_->SetMinSize(wxSize(DialogUnitsX(this, 200), EditHeightForLines(contentEdit_, 3)));
    data->Add(contentEdit_, 1, wxEXPAND | wxALL, 4);
    AddBelowContent(data);
    Content()->Add(data, 1, wxEXPAND | wxBOTTOM, 8);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    AddBesideType(middle);
    auto* type = new wxStaticBoxSizer(wxHORIZONTAL, this, L"条码类型(T)");
    symbologyEdit_ = new wxTextCtrl(type->GetStaticBox(), kIdBarcodeSymbologyName, ToWx(form_.symbologyText));
    // Disabled: the symbology name only shows the form's text and cannot be typed into.
    symbologyEdit_->Disable();
    type->Add(symbologyEdit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    type->Add(new wxButton(type->GetStaticBox(), defineId_, L"定义(D)..."), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    middle->Add(type, 1, wxEXPAND);
    Content()->Add(middle, 0, wxEXPAND | wxBOTTOM, 8);
    Content()->Add(CreateRotationGroup(this, form_.rotation), 0, wxEXPAND);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Define(); }, defineId_);
    // Sets the source inputs' initial enabled state from the form before the layout is finished.
    UpdateSourceInputs();
    Finish();
}

void SymbolWizard::UpdateSourceInputs() { source_->Enable(form_.SourceInputsEnabled()); }

bool SymbolWizard::AcceptForm() {
    // The content edit has no change handler here, so its text reaches the form only at this
    // point.
    form_.ContentText() = FromWx(contentEdit_->GetValue());
    return form_.Accept(CurrentFeedback());
}

SymbologyDialog::SymbologyDialog(wxWindow* parent, const DialogLook& look, SymbologyDialogForm& form)
    : DialogBase(parent, look), form_(form) {}

void SymbologyDialog::Build(const SymbologyDialogLayout& layout) {
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, L"条码类型："), 0, wxBOTTOM, 4);
    tree_ = new wxTreeCtrl(this, kIdSymbologyTree, wxDefaultPosition, layout.treeSize,
                           wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_NO_LINES | wxTR_NO_BUTTONS | wxTR_FULL_ROW_HIGHLIGHT);
    const wxTreeItemId root = tree_->AddRoot(wxEmptyString);
    const auto names = form_.TreeNames();
    int widest = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const wxTreeItemId item = tree_->AppendItem(root, ToWx(names[i]));
        // The selection is set before the change handler is bound below, so this initial selection
        // does not call SelectTreeItem.
        if (int(i) == form_.TreeSelection()) tree_->SelectItem(item);
        widest = std::max(widest, tree_->GetTextExtent(ToWx(names[i])).x);
    }
    // The layout's width, or the longest name with the indent, margins and scroll bar.
    const int namesWidth = widest + int(tree_->GetIndent()) + 2 * tree_->GetCharWidth() +
                           wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree_);
    tree_->SetMinSize(wxSize(std::max(layout.treeSize.x, namesWidth), layout.treeSize.y));
    left->Add(tree_, 1, wxEXPAND);
    upper->Add(left, 0, wxEXPAND | wxRIGHT, 8);
    pages_ = new wxNotebook(this, layout.pagesId);
    AddPages(pages_);
    upper->Add(pages_, 1, wxEXPAND);
    // pagesStretch gives the upper row proportion 1, so it takes the dialog's spare height;
    // otherwise it keeps its minimum.
    Content()->Add(upper, layout.pagesStretch ? 1 : 0, wxEXPAND | wxBOTTOM, 8);

    printAsGraphic_ = new wxCheckBox(this, kIdPrintAsGraphic, L"以图形方式打印条码(P)");
    printAsGraphic_->SetValue(form_.printAsGraphicChecked);
    printAsGraphic_->Bind(wxEVT_CHECKBOX,
                          [this](wxCommandEvent&) { form_.printAsGraphicChecked = printAsGraphic_->GetValue(); });
    Content()->Add(printAsGraphic_, 0, wxBOTTOM, 8);
    preview_ = new SymbolPreview(this, kIdSymbolPreview, layout.previewArea);
    Content()->Add(preview_, 0, wxALIGN_CENTER_HORIZONTAL);

    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
        const wxTreeItemId item = event.GetItem();
        if (!item.IsOk()) return;
        const std::wstring name = FromWx(tree_->GetItemText(item));
        const auto all = form_.TreeNames();
        // The item is found by its text. The loop does not stop at a match, and pages and preview
        // are refreshed only when the form accepts the new index.
        for (size_t i = 0; i < all.size(); ++i)
            if (name == all[i] && form_.SelectTreeItem(int(i))) {
                EnableForSymbology();
                UpdatePreview();
            }
    });
    EnableForSymbology();
    Finish();
    UpdatePreview();
}

void SymbologyDialog::EnableForSymbology() {
    for (SymbolPage* page : symbolPages_) page->EnableForSymbology();
}

void SymbologyDialog::HandOver() {
    for (SymbolPage* page : symbolPages_) page->HandOver();
}

// A null picture from the form leaves the preview showing the last one.
void SymbologyDialog::UpdatePreview() { preview_->ShowPicture(form_.Preview(preview_->Area())); }

bool SymbologyDialog::AcceptForm() {
    // Pages hand over first so the form sees their values. The check box is copied again even
    // though its handler already keeps form_ in step.
    HandOver();
    form_.printAsGraphicChecked = printAsGraphic_->GetValue();
    // Only the sizes on the first page can be refused: show it, so a balloon points at
    // a visible field.
    pages_->SetSelection(0);
    return form_.Accept(CurrentFeedback());
}

GroupPage::GroupPage(wxWindow* parent, const wchar_t* title)
    : wxPanel(parent), group_(new wxStaticBoxSizer(wxVERTICAL, this, title)) {
    // The group sits in the panel's own vertical sizer with an 8-pixel margin; pages put their
    // controls into Group() with Box() as their parent.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group_, 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
}

wxWindow* GroupPage::Box() const { return group_->GetStaticBox(); }

} // namespace dialogs
