#include "designer/dialogs/views/TextWizards.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fontdlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <cstdlib>

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/RotationGroup.h"
#include "designer/dialogs/views/WizardControls.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"

namespace dialogs {

namespace {

using namespace dialogs::text_wizard_ids;

// The font the chooser opens with, from the form's font in points.
wxFont ToWxFont(const korvex::LOGFONTW& font) {
    // std::abs(INT32_MIN) cannot be represented, so that height is read as 0. Any other height
    // gives its magnitude as points, e.g. -12 gives 12.
    const int points = font.lfHeight == INT32_MIN ? 0 : std::abs(font.lfHeight);
    // A zero size falls back to 9 points.
    wxFontInfo info(points > 0 ? points : 9);
    info.FaceName(ToWx(korvex::GetFaceName(font)));
    // Weights of 600 and above are shown as bold.
    if (font.lfWeight >= 600) info.Bold();
    if (font.lfItalic) info.Italic();
    if (font.lfUnderline) info.Underlined();
    if (font.lfStrikeOut) info.Strikethrough();
    return wxFont(info);
}

} // namespace

TextWizardDialog::TextWizardDialog(wxWindow* parent, TextWizardForm form)
    : DialogBase(parent, form.Multiline() ? kLabelMultilineLook : kLabelWizardLook), form_(std::move(form)) {
    const bool multiline = form_.Multiline();

    // Content and data source.
    auto* contentGroup = new wxStaticBoxSizer(wxVERTICAL, this, L"内容(C)");
    wxWindow* box = contentGroup->GetStaticBox();
    source_ = new DataSourceRow(box, kIdSourceCheck, kIdSourceName, form_.sourceChecked, form_.sourceText, form_.names,
                                [this] { UpdateEnabled(); });
    formatCheck_ = new wxCheckBox(box, kIdFormat, L"格式串");
    formatCheck_->SetValue(form_.formatChecked);
    // The format check joins the data-source row after a 6-pixel gap.
    source_->AddSpacer(6);
    source_->Add(formatCheck_, 0, wxALIGN_CENTER_VERTICAL);
    contentGroup->Add(source_, 0, wxEXPAND | wxALL, 4);
    // Single-line and multi-line content edits have different ids; only the multi-line one is
    // given a three-line minimum height.
    auto* content = multiline ? new wxTextCtrl(box, kIdMultiContent, ToWx(form_.contentText), wxDefaultPosition,
                                               wxDefaultSize, wxTE_MULTILINE)
                              : new wxTextCtrl(box, kIdSingleContent, ToWx(form_.contentText));
    if (multiline) content->SetMinSize(wxSize(-1, EditHeightForLines(content, 3)));
    contentGroup->Add(content, 0, wxEXPAND | wxALL, 4);
    Content()->Add(contentGroup, 0, wxEXPAND | wxBOTTOM, 8);

    // Font.
    auto* fontGroup = new wxStaticBoxSizer(wxHORIZONTAL, this, L"字体(F)");
    box = fontGroup->GetStaticBox();
    fontDisplay_ = new wxTextCtrl(box, kIdFontDisplay, ToWx(form_.InitialFontDisplay()));
    fontDisplay_->Disable();
    fontGroup->Add(fontDisplay_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    fontGroup->Add(new wxButton(box, kIdChooseFont, L"选择(S)..."), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    Content()->Add(fontGroup, 0, wxEXPAND | wxBOTTOM, 8);

    // Options.
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    autoSizeCheck_ = new wxCheckBox(this, kIdAutoSize, L"自适应大小");
    auto* notPrintable = new wxCheckBox(this, kIdNotPrintable, L"不打印");
    invertCheck_ = new wxCheckBox(this, kIdInvert, L"反色");
    areaInvertCheck_ = new wxCheckBox(this, kIdAreaInvert, L"区域反色");
    autoSizeCheck_->SetValue(form_.autoSizeChecked);
    notPrintable->SetValue(form_.notPrintableChecked);
    invertCheck_->SetValue(form_.invertChecked);
    areaInvertCheck_->SetValue(form_.areaInvertChecked);
    for (wxCheckBox* c : {autoSizeCheck_, notPrintable, invertCheck_, areaInvertCheck_}) options->Add(c, 0, wxRIGHT, 12);
    Content()->Add(options, 0, wxBOTTOM, 8);

    // Alignment.
    auto* alignGroup = new wxStaticBoxSizer(wxVERTICAL, this, L"对齐(A)");
    box = alignGroup->GetStaticBox();
    // Adds one row of radio buttons bound to an int in the form. The button at position choice
    // starts checked, and choosing a button stores its position, e.g. the second stores 1.
    auto addRadios = [&](std::initializer_list<std::pair<int, const wchar_t*>> radios, int& choice) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        int index = 0;
        bool first = true;
        for (auto [id, label] : radios) {
            // wxRB_GROUP on each row's first button starts a new group, so the horizontal and
            // vertical rows are chosen independently.
            auto* radio = new wxRadioButton(box, id, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
            first = false;
            radio->SetValue(choice == index);
            int value = index++;
            radio->Bind(wxEVT_RADIOBUTTON, [&choice, value](wxCommandEvent&) { choice = value; });
            alignButtons_.push_back(radio);
            row->Add(radio, 0, wxRIGHT, 12);
        }
        alignGroup->Add(row, 0, wxALL, 4);
    };
    addRadios({{kIdAlignLeft, L"左对齐"}, {kIdAlignCentre, L"水平居中"}, {kIdAlignRight, L"右对齐"}}, form_.hAlignChoice);
    // Vertical alignment exists only for multi-line labels; otherwise vAlignChoice is left
    // untouched.
    if (multiline)
        addRadios({{kIdAlignTop, L"上对齐"}, {kIdAlignMiddle, L"垂直居中"}, {kIdAlignBottom, L"下对齐"}},
                  form_.vAlignChoice);
    Content()->Add(alignGroup, 0, wxEXPAND | wxBOTTOM, 8);

    // Colours and rotation.
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(ColourGroup(this, L"字体颜色", kIdFontColour, form_.fontButton), 1, wxEXPAND | wxRIGHT, 8);
    lower->Add(ColourGroup(this, L"背景颜色", kIdBackColour, form_.backButton), 1, wxEXPAND | wxRIGHT, 8);
    lower->Add(CreateRotationGroup(this, form_.rotation), 0, wxEXPAND);
    Content()->Add(lower, 0, wxEXPAND);

    formatCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { form_.formatChecked = formatCheck_->GetValue(); });
    // The form follows every keystroke; Skip lets the event reach other handlers too.
    content->Bind(wxEVT_TEXT, [this, content](wxCommandEvent& e) {
        form_.contentText = FromWx(content->GetValue());
        e.Skip();
    });
    // Auto size and invert feed the form's enable rules, so they refresh the enabling; the other
    // checks only store their value.
    autoSizeCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        form_.autoSizeChecked = autoSizeCheck_->GetValue();
        UpdateEnabled();
    });
    notPrintable->Bind(wxEVT_CHECKBOX,
                       [this, notPrintable](wxCommandEvent&) { form_.notPrintableChecked = notPrintable->GetValue(); });
    invertCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        form_.invertChecked = invertCheck_->GetValue();
        UpdateEnabled();
    });
    areaInvertCheck_->Bind(wxEVT_CHECKBOX,
                           [this](wxCommandEvent&) { form_.areaInvertChecked = areaInvertCheck_->GetValue(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFont(); }, kIdChooseFont);
    // Sets the initial enabled state from the form before Finish.
    UpdateEnabled();
    Finish();
}

