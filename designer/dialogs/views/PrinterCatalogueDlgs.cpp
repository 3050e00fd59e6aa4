/*
 * Three dialogs over the printer catalogue forms: CPrinterList shows categories in a tree and the
 * models of the chosen category in a report list, CPrinterEditor collects the fields for reporting
 * a new model, and CPrinterClassTree lets one category be picked. Online data comes through
 * RunServiceCall, which runs a DataService request on CLoadingDlg's worker and hands the reply to
 * the user-interface thread, where the form parses it and the tree or list is refilled. The forms
 * hold the state and the widgets mirror it; FillTree attaches each category pointer to its tree
 * item so that selection events map back to the form's data. CPrinterList opens CPrinterEditor to
 * report a model, and CPrinterEditor opens CPrinterClassTree for its category.
 */
#include "designer/dialogs/views/PrinterCatalogueDlgs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valtext.h>

#include <exception>
#include <vector>

#include "designer/dialogs/UiThread.h"
#include "designer/dialogs/views/LoadingDlg.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/printing/catalogue/DataService.h"

using namespace dialogs;

namespace {

using namespace korvex::catalogue_ids;

// Tree item data holding only a pointer into the form's categories; the tree deletes this wrapper,
// not the category, and the pointer must stay valid while the tree shows the item.
class CategoryData : public wxTreeItemData {
public:
    explicit CategoryData(const korvex::PrinterClass* category) : category(category) {}
    const korvex::PrinterClass* category;
};

// Returns null for an invalid item or one without CategoryData, such as the hidden root.
const korvex::PrinterClass* CategoryOf(wxTreeCtrl* tree, const wxTreeItemId& item) {
    if (!item.IsOk()) return nullptr;
    auto* data = dynamic_cast<CategoryData*>(tree->GetItemData(item));
    return data != nullptr ? data->category : nullptr;
}

// Fills the tree from the placements; nothing is expanded.
void FillTree(wxTreeCtrl* tree, const std::vector<korvex::CategoryPlacement>& placed) {
    tree->DeleteAllItems();
    wxTreeItemId root = tree->AddRoot(wxEmptyString);
    std::vector<wxTreeItemId> items;
    items.reserve(placed.size());
    for (const korvex::CategoryPlacement& p : placed) {
        // Placements must come parent first: a non-negative p.parent indexes an earlier placement,
        // whose item is already in items, and a negative one hangs the item under the hidden root;
        // for example placements A with -1 and B with 0 make B a child of A.
        wxTreeItemId parent = p.parent >= 0 ? items[size_t(p.parent)] : root;
        items.push_back(tree->AppendItem(parent, ToWx(p.category->FName), -1, -1, new CategoryData(p.category)));
    }
}

// A service call on the busy dialog's worker: a failure shows the client's last error, an
// exception the given text; a success hands the reply to onReply on the user-interface
// thread.
void RunServiceCall(const wchar_t* busyText, const wchar_t* exceptionText,
                    const std::function<int(korvex::DataService&, std::vector<char>&)>& call,
                    const std::function<void(const std::vector<char>&)>& onReply) {
    // Block carries the texts and both callbacks through CLoadingDlg's single void* parameter; it
    // and the referenced functions live in this frame, which stays on the stack while
    // busy.DoModal() runs.
    struct Block {
        const wchar_t* exceptionText;
        const std::function<int(korvex::DataService&, std::vector<char>&)>* call;
        const std::function<void(const std::vector<char>&)>* onReply;
    } block{exceptionText, &call, &onReply};
    CLoadingDlg busy(
        [](void* parameter) -> unsigned {
            auto* b = static_cast<Block*>(parameter);
            try {
                korvex::DataService* service = korvex::DataService::GetInstance();
                std::vector<char> reply;
                // A nonzero code counts as failure, and the reply is then not passed on.
                int code = (*b->call)(*service, reply);
                if (code != 0) {
                    TaskMessageBox(service->LastError(), MessageButtons::Ok, MessageIcon::Error);
                    return 0;
                }
                // onReply touches widgets, so it runs on the user-interface thread; waiting keeps
                // the worker's local reply alive until onReply has used it.
                RunOnUiThreadAndWait([&] { (*b->onReply)(reply); });
            } catch (const std::exception&) {
                // Only exceptions derived from std::exception are caught here.
                TaskMessageBox(b->exceptionText, MessageButtons::Ok, MessageIcon::Error);
            }
            return 0;
        },
        &block, busyText);
    busy.DoModal();
}

} // namespace

