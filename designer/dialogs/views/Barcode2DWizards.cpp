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
#include <wx/treectrl.h>

#include "designer/dialogs/BarcodePreview.h"
#include "designer/dialogs/BarcodeWizardForms.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/PictureEditorForms.h"
#include "designer/dialogs/views/DataItemDlg.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/RotationGroup.h"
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
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
            dc.Clear();
            const wxSize client = GetClientSize();
            if (logo_.IsOk() && client.x > 0 && client.y > 0)
                dc.DrawBitmap(wxBitmap(logo_.Scale(client.x, client.y)), 0, 0);
        });
    }
    void Show(const gfx::Bitmap* logo) {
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
    : DialogBase(parent, kBarcode2DWizardLook), form_(names) {
    Build();
}

CBarcode2DWizard::CBarcode2DWizard(const std::vector<std::wstring>* names, const korvex::DBarcode2D* code,
                                   wxWindow* parent)
    : DialogBase(parent, kBarcode2DWizardLook), form_(names, *code) {
    Build();
}

void CBarcode2DWizard::Build() {
    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, L"条码数据(B)");
    wxWindow* box = data->GetStaticBox();
    sourceCheck_ = new wxCheckBox(box, kIdBarcodeSourceCheck, L"数据源");
    sourceEdit_ = new wxTextCtrl(box, kIdBarcodeSourceName, ToWx(form_.sourceText));
    pickButton_ = new wxButton(box, kIdPickDataItem, L"选择(S)...");
    sourceCheck_->SetValue(form_.sourceChecked);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(sourceCheck_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(sourceEdit_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(pickButton_, 0, wxALIGN_CENTER_VERTICAL);
    data->Add(row, 0, wxEXPAND | wxALL, 4);
    contentEdit_ = new wxTextCtrl(box, kIdBarcodeContent, ToWx(form_.contentText), wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxVSCROLL);
    contentEdit_->SetMinSize(wxSize(DialogUnitsX(this, 200), 60));
    data->Add(contentEdit_, 1, wxEXPAND | wxALL, 4);
    formatCheck_ = new wxCheckBox(box, kIdFormatString, L"格式串");
    formatCheck_->SetValue(form_.formatChecked);
    data->Add(formatCheck_, 0, wxALL, 4);
    Content()->Add(data, 1, wxEXPAND | wxBOTTOM, 8);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    auto* logo = new wxStaticBoxSizer(wxHORIZONTAL, this, L"LOGO图片(L)");
    logo_ = new LogoFrame(logo->GetStaticBox());
    logo_->Show(form_.ShownLogo());
    logo->Add(logo_, 0, wxALL, 4);
    logo->Add(new wxButton(logo->GetStaticBox(), kIdChooseLogo, L"选择(D)..."), 0, wxALIGN_BOTTOM | wxALL, 4);
    middle->Add(logo, 0, wxEXPAND | wxRIGHT, 8);
    auto* type = new wxStaticBoxSizer(wxHORIZONTAL, this, L"条码类型(T)");
    symbologyEdit_ = new wxTextCtrl(type->GetStaticBox(), kIdBarcodeSymbologyName, ToWx(form_.symbologyText));
    symbologyEdit_->Disable();
    type->Add(symbologyEdit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    type->Add(new wxButton(type->GetStaticBox(), kIdBarcode2DDefine, L"定义(D)..."), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              4);
    middle->Add(type, 1, wxEXPAND);
    Content()->Add(middle, 0, wxEXPAND | wxBOTTOM, 8);
    Content()->Add(CreateRotationGroup(this, form_.rotation), 0, wxEXPAND);

    sourceCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        form_.sourceChecked = sourceCheck_->GetValue();
        UpdateSourceInputs();
    });
    sourceEdit_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        form_.sourceText = FromWx(sourceEdit_->GetValue());
        e.Skip();
    });
    formatCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { form_.formatChecked = formatCheck_->GetValue(); });
    pickButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        form_.sourceText = PickDataItem(form_.names, form_.sourceText, [this](DataItemForm& picker) {
            CDataItemDlg dialog(form_.names, picker.Result());
            if (dialog.ShowModal() != wxID_OK) return false;
            picker = dialog.Form();
            return true;
        });
        sourceEdit_->ChangeValue(ToWx(form_.sourceText));
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Define(); }, kIdBarcode2DDefine);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, wxEmptyString, wxEmptyString, wxEmptyString, ToWx(kPictureFileFilter),
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            if (dialog.ShowModal() != wxID_OK) return;
            LoadLogo(FromWx(dialog.GetPath()));
        },
        kIdChooseLogo);
    UpdateSourceInputs();
    Finish();
}

