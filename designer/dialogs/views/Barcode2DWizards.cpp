/*
 * Builds the wxWidgets views for the 2D-barcode wizard and its editor dialog. The views keep their
 * state in form objects. The wizard adds a format-string check box and a logo frame with a file
 * chooser to the base symbol wizard. Define opens the editor on a copy of the wizard's form. The
 * editor's two pages write size factors and detail choices into that copy, and only an OK copies
 * it back through TakeBack. The only image the views themselves hold is the LogoFrame's copy of
 * the shown logo.
 */
#include "designer/dialogs/views/Barcode2DWizards.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "designer/dialogs/BarcodePreview.h"
#include "designer/dialogs/PictureEditorForms.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/SymbolPreview.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

// The shown logo stretched over the whole frame, aspect ratio not kept.
class LogoFrame : public wxWindow {
public:
    static constexpr int kSide = 72;

    explicit LogoFrame(wxWindow* parent)
        : wxWindow(parent, kIdLogoFrame, wxDefaultPosition, wxSize(kSide, kSide), wxBORDER_SUNKEN) {
        SetMinClientSize(wxSize(kSide, kSide));
        // wxAutoBufferedPaintDC expects the paint background style, so the system does not erase
        // the window before the buffered paint.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            // Clearing with the parent's colour makes an empty frame blend into its group box.
            dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
            dc.Clear();
            const wxSize client = GetClientSize();
            // Scaling to a zero size is skipped, as is an image that failed to load.
            if (logo_.IsOk() && client.x > 0 && client.y > 0)
                dc.DrawBitmap(wxBitmap(logo_.Scale(client.x, client.y)), 0, 0);
        });
    }
    void Show(const gfx::Bitmap* logo) {
        // A null logo clears the frame. Otherwise the frame keeps its own wxImage, converted from
        // the bitmap.
        logo_ = logo != nullptr ? ToWxImage(*logo) : wxImage();
        Refresh();
    }
    bool HasLogo() const { return logo_.IsOk(); }

private:
    wxImage logo_;
};

} // namespace dialogs

using namespace dialogs;

CBarcode2DWizard::CBarcode2DWizard(const std::vector<std::wstring>* names, wxWindow* parent)
    : SymbolWizard(parent, kBarcode2DWizardLook, form_, kIdBarcode2DDefine), form_(names) {
    // Build runs in the derived constructor, after form_ exists. From here virtual calls reach
    // this class's overrides, which a call from the base constructor would not.
    Build();
}

CBarcode2DWizard::CBarcode2DWizard(const std::vector<std::wstring>* names, const korvex::DBarcode2D* code,
                                   wxWindow* parent)
    : SymbolWizard(parent, kBarcode2DWizardLook, form_, kIdBarcode2DDefine), form_(names, *code) {
    Build();
}

wxTextCtrl* CBarcode2DWizard::CreateContentEdit(wxWindow* box) {
    return new wxTextCtrl(box, kIdBarcodeContent, ToWx(form_.contentText), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxVSCROLL);
}

void CBarcode2DWizard::AddBelowContent(wxStaticBoxSizer* data) {
    formatCheck_ = new wxCheckBox(data->GetStaticBox(), kIdFormatString, L"格式串");
    formatCheck_->SetValue(form_.formatChecked);
    data->Add(formatCheck_, 0, wxALL, 4);
    // The check box writes straight into the form, so OK needs no extra hand-over for it.
    formatCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { form_.formatChecked = formatCheck_->GetValue(); });
}

void CBarcode2DWizard::AddBesideType(wxSizer* row) {
    auto* logo = new wxStaticBoxSizer(wxHORIZONTAL, this, L"LOGO图片(L)");
    logo_ = new LogoFrame(logo->GetStaticBox());
    logo_->Show(form_.ShownLogo());
    logo->Add(logo_, 0, wxALL, 4);
    logo->Add(new wxButton(logo->GetStaticBox(), kIdChooseLogo, L"选择(D)..."), 0, wxALIGN_BOTTOM | wxALL, 4);
    row->Add(logo, 0, wxEXPAND | wxRIGHT, 8);
    // The handler is bound on the wizard by button id. The button's event reaches it by
    // propagating up from the button.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, wxEmptyString, wxEmptyString, wxEmptyString, ToWx(kPictureFileFilter),
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            // A cancelled dialog leaves the logo as it was.
            if (dialog.ShowModal() != wxID_OK) return;
            LoadLogo(FromWx(dialog.GetPath()));
        },
        kIdChooseLogo);
}

void CBarcode2DWizard::UpdateSourceInputs() {
    SymbolWizard::UpdateSourceInputs();
    // The base inputs update first. The format check then follows the same enable rule as the
    // source inputs.
    formatCheck_->Enable(form_.SourceInputsEnabled());
}

bool CBarcode2DWizard::LoadLogo(const std::wstring& path) {
    // When loading fails, the frame keeps the previous image. Reporting the failure is left to the
    // form, through the current feedback.
    if (!form_.LoadLogo(std::filesystem::path(path), CurrentFeedback())) return false;
    logo_->Show(form_.ShownLogo());
    return true;
}

