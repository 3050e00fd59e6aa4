/*
 * Implements the print-setting dialog: a notebook with a printer page and a port page that both
 * work on the same settings file. Each page fills a list through printsetup helpers and keeps the
 * rows in rows_ in list order. It also preselects the row the helpers mark for the current target.
 * The port page opens the port dialogs and refills its list after any of them ends with wxID_OK.
 * On OK only the page whose tab is showing saves, and its chosen target replaces target_.
 */
#include "designer/printing/setup/views/PrintSettingDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include "base/TextConvert.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/printing/setup/PrintTargetKeys.h"
#include "designer/printing/setup/SetupControlIds.h"
#include "designer/printing/setup/views/PortDialogs.h"

using dialogs::ToWx;
using namespace printsetup;
using namespace printsetup::print_setting_ids;

namespace {

const dialogs::DialogLook kPrintSettingLook{13374, L"打印设置-请选择一个目标端口或打印机", L"", L""};
// Every construction in the program uses the settings file.
constexpr int kSettingsFile = 0;

// The initial width is the sum of the column widths plus 8. The printer page's 180 + 100 + 100
// gives 388, and the port page's 210 + 90 + 110 + 90 + 240 gives 748.
wxListCtrl* ReportList(wxWindow* parent, wxWindowID id, std::initializer_list<std::pair<const wchar_t*, int>> columns) {
    int total = 0;
    for (auto [title, width] : columns) total += width;
    // Every column shows without scrolling sideways.
    auto* list = new wxListCtrl(parent, id, wxDefaultPosition, wxSize(total + 8, 220),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    int index = 0;
    for (auto [title, width] : columns) list->InsertColumn(index++, title, wxLIST_FORMAT_LEFT, width);
    return list;
}

// Returns -1 when no row is selected.
int Selected(wxListCtrl* list) {
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// A negative row selects nothing; otherwise the row is selected, focused and scrolled into view.
void SelectItem(wxListCtrl* list, int row) {
    if (row < 0) return;
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

} // namespace

CPrintSetting::CPrintSetting(const std::wstring& currentTarget, wxWindow* parent)
    : DialogBase(parent, kPrintSettingLook), target_(currentTarget) {
    tabs_ = new wxNotebook(this, kIdTabs);
    printerPage_ = new CPrintSettingDevice(tabs_, kSettingsFile, currentTarget);
    portPage_ = new CPrintSettingPort(tabs_, kSettingsFile, currentTarget);
    tabs_->AddPage(printerPage_, L"打印机");
    tabs_->AddPage(portPage_, L"端口");
    // The starting tab comes from InitialTab, given the settings file and the current target.
    tabs_->SetSelection(static_cast<size_t>(InitialTab(SettingsFileFor(kSettingsFile), currentTarget)));
    Content()->Add(tabs_, 1, wxEXPAND);
    Finish();
}

bool CPrintSetting::AcceptForm() {
    int tab = tabs_->GetSelection();
    std::wstring chosen;
    // Only the visible tab's page saves; the other page's state is ignored.
    bool saved = tab == kPortTab ? portPage_->Save(chosen) : printerPage_->Save(chosen);
    if (!saved) {
        // A failed save keeps the dialog open with a message chosen by tab, and target_ keeps its
        // old value.
        dialogs::ShowMessage(dialogs::CurrentFeedback(), NoSelectionMessage(tab));
        return false;
    }
    target_ = chosen;
    return true;
}

CPrintSettingDevice::CPrintSettingDevice(wxWindow* parent, int selector, const std::wstring& currentTarget)
    : wxPanel(parent, kIdPrinterPage), selector_(selector), current_(currentTarget) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    list_ = ReportList(this, wxID_ANY, {{L"打印机", 180}, {L"类型", 100}, {L"状态", 100}});
    sizer->Add(list_, 1, wxEXPAND | wxALL, 6);
    autoAdaptive_ = new wxCheckBox(this, kIdAutoAdaptive, L"自适应纸张大小");
    singleColor_ = new wxCheckBox(this, kIdSingleColour, L"转为黑白图打印");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(autoAdaptive_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    buttons->Add(singleColor_, 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    auto* refresh = new wxButton(this, kIdRefreshPrinters, L"刷新列表");
    auto* properties = new wxButton(this, kIdPrinterProperties, L"打印机属性");
    buttons->Add(refresh, 0, wxRIGHT, 6);
    buttons->Add(properties);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(sizer);

    refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FillPrinterList(); });
    properties->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        int row = Selected(list_);
        if (row < 0) return;
        // Opens the printer's properties page in the default browser; nothing happens when no row
        // is selected.
        wxLaunchDefaultBrowser(PrinterPropertiesUrl(rows_.rows[static_cast<size_t>(row)].name));
    });
    // The checkboxes are set from the settings file, not from the selected printer.
    FillPrinterList();
    PrinterOptions options = ReadPrinterOptions(SettingsFileFor(selector_));
    autoAdaptive_->SetValue(options.autoAdaptive);
    singleColor_->SetValue(options.singleColor);
}

void CPrintSettingDevice::FillPrinterList() {
    list_->DeleteAllItems();
    // The helper builds the rows from ListPrinterNames and puts the index of the row matching the
    // current target in rows_.selection.
    rows_ = printsetup::FillPrinterList(ListPrinterNames(), current_);
    for (size_t i = 0; i < rows_.rows.size(); ++i) {
        long item = list_->InsertItem(static_cast<long>(i), ToWx(rows_.rows[i].name));
        list_->SetItem(item, 1, ToWx(rows_.rows[i].type));
        list_->SetItem(item, 2, ToWx(rows_.rows[i].status));
    }
    SelectItem(list_, rows_.selection);
}

