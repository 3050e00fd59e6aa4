// The print target dialog under a private X server, used as a new user would: the port
// tab, "添加端口", "TCP/IP 端口", "高级", "开始搜索" finds the print service the test runs on
// the loopback network, OK identifies it, and the new port is listed and chosen.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/settings/IniFile.h"
#include "core/print/targets/DiscoveryProtocol.h"
#include "core/print/targets/PrintServiceProtocol.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/printing/setup/PortForms.h"
#include "designer/printing/setup/PrintTargetKeys.h"
#include "designer/printing/setup/SetupControlIds.h"
#include "designer/printing/setup/views/PortDialogs.h"
#include "designer/printing/setup/views/PrintSettingDlg.h"
#include "platform/ports/UdpDatagrams.h"
#include "platform/ports/testing/LoopbackServer.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/StepScript.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/TempDir.h"
#include <wx/combobox.h>
#include <wx/spinctrl.h>

namespace {

using namespace std::chrono_literals;
using dialogs::FromWx;
using namespace printsetup;

// Registered during static initialisation so the GUI environment exists before any test here runs;
// gtest owns the environment, and the pointer is kept only to make the call.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

class PrintSettingXvfb : public wxhost::testing::WxXvfbTest {
protected:
    // The base gets dialogs::RunningDialog, the same lookup that Begin and DialogUp use to find
    // the dialog whose modal loop is running.
    PrintSettingXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}
    void SetUp() override {
        WxXvfbTest::SetUp();
        // Nothing more to install when the base skipped or failed the test.
        if (IsSkipped() || HasFatalFailure()) return;
        // Static so the installed feedback outlives every test; InstallFeedback returns the one it
        // replaces, which TearDown puts back.
        static dialogs::WxFeedback feedback;
        previous_ = dialogs::InstallFeedback(&feedback);
    }
    void TearDown() override {
        dialogs::InstallFeedback(previous_);
        WxXvfbTest::TearDown();
    }