// The int parameter is unnamed and ignored; a null dpiText becomes an empty string.
CPrinterList::CPrinterList(bool offline, int, const wchar_t* dpiText, wxWindow* parent)
    : DialogBase(parent, korvex::kPrinterListLook), form_(offline, dpiText != nullptr ? dpiText : L"") {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* treeGroup = new wxStaticBoxSizer(wxVERTICAL, this, L"分类列表");
    tree_ = new wxTreeCtrl(treeGroup->GetStaticBox(), kIdCategoryTree, wxDefaultPosition, FromDIP(wxSize(180, 280)),
                           wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE);
    treeGroup->Add(tree_, 1, wxEXPAND | wxALL, 4);
    row->Add(treeGroup, 0, wxEXPAND | wxRIGHT, 8);
    auto* listGroup = new wxStaticBoxSizer(wxVERTICAL, this, L"打印机列表");
    list_ = new wxListCtrl(listGroup->GetStaticBox(), kIdModelList, wxDefaultPosition, FromDIP(wxSize(420, 280)),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list_->InsertColumn(0, L"型号", wxLIST_FORMAT_LEFT, FromDIP(100));
    list_->InsertColumn(1, L"DPI", wxLIST_FORMAT_RIGHT, FromDIP(100));
    list_->InsertColumn(2, L"语言", wxLIST_FORMAT_LEFT, FromDIP(100));
    list_->InsertColumn(3, L"默认端口", wxLIST_FORMAT_LEFT, FromDIP(100));
    listGroup->Add(list_, 1, wxEXPAND | wxALL, 4);
    row->Add(listGroup, 1, wxEXPAND);
    Content()->Add(row, 1, wxEXPAND | wxBOTTOM, 8);
    auto* report = new wxButton(this, kIdReport, L"上报型号");
    reportButton_ = report;
    // Reporting goes through the web service, so the button is hidden in offline mode.
    report->Show(!offline);
    Content()->Add(report, 0);

    tree_->Bind(wxEVT_TREE_SEL_CHANGED, &CPrinterList::OnCategory, this);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { form_.SelectRow(int(e.GetIndex())); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { form_.SelectRow(-1); });
    report->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Report(); });
    Finish();

    if (offline) {
        // The built-in catalogue is loaded directly, without a service call or the busy dialog.
        form_.LoadBuiltIn(CurrentFeedback());
        ShowTree();
    } else {
        // After the dialog is up, so the busy dialog has a window to keep the user out of.
        CallAfter([this] { LoadOnline(); });
    }
}

void CPrinterList::ShowTree() {
    FillTree(tree_, form_.tree);
    ShowRows();
}

void CPrinterList::ShowRows() {
    list_->DeleteAllItems();
    for (size_t i = 0; i < form_.rows.size(); ++i) {
        // The loop reads four texts in column order (model, DPI, language, default port), so
        // RowTexts must give at least four.
        std::vector<std::wstring> texts = korvex::PrinterListForm::RowTexts(*form_.rows[i]);
        // List rows are inserted in the order of form_.rows and never sorted, so the index from a
        // selection event is the form's row index.
        long row = list_->InsertItem(long(i), ToWx(texts[0]));
        for (int column = 1; column < 4; ++column) list_->SetItem(row, column, ToWx(texts[size_t(column)]));
    }
}

void CPrinterList::OnCategory(wxTreeEvent& event) {
    // The selected item, however it was selected (a click or the keyboard).
    const korvex::PrinterClass* category = CategoryOf(tree_, event.GetItem());
    // Items without a category, such as the hidden root, are ignored and the list is left as it
    // was.
    if (category == nullptr) return;
    form_.CategoryClicked(category);
    ShowRows();
}

