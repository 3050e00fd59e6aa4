/*
 * Checks the port and printer pages against a settings file the fixture provides as ini, written
 * with Write and read back with ReadBack as maps from section to key to value. Device presence
 * comes from a fixed probe except where the real file system is tested, and the clock is fixed
 * where section names are made.
 */
#include "designer/printing/setup/PortSettings.h"
#include "designer/printing/setup/PrintTargetKeys.h"

#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/printing/setup/testing/SetupFixture.h"

#include <gtest/gtest.h>

using namespace printsetup;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;
using printsetuptest::SetupFixture;

namespace {

// A plain copy of PortRow with equality and printing, so a whole list can be compared in one
// EXPECT_EQ and a mismatch shows every field.
struct Row {
    std::wstring name, type, status, note, address;
};

std::vector<Row> Rows(const PortList& list) {
    std::vector<Row> rows;
    for (const PortRow& r : list.rows) rows.push_back({r.name, r.type, r.status, r.note, r.address});
    return rows;
}

bool operator==(const Row& a, const Row& b) {
    return a.name == b.name && a.type == b.type && a.status == b.status && a.note == b.note && a.address == b.address;
}

void PrintTo(const Row& r, std::ostream* os) {
    *os << korvex::WideToUtf8(r.name + L"|" + r.type + L"|" + r.status + L"|" + r.note + L"|" + r.address);
}

// A machine with the first parallel port and the first two serial ports.
const DeviceProbe kDevices = [](const std::filesystem::path& device) {
    // Present devices are lp0, ttyS0, ttyS1 and the USB device /dev/usb/lp1; every other path
    // reads as missing.
    return device == "/dev/lp0" || device == "/dev/ttyS0" || device == "/dev/ttyS1" || device == "/dev/usb/lp1";
};

// The seven rows FillPortList always gives first, under kDevices with no current target; tests
// adjust single fields of them.
std::vector<Row> PresetRows() {
    const std::wstring none = kStatusNoDevice;
    return {{L"LPT1", L"LPT", L"", L"", L"/dev/lp0"},     {L"LPT2", L"LPT", none, L"", L"/dev/lp1"},
            {L"LPT3", L"LPT", none, L"", L"/dev/lp2"},    {L"COM1", L"COM", L"", L"", L"/dev/ttyS0"},
            {L"COM2", L"COM", L"", L"", L"/dev/ttyS1"},   {L"COM3", L"COM", none, L"", L"/dev/ttyS2"},
            {L"COM4", L"COM", none, L"", L"/dev/ttyS3"}};
}

class PortListTest : public SetupFixture {};

} // namespace

TEST_F(PortListTest, MissingFileGivesThePresetRows) {
    // No file is written, so only the presets appear; COM2 is row 4, after LPT1 to LPT3 and COM1.
    PortList list = FillPortList(ini, L"COM2", kDevices);
    std::vector<Row> expected = PresetRows();
    expected[4].status = kStatusOn;
    EXPECT_EQ(Rows(list), expected);
    EXPECT_EQ(list.selection, 4);
    // The current target without its device says both.
    EXPECT_EQ(FillPortList(ini, L"lpt3", kDevices).rows[2].status, L"启用，未连接");
}

// Each row says what it reaches: the device file, or a network port's address, port and
// printer; only the current target is "启用", and no row claims to be disabled.
TEST_F(PortListTest, ListsAddedPortsInFileOrderWithWhatTheyReach) {
    // Besides the target's section, the file holds notes for two presets, a section "Other" that
    // is skipped despite Type=USB, a lower-case USB section, a bare NETWORKX and a USB section
    // named exactly "USB".
    Write("[DEFAULT]\nPrintPort=network20200101000000\n"
          "[LPT2]\nNote=第二并口\n"
          "[NETWORK20200101000000]\nType=NETWORK\nNote=仓库\nName=仓库标签机\nAddress=192.168.1.20\nPort=9100\n"
          "[Other]\nType=USB\n"
          "[usb20160101120000]\nType=USB\nPath=/dev/usb/lp1\n"
          "[NETWORKX]\nType=NETWORK\n"
          "[COM4]\nNote=秤\n"
          "[USB]\nType=USB\nNote=bare\nPath=/dev/usb/lp7\n");
    PortList list = FillPortList(ini, L"network20200101000000", kDevices);
    std::vector<Row> expected = PresetRows();
    expected[1].note = L"第二并口";
    expected[6].note = L"秤";
    // Row 7, the first after the presets, matches the lower-case target without case.
    expected.push_back({L"NETWORK20200101000000", L"NETWORK", kStatusOn, L"仓库", L"192.168.1.20:9100（仓库标签机）"});
    expected.push_back({L"usb20160101120000", L"USB", L"", L"", L"/dev/usb/lp1"});
    // NETWORKX has neither Address nor Port, so its address is ":0".
    expected.push_back({L"NETWORKX", L"NETWORK", L"", L"", L":0"});
    // Its /dev/usb/lp7 is not among kDevices, hence kStatusNoDevice.
    expected.push_back({L"USB", L"USB", kStatusNoDevice, L"bare", L"/dev/usb/lp7"});
    EXPECT_EQ(Rows(list), expected);
    EXPECT_EQ(list.selection, 7);
    for (const PortRow& row : list.rows) EXPECT_NE(row.status, L"禁用") << korvex::WideToUtf8(row.name);
    EXPECT_EQ(InitialTab(ini, L"network20200101000000"), kPortTab);
    EXPECT_EQ(InitialTab(ini, L"Office Laser"), kPrinterTab);
    // An empty target selects no row, so the printer tab opens.
    EXPECT_EQ(InitialTab(ini, L""), kPrinterTab);
}