    // Starts the steps for the modal loops the test runs next. A condition must still hold
    // once what set it off has settled; a step that does not come cancels the open dialogs,
    // the innermost first (a modal loop ends only after the loops inside it have), so the
    // test never hangs.
    void Begin(wxhost::testing::StepScript& steps) {
        // Conditions are checked only after the app has settled, so the events set off by the
        // previous action have already been handled.
        steps.SettleWith([this] { app_->Settle(); });
        steps.Start([this] {
            auto* dialog = wxDynamicCast(RunningDialog(), wxDialog);
            // With no dialog, or one that is not modal, there is nothing to cancel.
            if (dialog != nullptr && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
        });
    }

    // The running dialog when it is the one with this caption and is on the screen.
    static wxDialog* DialogUp(const wchar_t* caption) {
        auto* dialog = wxDynamicCast(dialogs::RunningDialog(), wxDialog);
        // Null while another dialog is running, such as the port-type chooser over the print
        // target dialog, and also while the wanted dialog is not yet on the screen.
        if (dialog == nullptr || !wxhost::testing::OnScreen(dialog) || FromWx(dialog->GetTitle()) != caption) return nullptr;
        // A dialog is up once it has the focus; before that it may not have painted.
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && wxGetTopLevelParent(focus) == dialog ? dialog : nullptr;
    }

    // The feedback that was in place before SetUp, restored in TearDown.
    dialogs::Feedback* previous_ = nullptr;
};

TEST_F(PrintSettingXvfb, ANewUserFindsANetworkPrinterAndChoosesIt) {
    // The settings file of a new user, with discovery kept on the loopback network.
    korvex::CIniFile ini(korvex::GetSettingsIniPath().c_str());
    // Deleting the settings file gives each run the settings of a new user, so no port or target
    // from an earlier run shows up in the lists.
    std::filesystem::remove(korvex::WideToPath(ini.GetPath()));
    ini.WriteString(printsetup::kDiscoverySection, printsetup::kBroadcastAddress, L"127.255.255.255");
    ini.WriteString(printsetup::kDiscoverySection, printsetup::kListenAddress, L"127.0.0.1");

    // The print service: identify over TCP, discovery over UDP on the loopback broadcast.
    portstest::LoopbackServer service([](int fd) {
        // The service replies only when the first bytes are exactly the identify header; any other
        // request closes the connection with no reply.
        auto header = korvex::EncodePrintServerHeader(korvex::kPrintServerIdentify, 0);
        if (portstest::ReadBytes(fd, header.size()) != std::vector<uint8_t>(header.begin(), header.end())) return;
        std::vector<uint8_t> reply(korvex::kPrintServerReplySize, 0);
        std::string name = "仓库标签机";
        std::copy(name.begin(), name.end(), reply.begin() + 4);
        portstest::WriteBytes(fd, reply);
    });
    // The server picks its own TCP port, so the discovery reply and every expected text use this
    // value.
    uint16_t servicePort = service.Port();
    ports::DatagramListener responder;
    // Answers only an exact discovery request, on port 52000, by sending a reply with the service
    // name and TCP port to the sender's address on port 52001.
    ASSERT_TRUE(responder.Start("127.255.255.255", 52000, [servicePort](const ports::Datagram& request) {
        auto expected = korvex::EncodeDiscoveryRequest();
        if (request.bytes != std::vector<uint8_t>(expected.begin(), expected.end())) return;
        ports::SendDatagram(request.sender, 52001, korvex::EncodeDiscoveryReply("仓库标签机", servicePort));
    }));

    // With an empty current target, nothing moves the dialog to the port tab, so it opens on the
    // printer tab.
    CPrintSetting dialog(L"");
    wxNotebook* tabs = wxDynamicCast(dialog.FindWindow(print_setting_ids::kIdTabs), wxNotebook);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetSelection(), printsetup::kPrinterTab);
    // Fetched before the modal loop starts, because the steps read this list while the dialog is
    // running.
    wxListCtrl* ports = dialog.PortPage()->List();
    // search and found are set by a step's condition and used by the actions that follow.
    wxDialog* search = nullptr;
    wxListCtrl* found = nullptr;