void CPrinterList::LoadOnline() {
    RunServiceCall(
        korvex::kLoadingPrinters, korvex::kPrinterListNetworkError,
        [](korvex::DataService& service, std::vector<char>& reply) { return service.GetPrinters(reply); },
        [this](const std::vector<char>& reply) {
            // Runs on the user-interface thread: the form parses the reply, then the tree and the
            // list are rebuilt from it.
            form_.Load(reply.data(), reply.size(), CurrentFeedback());
            ShowTree();
        });
}

void CPrinterList::Report() {
    CPrinterEditor editor(this);
    // Cancelling the editor sends nothing.
    if (editor.ShowModal() != wxID_OK) return;
    // info is captured by reference in the request, which runs on the worker while this frame
    // waits inside RunServiceCall.
    const korvex::PrinterInfo info = editor.Form().Report();
    RunServiceCall(
        korvex::kReportingPrinter, korvex::kReportNetworkError,
        [&info](korvex::DataService& service, std::vector<char>& reply) {
            return service.AddPrinter(info.FModel.c_str(), info.FClass.c_str(), info.FDPI.c_str(),
                                      info.FLanguage.c_str(), info.FInterface.c_str(), info.FPrice.c_str(),
                                      info.FDetail.c_str(), reply);
        },
        [](const std::vector<char>& reply) { korvex::ShowReportReply(reply, CurrentFeedback()); });
}

bool CPrinterList::AcceptForm() {
    if (form_.Accept()) return true;
    // When the form rejects the choice its caption becomes the window title and the dialog stays
    // open.
    SetTitle(ToWx(form_.caption));
    return false;
}