TEST_F(PortListTest, UsbDevicesAreLookedUpOnThisSystem) {
    const auto present = home / "usb-lp0";
    testsupport::WriteFile(present, "");
    Write("[USB1]\nType=USB\nPath=" + present.string() + "\n[USB2]\nType=USB\nPath=" + (home / "gone").string() +
          "\n");
    // No probe is passed, so SystemDevices checks real files: one created under home and one never
    // created.
    PortList list = FillPortList(ini, L"USB2");
    ASSERT_EQ(list.rows.size(), 9u);
    // Rows 7 and 8 are USB1 and USB2 after the seven presets; USB2 is current and missing, so its
    // status shows both.
    EXPECT_EQ(list.rows[7].status, L"");
    EXPECT_EQ(list.rows[8].status, L"启用，未连接");
}

TEST_F(PortListTest, NewSectionNamesTakeTheNextFreeSecond) {
    // TZ=UTC with tzset makes localtime_r independent of the machine's zone, so the fixed clock
    // gives a stamp ending 120000.
    testsupport::ScopedEnv tz{"TZ", "UTC"};
    tzset();
    Write("[usb20160101120000]\nType=USB\n[USB20160101120001]\nType=USB\n");
    const Clock clock = [] { return printsetuptest::NoonOfNewYear2016(); };

    // No NETWORK section exists yet, so the clock's own second is free.
    EXPECT_EQ(NewPortSectionName(ini, kTypeNetwork, clock), L"NETWORK20160101120000");
    std::wstring first = NewPortSectionName(ini, kTypeUsb, clock);
    // 120000 is taken by the lower-case section and 120001 by the upper-case one, so 120002 is the
    // first free second.
    EXPECT_EQ(first, L"USB20160101120002");
    // Writing the returned name is what reserves it; the next call skips it and gives 120003.
    ini.WriteString(first.c_str(), kType, kTypeUsb);
    EXPECT_EQ(NewPortSectionName(ini, kTypeUsb, clock), L"USB20160101120003");
}

