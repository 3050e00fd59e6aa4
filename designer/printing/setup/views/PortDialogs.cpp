/*
 * Builds the wx dialogs that add and edit ports; the settings logic lives in printsetup helpers
 * and forms. Each dialog lays out its controls in its constructor and then calls Finish. Its
 * AcceptForm copies the control values into a form or search object and writes the settings file,
 * and the result decides whether the dialog closes. The network search dialog is the only one that
 * uses a thread: a listener thread posts each reply as a wxThreadEvent, and the GUI thread adds
 * the reply to the list. A timer repeats the request until stop, cancel, close, a successful
 * accept or destruction calls StopSearch.
 */
#include "designer/printing/setup/views/PortDialogs.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/printing/setup/SetupControlIds.h"

using dialogs::FromWx;
using dialogs::ToWx;

namespace {

namespace new_port_ids = printsetup::new_port_ids;
namespace usb_list_ids = printsetup::usb_list_ids;
namespace search_ids = printsetup::search_ids;
namespace port_editor_ids = printsetup::port_editor_ids;

const dialogs::DialogLook kNewPortLook{13005, L"请选择端口类型", L"", L""};
const dialogs::DialogLook kUsbLook{13006, L"设备列表", L"", L""};
const dialogs::DialogLook kSearchLook{13401, L"添加 TCP/IP 端口", L"", L""};
const dialogs::DialogLook kLptLook{13403, L"", L"", L""};
const dialogs::DialogLook kComLook{13402, L"", L"", L""};
const dialogs::DialogLook kTcpLook{13404, printsetup::kTcpPortCaption, L"", L""};
const dialogs::DialogLook kUsbPortLook{14042, L"", L"", L""};

// Event id used both by the Bind in the CSearchPrinter constructor and by the events OnStart
// queues. The two must match, or replies are never handled.
constexpr int kIdDiscoveryReply = 0x479;
// Period of the repeating search timer: while a search runs, OnTimer sends another discovery
// request every 5000 ms.
constexpr int kDiscoveryTimerMs = 5000;

// Rejects any non-digit character as it is typed, so a field using it holds only digits or is
// empty.
wxTextValidator DigitsOnly() { return wxTextValidator(wxFILTER_DIGITS); }

// A label and its control side by side.
void AddRow(wxWindow* parent, wxSizer* sizer, const wchar_t* label, wxWindow* control) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxStaticText(parent, wxID_ANY, label);
    // The label gets a minimum width of 60 dialog units so the labels in one dialog line up; the
    // control takes proportion 1 and fills the rest of the row.
    text->SetMinSize(wxSize(dialogs::DialogUnitsX(parent, 60), -1));
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxBOTTOM, 6);
}

// Report-style list with single selection and a fixed 160-pixel height. Each pair gives a column
// title and its width in pixels, and columns are inserted left to right.
wxListCtrl* ReportList(wxWindow* parent, wxWindowID id, std::initializer_list<std::pair<const wchar_t*, int>> columns) {
    auto* list = new wxListCtrl(parent, id, wxDefaultPosition, wxSize(-1, 160),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    int index = 0;
    for (auto [title, width] : columns) list->InsertColumn(index++, title, wxLIST_FORMAT_LEFT, width);
    return list;
}

// Index of the first selected row, or -1 when nothing is selected.
int SelectedRow(wxListCtrl* list) {
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

} // namespace

CNewPortWizard::CNewPortWizard(int, wxWindow* parent) : DialogBase(parent, kNewPortLook) {
    // wxRB_GROUP starts a group so the two buttons exclude each other. USB is checked at the
    // start, so accepting without a change chooses USB.
    usb_ = new wxRadioButton(this, new_port_ids::kIdUsb, L"USB 端口", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    tcp_ = new wxRadioButton(this, new_port_ids::kIdTcp, L"TCP/IP 端口");
    usb_->SetValue(true);
    Content()->Add(usb_, 0, wxBOTTOM, 8);
    Content()->Add(tcp_, 0, wxBOTTOM, 8);
    Content()->SetMinSize(wxSize(dialogs::DialogUnitsX(this, 150), -1));
    Finish();
}

bool CNewPortWizard::AcceptForm() {
    // Always accepts; callers read the choice through Choice() after ShowModal returns wxID_OK.
    choice_ = tcp_->GetValue() ? printsetup::NewPortKind::TcpIp : printsetup::NewPortKind::Usb;
    return true;
}

CUSBWizard::CUSBWizard(int selector, wxWindow* parent) : DialogBase(parent, kUsbLook), selector_(selector) {
    list_ = ReportList(this, usb_list_ids::kIdDeviceList, {{L"#", 60}, {L"描述", 120}, {L"路径", 200}});
    list_->SetMinSize(wxSize(400, 180));
    Content()->Add(list_, 1, wxEXPAND | wxBOTTOM, 6);
    auto* refresh = new wxButton(this, usb_list_ids::kIdRefresh, L"刷新");
    Content()->Add(refresh, 0, wxALIGN_LEFT);
    // Refresh rereads the devices and replaces both the list and rows_.
    refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Fill(); });
    Finish();
    // Filled after Finish so the dialog opens already showing the current devices.
    Fill();
}

