/*
 * Backs the single-line and multi-line text wizards. A constructor fills the values from the
 * defaults or from a DLabel, and LoadControls copies them into the control states. Accept reads
 * the controls back, runs the binding rules and converts the font height. TextResult then copies
 * the values into the dialog's result, so it is meant to be read after a successful Accept.
 */
#include "designer/dialogs/TextWizardForm.h"

#include <cstdlib>

#include "core/drawing/TextStyle.h"
#include "core/model/elements/Label.h"
#include "designer/dialogs/DataBindingRules.h"

namespace dialogs {

const DialogLook kLabelWizardLook{13250, L"单行文本向导", L"文本对象", L"定义文本对象的内容和样式。"};
const DialogLook kLabelMultilineLook{15016, L"多行文本向导", L"文本对象", L"定义文本对象的内容和样式。"};

namespace {

// std::abs(INT32_MIN) is undefined, so that value maps to INT32_MAX.
int32_t Magnitude(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

// lfHeight -12 is 12 points in the negative-points form the form keeps while the dialog runs; 400
// is normal weight.
korvex::LOGFONTW NewTextFont() {
    korvex::LOGFONTW font;
    font.lfHeight = -12;
    font.lfWeight = 400;
    korvex::SetFaceName(font, L"宋体");
    return font;
}

} // namespace

std::wstring FontDisplayText(const korvex::LOGFONTW& font) {
    return korvex::GetFaceName(font) + L"(" + std::to_wstring(Magnitude(font.lfHeight)) + L"pt)";
}

korvex::LOGFONTW FontFromChooser(const korvex::LOGFONTW& before, const std::wstring& face, int points, int weight,
                                 bool italic) {
    // Starting from the previous font keeps every field the chooser does not set, underline and
    // strike-out among them.
    korvex::LOGFONTW font = before;
    // A negative points value is taken by magnitude first, so the height always ends up as zero or
    // negative.
    font.lfHeight = -Magnitude(points);
    font.lfWidth = 0;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    korvex::SetFaceName(font, face);
    return font;
}

TextWizardForm::TextWizardForm(bool multiline, const std::vector<std::wstring>* names)
    : names(names), font(NewTextFont()), multiline_(multiline) {
    LoadControls();
}

// vAlign is taken only for multi-line text; single-line text gets 0. storedHeight_ keeps the
// element's own lfHeight, so Accept can hand it back unchanged.
TextWizardForm::TextWizardForm(bool multiline, const std::vector<std::wstring>* names, const korvex::DLabel& text)
    : names(names), printable(text.printable), formatFlag(text.templateFlag), invert(text.invert),
      autoSize(text.autoSize), areaInvert(text.areaInvert), hAlign(text.hAlign), vAlign(multiline ? text.vAlign : 0),
      angle(text.angle), fontColour(text.fontColour), backColour(text.backColour), content(text.content),
      dataSourceName(text.dataField), font(text.font), multiline_(multiline), keepStoredHeight_(true),
      storedHeight_(text.font.lfHeight) {
    // A positive height is in 0.01 mm and becomes negative points; a zero or negative height is
    // left as it is.
    if (font.lfHeight > 0) font.lfHeight = -korvex::FontPointsFromHeight(font.lfHeight);
    LoadControls();
}

void TextWizardForm::LoadControls() {
    autoSizeChecked = autoSize != 0;
    notPrintableChecked = printable == 0;
    invertChecked = invert != 0;
    areaInvertChecked = areaInvert != 0;
    // The source box is set only for a non-empty name; otherwise it and the format box keep their
    // defaults, false.
    if (!dataSourceName.empty()) {
        sourceChecked = true;
        sourceText = dataSourceName;
        formatChecked = formatFlag != 0;
    }
    contentText = content;
    // Any alignment other than 1 or 2 shows as 0.
    hAlignChoice = hAlign == 1 || hAlign == 2 ? hAlign : 0;
    vAlignChoice = multiline_ && (vAlign == 1 || vAlign == 2) ? vAlign : 0;
    fontButton.Load(fontColour);
    backButton.Load(backColour);
    rotation.SetPosition(angle);
}

std::wstring TextWizardForm::FontChosen(const korvex::LOGFONTW& chosen) {
    font = chosen;
    fontChosen_ = true;
    // The font is stored even when its height is not negative; only the display text is withheld.
    return chosen.lfHeight < 0 ? FontDisplayText(chosen) : std::wstring();
}

bool TextWizardForm::Accept(Feedback& feedback) {
    autoSize = autoSizeChecked ? 1 : 0;
    printable = notPrintableChecked ? 0 : 1;
    invert = invertChecked ? 1 : 0;
    areaInvert = areaInvertChecked ? 1 : 0;
    angle = rotation.ReadPosition();
    hAlign = hAlignChoice == 2 ? 2 : hAlignChoice == 1 ? 1 : 0;
    vAlign = multiline_ ? (vAlignChoice == 2 ? 2 : vAlignChoice == 1 ? 1 : 0) : 0;
    content = contentText;

    // The binding starts from the stored name and flag; the rules may replace both, and a refusal
    // leaves them as they were.
    Binding binding{dataSourceName, formatFlag};
    BindingRefusal refusal = ApplyBindingRules(sourceChecked, sourceText, formatChecked, content, binding);
    // A refusal returns before the colours and the font height are touched, so the height stays in
    // points and a later Accept converts it only once.
    if (refusal != BindingRefusal::None) {
        ShowMessage(feedback, BindingRefusalText(refusal));
        return false;
    }
    dataSourceName = binding.dataSourceName;
    formatFlag = binding.formatFlag;

    fontColour = fontButton.Value();
    backColour = backButton.Value();
    // Without a new choice, an edited element gets its exact stored height back instead of the
    // points round trip.
    if (keepStoredHeight_ && !fontChosen_) {
        font.lfHeight = storedHeight_;
    } else {
        font.lfHeight = korvex::FontHeightFromPoints(font.lfHeight);
    }
    return true;
}

korvex::TextDialogResult TextResult(const TextWizardForm& form) {
    korvex::TextDialogResult r;
    r.printable = form.printable != 0;
    r.formatString = form.formatFlag != 0;
    r.invert = form.invert != 0;
    r.autoSize = form.autoSize != 0;
    r.areaInvert = form.areaInvert != 0;
    r.dataSource = form.dataSourceName;
    r.font = form.font;
    r.fontColour = form.fontColour;
    r.backColour = form.backColour;
    r.hAlign = form.hAlign;
    r.vAlign = form.vAlign;
    r.angle = form.angle;
    r.content = form.content;
    return r;
}

} // namespace dialogs
