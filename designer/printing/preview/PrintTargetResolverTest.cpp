// The print target read from settings files: kinds compared with case, the section's Type
// when the chosen kind is empty, and each kind's arguments with their defaults.

#include <gtest/gtest.h>

#include <fstream>

#include "designer/printing/preview/PreviewSettings.h"
#include "designer/printing/preview/PrintTargetResolver.h"
#include "testsupport/TempDir.h"

using namespace korvex;

namespace {

// Each call overwrites the same file in dir, so every case starts from only its own text.
CIniFile Settings(const testsupport::TempDir& dir, const std::string& text) {
    const auto path = dir / "zvklocal.ini";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before CIniFile opens it.
    std::ofstream(path) << text;
    return CIniFile(path.wstring().c_str());
}

} // namespace

// The cases include "no target": a kind without a PrintPort stays None with empty kind text. "No
// kind anywhere" gives Unknown with empty kind text.
TEST(PrintTargetResolver, ReadsEachKindWithItsArguments) {
    testsupport::TempDir dir;
    const struct {
        const char* what;
        std::string ini;
        // Designated initializers leave unnamed fields at the struct defaults, so each case also
        // checks that untouched fields keep them, e.g. rate 9600 for a network target.
        ResolvedPrintTarget expected;
    } cases[] = {
        {"no target", "[DEFAULT]\nPrintPortType=LPT\n", {}},
        {"parallel port", "[DEFAULT]\nPrintPort=/dev/lp0\nPrintPortType=LPT\n",
         {.kind = PrintTargetKind::Lpt, .name = L"/dev/lp0", .kindText = L"LPT"}},
        {"kind in lower case", "[DEFAULT]\nPrintPort=/dev/lp0\nPrintPortType=lpt\n",
         {.kind = PrintTargetKind::Unknown, .name = L"/dev/lp0", .kindText = L"lpt"}},
        {"serial port from the section's Type, defaults", "[DEFAULT]\nPrintPort=COM1\n[COM1]\nType=COM\n",
         {.kind = PrintTargetKind::Com, .name = L"COM1", .kindText = L"COM"}},
        {"serial port with settings",
         "[DEFAULT]\nPrintPort=COM2\nPrintPortType=COM\n[COM2]\nRate=19200\nByteSize=7\nParity=2\nStopBits=1\n",
         {.kind = PrintTargetKind::Com, .name = L"COM2", .kindText = L"COM", .rate = 19200, .byteSize = 7,
          .parity = 2, .stopBits = 1}},
        {"network", "[DEFAULT]\nPrintPort=NET1\nPrintPortType=NETWORK\n[NET1]\nAddress=127.0.0.1\nPort=9100\n",
         {.kind = PrintTargetKind::Network, .name = L"NET1", .kindText = L"NETWORK", .address = L"127.0.0.1",
          .port = 9100}},
        {"network without a port", "[DEFAULT]\nPrintPort=NET1\n[NET1]\nType=NETWORK\nAddress=10.0.0.9\n",
         {.kind = PrintTargetKind::Network, .name = L"NET1", .kindText = L"NETWORK", .address = L"10.0.0.9"}},
        {"usb", "[DEFAULT]\nPrintPort=USB1\nPrintPortType=USB\n[USB1]\nPath=/dev/usb/lp0\n",
         {.kind = PrintTargetKind::Usb, .name = L"USB1", .kindText = L"USB", .path = L"/dev/usb/lp0"}},
        {"system printer with its options",
         "[DEFAULT]\nPrintPort=Office\nPrintPortType=LOCAL\nAutoAdaptive=1\nSingleColor=1\n",
         {.kind = PrintTargetKind::Local, .name = L"Office", .kindText = L"LOCAL", .fitToPage = 1,
          .singleColour = 1}},
        {"unknown kind", "[DEFAULT]\nPrintPort=X\nPrintPortType=FAX\n",
         {.kind = PrintTargetKind::Unknown, .name = L"X", .kindText = L"FAX"}},
        {"no kind anywhere", "[DEFAULT]\nPrintPort=X\n", {.kind = PrintTargetKind::Unknown, .name = L"X"}},
    };
    // ResolvedPrintTarget declares no equality operator, so every field is compared on its own and
    // a mismatch names the field.
    for (const auto& c : cases) {
        // Labels any failure below with the case's description.
        SCOPED_TRACE(c.what);
        const ResolvedPrintTarget t = ResolvePrintTarget(Settings(dir, c.ini));
        const ResolvedPrintTarget& e = c.expected;
        EXPECT_EQ(t.kind, e.kind);
        EXPECT_EQ(t.name, e.name);
        EXPECT_EQ(t.kindText, e.kindText);
        EXPECT_EQ(t.path, e.path);
        EXPECT_EQ(t.rate, e.rate);
        EXPECT_EQ(t.byteSize, e.byteSize);
        EXPECT_EQ(t.parity, e.parity);
        EXPECT_EQ(t.stopBits, e.stopBits);
        EXPECT_EQ(t.address, e.address);
        EXPECT_EQ(t.port, e.port);
        EXPECT_EQ(t.fitToPage, e.fitToPage);
        EXPECT_EQ(t.singleColour, e.singleColour);
    }
}

// The read cases expect an interval of 11 or -1 to read as 0 and 10 to be kept. They expect an
// empty file to give zero and both flags false, AutoClose=5 with PrintDefaultValue=1 to give both
// flags true, and PrintDefaultValue=2 alone to give false.
TEST(PreviewSettings, ReadRulesAndClampedWrite) {
    testsupport::TempDir dir;
    const struct {
        std::string ini;
        PreviewSettings expected;
    } cases[] = {
        // No pause the user did not set: a batch of 1,000 labels would wait 17 minutes.
        {"", {0, false, false}},
        {"[DEFAULT]\nPrintInterval=0\nAutoClose=5\nPrintDefaultValue=1\n", {0, true, true}},
        {"[DEFAULT]\nPrintInterval=10\nPrintDefaultValue=2\n", {10, false, false}},
        {"[DEFAULT]\nPrintInterval=11\n", {0, false, false}},
        {"[DEFAULT]\nPrintInterval=-1\n", {0, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        // SCOPED_TRACE above uses the INI text itself as the label, since these cases carry no
        // description.
        EXPECT_EQ(ReadPreviewSettings(Settings(dir, c.ini)), c.expected);
    }
    // A fresh empty file, so only the write below puts values in it.
    const CIniFile ini = Settings(dir, "");
    // ASSERT ends the test if the write fails, since the read-back would then test nothing.
    ASSERT_TRUE(WritePreviewSettings(ini, {42, true, true}));
    // 42 was written but 10 is expected back, so the write clamps the interval to the same upper
    // bound the read applies.
    EXPECT_EQ(ReadPreviewSettings(ini), (PreviewSettings{10, true, true}));
}
