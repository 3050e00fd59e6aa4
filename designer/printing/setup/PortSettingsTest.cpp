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

struct Row {
    std::wstring name, type, status, note;
};

std::vector<Row> Rows(const PortList& list) {
    std::vector<Row> rows;
    for (const PortRow& r : list.rows) rows.push_back({r.name, r.type, r.status, r.note});
    return rows;
}

bool operator==(const Row& a, const Row& b) {
    return a.name == b.name && a.type == b.type && a.status == b.status && a.note == b.note;
}

void PrintTo(const Row& r, std::ostream* os) {
    *os << korvex::WideToUtf8(r.name + L"|" + r.type + L"|" + r.status + L"|" + r.note);
}

const Row Off(const wchar_t* name, const wchar_t* type, const wchar_t* note = L"") {
    return {name, type, kStatusOff, note};
}

std::vector<Row> PresetRows() {
    return {Off(L"LPT1", L"LPT"), Off(L"LPT2", L"LPT"), Off(L"LPT3", L"LPT"), Off(L"COM1", L"COM"),
            Off(L"COM2", L"COM"), Off(L"COM3", L"COM"), Off(L"COM4", L"COM")};
}

class PortListTest : public SetupFixture {};

} // namespace

TEST_F(PortListTest, MissingFileGivesThePresetRows) {
    PortList list = FillPortList(ini, L"COM2");
    std::vector<Row> expected = PresetRows();
    expected[4].status = kStatusOn;
    EXPECT_EQ(Rows(list), expected);
    EXPECT_EQ(list.selection, 4);
}

TEST_F(PortListTest, ListsAddedPortsInFileOrderWithTheirNotes) {
    Write("[DEFAULT]\nPrintPort=network20200101000000\n"
          "[LPT2]\nNote=第二并口\n"
          "[NETWORK20200101000000]\nType=NETWORK\nNote=仓库\n"
          "[Other]\nType=USB\n"
          "[usb20160101120000]\nType=USB\n"
          "[NETWORKX]\nType=NETWORK\n"
          "[COM4]\nNote=秤\n"
          "[USB]\nType=USB\nNote=bare\n");
    PortList list = FillPortList(ini, L"network20200101000000");
    std::vector<Row> expected = PresetRows();
    expected[1].note = L"第二并口";
    expected[6].note = L"秤";
    expected.push_back({L"NETWORK20200101000000", L"NETWORK", kStatusOn, L"仓库"});
    expected.push_back(Off(L"usb20160101120000", L"USB"));
    expected.push_back(Off(L"NETWORKX", L"NETWORK"));
    expected.push_back(Off(L"USB", L"USB", L"bare"));
    EXPECT_EQ(Rows(list), expected);
    EXPECT_EQ(list.selection, 7);
    EXPECT_EQ(InitialTab(ini, L"network20200101000000"), kPortTab);
    EXPECT_EQ(InitialTab(ini, L"Office Laser"), kPrinterTab);
    EXPECT_EQ(InitialTab(ini, L""), kPrinterTab);
}

TEST_F(PortListTest, NewSectionNamesTakeTheNextFreeSecond) {
    testsupport::ScopedEnv tz{"TZ", "UTC"};
    tzset();
    Write("[usb20160101120000]\nType=USB\n[USB20160101120001]\nType=USB\n");
    const Clock clock = [] { return printsetuptest::NoonOfNewYear2016(); };

    EXPECT_EQ(NewPortSectionName(ini, kTypeNetwork, clock), L"NETWORK20160101120000");
    std::wstring first = NewPortSectionName(ini, kTypeUsb, clock);
    EXPECT_EQ(first, L"USB20160101120002");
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
        PortRow row{c.name, L"", L"", L""};
        EXPECT_EQ(DeletePort(ini, row, feedback), c.removed);
        if (std::wstring(c.name) == L"LPT1") {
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
    EXPECT_EQ(sections["DEFAULT"]["AutoAdaptive"], "1");
}

TEST_F(PortListTest, SavingAPortWritesItsNameAndType) {
    PortList list = FillPortList(ini, L"");
    std::wstring chosen = L"unchanged";
    EXPECT_FALSE(SavePortChoice(ini, nullptr, chosen));
    EXPECT_EQ(chosen, L"unchanged");
    EXPECT_FALSE(std::filesystem::exists(file));

    ASSERT_TRUE(SavePortChoice(ini, &list.rows[0], chosen));
    EXPECT_EQ(chosen, L"LPT1");
    auto sections = ReadBack();
    EXPECT_EQ(sections["DEFAULT"]["PrintPort"], "LPT1");
    EXPECT_EQ(sections["DEFAULT"]["PrintPortType"], "LPT");
    EXPECT_EQ(sections.count("LPT1"), 0u);
}

TEST_F(PortListTest, DialogsFollowTheRowType) {
    const std::pair<const wchar_t*, PortDialog> cases[] = {
        {L"LPT", PortDialog::Lpt}, {L"com", PortDialog::Com},    {L"Network", PortDialog::Tcp},
        {L"USB", PortDialog::Usb}, {L"LOCAL", PortDialog::None}, {L"", PortDialog::None},
    };
    for (auto [type, dialog] : cases) EXPECT_EQ(DialogForPortType(type), dialog) << korvex::WideToUtf8(type);
}

TEST_F(PortListTest, PrinterPageFindsTheTargetWithoutCaseAndSavesItsOptions) {
    Write("[DEFAULT]\nAutoAdaptive=1\nSingleColor=0\n");
    PrinterList list = FillPrinterList({L"Office", L"Label-Lab", L"label-lab"}, L"LABEL-LAB");
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.selection, 1);
    EXPECT_EQ(list.rows[1].status, kStatusOn);
    EXPECT_EQ(list.rows[2].status, kStatusOn);
    EXPECT_EQ(list.rows[0].status, kStatusOff);
    EXPECT_EQ(list.rows[0].type, kTypeLocal);

    PrinterOptions options = ReadPrinterOptions(ini);
    EXPECT_TRUE(options.autoAdaptive);
    EXPECT_FALSE(options.singleColor);
    options.singleColor = true;
    options.autoAdaptive = false;
    std::wstring chosen;
    EXPECT_FALSE(SavePrinterChoice(ini, nullptr, options, chosen));
    ASSERT_TRUE(SavePrinterChoice(ini, &list.rows[list.selection], options, chosen));
    EXPECT_EQ(chosen, L"Label-Lab");
    auto sections = ReadBack();
    EXPECT_EQ(
        sections["DEFAULT"],
        (std::map<std::string, std::string>{
            {"AutoAdaptive", "0"}, {"SingleColor", "1"}, {"PrintPort", "Label-Lab"}, {"PrintPortType", "LOCAL"}}));
    EXPECT_EQ(NoSelectionMessage(kPrinterTab), std::wstring(kChoosePrinter));
    EXPECT_EQ(NoSelectionMessage(kPortTab), std::wstring(kChoosePort));
}

TEST(PrinterPropertiesUrl, EncodesTheQueueName) {
    EXPECT_EQ(PrinterPropertiesUrl(L"Label_Lab-2"), "http://localhost:631/printers/Label_Lab-2");
    EXPECT_EQ(PrinterPropertiesUrl(L"a b/instance"), "http://localhost:631/printers/a%20b");
    EXPECT_EQ(PrinterPropertiesUrl(L"标签?x=1&y#"), "http://localhost:631/printers/%E6%A0%87%E7%AD%BE%3Fx%3D1%26y%23");
}