CPrinterEditor::CPrinterEditor(wxWindow* parent) : DialogBase(parent, korvex::kPrinterEditorLook) {
    auto* basic = new wxStaticBoxSizer(wxVERTICAL, this, L"基本属性");
    wxWindow* box = basic->GetStaticBox();
    // Two columns, a label and then its editor; the second column takes any extra width.
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->AddGrowableCol(1);
    auto label = [&](const wchar_t* text) { grid->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };
    auto* model = new wxTextCtrl(box, kIdModel, ToWx(form_.model));
    label(L"型号：");
    grid->Add(model, 1, wxEXPAND);
    auto* category = new wxTextCtrl(box, kIdCategory, ToWx(form_.categoryName), wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY);
    auto* choose = new wxButton(box, kIdChooseCategory, L"...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    categoryRow->Add(category, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    categoryRow->Add(choose, 0, wxALIGN_CENTER_VERTICAL);
    label(L"分类：");
    grid->Add(categoryRow, 1, wxEXPAND);
    auto* dpi = new wxTextCtrl(box, kIdDpi, ToWx(form_.dpi), wxDefaultPosition, wxDefaultSize, 0,
                               wxTextValidator(wxFILTER_DIGITS));
    auto* dpiSpin = new wxSpinButton(box, kIdDpiSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The spin button ranges from 1 to 32000 and starts at 203 whatever the DPI text holds; each
    // click overwrites the text with the spin position, so a typed value is replaced on the next
    // click.
    dpiSpin->SetRange(1, 32000);
    dpiSpin->SetValue(203);
    auto* dpiRow = new wxBoxSizer(wxHORIZONTAL);
    dpiRow->Add(dpi, 1, wxALIGN_CENTER_VERTICAL);
    dpiRow->Add(dpiSpin, 0, wxALIGN_CENTER_VERTICAL);
    label(L"DPI：");
    grid->Add(dpiRow, 1, wxEXPAND);
    auto* languages = new wxBoxSizer(wxHORIZONTAL);
    auto* zpl = new wxCheckBox(box, kIdZpl, L"ZPLⅡ");
    auto* ppla = new wxCheckBox(box, kIdPpla, L"PPLA");
    auto* pplb = new wxCheckBox(box, kIdPplb, L"PPLB");
    for (wxCheckBox* c : {zpl, ppla, pplb}) languages->Add(c, 0, wxRIGHT, 8);
    label(L"语言：");
    grid->Add(languages);
    auto* port = new wxTextCtrl(box, kIdPort, ToWx(form_.port));
    label(L"端口：");
    grid->Add(port, 1, wxEXPAND);
    auto* price = new wxTextCtrl(box, kIdPrice, ToWx(form_.price));
    label(L"价格：");
    grid->Add(price, 1, wxEXPAND);
    basic->Add(grid, 0, wxEXPAND | wxALL, 4);
    Content()->Add(basic, 0, wxEXPAND | wxBOTTOM, 8);
    auto* details = new wxStaticBoxSizer(wxVERTICAL, this, L"详细属性");
    auto* detail = new wxTextCtrl(details->GetStaticBox(), kIdDetail, ToWx(form_.detail), wxDefaultPosition,
                                  FromDIP(wxSize(300, 80)), wxTE_MULTILINE);
    details->Add(detail, 1, wxEXPAND | wxALL, 4);
    Content()->Add(details, 1, wxEXPAND);

    // Each edit writes its text into a field of form_ on every change; the field is a member of
    // this dialog, so the reference outlives the bound edit.
    auto keep = [](wxTextCtrl* edit, std::wstring& value) {
        edit->Bind(wxEVT_TEXT, [edit, &value](wxCommandEvent& e) {
            value = FromWx(edit->GetValue());
            e.Skip();
        });
    };
    keep(model, form_.model);
    keep(dpi, form_.dpi);
    keep(port, form_.port);
    keep(price, form_.price);
    keep(detail, form_.detail);
    // The check boxes are created unchecked and write their flag only when toggled.
    zpl->Bind(wxEVT_CHECKBOX, [this, zpl](wxCommandEvent&) { form_.zplChecked = zpl->GetValue(); });
    ppla->Bind(wxEVT_CHECKBOX, [this, ppla](wxCommandEvent&) { form_.pplaChecked = ppla->GetValue(); });
    pplb->Bind(wxEVT_CHECKBOX, [this, pplb](wxCommandEvent&) { form_.pplbChecked = pplb->GetValue(); });
    dpiSpin->Bind(wxEVT_SPIN, [dpi](wxSpinEvent& event) { dpi->SetValue(wxString::Format("%d", event.GetPosition())); });
    choose->Bind(wxEVT_BUTTON, [this, category](wxCommandEvent&) {
        // Cancelling the chooser keeps the old category; on OK the form records the chosen id and
        // name, and ChangeValue shows the name without raising a text event.
        CPrinterClassTree chooser(form_.categoryFid.c_str(), this);
        if (chooser.ShowModal() != wxID_OK) return;
        form_.CategoryChosen(chooser.Form().chosenFid, chooser.Form().chosenName);
        category->ChangeValue(ToWx(form_.categoryName));
    });
    Finish();
}

bool CPrinterEditor::AcceptForm() {
    form_.Accept();
    return true;
}

CPrinterClassTree::CPrinterClassTree(const wchar_t* categoryFid, wxWindow* parent)
    : DialogBase(parent, korvex::kPrinterClassTreeLook), form_(categoryFid != nullptr ? categoryFid : L"") {
    tree_ = new wxTreeCtrl(this, kIdCategoryTree, wxDefaultPosition, FromDIP(wxSize(260, 300)),
                           wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE);
    Content()->Add(tree_, 1, wxEXPAND);
    // The selected item, chosen with the mouse or the keyboard.
    tree_->Bind(wxEVT_TREE_SEL_CHANGED,
                [this](wxTreeEvent& e) { form_.CategorySelected(CategoryOf(tree_, e.GetItem())); });
    Finish();
    // Deferred like the online list load, so the busy dialog opens over a window that is already
    // shown.
    CallAfter([this] { Load(); });
}

void CPrinterClassTree::Load() {
    RunServiceCall(
        korvex::kLoadingCategories, korvex::kPrinterListNetworkError,
        [](korvex::DataService& service, std::vector<char>& reply) { return service.GetClasses(reply); },
        [this](const std::vector<char>& reply) {
            // FillTree clears the tree first, so a repeated load does not duplicate items.
            form_.Load(reply.data(), reply.size(), CurrentFeedback());
            FillTree(tree_, form_.tree);
        });
}

// A false result from the form keeps the dialog open.
bool CPrinterClassTree::AcceptForm() { return form_.Accept(CurrentFeedback()); }