void CBarcode2DWizard::UpdateSourceInputs() {
    sourceEdit_->Enable(form_.SourceInputsEnabled());
    pickButton_->Enable(form_.SourceInputsEnabled());
    formatCheck_->Enable(form_.SourceInputsEnabled());
}

bool CBarcode2DWizard::LoadLogo(const std::wstring& path) {
    if (!form_.LoadLogo(std::filesystem::path(path), CurrentFeedback())) return false;
    logo_->Show(form_.ShownLogo());
    return true;
}

void CBarcode2DWizard::Define() {
    CBarcode2DEditor editor(form_, this);
    if (editor.ShowModal() != wxID_OK) return;
    form_.TakeBack(editor.Form());
    symbologyEdit_->ChangeValue(ToWx(form_.symbologyText));
}

bool CBarcode2DWizard::AcceptForm() {
    form_.contentText = FromWx(contentEdit_->GetValue());
    return form_.Accept(CurrentFeedback());
}

CBarcode2DEditor::CBarcode2DEditor(const Barcode2DWizardForm& wizard, wxWindow* parent)
    : DialogBase(parent, kBarcode2DEditorLook), form_(wizard) {
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, L"条码类型："), 0, wxBOTTOM, 4);
    tree_ = new wxTreeCtrl(this, kIdSymbologyTree, wxDefaultPosition, wxSize(140, 120),
                           wxTR_HIDE_ROOT | wxTR_SINGLE | wxTR_NO_LINES | wxTR_NO_BUTTONS | wxTR_FULL_ROW_HIGHLIGHT);
    const wxTreeItemId root = tree_->AddRoot(wxEmptyString);
    const auto names = TwoDimensionalNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const wxTreeItemId item = tree_->AppendItem(root, ToWx(names[i]));
        if (int(i) == form_.TreeSelection()) tree_->SelectItem(item);
    }
    left->Add(tree_, 1, wxEXPAND);
    upper->Add(left, 0, wxEXPAND | wxRIGHT, 8);
    pages_ = new wxNotebook(this, kIdBarcode2DTabs);
    general_ = new CBarcode2DGeneral(pages_, *this);
    detail_ = new CBarcode2DDetail(pages_, *this);
    pages_->AddPage(general_, L"基本", true);
    pages_->AddPage(detail_, L"细节");
    upper->Add(pages_, 1, wxEXPAND);
    Content()->Add(upper, 0, wxEXPAND | wxBOTTOM, 8);

    printAsGraphic_ = new wxCheckBox(this, kIdPrintAsGraphic, L"以图形方式打印条码(P)");
    printAsGraphic_->SetValue(form_.printAsGraphicChecked);
    printAsGraphic_->Bind(wxEVT_CHECKBOX,
                          [this](wxCommandEvent&) { form_.printAsGraphicChecked = printAsGraphic_->GetValue(); });
    Content()->Add(printAsGraphic_, 0, wxBOTTOM, 8);
    preview_ = new SymbolPreview(this, kIdSymbolPreview, kBarcode2DPreviewArea);
    Content()->Add(preview_, 0, wxALIGN_CENTER_HORIZONTAL);

    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
        const wxTreeItemId item = event.GetItem();
        if (!item.IsOk()) return;
        const std::wstring name = FromWx(tree_->GetItemText(item));
        const auto all = TwoDimensionalNames();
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