    // Each step has a name, a condition and an action; the steps run in order, and each action
    // runs once its condition holds.
    wxhost::testing::StepScript chain({
        {"the print target dialog", [&] { return DialogUp(L"打印设置-请选择一个目标端口或打印机") != nullptr; },
         [&] {
             // The port tab: keyboard from the notebook, as a user without a mouse would.
             tabs->SetFocus();
             // ctrl+Page_Down moves the notebook to its next page, from the printer tab to the
             // port tab.
             Do({"key", "ctrl+Page_Down"});
         }},
        {"the port tab", [&] { return tabs->GetSelection() == printsetup::kPortTab && wxhost::testing::OnScreen(ports); },
         [&] {
             CaptureDrawn("print-setting-ports.png",
                     {&dialog, ports, dialog.PortPage()->FindWindow(print_setting_ids::kIdAddPort)});
             // Add Port opens the port-type chooser with its own modal loop, nested inside the
             // print target dialog's loop.
             Click(dialog.PortPage()->FindWindow(print_setting_ids::kIdAddPort));
         }},
        {"the port-type chooser", [&] { return DialogUp(L"请选择端口类型") != nullptr; },
         [&] {
             // Opened from inside the print target dialog's own loop, over it.
             wxDialog* chooser = DialogUp(L"请选择端口类型");
             CaptureDrawn("port-type.png",
                     {chooser, chooser->FindWindow(new_port_ids::kIdTcp), chooser->FindWindow(wxID_OK)});
             Click(chooser->FindWindow(new_port_ids::kIdTcp));
         }},
        {"TCP/IP chosen",
         [&] {
             wxDialog* chooser = DialogUp(L"请选择端口类型");
             // The chooser can be null between dialogs, so the radio button is only looked up when
             // the chooser is up.
             auto* tcp = chooser ? wxDynamicCast(chooser->FindWindow(new_port_ids::kIdTcp), wxRadioButton) : nullptr;
             return tcp != nullptr && tcp->GetValue();
         },
         [&] { Click(DialogUp(L"请选择端口类型")->FindWindow(wxID_OK)); }},
        {"the search dialog", [&] { return (search = DialogUp(L"添加 TCP/IP 端口")) != nullptr; },
         [&] {
             CaptureDrawn("search-printer.png",
                     {search, search->FindWindow(search_ids::kIdAdvanced), search->FindWindow(wxID_OK)});
             // Advanced shows the found list and the Start and Stop buttons; the next condition
             // waits until the list is on the screen.
             Click(search->FindWindow(search_ids::kIdAdvanced));
         }},
        {"the advanced part",
         [&] {
             found = wxDynamicCast(search->FindWindow(search_ids::kIdFound), wxListCtrl);
             return found != nullptr && wxhost::testing::OnScreen(found);
         },
         [&] { Click(search->FindWindow(search_ids::kIdStart)); }},
        {"the service found", [&] { return found->GetItemCount() == 1; },
         [&] {
             // While a search is running, Start is disabled and Stop is enabled.
             EXPECT_FALSE(search->FindWindow(search_ids::kIdStart)->IsEnabled());
             EXPECT_TRUE(search->FindWindow(search_ids::kIdStop)->IsEnabled());
             CaptureDrawn("search-printer-found.png", {search, found});
             wxRect row;
             found->GetItemRect(0, row);
             // Targets a point 30 pixels into the first row and halfway down it. For example, a
             // row at (100, 200) with height 20 gives (130, 210). The real pointer is used so that
             // the list handles the selection itself.
             wxPoint at = found->ClientToScreen(row.GetPosition());
             Do({"mousemove", std::to_string(at.x + 30), std::to_string(at.y + row.height / 2), "click", "1"});
         }},
        {"the row taken into the fields",
         [&] {
             // Choosing the found row fills the port field; the condition waits for the service's
             // TCP port as text, such as "9101" for port 9101.
             auto* port = wxDynamicCast(search->FindWindow(search_ids::kIdPort), wxTextCtrl);
             return port != nullptr && port->GetValue() == std::to_string(servicePort);
         },
         [&] { Click(search->FindWindow(wxID_OK)); }},
        {"the new port listed and chosen",
         [&] {
             // True only once the search dialog has closed and the print target dialog's loop is
             // running again.
             if (DialogUp(L"打印设置-请选择一个目标端口或打印机") == nullptr) return false;
             long row = ports->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
             // The new port's section name starts with NETWORK; the checks after OK compare the
             // whole name read from Target().
             return row >= 0 && ports->GetItemText(row).StartsWith("NETWORK");
         },
         [&] {
             // The new port says where it prints, and is not the target before OK.
             long row = ports->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
             // Column 4 holds the address and TCP port, followed by the identified name in
             // full-width brackets.
             EXPECT_EQ(FromWx(ports->GetItemText(row, 4)),
                       L"127.0.0.1:" + std::to_wstring(servicePort) + L"（仓库标签机）");
             // Column 2 stays empty because the port only becomes the target on OK; when the
             // dialog is reopened, it shows "启用".
             EXPECT_EQ(FromWx(ports->GetItemText(row, 2)), L"");
             CaptureDrawn("print-setting-new-port.png", {&dialog, ports});
             Click(dialog.FindWindow(wxID_OK));
         }},
    });
    // Started just before ShowModal, so that the steps run inside the dialog's modal loop.
    Begin(chain);
    // Returns when a step clicks OK, or when Begin's fallback cancels.
    int result = dialog.ShowModal();
    EXPECT_TRUE(chain.Finished()) << chain.Failure();
    EXPECT_EQ(result, wxID_OK);

