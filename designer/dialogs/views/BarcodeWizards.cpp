/*
 * Builds the one-dimensional barcode wizard and its symbology dialog as wx views over the forms,
 * which hold the state and the rules. The wizard makes a CBarcodeEdit bound to its form's content
 * model. Define runs a CBarcodeEditor built from the wizard's form and, on OK, takes the editor's
 * form back, passing a changed symbology to the name box and the content edit. The editor's
 * notebook holds the general, text and check pages. The general and text pages call a form method
 * on each control event and redraw the preview only when that method reports a change, while
 * HandOver writes the controls' current values into the editor's form.
 */
#include "designer/dialogs/views/BarcodeWizards.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/WinTypes.h"
#include "designer/dialogs/BarcodePreview.h"
#include "designer/dialogs/views/FloatEdit.h"
#include "designer/dialogs/views/SymbolPreview.h"
#include "designer/dialogs/views/WxText.h"

using namespace dialogs;

CBarcodeEdit::CBarcodeEdit(wxWindow* parent, wxWindowID id, BarcodeContentEdit& model)
    : FilteringEdit(parent, id, wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxVSCROLL), model_(model) {
    // The edit starts out showing the model's text, so the wizard opens with the form's content.
    ShowText(model_.text);
}

void CBarcodeEdit::SetType(const std::wstring& symbology) {
    model_.SetType(symbology);
    // SetType may change the model's text, for example by clearing content the new symbology
    // refuses. The control is rewritten only when the model's text no longer matches what the
    // control shows.
    if (FromWx(GetValue()) != model_.text) ShowText(model_.text);
}

namespace {

// Rows of a group: a label, the field and its unit.
void AddRow(wxWindow* box, wxFlexGridSizer* grid, const wchar_t* label, wxSizer* field, const wchar_t* unit) {
    // Each row fills the three columns of the grid made by CBarcodeGeneral: label, field and unit.
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
}

wxSizer* Beside(wxWindow* a, wxWindow* b) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The edit takes the spare width and the arrows keep their natural width.
    row->Add(a, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(b, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

// The wx font of a barcode's font, whose height counts points as every window shows them.
wxFont FontOf(const korvex::LOGFONTW& font) {
    // A height of -9 gives 9 points, and 0 falls back to 12. INT32_MIN also falls back to 12,
    // because std::abs of it cannot be represented.
    const int points = font.lfHeight == 0 || font.lfHeight == INT32_MIN ? 12 : std::abs(font.lfHeight);
    wxFontInfo info(points);
    info.FaceName(ToWx(korvex::GetFaceName(font)))
        .Italic(font.lfItalic != 0)
        .Underlined(font.lfUnderline != 0)
        .Strikethrough(font.lfStrikeOut != 0);
    wxFont result(info);
    // Only a positive weight is applied; otherwise the wxFontInfo default weight stays.
    if (font.lfWeight > 0) result.SetNumericWeight(font.lfWeight);
    return result;
}

// base is a copy of the barcode's font, so every field not set below keeps its value.
korvex::LOGFONTW LogFontOf(const wxFont& font, korvex::LOGFONTW base) {
    // The height is stored as negative points and is at least 1, so a point size of 0 becomes -1.
    base.lfHeight = -std::max(1, font.GetPointSize());
    base.lfWeight = font.GetNumericWeight();
    // Any style other than normal, italic or slant, is stored as italic.
    base.lfItalic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
    base.lfUnderline = font.GetUnderlined() ? 1 : 0;
    base.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;
    korvex::SetFaceName(base, FromWx(font.GetFaceName()));
    return base;
}

} // namespace

CBarcodeWizard::CBarcodeWizard(const std::vector<std::wstring>* names, int32_t dpi, wxWindow* parent)
    : SymbolWizard(parent, kBarcodeWizardLook, form_, kIdBarcodeDefine), form_(names, dpi) {
    // Build runs here rather than in the base constructor: by now form_ is constructed, and
    // virtual calls such as CreateContentEdit reach this class.
    Build();
}

CBarcodeWizard::CBarcodeWizard(const std::vector<std::wstring>* names, const korvex::DBarcode* barcode,
                               wxWindow* parent)
    : SymbolWizard(parent, kBarcodeWizardLook, form_, kIdBarcodeDefine), form_(names, *barcode) {
    Build();
}

wxTextCtrl* CBarcodeWizard::CreateContentEdit(wxWindow* box) {
    // The edit is kept so that Define can pass it a new symbology.
    contentEdit_ = new CBarcodeEdit(box, kIdBarcodeContent, form_.contentEdit);
    return contentEdit_;
}

void CBarcodeWizard::Define() {
    // The editor works on its own form, built from the wizard's form, so Cancel leaves the wizard
    // untouched.
    CBarcodeEditor editor(form_, this);
    if (editor.ShowModal() != wxID_OK) return;
    // The name is saved before TakeBack so that a change of symbology can be detected afterwards.
    const std::wstring before = form_.symbologyText;
    form_.TakeBack(editor.Form());
    if (form_.symbologyText != before) {
        // ChangeValue sets the box without sending a text event.
        SymbologyEdit()->ChangeValue(ToWx(form_.symbologyText));
        contentEdit_->SetType(form_.settings.symbology);
    }
}

CBarcodeEditor::CBarcodeEditor(const BarcodeWizardForm& wizard, wxWindow* parent)
    : SymbologyDialog(parent, kBarcodeEditorLook, form_), form_(wizard) {
    Build({wxSize(170, 260), kIdBarcodeTabs, kBarcodePreviewArea, true});
}

void CBarcodeEditor::AddPages(wxNotebook* pages) {
    // The general and text pages are kept to answer RatioList and TextPageControls. The check page
    // only reads the form, so it is not kept.
    general_ = AddSymbolPage(pages, new CBarcodeGeneral(pages, *this), L"基本", true);
    text_ = AddSymbolPage(pages, new CBarcodeText(pages, *this), L"文字");
    pages->AddPage(new CBarcodeCheck(pages, form_), L"校验");
}

CBarcodeGeneral::CBarcodeGeneral(wxWindow* parent, CBarcodeEditor& editor)
    : EditorGroupPage(parent, L"尺寸", editor) {
    wxWindow* box = Box();
    // Three columns with gaps of 6. Column 1 grows, so the fields take the spare width.
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    barHeight_ = new CFloatEdit(box, kIdBarHeight, editor_.Form().barHeightField);
    AddRow(box, grid, L"条码高度(M)：", Beside(barHeight_, new CStepSpin(box, wxID_ANY, *barHeight_)), L"毫米");
    const NumberSpin narrow = CreateNumberSpin(box, kIdNarrowWidth, kIdNarrowWidthSpin, kMinNarrowWidth,
                                               kMaxNarrowWidth, editor_.Form().narrowWidthText, false);
    narrowWidth_ = narrow.edit;
    AddRow(box, grid, L"窄条宽度(N)：", Beside(narrow.edit, narrow.arrows), L"点");
    ratio_ = new wxChoice(box, kIdRatioList);
    ratio_->Append(L"2:1");
    ratio_->Append(L"3:1");
    // Selection 0 is 2:1 and selection 1 is 3:1.
    ratio_->SetSelection(editor_.Form().ratioSelection);
    auto* ratioRow = new wxBoxSizer(wxHORIZONTAL);
    ratioRow->Add(ratio_, 1);
    // An empty unit keeps the ratio row in step with the three-column grid.
    AddRow(box, grid, L"宽窄比例(R)：", ratioRow, L"");
    Group()->Add(grid, 0, wxEXPAND | wxALL, 6);

    barHeight_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        // Skip lets other handlers of the same text event still run.
        e.Skip();
        // The preview redraws only when the form reports that the height actually changed.
        if (editor_.Form().BarHeightTextChanged(FromWx(barHeight_->GetValue()))) editor_.UpdatePreview();
    });
    narrowWidth_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();
        if (editor_.Form().NarrowWidthTextChanged(FromWx(narrowWidth_->GetValue()))) editor_.UpdatePreview();
    });
    ratio_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The ratio goes to the form at once, so the preview shows it before OK.
        if (editor_.Form().RatioSelected(ratio_->GetSelection())) editor_.UpdatePreview();
    });
}