void CBarcode2DWizard::Define() {
    CBarcode2DEditor editor(form_, this);
    // The editor works on its own copy of the form, so cancelling discards every change made in
    // it.
    if (editor.ShowModal() != wxID_OK) return;
    form_.TakeBack(editor.Form());
    // ChangeValue does not raise a text event, so refreshing the edit does not trigger the
    // wizard's text handlers.
    SymbologyEdit()->ChangeValue(ToWx(form_.symbologyText));
}

CBarcode2DEditor::CBarcode2DEditor(const Barcode2DWizardForm& wizard, wxWindow* parent)
    : SymbologyDialog(parent, kBarcode2DEditorLook, form_), form_(wizard) {
    Build({wxSize(140, 120), kIdBarcode2DTabs, kBarcode2DPreviewArea, false});
}

void CBarcode2DEditor::AddPages(wxNotebook* pages) {
    // The pages are kept so the editor's accessors can forward to them once AddPages has run.
    general_ = AddSymbolPage(pages, new CBarcode2DGeneral(pages, *this), L"基本", true);
    detail_ = AddSymbolPage(pages, new CBarcode2DDetail(pages, *this), L"细节");
}

CBarcode2DGeneral::CBarcode2DGeneral(wxWindow* parent, CBarcode2DEditor& editor)
    : EditorGroupPage(parent, L"尺寸", editor) {
    wxWindow* box = Box();
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    const NumberSpin vertical = CreateNumberSpin(box, kIdBarHeight, kIdVerticalFactorSpin, kMinModuleFactor,
                                                 kMaxModuleFactor, editor_.Form().verticalText, true);
    const NumberSpin horizontal = CreateNumberSpin(box, kIdNarrowWidth, kIdNarrowWidthSpin, kMinModuleFactor,
                                                   kMaxModuleFactor, editor_.Form().horizontalText, false);
    vertical_ = vertical.edit;
    verticalArrows_ = vertical.arrows;
    horizontal_ = horizontal.edit;
    // Each pair fills one row of the three-column grid: label, edit, arrows.
    for (auto [label, spin] :
         {std::pair{L"纵向放大因子(V)：", vertical}, std::pair{L"横向放大因子(H)：", horizontal}}) {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(spin.edit, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(spin.arrows, 0, wxALIGN_CENTER_VERTICAL);
    }
    Group()->Add(grid, 0, wxALL, 6);
    // The factors only reach the form; the preview keeps the ones the dialog opened with.
    horizontal_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        // Skip lets other handlers of the same text event still run.
        e.Skip();
        editor_.Form().horizontalText = FromWx(horizontal_->GetValue());
    });
    vertical_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();
        editor_.Form().verticalText = FromWx(vertical_->GetValue());
    });
}

void CBarcode2DGeneral::EnableForSymbology() {
    // The edit and its arrows follow the same rule. The horizontal factor is never disabled here.
    vertical_->Enable(editor_.Form().VerticalFactorEnabled());
    verticalArrows_->Enable(editor_.Form().VerticalFactorEnabled());
}

// Copies both edits at once, matching what the text handlers already keep current.
void CBarcode2DGeneral::HandOver() {
    editor_.Form().horizontalText = FromWx(horizontal_->GetValue());
    editor_.Form().verticalText = FromWx(vertical_->GetValue());
}

CBarcode2DDetail::CBarcode2DDetail(wxWindow* parent, CBarcode2DEditor& editor)
    : EditorGroupPage(parent, L"细节", editor) {
    wxWindow* box = Box();
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    auto list = [&](int id, const wchar_t* label, const std::vector<std::wstring>& entries, int selection) {
        auto* choice = new wxChoice(box, id);
        for (const std::wstring& e : entries) choice->Append(ToWx(e));
        // A negative selection leaves the list with nothing selected.
        if (selection >= 0) choice->SetSelection(selection);
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(choice, 0, wxEXPAND);
        return choice;
    };
    version_ = list(kIdVersionList, L"版本号：", VersionEntries(), VersionSelection(editor_.Form().version));
    level_ = list(kIdLevelList, L"纠错等级：", LevelEntries(), LevelSelection(editor_.Form().level));
    mask_ = list(kIdMaskList, L"掩码编号：", MaskEntries(), MaskSelection(editor_.Form().mask));
    Group()->Add(grid, 0, wxALL, 6);
    version_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The preview is redrawn only when the form reports that the selection was taken.
        if (editor_.Form().SelectVersion(version_->GetSelection())) editor_.UpdatePreview();
    });
    level_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (editor_.Form().SelectLevel(level_->GetSelection())) editor_.UpdatePreview();
    });
    mask_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (editor_.Form().SelectMask(mask_->GetSelection())) editor_.UpdatePreview();
    });
}

void CBarcode2DDetail::EnableForSymbology() {
    // All three lists follow one enable rule from the form.
    for (wxChoice* c : {version_, level_, mask_}) c->Enable(editor_.Form().DetailListsEnabled());
}


// These accessors forward to the pages, so they are valid only after AddPages has set general_ and
// detail_.
wxChoice* CBarcode2DEditor::VersionList() const { return detail_->VersionList(); }
wxChoice* CBarcode2DEditor::LevelList() const { return detail_->LevelList(); }
wxChoice* CBarcode2DEditor::MaskList() const { return detail_->MaskList(); }
wxTextCtrl* CBarcode2DEditor::HorizontalEdit() const { return general_->HorizontalEdit(); }
wxTextCtrl* CBarcode2DEditor::VerticalEdit() const { return general_->VerticalEdit(); }
