/*
 * Checks ListPrinterNames and FillPrinterList against a private print scheduler that the test
 * fills with two file queues.
 */
#include "designer/printing/setup/PortSettings.h"
#include "designer/printing/setup/PrintTargetKeys.h"

#include "base/TextConvert.h"
#include "platform/printing/testing/PrivateCupsServer.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace printsetup;

// Two file queues on a scheduler of the test's own: the printer page lists what the
// scheduler's own client lists, and finds the current target whatever its case.
TEST(PrinterPage, ListsTheSchedulersDestinations) {
    printingtest::PrivateCupsServer& server = printingtest::SharedCupsServer();
    ASSERT_TRUE(server.Running()) << "the private print scheduler did not start: " << server.Error();
    testsupport::TempDir out;
    ASSERT_TRUE(server.AddFileQueue("Label-A", out / "a.prn")) << server.Error();
    ASSERT_TRUE(server.AddFileQueue("label_b", out / "b.prn")) << server.Error();

    // lpstat with -h asks the same scheduler for its destination names, one per line; that output
    // is the expected list and order.
    testsupport::RunResult lpstat = testsupport::RunProgram({"lpstat", "-h", server.Address(), "-e"});
    ASSERT_TRUE(lpstat.Succeeded()) << lpstat.Describe();
    std::vector<std::wstring> expected;
    std::istringstream lines(lpstat.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) expected.push_back(korvex::Utf8ToWide(line));
    }

    ASSERT_EQ(expected.size(), 2u) << lpstat.out;

    // UseCupsServer points the print system's client calls at the private scheduler while it is in
    // scope, so ListPrinterNames reads that server.
    printingtest::UseCupsServer use(server.Address());
    std::vector<std::wstring> names = ListPrinterNames();
    EXPECT_EQ(names, expected);

    // The upper-case target still finds label_b because matching ignores case, and every row is
    // typed LOCAL.
    PrinterList list = FillPrinterList(names, L"LABEL_B");
    ASSERT_GE(list.selection, 0);
    EXPECT_EQ(list.rows[static_cast<size_t>(list.selection)].name, L"label_b");
    EXPECT_EQ(list.rows[static_cast<size_t>(list.selection)].status, kStatusOn);
    for (const PrinterRow& row : list.rows) EXPECT_EQ(row.type, kTypeLocal);
}