void CUSBWizard::Fill() {
    list_->DeleteAllItems();
    // rows_ is kept in the same order as the list items, so a list index picked later is also an
    // index into rows_.
    rows_ = printsetup::ListUsbDeviceRows();
    for (size_t i = 0; i < rows_.size(); ++i) {
        long item = list_->InsertItem(static_cast<long>(i), ToWx(rows_[i].number));
        list_->SetItem(item, 1, ToWx(rows_[i].description));
        list_->SetItem(item, 2, ToWx(rows_[i].path));
    }
}

bool CUSBWizard::AcceptForm() {
    std::wstring section;
    // The selected index may be -1 when no row is chosen and is passed through unchanged. The
    // section name CreateUsbPort writes back is dropped here.
    return printsetup::CreateUsbPort(printsetup::SettingsFileFor(selector_), rows_, SelectedRow(list_),
                                     printsetup::SystemClock(), dialogs::CurrentFeedback(), section);
}

CIPAddressCtrl::CIPAddressCtrl(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) row->Add(new wxStaticText(this, wxID_ANY, L"."), 0, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 2);
        // Each octet field accepts digits only and at most three of them; no value range is
        // checked in this control.
        fields_[i] = new wxTextCtrl(this, wxID_ANY, L"", wxDefaultPosition, wxSize(44, -1), wxTE_CENTRE, DigitsOnly());
        fields_[i]->SetMaxLength(3);
        row->Add(fields_[i], 0);
    }
    SetSizer(row);
}

std::array<std::wstring, 4> CIPAddressCtrl::Fields() const {
    std::array<std::wstring, 4> values;
    // Returns the text of each field in order, with empty fields as empty strings.
    for (size_t i = 0; i < fields_.size(); ++i) values[i] = FromWx(fields_[i]->GetValue());
    return values;
}

void CIPAddressCtrl::SetFields(const std::array<std::wstring, 4>& values) {
    // ChangeValue sets the text without emitting a text-changed event.
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->ChangeValue(ToWx(values[i]));
}

