/*
 * Checks what each port form reads from a section and writes back on save, with the file prepared
 * by the fixture's Write and checked through ReadBack. It also covers the USB device rows and
 * CreateUsbPort under a fixed UTC clock, including the refusals and the failed write that leave
 * the file unchanged.
 */
#include "designer/printing/setup/PortForms.h"
#include "designer/printing/setup/PrintTargetKeys.h"

#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/printing/setup/testing/SetupFixture.h"

#include <gtest/gtest.h>

using namespace printsetup;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;
using printsetuptest::SetupFixture;

namespace {
class PortFormsTest : public SetupFixture {};
} // namespace

TEST_F(PortFormsTest, ComFormReadsItsKeysAndWritesThePositions) {
    struct Case {
        const char* section;
        int rate, byteSize, parity, stopBits;
    };
    Write("[COM1]\n"
          "[COM2]\nRate=19200\nByteSize=7\nParity=2\nStopBits=1\nNote=秤\n"
          "[COM3]\nRate=1\nByteSize=9\nParity=5\nStopBits=-1\n");
    // COM1 is an empty section and COM4 does not exist; both load the same defaults.
    const Case cases[] = {
        {"COM1", 3, 3, 0, 0}, // nothing stored: 9600, 8, none, one
        {"COM2", 5, 2, 2, 1},
        {"COM3", 0, -1, -1, -1}, // "1" selects the first rate beginning with it; the rest fit no item
        {"COM4", 3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        ComPortForm form;
        form.Load(ini, korvex::Utf8ToWide(c.section));
        EXPECT_EQ(form.rate, c.rate);
        EXPECT_EQ(form.byteSize, c.byteSize);
        EXPECT_EQ(form.parity, c.parity);
        EXPECT_EQ(form.stopBits, c.stopBits);
    }

    // COM3 saves only its rate, since its other lists have no selection; the raw ByteSize, Parity
    // and StopBits values stay as they were.
    ComPortForm com3;
    com3.Load(ini, L"COM3");
    com3.note = L"新备注";
    ASSERT_TRUE(com3.Save(ini, L"COM3"));
    ComPortForm com2;
    com2.Load(ini, L"COM2");
    // RestoreDefaults overwrites all four positions; the note loaded earlier is kept and written
    // back.
    com2.RestoreDefaults();
    ASSERT_TRUE(com2.Save(ini, L"COM2"));

    auto sections = ReadBack();
    // A list without a selection leaves its key as it was.
    EXPECT_EQ(sections["COM3"],
              (std::map<std::string, std::string>{
                  {"Rate", "1200"}, {"ByteSize", "9"}, {"Parity", "5"}, {"StopBits", "-1"}, {"Note", "新备注"}}));
    EXPECT_EQ(sections["COM2"],
              (std::map<std::string, std::string>{
                  {"Rate", "9600"}, {"ByteSize", "8"}, {"Parity", "0"}, {"StopBits", "0"}, {"Note", "秤"}}));
}

TEST_F(PortFormsTest, LptFormKeepsTheRetryValueAndNote) {
    LptPortForm form;
    // LPT2 has no section, so the retry field shows 90 and the note is empty.
    form.Load(ini, L"LPT2");
    EXPECT_EQ(form.retryText, L"90");
    EXPECT_EQ(form.note, L"");
    // An empty retry field is saved as TimeInterval=0.
    form.retryText = L"";
    form.note = L"前台";
    ASSERT_TRUE(form.Save(ini, L"LPT2"));
    form.Load(ini, L"LPT3");
    form.retryText = L"45";
    ASSERT_TRUE(form.Save(ini, L"LPT3"));

    auto sections = ReadBack();
    EXPECT_EQ(sections["LPT2"], (std::map<std::string, std::string>{{"TimeInterval", "0"}, {"Note", "前台"}}));
    EXPECT_EQ(sections["LPT3"], (std::map<std::string, std::string>{{"TimeInterval", "45"}, {"Note", ""}}));
    EXPECT_EQ(PortDialogCaption(L"LPT3"), L"配置 LPT3 属性");
}

TEST_F(PortFormsTest, TcpFormRefusesWhatIsNotAnIPv4AddressAndPort) {
    Write("[NETWORKX]\nType=NETWORK\nAddress=127.0.0.1\nPort=52000\nNote=n\n"
          "[NETWORK20200101000000]\nType=NETWORK\nPort=0\n");
    TcpPortForm form;
    form.Load(ini, L"NETWORKX");
    // A stored port inside the range loads unchanged and saves back as the same number.
    EXPECT_EQ(form.port, 52000);
    FeedbackRecorder quiet;
    ASSERT_TRUE(form.Save(ini, L"NETWORKX", quiet));
    EXPECT_TRUE(quiet.events.empty());
    EXPECT_EQ(ReadBack()["NETWORKX"]["Port"], "52000");

    form.Load(ini, L"NETWORK20200101000000");
    // Port=0 is clamped to the spin's lowest position.
    EXPECT_EQ(form.port, 1); // the spin's lowest position
    EXPECT_EQ(form.address, L"");

    const struct {
        const wchar_t* address;
        int port;
        const wchar_t* message;
    } refusals[] = {
        {L"", 9100, kAddressNotIPv4},           {L"printer.local", 9100, kAddressNotIPv4},
        {L"10.0.0.256", 9100, kAddressNotIPv4}, {L"10.0.0.1\r\n[x]", 9100, kAddressNotIPv4},
        {L"10.0.0.1", 0, kPortOutOfRange},      {L"10.0.0.1", 65536, kPortOutOfRange},
    };
    // Each refusal starts from the loaded form with one field changed, and must show exactly its
    // one message.
    for (const auto& r : refusals) {
        FeedbackRecorder feedback;
        TcpPortForm bad = form;
        bad.address = r.address;
        bad.port = r.port;
        EXPECT_FALSE(bad.Save(ini, L"NETWORK20200101000000", feedback));
        EXPECT_EQ(feedback.events, std::vector{MessageEvent(r.message)});
    }
    // After the refusals the section still has only its two original keys; no Address or Note was
    // added.
    EXPECT_EQ(ReadBack()["NETWORK20200101000000"],
              (std::map<std::string, std::string>{{"Type", "NETWORK"}, {"Port", "0"}}));
}

TEST_F(PortFormsTest, UsbFormWritesTheNoteOnly) {
    Write("[USB20160101120000]\nType=USB\nPath=/dev/usb/lp0\n");
    UsbPortForm form;
    form.Load(ini, L"USB20160101120000");
    EXPECT_EQ(form.path, L"/dev/usb/lp0");
    // The path is changed in the form but does not appear in the read-back, because Save writes
    // only Note.
    form.path = L"/etc/passwd";
    form.note = L"二楼";
    ASSERT_TRUE(form.Save(ini, L"USB20160101120000"));
    EXPECT_EQ(ReadBack()["USB20160101120000"],
              (std::map<std::string, std::string>{{"Type", "USB"}, {"Path", "/dev/usb/lp0"}, {"Note", "二楼"}}));
}

TEST_F(PortFormsTest, UsbDeviceListCreatesASectionForTheChosenRow) {
    testsupport::ScopedEnv tz{"TZ", "UTC"};
    tzset();
    const Clock clock = [] { return printsetuptest::NoonOfNewYear2016(); };
    // Each pair is path first, description second; the second row is numbered "2".
    std::vector<UsbDeviceRow> rows = UsbDeviceRows({{L"/dev/usb/lp0", L"Acme Label 1"}, {L"/dev/usb/lp3", L""}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].number, L"2");

    std::wstring section;
    // Both -1 and 2, which equals the row count, are refused with kChooseDevice.
    for (int selection : {-1, 2}) {
        FeedbackRecorder feedback;
        EXPECT_FALSE(CreateUsbPort(ini, rows, selection, clock, feedback, section));
        EXPECT_EQ(feedback.events, std::vector{MessageEvent(kChooseDevice)});
    }
    FeedbackRecorder feedback;
    // Row 1 is lp3 and takes the clock's own second. Row 0, created at the same fixed time, gets
    // 120001 because that name is the next one free.
    ASSERT_TRUE(CreateUsbPort(ini, rows, 1, clock, feedback, section));
    EXPECT_EQ(section, L"USB20160101120000");
    ASSERT_TRUE(CreateUsbPort(ini, rows, 0, clock, feedback, section));
    EXPECT_EQ(section, L"USB20160101120001");
    auto sections = ReadBack();
    EXPECT_EQ(sections["USB20160101120000"],
              (std::map<std::string, std::string>{
                  {"Type", "USB"}, {"Name", "USB 虚拟机打印端口"}, {"Path", "/dev/usb/lp3"}}));
    EXPECT_EQ(sections["USB20160101120001"]["Path"], "/dev/usb/lp0");
    EXPECT_TRUE(feedback.events.empty());

    // A section the file cannot take is written not at all, and said so.
    const std::string before = testsupport::ReadFile(file);
    // A path containing a newline and a section header cannot be written, so the failure is
    // reported and the file stays byte-for-byte as before.
    std::vector<UsbDeviceRow> odd = UsbDeviceRows({{L"/dev/usb/lp0\n[DEFAULT]", L"Odd"}});
    EXPECT_FALSE(CreateUsbPort(ini, odd, 0, clock, feedback, section));
    EXPECT_EQ(feedback.events, std::vector{MessageEvent(kPortWriteFailed)});
    EXPECT_EQ(testsupport::ReadFile(file), before);
}