CBarcode2DGeneral::CBarcode2DGeneral(wxWindow* parent, CBarcode2DEditor& editor) : wxPanel(parent), editor_(editor) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, L"尺寸");
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    const NumberSpin vertical = CreateNumberSpin(box, kIdBarHeight, kIdVerticalFactorSpin, kMinModuleFactor,
                                                 kMaxModuleFactor, editor_.Form().verticalText, true);
    const NumberSpin horizontal = CreateNumberSpin(box, kIdNarrowWidth, kIdNarrowWidthSpin, kMinModuleFactor,
                                                   kMaxModuleFactor, editor_.Form().horizontalText, false);
    vertical_ = vertical.edit;
    verticalArrows_ = vertical.arrows;
    horizontal_ = horizontal.edit;
    for (auto [label, spin] :
         {std::pair{L"纵向放大因子(V)：", vertical}, std::pair{L"横向放大因子(H)：", horizontal}}) {
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(spin.edit, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(spin.arrows, 0, wxALIGN_CENTER_VERTICAL);
    }
    group->Add(grid, 0, wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
    // The factors only reach the form; the preview keeps the ones the dialog opened with.
    horizontal_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();
        editor_.Form().horizontalText = FromWx(horizontal_->GetValue());
    });
    vertical_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();
        editor_.Form().verticalText = FromWx(vertical_->GetValue());
    });
}

void CBarcode2DGeneral::EnableForSymbology() {
    vertical_->Enable(editor_.Form().VerticalFactorEnabled());
    verticalArrows_->Enable(editor_.Form().VerticalFactorEnabled());
}

void CBarcode2DGeneral::HandOver() {
    editor_.Form().horizontalText = FromWx(horizontal_->GetValue());
    editor_.Form().verticalText = FromWx(vertical_->GetValue());
}

CBarcode2DDetail::CBarcode2DDetail(wxWindow* parent, CBarcode2DEditor& editor) : wxPanel(parent), editor_(editor) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, L"细节");
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    auto list = [&](int id, const wchar_t* label, const std::vector<std::wstring>& entries, int selection) {
        auto* choice = new wxChoice(box, id);
        for (const std::wstring& e : entries) choice->Append(ToWx(e));
        if (selection >= 0) choice->SetSelection(selection);
        grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(choice, 0, wxEXPAND);
        return choice;
    };
    version_ = list(kIdVersionList, L"版本号：", VersionEntries(), VersionSelection(editor_.Form().version));
    level_ = list(kIdLevelList, L"纠错等级：", LevelEntries(), LevelSelection(editor_.Form().level));
    mask_ = list(kIdMaskList, L"掩码编号：", MaskEntries(), MaskSelection(editor_.Form().mask));
    group->Add(grid, 0, wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
    version_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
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
    for (wxChoice* c : {version_, level_, mask_}) c->Enable(editor_.Form().DetailListsEnabled());
}

void CBarcode2DEditor::EnableForSymbology() {
    general_->EnableForSymbology();
    detail_->EnableForSymbology();
}

void CBarcode2DEditor::UpdatePreview() { preview_->ShowPicture(form_.Preview(preview_->Area())); }

bool CBarcode2DEditor::AcceptForm() {
    general_->HandOver();
    form_.printAsGraphicChecked = printAsGraphic_->GetValue();
    pages_->SetSelection(0);
    return form_.Accept(CurrentFeedback());
}

wxChoice* CBarcode2DEditor::VersionList() const { return detail_->VersionList(); }
wxChoice* CBarcode2DEditor::LevelList() const { return detail_->LevelList(); }
wxChoice* CBarcode2DEditor::MaskList() const { return detail_->MaskList(); }
wxTextCtrl* CBarcode2DEditor::HorizontalEdit() const { return general_->HorizontalEdit(); }
wxTextCtrl* CBarcode2DEditor::VerticalEdit() const { return general_->VerticalEdit(); }