CSearchPrinter::CSearchPrinter(int selector, wxWindow* parent)
    : DialogBase(parent, kSearchLook), selector_(selector),
      search_(printsetup::ReadDiscoverySettings(printsetup::SettingsFileFor(selector))), timer_(this) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, L"端口设置");
    auto* fields = new wxBoxSizer(wxVERTICAL);
    address_ = new CIPAddressCtrl(group->GetStaticBox(), search_ids::kIdAddress);
    AddRow(group->GetStaticBox(), fields, L"IP地址：", address_);
    port_ = new wxTextCtrl(group->GetStaticBox(), search_ids::kIdPort, L"", wxDefaultPosition, wxDefaultSize, 0,
                           DigitsOnly());
    port_->SetMaxLength(5);
    AddRow(group->GetStaticBox(), fields, L"端口号：", port_);
    group->Add(fields, 1, wxEXPAND | wxALL, 6);
    Content()->Add(group, 0, wxEXPAND | wxBOTTOM, 6);

    advanced_ = new wxButton(this, search_ids::kIdAdvanced, L"高级");
    Content()->Add(advanced_, 0, wxALIGN_RIGHT | wxBOTTOM, 6);
    list_ = ReportList(this, search_ids::kIdFound, {{L"打印机", 100}, {L"IP地址", 100}, {L"端口号", 100}});
    list_->SetMinSize(wxSize(320, 150));
    Content()->Add(list_, 1, wxEXPAND | wxBOTTOM, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    start_ = new wxButton(this, search_ids::kIdStart, L"开始搜索");
    stop_ = new wxButton(this, search_ids::kIdStop, L"停止搜索");
    stop_->Disable();
    buttons->Add(start_, 0, wxRIGHT, 6);
    buttons->Add(stop_);
    Content()->Add(buttons, 0, wxBOTTOM, 6);
    // The found list and the start and stop buttons stay hidden until the advanced button reveals
    // them, so a search can begin only after OnAdvanced.
    list_->Hide();
    start_->Hide();
    stop_->Hide();

    advanced_->Bind(wxEVT_BUTTON, &CSearchPrinter::OnAdvanced, this);
    start_->Bind(wxEVT_BUTTON, &CSearchPrinter::OnStart, this);
    stop_->Bind(wxEVT_BUTTON, &CSearchPrinter::OnStop, this);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, &CSearchPrinter::OnRowSelected, this);
    Bind(wxEVT_TIMER, &CSearchPrinter::OnTimer, this);
    Bind(wxEVT_THREAD, &CSearchPrinter::OnDiscoveryReply, this, kIdDiscoveryReply);
    Bind(wxEVT_CLOSE_WINDOW, &CSearchPrinter::OnClose, this);
    // Cancel stops the search first; Skip then lets the default cancel handling end the dialog.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            StopSearch();
            event.Skip();
        },
        wxID_CANCEL);
    Finish();
}

// Also stops the timer and the search when the dialog is destroyed without cancel, close or
// accept.
CSearchPrinter::~CSearchPrinter() { StopSearch(); }

void CSearchPrinter::OnAdvanced(wxCommandEvent&) {
    advanced_->Hide();
    list_->Show();
    start_->Show();
    stop_->Show();
    // Recomputes the minimum size so the dialog grows to fit the controls just shown.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void CSearchPrinter::OnStart(wxCommandEvent&) {
    // The listener's thread posts each reply; the record travels as a copy.
    bool started = search_.StartSearch([this](const printsetup::FoundPrinter& found, unsigned number) {
        // wxQueueEvent may be called from another thread and takes ownership of the event; the GUI
        // thread later runs OnDiscoveryReply with it.
        auto* event = new wxThreadEvent(wxEVT_THREAD, kIdDiscoveryReply);
        event->SetPayload(std::make_pair(found, number));
        wxQueueEvent(this, event);
    });
    // On failure the buttons keep their state and no timer runs, so the user can press start
    // again.
    if (!started) {
        dialogs::ShowMessage(dialogs::CurrentFeedback(), L"无法接收搜索应答：端口已被占用！");
        return;
    }
    // Start uses its default repeating mode, so requests continue every kDiscoveryTimerMs until
    // StopSearch.
    timer_.Start(kDiscoveryTimerMs);
    start_->Disable();
    stop_->Enable();
}

void CSearchPrinter::StopSearch() {
    timer_.Stop();
    search_.StopSearch();
    // Returns the buttons to the idle state, with start enabled and stop disabled.
    if (start_ != nullptr) start_->Enable();
    if (stop_ != nullptr) stop_->Disable();
}

void CSearchPrinter::OnStop(wxCommandEvent&) { StopSearch(); }

// Each tick sends the discovery request again for as long as the search runs.
void CSearchPrinter::OnTimer(wxTimerEvent&) { search_.SendDiscoveryRequest(); }

void CSearchPrinter::OnDiscoveryReply(wxThreadEvent& event) {
    auto [found, number] = event.GetPayload<std::pair<printsetup::FoundPrinter, unsigned>>();
    // A reply that search_ rejects adds no row. This keeps list indexes equal to the row indexes
    // that OnRowSelected passes to SelectRow.
    if (!search_.Add(found, number)) return;
    long item = list_->InsertItem(list_->GetItemCount(), ToWx(found.name));
    list_->SetItem(item, 1, ToWx(found.address));
    list_->SetItem(item, 2, ToWx(found.port));
}