bool CPrintSettingDevice::Save(std::wstring& chosen) {
    int row = Selected(list_);
    // Null when nothing is selected; SavePrinterChoice receives it either way, together with the
    // two checkbox values.
    const PrinterRow* selected = row >= 0 ? &rows_.rows[static_cast<size_t>(row)] : nullptr;
    return SavePrinterChoice(SettingsFileFor(selector_), selected,
                             {autoAdaptive_->GetValue(), singleColor_->GetValue()}, chosen);
}

CPrintSettingPort::CPrintSettingPort(wxWindow* parent, int selector, const std::wstring& currentTarget)
    : wxPanel(parent, kIdPortPage), selector_(selector), current_(currentTarget) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    list_ =
        ReportList(this, kIdPortList, {{L"端口", 210}, {L"类型", 90}, {L"状态", 110}, {L"备注", 90}, {L"地址", 240}});
    sizer->Add(list_, 1, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* add = new wxButton(this, kIdAddPort, L"添加端口");
    auto* remove = new wxButton(this, kIdRemovePort, L"删除端口");
    auto* configure = new wxButton(this, kIdConfigurePort, L"配置端口");
    buttons->Add(add, 0, wxRIGHT, 6);
    buttons->Add(remove, 0, wxRIGHT, 6);
    buttons->Add(configure);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(sizer);
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
    configure->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConfigure(); });
    FillPortList();
}

void CPrintSettingPort::FillPortList() {
    list_->DeleteAllItems();
    // Rows are read from the settings file, so every refill shows the ports the dialogs added,
    // edited or deleted.
    rows_ = printsetup::FillPortList(SettingsFileFor(selector_), current_);
    for (size_t i = 0; i < rows_.rows.size(); ++i) {
        const PortRow& row = rows_.rows[i];
        long item = list_->InsertItem(static_cast<long>(i), ToWx(row.name));
        list_->SetItem(item, 1, ToWx(row.type));
        list_->SetItem(item, 2, ToWx(row.status));
        list_->SetItem(item, 3, ToWx(row.note));
        list_->SetItem(item, 4, ToWx(row.address));
    }
    SelectItem(list_, rows_.selection);
}

const PortRow* CPrintSettingPort::SelectedRow() const {
    int row = Selected(list_);
    // The pointer points into rows_ and is invalidated by the next FillPortList, which replaces
    // rows_.
    return row >= 0 ? &rows_.rows[static_cast<size_t>(row)] : nullptr;
}

void CPrintSettingPort::Select(const std::wstring& name) {
    for (size_t i = 0; i < rows_.rows.size(); ++i) {
        // Checks every row, so each row whose name matches is selected.
        if (rows_.rows[i].name == name) SelectItem(list_, static_cast<int>(i));
    }
}

void CPrintSettingPort::OnAdd() {
    CNewPortWizard wizard(selector_, wxGetTopLevelParent(this));
    if (wizard.ShowModal() != wxID_OK) return;
    // The USB path only refills the list; CUSBWizard exposes no section, so no new row is
    // selected.
    if (wizard.Choice() == NewPortKind::Usb) {
        CUSBWizard usb(selector_, wxGetTopLevelParent(this));
        if (usb.ShowModal() == wxID_OK) FillPortList();
        return;
    }
    CSearchPrinter search(selector_, wxGetTopLevelParent(this));
    if (search.ShowModal() != wxID_OK) return;
    FillPortList();
    // The new port is the one the user will want.
    Select(search.Section());
}

void CPrintSettingPort::OnDelete() {
    const PortRow* row = SelectedRow();
    if (row == nullptr) return;
    // DeletePort uses the row before FillPortList replaces rows_, and the list is refilled only
    // when the delete succeeds.
    if (DeletePort(SettingsFileFor(selector_), *row, dialogs::CurrentFeedback())) FillPortList();
}

void CPrintSettingPort::OnConfigure() {
    const PortRow* row = SelectedRow();
    if (row == nullptr) return;
    // Copied because FillPortList below replaces rows_ and would leave row dangling, while the
    // name is still needed to reselect the port.
    std::wstring section = row->name;
    // Remains wxID_CANCEL if the switch returns early.
    int result = wxID_CANCEL;
    switch (DialogForPortType(row->type)) {
    case PortDialog::Lpt:
        result = CEditLPTDlg(selector_, section, wxGetTopLevelParent(this)).ShowModal();
        break;
    case PortDialog::Com:
        result = CEditCOMDlg(selector_, section, wxGetTopLevelParent(this)).ShowModal();
        break;
    case PortDialog::Tcp:
        result = CEditTCPDlg(selector_, section, wxGetTopLevelParent(this)).ShowModal();
        break;
    case PortDialog::Usb:
        result = CEditUSBDlg(selector_, section, wxGetTopLevelParent(this)).ShowModal();
        break;
    // A type with no editor opens nothing.
    case PortDialog::None:
        return;
    }
    if (result == wxID_OK) {
        FillPortList();
        Select(section);
    }
}

bool CPrintSettingPort::Save(std::wstring& chosen) {
    // SelectedRow may be null; SavePortChoice receives it unchanged and fills chosen.
    return SavePortChoice(SettingsFileFor(selector_), SelectedRow(), chosen);
}