// Whether a ratio applies depends on the form's current symbology.
void CBarcodeGeneral::EnableForSymbology() { ratio_->Enable(editor_.Form().RatioEnabled()); }

// The controls' current texts and selection are written into the form, as the dialog's OK reads
// them from there.
void CBarcodeGeneral::HandOver() {
    BarcodeEditorForm& form = editor_.Form();
    form.barHeightField.SetText(FromWx(barHeight_->GetValue()));
    form.narrowWidthText = FromWx(narrowWidth_->GetValue());
    form.ratioSelection = ratio_->GetSelection();
}

CBarcodeText::CBarcodeText(wxWindow* parent, CBarcodeEditor& editor) : wxPanel(parent), editor_(editor) {
    BarcodeEditorForm& form = editor_.Form();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* position = new wxStaticBoxSizer(wxHORIZONTAL, this, L"文字");
    wxWindow* pbox = position->GetStaticBox();
    // The position buttons form one radio group, and the alignment buttons below start a group of
    // their own.
    noText_ = new wxRadioButton(pbox, wxID_ANY, L"没有文字(N)", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    below_ = new wxRadioButton(pbox, wxID_ANY, L"条码下方(B)");
    above_ = new wxRadioButton(pbox, wxID_ANY, L"条码上方(A)");
    for (wxRadioButton* r : {noText_, below_, above_}) position->Add(r, 0, wxALL, 4);
    sizer->Add(position, 0, wxEXPAND | wxALL, 6);

    auto* align = new wxStaticBoxSizer(wxHORIZONTAL, this, L"对齐");
    wxWindow* abox = align->GetStaticBox();
    const wchar_t* labels[4] = {L"居中对齐(C)", L"两端对齐(B)", L"左对齐(L)", L"右对齐(R)"};
    for (int i = 0; i < 4; ++i) {
        align_[i] =
            new wxRadioButton(abox, wxID_ANY, labels[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        align->Add(align_[i], 0, wxALL, 4);
    }
    sizer->Add(align, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);

    auto* style = new wxStaticBoxSizer(wxHORIZONTAL, this, L"样式");
    customFont_ = new wxCheckBox(style->GetStaticBox(), wxID_ANY, L"自定义字体(C)");
    fontButton_ = new wxButton(style->GetStaticBox(), wxID_ANY, L"字体(F)");
    style->Add(customFont_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    style->Add(fontButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    sizer->Add(style, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(sizer);

    // Any position other than None and Above selects the "below" button.
    const TextPosition at = form.Position();
    (at == TextPosition::None ? noText_ : at == TextPosition::Above ? above_ : below_)->SetValue(true);
    // alignRadio indexes align_ in the order centre, justified, left, right.
    align_[int(form.alignRadio)]->SetValue(true);
    customFont_->SetValue(form.settings.customFont != 0);

    // The enables are recomputed after each position or custom-font choice, since the form's
    // TextEnables depends on those choices. The redraw is still skipped when nothing changed.
    auto redraw = [this](bool changed) {
        EnableForSymbology();
        if (changed) editor_.UpdatePreview();
    };
    noText_->Bind(wxEVT_RADIOBUTTON, [this, redraw](wxCommandEvent&) { redraw(editor_.Form().ChooseNoText()); });
    below_->Bind(wxEVT_RADIOBUTTON, [this, redraw](wxCommandEvent&) { redraw(editor_.Form().ChooseBelow()); });
    above_->Bind(wxEVT_RADIOBUTTON, [this, redraw](wxCommandEvent&) { redraw(editor_.Form().ChooseAbove()); });
    for (int i = 0; i < 4; ++i) {
        align_[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            if (editor_.Form().ChooseAlignment(TextAlignRadio(i))) editor_.UpdatePreview();
        });
    }
    customFont_->Bind(wxEVT_CHECKBOX, [this, redraw](wxCommandEvent&) {
        redraw(editor_.Form().SetCustomFont(customFont_->GetValue()));
    });
    fontButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFont(); });
}

std::vector<wxWindow*> CBarcodeText::Controls() const {
    // Index 0 is no text, 1 below, 2 above, 3 to 6 the alignments, 7 the custom-font box and 8 the
    // font button. Callers index into this order.
    return {noText_, below_, above_, align_[0], align_[1], align_[2], align_[3], customFont_, fontButton_};
}

void CBarcodeText::EnableForSymbology() {
    const BarcodeTextEnables e = editor_.Form().TextEnables();
    noText_->Enable(e.noText);
    below_->Enable(e.below);
    above_->Enable(e.above);
    // One flag enables or disables all four alignment buttons together.
    for (wxRadioButton* r : align_) r->Enable(e.alignment);
    customFont_->Enable(e.customFont);
    fontButton_->Enable(e.fontButton);
}

void CBarcodeText::HandOver() {
    // Only the alignment is handed over here. The position and font choices already reached the
    // form through its Choose and Set methods.
    for (int i = 0; i < 4; ++i)
        if (align_[i]->GetValue()) editor_.Form().alignRadio = TextAlignRadio(i);
}

void CBarcodeText::ChooseFont() {
    wxFontData data;
    // The dialog opens on the form's current font, and effects allow underline and strikethrough.
    data.SetInitialFont(FontOf(editor_.Form().settings.font));
    data.EnableEffects(true);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK) return;
    // The chosen font is laid over the form's font, and the preview redraws only when SetFont
    // reports a change.
    if (editor_.Form().SetFont(LogFontOf(dialog.GetFontData().GetChosenFont(), editor_.Form().settings.font)))
        editor_.UpdatePreview();
}

// The page gets the form as const: it only reads the flags.
CBarcodeCheck::CBarcodeCheck(wxWindow* parent, const BarcodeEditorForm& form) : GroupPage(parent, L"校验位") {
    wxWindow* box = Box();
    auto* include = new wxCheckBox(box, wxID_ANY, L"包括校验位(I)");
    auto* automatic =
        new wxRadioButton(box, wxID_ANY, L"自动生成校验位(A)", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* manual = new wxRadioButton(box, wxID_ANY, L"手动提供校验位(M)");
    include->SetValue(form.settings.includeCheckDigit != 0);
    (form.settings.autoCheckDigit ? automatic : manual)->SetValue(true);
    // The check digit is the symbology's business: the flags are shown, never changed.
    for (wxWindow* w : std::initializer_list<wxWindow*>{include, automatic, manual}) {
        w->Disable();
        Group()->Add(w, 0, wxALL, 4);
    }
}

// These forward to the pages, so they are valid only after AddPages has run.
wxChoice* CBarcodeEditor::RatioList() const { return general_->RatioList(); }

std::vector<wxWindow*> CBarcodeEditor::TextPageControls() const { return text_->Controls(); }