void TextWizardDialog::UpdateEnabled() {
    source_->Enable(form_.SourceInputsEnabled());
    formatCheck_->Enable(form_.SourceInputsEnabled());
    // All alignment radios, in both rows, follow one flag.
    for (wxRadioButton* radio : alignButtons_) radio->Enable(form_.AlignmentEnabled());
    areaInvertCheck_->Enable(form_.AreaInvertEnabled());
}

void TextWizardDialog::ChooseFont() {
    wxFontData data;
    data.SetInitialFont(ToWxFont(form_.font));
    data.EnableEffects(true);
    wxFontDialog dialog(this, data);
    // Cancelling, or getting an invalid font, leaves the form and the display unchanged.
    if (dialog.ShowModal() != wxID_OK) return;
    wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk()) return;
    // The chooser's face, size, weight and slant are merged into the form's current font. Any
    // non-normal style counts as italic.
    korvex::LOGFONTW font =
        FontFromChooser(form_.font, FromWx(chosen.GetFaceName()), chosen.GetPointSize(), chosen.GetNumericWeight(),
                        chosen.GetStyle() != wxFONTSTYLE_NORMAL);
    // ChangeValue updates the display without sending a text event; the form takes the chosen font
    // and returns the text to show.
    fontDisplay_->ChangeValue(ToWx(form_.FontChosen(font)));
}

// The form may refuse, reporting through CurrentFeedback().
bool TextWizardDialog::AcceptForm() { return form_.Accept(CurrentFeedback()); }

} // namespace dialogs

// A new single-line label: the form is built without an element.
CLabelWizard::CLabelWizard(const std::vector<std::wstring>* names, wxWindow* parent)
    : TextWizardDialog(parent, dialogs::TextWizardForm(false, names)) {}

CLabelWizard::CLabelWizard(const std::vector<std::wstring>* names, const korvex::DLabel* text, wxWindow* parent)
    : TextWizardDialog(parent, dialogs::TextWizardForm(false, names, *text)) {}

CLabelMultiline::CLabelMultiline(const std::vector<std::wstring>* names, wxWindow* parent)
    : TextWizardDialog(parent, dialogs::TextWizardForm(true, names)) {}

// Editing an existing label: text must be non-null, as it is dereferenced into the form.
CLabelMultiline::CLabelMultiline(const std::vector<std::wstring>* names, const korvex::DLabel* text,
                                 wxWindow* parent)
    : TextWizardDialog(parent, dialogs::TextWizardForm(true, names, *text)) {}