    // After OK, Target() is the section name of the new port.
    std::wstring section = dialog.Target();
    EXPECT_EQ(section.rfind(L"NETWORK", 0), 0u);
    std::wstring value;
    // OK has written the target into the default section: the port's section name and its type.
    ini.ReadString(printsetup::kDefaultSection, printsetup::kPrintPort, value);
    EXPECT_EQ(value, section);
    ini.ReadString(printsetup::kDefaultSection, printsetup::kPrintPortType, value);
    EXPECT_EQ(value, L"NETWORK");
    // The port's own section holds the identified name, the address and the TCP port.
    ini.ReadString(section.c_str(), printsetup::kName, value);
    EXPECT_EQ(value, L"仓库标签机");
    ini.ReadString(section.c_str(), printsetup::kAddress, value);
    EXPECT_EQ(value, L"127.0.0.1");
    EXPECT_EQ(ini.ReadInt(section.c_str(), printsetup::kPort, 0), servicePort);

    // Opened again on the new target: its row is the one in use, with its address.
    CPrintSetting again(section);
    wxListCtrl* list = again.PortPage()->List();
    wxhost::testing::StepScript look({
        {"the dialog on the network port",
         [&] { return DialogUp(L"打印设置-请选择一个目标端口或打印机") != nullptr && wxhost::testing::OnScreen(list); },
         [&] {
             long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
             ASSERT_GE(row, 0);
             EXPECT_EQ(FromWx(list->GetItemText(row)), section);
             // "启用" marks the row in use; the loop below checks that no row shows "禁用".
             EXPECT_EQ(FromWx(list->GetItemText(row, 2)), L"启用");
             EXPECT_EQ(FromWx(list->GetItemText(row, 4)),
                       L"127.0.0.1:" + std::to_wstring(servicePort) + L"（仓库标签机）");
             for (long i = 0; i < list->GetItemCount(); ++i) EXPECT_NE(list->GetItemText(i, 2), L"禁用");
             CaptureDrawn("print-setting-network-port.png", {&again, list});
             Click(again.FindWindow(wxID_CANCEL));
         }},
    });
    Begin(look);
    EXPECT_EQ(again.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(look.Finished()) << look.Failure();
}

TEST_F(PrintSettingXvfb, ComPortRestoredToDefaultsAndPresetPortsStay) {
    korvex::CIniFile ini(korvex::GetSettingsIniPath().c_str());
    std::filesystem::remove(korvex::WideToPath(ini.GetPath()));
    // COM2 starts with a rate, a parity and a note that differ from the defaults, so that Restore
    // has something to change.
    ini.WriteString(L"COM2", printsetup::kRate, L"19200");
    ini.WriteString(L"COM2", printsetup::kParity, L"2");
    ini.WriteString(L"COM2", printsetup::kNote, L"秤");
    // The target is given in lower case; the checks below find it on the COM2 row, at index 4,
    // with its note "秤".
    ini.WriteString(printsetup::kDefaultSection, printsetup::kPrintPort, L"com2");
    dialogstest::FeedbackRecorder recorder; // answers without showing

    CPrintSetting dialog(L"com2");
    auto* tabs = wxDynamicCast(dialog.FindWindow(print_setting_ids::kIdTabs), wxNotebook);
    wxListCtrl* ports = dialog.PortPage()->List();
    // The current target is a port: the dialog opens on the port tab with its row chosen.
    ASSERT_EQ(tabs->GetSelection(), printsetup::kPortTab);
    ASSERT_EQ(ports->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 4);
    // In use; "未连接" follows where this machine has no /dev/ttyS1.
    EXPECT_TRUE(ports->GetItemText(4, 2).StartsWith(L"启用")) << ports->GetItemText(4, 2);
    EXPECT_EQ(ports->GetItemText(4, 3), L"秤");
    wxDialog* com = nullptr;

    wxhost::testing::StepScript chain({
        {"the print target dialog", [&] { return DialogUp(L"打印设置-请选择一个目标端口或打印机") != nullptr; },
         [&] { Click(dialog.PortPage()->FindWindow(print_setting_ids::kIdConfigurePort)); }},
        {"the COM port dialog", [&] { return (com = DialogUp(L"配置 COM2 属性")) != nullptr; },
         [&] {
             auto* rate = wxDynamicCast(com->FindWindow(port_editor_ids::kIdComRate), wxComboBox);
             EXPECT_EQ(rate->GetValue(), L"19200");
             CaptureDrawn("com-port.png", {com, rate, com->FindWindow(wxID_OK)});
             // Restore fills the form with the defaults; the next condition waits for the rate to
             // show 9600.
             Click(com->FindWindow(port_editor_ids::kIdComRestore));
         }},
        {"the defaults shown",
         [&] { return wxDynamicCast(com->FindWindow(port_editor_ids::kIdComRate), wxComboBox)->GetValue() == L"9600"; },
         [&] { Click(com->FindWindow(wxID_OK)); }},
        {"back on the port list", [&] { return DialogUp(L"打印设置-请选择一个目标端口或打印机") != nullptr; },
         [&] {
             // A preset port cannot be deleted.
             ports->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             // Delete on row 0, a preset port, is refused; the recorder takes the message instead
             // of showing it.
             Click(dialog.PortPage()->FindWindow(print_setting_ids::kIdRemovePort));
         }},
        {"the refusal", [&] { return !recorder.events.empty(); },
         [&] {
             CaptureDrawn("print-setting-com.png", {&dialog, ports});
             Click(dialog.FindWindow(wxID_CANCEL));
         }},
    });
    Begin(chain);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(chain.Finished()) << chain.Failure();
    // Exactly one message: the refusal to delete a preset port.
    EXPECT_EQ(recorder.events, std::vector{dialogstest::MessageEvent(printsetup::kCannotDeletePreset)});
    // After Restore and OK, the values are 9600 baud, 8 data bits, parity 0 and stop bits 0,
    // replacing the seeded 19200 and parity 2.
    EXPECT_EQ(ini.ReadInt(L"COM2", printsetup::kRate, 0), 9600);
    EXPECT_EQ(ini.ReadInt(L"COM2", printsetup::kByteSize, 0), 8);
    EXPECT_EQ(ini.ReadInt(L"COM2", printsetup::kParity, -1), 0);
    EXPECT_EQ(ini.ReadInt(L"COM2", printsetup::kStopBits, -1), 0);
    std::wstring value;
    ini.ReadString(L"LPT1", printsetup::kNote, value);
    EXPECT_EQ(value, L"");
    ini.ReadString(printsetup::kDefaultSection, printsetup::kPrintPort, value);
    EXPECT_EQ(value, L"com2"); // cancelled: the target stays
}

// The property dialogs of LPT, TCP/IP and USB ports and the USB device list: each comes
// up with its caption, takes typed input, refuses what its form refuses, and OK writes
// the section while Cancel leaves it as it was.
TEST_F(PrintSettingXvfb, PortDialogsTakeInputAndOkOrCancelDecides) {
    // One field to type into: a control id and the text to type.
    struct Typed {
        int control;
        std::string text;
    };
    // A key expected in the case's section once the dialog has closed; lpt-cancel expects empty
    // values for keys that were never written.
    struct Expected {
        const wchar_t* key;
        const wchar_t* value;
    };
    struct Case {
        const char* name;
        // Creates the dialog; the loop below owns it through a unique_ptr.
        std::function<dialogs::DialogBase*()> open;
        std::wstring caption;
        std::wstring section;
        std::vector<Typed> typed;
        // The button that ends the dialog, which is also the expected ShowModal result.
        int button;
        // When this list is not empty, OK is pressed first and the dialog must stay open.
        std::vector<dialogstest::FeedbackEvent> refusals; // shown on OK before the dialog gives up
        std::vector<Expected> keys;
    };
    // These sections are seeded before each case, so the tcp and usb cases edit ports that already
    // exist.
    const std::wstring tcp = L"NETWORK_TEST";
    const std::wstring usb = L"USB_TEST";
    const std::vector<Case> cases = {
        {"lpt-ok",
         [] { return new CEditLPTDlg(0, L"LPT2"); },
         L"配置 LPT2 属性",
         L"LPT2",
         {{port_editor_ids::kIdRetry, "45"}, {port_editor_ids::kIdNote, "shelf A"}},
         wxID_OK,
         {},
         {{printsetup::kTimeInterval, L"45"}, {printsetup::kNote, L"shelf A"}}},
        {"lpt-cancel",
         [] { return new CEditLPTDlg(0, L"LPT3"); },
         L"配置 LPT3 属性",
         L"LPT3",
         {{port_editor_ids::kIdRetry, "7"}, {port_editor_ids::kIdNote, "gone"}},
         wxID_CANCEL,
         {},
         {{printsetup::kTimeInterval, L""}, {printsetup::kNote, L""}}},
        {"tcp-ok",
         [&] { return new CEditTCPDlg(0, tcp); },
         printsetup::kTcpPortCaption,
         tcp,
         {{port_editor_ids::kIdTcpAddress, "127.0.0.1"},
          {port_editor_ids::kIdTcpPort, "9101"},
          {port_editor_ids::kIdNote, "dock 2"}},
         wxID_OK,
         {},
         {{printsetup::kAddress, L"127.0.0.1"}, {printsetup::kPort, L"9101"}, {printsetup::kNote, L"dock 2"}}},
        {"tcp-not-ipv4",
         [&] { return new CEditTCPDlg(0, tcp); },
         printsetup::kTcpPortCaption,
         tcp,
         {{port_editor_ids::kIdTcpAddress, "127.0.1"}, {port_editor_ids::kIdNote, "never"}},
         wxID_CANCEL,
         {dialogstest::MessageEvent(printsetup::kAddressNotIPv4)},
         {{printsetup::kAddress, L"10.0.0.9"}, {printsetup::kNote, L"old"}}},
        {"usb-ok",
         [&] { return new CEditUSBDlg(0, usb); },
         L"配置 USB_TEST 属性",
         usb,
         {{port_editor_ids::kIdNote, "front desk"}},
         wxID_OK,
         {},
         {{printsetup::kPath, L"/dev/usb/lp0"}, {printsetup::kNote, L"front desk"}}},
        {"usb-cancel",
         [&] { return new CEditUSBDlg(0, usb); },
         L"配置 USB_TEST 属性",
         usb,
         {{port_editor_ids::kIdNote, "gone"}},
         wxID_CANCEL,
         {},
         {{printsetup::kPath, L"/dev/usb/lp0"}, {printsetup::kNote, L"old"}}},
        // No printer is attached here: OK asks for a row and creates nothing.
        {"usb-list",
         [] { return new CUSBWizard(0); },
         L"设备列表",
         L"",
         {},
         wxID_CANCEL,
         {dialogstest::MessageEvent(printsetup::kChooseDevice)},
         {}},
    };

    // Each case gets a fresh settings file and its own recorder, so no case sees what another has
    // written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        korvex::CIniFile ini(korvex::GetSettingsIniPath().c_str());
        std::filesystem::remove(korvex::WideToPath(ini.GetPath()));
        ini.WriteString(tcp.c_str(), printsetup::kType, L"NETWORK");
        ini.WriteString(tcp.c_str(), printsetup::kAddress, L"10.0.0.9");
        ini.WriteString(tcp.c_str(), printsetup::kPort, L"9100");
        ini.WriteString(tcp.c_str(), printsetup::kNote, L"old");
        ini.WriteString(usb.c_str(), printsetup::kType, L"USB");
        ini.WriteString(usb.c_str(), printsetup::kPath, L"/dev/usb/lp0");
        ini.WriteString(usb.c_str(), printsetup::kNote, L"old");
        dialogstest::FeedbackRecorder recorder;

        // Created before the loop starts, so the caption can be checked before the dialog is
        // shown.
        std::unique_ptr<dialogs::DialogBase> dialog(c.open());
        EXPECT_EQ(FromWx(dialog->GetTitle()), c.caption);
        // Counts the typing steps that have run; the "input shown" step waits until all of them
        // have.
        size_t typed = 0;
        std::vector<wxhost::testing::StepScript::Step> steps;
        steps.push_back(
            {"the dialog", [&] { return DialogUp(c.caption.c_str()) != nullptr; },
             [&] {
                 CaptureDrawn(std::string("port-") + c.name + ".png", {dialog.get(), dialog->FindWindow(wxID_CANCEL)});
             }});
        for (const Typed& field : c.typed) {
            // A typing step has no condition, so it runs as soon as the script reaches it.
            steps.push_back({"typing", [] { return true; },
                             [&, field] {
                                 Click(dialog->FindWindow(field.control));
                                 Do({"key", "ctrl+a"});
                                 Do({"type", field.text});
                                 ++typed;
                             }});
        }
        steps.push_back({"the input shown", [&] { return typed == c.typed.size(); },
                         [&] {
                             for (const Typed& field : c.typed) {
                                 wxWindow* control = dialog->FindWindow(field.control);
                                 // A spin control reports a number, so its value is formatted back
                                 // to text, such as 45 for "45"; every other field is read as a
                                 // wxTextCtrl.
                                 auto* spin = dynamic_cast<wxSpinCtrl*>(control);
                                 wxString shown = spin != nullptr ? wxString::Format("%d", spin->GetValue())
                                                                  : dynamic_cast<wxTextCtrl*>(control)->GetValue();
                                 EXPECT_EQ(shown.utf8_string(), field.text);
                             }
                             CaptureDrawn(std::string("port-") + c.name + "-typed.png", {dialog.get()});
                             // Without refusals, the case's own button ends the dialog; with
                             // refusals, OK is pressed first to trigger the message.
                             if (c.refusals.empty()) {
                                 Click(dialog->FindWindow(c.button));
                             } else {
                                 Click(dialog->FindWindow(wxID_OK));
                             }
                         }});
        if (!c.refusals.empty()) {
            // Waits for at least as many messages as the case expects; the exact list is compared
            // after the loop.
            steps.push_back({"the refusal", [&] { return recorder.events.size() >= c.refusals.size(); },
                             [&] {
                                 EXPECT_TRUE(dialog->IsModal()) << "OK ended the dialog despite the refusal";
                                 // After the refusal, the case's button, Cancel, ends the dialog.
                                 Click(dialog->FindWindow(c.button));
                             }});
        }
        wxhost::testing::StepScript chain(std::move(steps));
        Begin(chain);
        int result = dialog->ShowModal();
        EXPECT_TRUE(chain.Finished()) << chain.Failure();
        EXPECT_EQ(result, c.button);
        EXPECT_EQ(recorder.events, c.refusals);
        for (const Expected& key : c.keys) {
            std::wstring value;
            // Read through the same CIniFile that seeded the case, so the values reflect what OK
            // or Cancel left.
            ini.ReadString(c.section.c_str(), key.key, value);
            EXPECT_EQ(value, key.value) << wxString(key.key).utf8_string();
        }
        // The dialog is destroyed and the app settled before the next case deletes the settings
        // file and opens another dialog.
        dialog.reset();
        app_->Settle();
    }
}

} // namespace
