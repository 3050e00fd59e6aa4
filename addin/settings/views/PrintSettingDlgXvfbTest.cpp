// The print settings dialog in this process under a private X server: its controls are
// found by their ids (205 the dialog, 206 the tree, 207 "刷新", 209 the saved label, 301
// "生成Excel模板") and used with the mouse: a label saved after the dialog opened appears
// on "刷新", is chosen with the template box ticked, and OK reports it.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "addin/core/AddinSettings.h"
#include "addin/core/PrintSetting.h"
#include "addin/core/testing/NamesLabel.h"
#include "addin/settings/views/PrintSettingDlg.h"
#include "base/FileUtil.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"
#include "platform/wxhost/testing/StepScript.h"
#include "platform/wxhost/testing/WxDriver.h"

namespace addin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Registering at static initialization puts the GUI environment in place before any test runs; the
// returned pointer is kept only so that the call happens.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

using addintest::WriteNamesLabel;

class PrintSettingDlgXvfb : public wxhost::testing::WxXvfbTest {
protected:
    // The base is handed ZVK_TEST_OUTPUT as it stands.
    PrintSettingDlgXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}

    // Each test gets a fresh temporary folder as its home, so labels and the ini file from one
    // test never reach another.
    testsupport::TempDir home_;
};

// Walks only the direct children of parent and returns the first whose text matches exactly; with
// no match it returns a default id whose IsOk() is false, which the step's condition reads as "not
// listed yet".
wxTreeItemId FindChild(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(child) == text) return child;
    return {};
}

// One label is saved before the dialog opens and a second is written while it is on screen, so
// only 刷新 can bring the second into the tree.
TEST_F(PrintSettingDlgXvfb, ControlsAnswerToTheirIdsAndRefreshShowsANewLabel) {
    const fs::path labels = home_ / "Files/UserLabels";
    WriteNamesLabel(labels / "货架.qzf", "[ \"名称\" ]\n");
    const fs::path settings = home_ / "ZVKLocalAddin.ini";
    // The ini names 货架.qzf as the saved label, so the saved-label text must show it as soon as the
    // dialog is built.
    WriteAddinSetting(settings, kLabelPathKey, korvex::PathToWide(labels / "货架.qzf"));
    CZVKPrintSetting logic({settings, labels});
    PrintSettingDlg dialog(nullptr, logic);
    EXPECT_EQ(dialog.GetId(), kDialogPrintSetting);
    // dynamic_cast gives null both when no window has the id and when the window is of another
    // type, so each ASSERT_NE below catches either case.
    auto* tree = dynamic_cast<wxTreeCtrl*>(dialog.FindWindow(kIdLabelTree));
    auto* refresh = dynamic_cast<wxButton*>(dialog.FindWindow(kIdRefresh));
    auto* current = dynamic_cast<wxStaticText*>(dialog.FindWindow(kIdCurrentLabel));
    auto* makeTemplate = dynamic_cast<wxCheckBox*>(dialog.FindWindow(kIdMakeTemplate));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(makeTemplate, nullptr);
    // The saved path labels/货架.qzf is shown as the tree's root text, ">", then the file name.
    EXPECT_EQ(current->GetLabel(), wxString(L"我的标签>货架.qzf"));
    // With false only direct children are counted: the one label written so far.
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 1u);

    wxhost::testing::StepScript steps;
    steps.Add(
        "the dialog", [&] { return wxhost::testing::OnScreen(&dialog); },
        [&] {
            // Written only once the dialog is on screen, so the tree cannot already hold it.
            WriteNamesLabel(labels / "新品.qzf", "[ \"品名\", \"价格\" ]\n");
            Click(refresh);
        });
    wxTreeItemId added;
    steps.Add(
        "the new label listed",
        [&] { return (added = FindChild(tree, tree->GetRootItem(), L"新品")).IsOk(); },
        [&] {
            wxRect item;
            // With true the rectangle covers only the item's text; its centre is turned from tree
            // client coordinates into screen coordinates for ClickAt.
            ASSERT_TRUE(tree->GetBoundingRect(added, item, true));
            ClickAt(tree->ClientToScreen(item.GetPosition() + wxPoint(item.width / 2, item.height / 2)));
        });
    steps.Add(
        "the new label chosen", [&] { return tree->GetSelection() == added; }, [&] { Click(makeTemplate); });
    // This step has no action; it only waits for the box's value to become true.
    steps.Add("the template box ticked", [&] { return makeTemplate->GetValue(); }, [] {});
    // The tick drawn before the screenshot: the box on the screen and the screen still.
    steps.Add(
        "the tick painted", wxhost::testing::DrawnAndStill(*session_, [&]() -> wxWindow* { return makeTemplate; }),
        [&] {
            Capture("addin-settings-ids.png");
            Click(dialog.FindWindow(wxID_OK));
        });
    int result = 0;
    // ShowModal runs the dialog's loop while the steps play out; the second callable ends a dialog
    // that is still modal with Cancel, so ShowModal returns and the failure can be reported.
    steps.Run([&] { result = dialog.ShowModal(); },
              [&] {
                  if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
              });
    ASSERT_TRUE(steps.Finished()) << steps.Failure();
    EXPECT_EQ(result, wxID_OK);
    // After OK the logic holds the chosen path, the template flag, and the names from the new
    // label in the order they appear in its file.
    EXPECT_EQ(logic.ChosenPath(), korvex::PathToWide(labels / "新品.qzf"));
    EXPECT_TRUE(logic.TemplateFlag());
    EXPECT_EQ(logic.Names(), (std::vector<std::wstring>{L"品名", L"价格"}));
}

} // namespace
} // namespace addin