void CSearchPrinter::OnRowSelected(wxListEvent& event) {
    // SelectRow fills addressFields and portText from the chosen reply. These values are then
    // copied into the editable fields, where the user can still change them.
    search_.SelectRow(static_cast<size_t>(event.GetIndex()));
    address_->SetFields(search_.addressFields);
    port_->ChangeValue(ToWx(search_.portText));
}

void CSearchPrinter::OnClose(wxCloseEvent& event) {
    // Skip lets the default close processing continue once the search has stopped.
    StopSearch();
    event.Skip();
}

bool CSearchPrinter::AcceptForm() {
    // The typed values overwrite whatever a selected row put into search_, so Accept uses the
    // fields exactly as shown.
    search_.addressFields = address_->Fields();
    search_.portText = FromWx(port_->GetValue());
    // Shows a busy cursor for the duration of Accept; it is removed when busy leaves scope.
    wxBusyCursor busy;
    bool accepted = search_.Accept(printsetup::SettingsFileFor(selector_), printsetup::SystemClock(), {},
                                   dialogs::CurrentFeedback(), section_);
    // Only a successful accept stops the search; on failure the dialog stays open and any running
    // search continues.
    if (accepted) StopSearch();
    return accepted;
}

CEditLPTDlg::CEditLPTDlg(int selector, const std::wstring& section, wxWindow* parent)
    : DialogBase(parent, kLptLook), selector_(selector), section_(section) {
    // The title is built from the section name, since the look's caption is empty.
    SetTitle(ToWx(printsetup::PortDialogCaption(section)));
    // The form is loaded before the controls are created so that they start with the stored
    // values.
    form_.Load(printsetup::SettingsFileFor(selector), section);
    retry_ = new wxTextCtrl(this, port_editor_ids::kIdRetry, ToWx(form_.retryText), wxDefaultPosition, wxDefaultSize, 0,
                            DigitsOnly());
    note_ = new wxTextCtrl(this, port_editor_ids::kIdNote, ToWx(form_.note));
    AddRow(this, Content(), L"传输重试(T):", retry_);
    AddRow(this, Content(), L"备注(N):", note_);
    Content()->SetMinSize(wxSize(dialogs::DialogUnitsX(this, 180), -1));
    Finish();
}

bool CEditLPTDlg::AcceptForm() {
    form_.retryText = FromWx(retry_->GetValue());
    form_.note = FromWx(note_->GetValue());
    // The result of form_.Save decides whether the dialog closes.
    return form_.Save(printsetup::SettingsFileFor(selector_), section_);
}

CEditCOMDlg::CEditCOMDlg(int selector, const std::wstring& section, wxWindow* parent)
    : DialogBase(parent, kComLook), selector_(selector), section_(section) {
    SetTitle(ToWx(printsetup::PortDialogCaption(section)));
    form_.Load(printsetup::SettingsFileFor(selector), section);
    const wchar_t* labels[] = {L"位/秒(B):", L"数据位(D):", L"奇偶校验(P):", L"停止位(S):"};
    std::vector<std::vector<const wchar_t*>> items = {
        {printsetup::kComRates.begin(), printsetup::kComRates.end()},
        {printsetup::kComByteSizes.begin(), printsetup::kComByteSizes.end()},
        {printsetup::kComParities.begin(), printsetup::kComParities.end()},
        {printsetup::kComStopBits.begin(), printsetup::kComStopBits.end()},
    };
    for (size_t i = 0; i < lists_.size(); ++i) {
        wxArrayString choices;
        for (const wchar_t* item : items[i]) choices.Add(item);
        // Ids are kIdComRate plus the index, which relies on the serial ids being consecutive: i =
        // 2 gives 14013 + 2 = 14015, kIdComParity. labels, items and the positions arrays in
        // ShowForm and AcceptForm all follow the same order: rate, byte size, parity, stop bits.
        lists_[i] = new wxComboBox(this, port_editor_ids::kIdComRate + static_cast<int>(i), L"", wxDefaultPosition,
                                   wxDefaultSize, choices, wxCB_DROPDOWN);
        AddRow(this, Content(), labels[i], lists_[i]);
    }
    auto* restore = new wxButton(this, port_editor_ids::kIdComRestore, L"还原为默认值");
    Content()->Add(restore, 0, wxALIGN_RIGHT | wxBOTTOM, 6);
    // Resets the form to its defaults and redisplays the four lists; ShowForm does not rewrite the
    // note control.
    restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        form_.RestoreDefaults();
        ShowForm();
    });
    note_ = new wxTextCtrl(this, port_editor_ids::kIdNote, ToWx(form_.note));
    AddRow(this, Content(), L"备注(N):", note_);
    ShowForm();
    Finish();
}