TEST_F(PortListTest, DeleteRefusesPresetsAndAsksFirst) {
    Write("[DEFAULT]\nPrintPort=usb20160101120000\nPrintPortType=USB\nAutoAdaptive=1\n"
          "[LPT1]\nNote=x\n"
          "[usb20160101120000]\nType=USB\nPath=/dev/usb/lp0\n"
          "[NETWORKX]\nType=NETWORK\nAddress=127.0.0.1\n");
    struct Case {
        const wchar_t* name;
        int answer;
        bool removed;
        const char* remainingSection;
    };
    // The cases run in order on one file: LPT1 is refused, NETWORKX survives a No and goes on Yes,
    // and the target's section goes last.
    const Case cases[] = {
        {L"LPT1", dialogs::kAnswerYes, false, "LPT1"},
        {L"NETWORKX", dialogs::kAnswerNo, false, "NETWORKX"},
        {L"NETWORKX", dialogs::kAnswerYes, true, nullptr},
        {L"usb20160101120000", dialogs::kAnswerYes, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(korvex::WideToUtf8(c.name));
        FeedbackRecorder feedback;
        feedback.Answer(c.answer);
        // Only the name matters to DeletePort; type, status and note stay empty.
        PortRow row{c.name, L"", L"", L""};
        EXPECT_EQ(DeletePort(ini, row, feedback), c.removed);
        if (std::wstring(c.name) == L"LPT1") {
            // A preset gets the refusal alone, with no question asked.
            EXPECT_EQ(feedback.events, std::vector{MessageEvent(kCannotDeletePreset)});
        } else {
            EXPECT_EQ(feedback.events, std::vector{MessageEvent(std::wstring(L"是否删除 ") + c.name + L" 端口？")});
        }
        if (c.remainingSection) {
            EXPECT_EQ(ReadBack().count(c.remainingSection), 1u);
        }
    }
    auto sections = ReadBack();
    EXPECT_EQ(sections.count("NETWORKX"), 0u);
    EXPECT_EQ(sections.count("usb20160101120000"), 0u);
    // The deleted section was the target: the next print has to ask for one.
    EXPECT_EQ(sections["DEFAULT"]["PrintPort"], "");
    EXPECT_EQ(sections["DEFAULT"]["PrintPortType"], "");
    // Clearing the target leaves the other DEFAULT keys as they were.
    EXPECT_EQ(sections["DEFAULT"]["AutoAdaptive"], "1");
}

TEST_F(PortListTest, SavingAPortWritesItsNameAndType) {
    PortList list = FillPortList(ini, L"");
    std::wstring chosen = L"unchanged";
    // A null row writes nothing: chosen keeps its value and the settings file is not even created.
    EXPECT_FALSE(SavePortChoice(ini, nullptr, chosen));
    EXPECT_EQ(chosen, L"unchanged");
    EXPECT_FALSE(std::filesystem::exists(file));

    ASSERT_TRUE(SavePortChoice(ini, &list.rows[0], chosen));
    EXPECT_EQ(chosen, L"LPT1");
    auto sections = ReadBack();
    EXPECT_EQ(sections["DEFAULT"]["PrintPort"], "LPT1");
    EXPECT_EQ(sections["DEFAULT"]["PrintPortType"], "LPT");
    // Choosing a preset writes only DEFAULT; no LPT1 section appears.
    EXPECT_EQ(sections.count("LPT1"), 0u);
}

TEST_F(PortListTest, DialogsFollowTheRowType) {
    const std::pair<const wchar_t*, PortDialog> cases[] = {
        {L"LPT", PortDialog::Lpt}, {L"com", PortDialog::Com},    {L"Network", PortDialog::Tcp},
        {L"USB", PortDialog::Usb}, {L"LOCAL", PortDialog::None}, {L"", PortDialog::None},
    };
    // Matching ignores case; LOCAL, a printer's type, and an empty type open no port dialog.
    for (auto [type, dialog] : cases) EXPECT_EQ(DialogForPortType(type), dialog) << korvex::WideToUtf8(type);
}

TEST_F(PortListTest, PrinterPageFindsTheTargetWithoutCaseAndSavesItsOptions) {
    Write("[DEFAULT]\nAutoAdaptive=1\nSingleColor=0\n");
    // Two names differ from the target only in case; both are marked current, and the selection is
    // the first, index 1.
    PrinterList list = FillPrinterList({L"Office", L"Label-Lab", L"label-lab"}, L"LABEL-LAB");
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.selection, 1);
    EXPECT_EQ(list.rows[1].status, kStatusOn);
    EXPECT_EQ(list.rows[2].status, kStatusOn);
    EXPECT_EQ(list.rows[0].status, L"");
    EXPECT_EQ(list.rows[0].type, kTypeLocal);

    PrinterOptions options = ReadPrinterOptions(ini);
    EXPECT_TRUE(options.autoAdaptive);
    EXPECT_FALSE(options.singleColor);
    options.singleColor = true;
    options.autoAdaptive = false;
    std::wstring chosen;
    // Without a row nothing is written, so the later exact comparison of DEFAULT still holds.
    EXPECT_FALSE(SavePrinterChoice(ini, nullptr, options, chosen));
    ASSERT_TRUE(SavePrinterChoice(ini, &list.rows[list.selection], options, chosen));
    EXPECT_EQ(chosen, L"Label-Lab");
    auto sections = ReadBack();
    // The whole DEFAULT section is compared, so the save leaves exactly these four keys with the
    // new option values.
    EXPECT_EQ(
        sections["DEFAULT"],
        (std::map<std::string, std::string>{
            {"AutoAdaptive", "0"}, {"SingleColor", "1"}, {"PrintPort", "Label-Lab"}, {"PrintPortType", "LOCAL"}}));
    EXPECT_EQ(NoSelectionMessage(kPrinterTab), std::wstring(kChoosePrinter));
    EXPECT_EQ(NoSelectionMessage(kPortTab), std::wstring(kChoosePort));
}

TEST(PrinterPropertiesUrl, EncodesTheQueueName) {
    EXPECT_EQ(PrinterPropertiesUrl(L"Label_Lab-2"), "http://localhost:631/printers/Label_Lab-2");
    // The instance after '/' is dropped and the space becomes %20.
    EXPECT_EQ(PrinterPropertiesUrl(L"a b/instance"), "http://localhost:631/printers/a%20b");
    // The two Chinese characters become six UTF-8 bytes, each escaped, and ?, =, & and # are
    // escaped as well.
    EXPECT_EQ(PrinterPropertiesUrl(L"标签?x=1&y#"), "http://localhost:631/printers/%E6%A0%87%E7%AD%BE%3Fx%3D1%26y%23");
}