void CEditCOMDlg::ShowForm() {
    // Each value is an index into its list's items; a negative value clears the list's text
    // instead of selecting an item.
    const int positions[] = {form_.rate, form_.byteSize, form_.parity, form_.stopBits};
    for (size_t i = 0; i < lists_.size(); ++i) {
        if (positions[i] >= 0) {
            lists_[i]->SetSelection(positions[i]);
        } else {
            lists_[i]->SetValue(L"");
        }
    }
}

bool CEditCOMDlg::AcceptForm() {
    // Text typed into a list's edit that matches no item leaves that key unchanged.
    int* positions[] = {&form_.rate, &form_.byteSize, &form_.parity, &form_.stopBits};
    // FindString with case sensitivity on gives the index of the exact matching item, or
    // wxNOT_FOUND (-1) when the text matches none.
    for (size_t i = 0; i < lists_.size(); ++i) *positions[i] = lists_[i]->FindString(lists_[i]->GetValue(), true);
    form_.note = FromWx(note_->GetValue());
    return form_.Save(printsetup::SettingsFileFor(selector_), section_);
}

CEditTCPDlg::CEditTCPDlg(int selector, const std::wstring& section, wxWindow* parent)
    : DialogBase(parent, kTcpLook), selector_(selector), section_(section) {
    // There is no SetTitle here; the caption comes from kTcpLook.
    form_.Load(printsetup::SettingsFileFor(selector), section);
    address_ = new wxTextCtrl(this, port_editor_ids::kIdTcpAddress, ToWx(form_.address));
    // The range is 1 to 65535, so the value read in AcceptForm always lies in that range.
    port_ = new wxSpinCtrl(this, port_editor_ids::kIdTcpPort, L"", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                           65535, form_.port);
    note_ = new wxTextCtrl(this, port_editor_ids::kIdNote, ToWx(form_.note));
    AddRow(this, Content(), L"IP地址：", address_);
    AddRow(this, Content(), L"端口号：", port_);
    AddRow(this, Content(), L"备注：", note_);
    Content()->SetMinSize(wxSize(dialogs::DialogUnitsX(this, 180), -1));
    Finish();
}

bool CEditTCPDlg::AcceptForm() {
    form_.address = FromWx(address_->GetValue());
    form_.port = port_->GetValue();
    form_.note = FromWx(note_->GetValue());
    // Unlike the other editors, this Save also receives the current feedback object.
    return form_.Save(printsetup::SettingsFileFor(selector_), section_, dialogs::CurrentFeedback());
}

CEditUSBDlg::CEditUSBDlg(int selector, const std::wstring& section, wxWindow* parent)
    : DialogBase(parent, kUsbPortLook), selector_(selector), section_(section) {
    SetTitle(ToWx(printsetup::PortDialogCaption(section)));
    form_.Load(printsetup::SettingsFileFor(selector), section);
    // The path is multiline and read-only; only the note can change, and AcceptForm copies back
    // only the note.
    auto* path = new wxTextCtrl(this, port_editor_ids::kIdUsbPath, ToWx(form_.path), wxDefaultPosition, wxSize(-1, 60),
                                wxTE_MULTILINE | wxTE_READONLY);
    note_ = new wxTextCtrl(this, port_editor_ids::kIdNote, ToWx(form_.note));
    AddRow(this, Content(), L"端口(T):", path);
    AddRow(this, Content(), L"备注(N):", note_);
    Content()->SetMinSize(wxSize(dialogs::DialogUnitsX(this, 200), -1));
    Finish();
}

bool CEditUSBDlg::AcceptForm() {
    form_.note = FromWx(note_->GetValue());
    return form_.Save(printsetup::SettingsFileFor(selector_), section_);
}
