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
#include "addin/settings/views/PrintSettingDlg.h"
#include "base/FileUtil.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/TempDir.h"

namespace addin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

void WriteLabel(const fs::path& path, const std::string& block) {
    labeltest::Bytes bytes(208);
    bytes.str(0, "QZF");
    bytes.i32(8, 6);
    bytes.i32(176, int32_t(block.size()));
    bytes.append(block);
    bytes.i32(4, int32_t(bytes.size()));
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data().data()), std::streamsize(bytes.size()));
}

// Steps run from a timer while the dialog's modal loop turns, each once its condition
// holds; a step that does not come within its time ends the dialog.
class Steps {
public:
    void Add(std::string what, std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(what), std::move(ready), std::move(act)});
    }
    void Run(wxDialog& dialog) {
        auto deadline = std::chrono::steady_clock::now() + testsupport::kPatience;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (next_ >= steps_.size()) return;
            if (steps_[next_].ready()) {
                steps_[next_++].act();
                deadline = std::chrono::steady_clock::now() + testsupport::kPatience;
            } else if (std::chrono::steady_clock::now() > deadline) {
                failure_ = "the step did not come: " + steps_[next_].what;
                next_ = steps_.size();
                dialog.EndModal(wxID_CANCEL);
            }
        });
        timer.Start(150);
        result_ = dialog.ShowModal();
        timer.Stop();
    }
    int result() const { return result_; }
    const std::string& failure() const { return failure_; }

private:
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::vector<Step> steps_;
    size_t next_ = 0;
    int result_ = 0;
    std::string failure_;
};

class PrintSettingDlgXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        ZVK_REQUIRE_GUI();
        fs::create_directories(ZVK_TEST_OUTPUT);
    }
    void TearDown() override {
        if (wxhost::testing::GuiEnvironment::app() != nullptr) wxhost::testing::GuiEnvironment::app()->CloseWindows();
    }

    void ClickAt(const wxPoint& at) {
        std::string error;
        EXPECT_TRUE(wxhost::testing::GuiEnvironment::session()->Xdotool(
            {"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}, &error))
            << error;
    }
    void Click(wxWindow* window) {
        ASSERT_NE(window, nullptr);
        const wxRect r = window->GetScreenRect();
        ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    }
    void Capture(const std::string& name) {
        std::string error;
        EXPECT_TRUE(wxhost::testing::GuiEnvironment::session()->Capture(fs::path(ZVK_TEST_OUTPUT) / name, &error))
            << error;
    }

    testsupport::TempDir home_;
};

wxTreeItemId FindChild(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(child) == text) return child;
    return {};
}

TEST_F(PrintSettingDlgXvfb, ControlsAnswerToTheirIdsAndRefreshShowsANewLabel) {
    const fs::path labels = home_ / "Files/UserLabels";
    WriteLabel(labels / "货架.qzf", "[ \"名称\" ]\n");
    const fs::path settings = home_ / "ZVKLocalAddin.ini";
    WriteAddinSetting(settings, kLabelPathKey, korvex::PathToWide(labels / "货架.qzf"));
    CZVKPrintSetting logic({settings, labels});
    PrintSettingDlg dialog(nullptr, logic);
    EXPECT_EQ(dialog.GetId(), kDialogPrintSetting);
    auto* tree = dynamic_cast<wxTreeCtrl*>(dialog.FindWindow(kIdLabelTree));
    auto* refresh = dynamic_cast<wxButton*>(dialog.FindWindow(kIdRefresh));
    auto* current = dynamic_cast<wxStaticText*>(dialog.FindWindow(kIdCurrentLabel));
    auto* makeTemplate = dynamic_cast<wxCheckBox*>(dialog.FindWindow(kIdMakeTemplate));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(makeTemplate, nullptr);
    EXPECT_EQ(current->GetLabel(), wxString(L"我的标签>货架.qzf"));
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 1u);

    Steps steps;
    steps.Add(
        "the dialog", [&] { return dialog.IsShownOnScreen(); },
        [&] {
            WriteLabel(labels / "新品.qzf", "[ \"品名\", \"价格\" ]\n");
            Click(refresh);
        });
    wxTreeItemId added;
    steps.Add(
        "the new label listed",
        [&] { return (added = FindChild(tree, tree->GetRootItem(), L"新品")).IsOk(); },
        [&] {
            wxRect item;
            ASSERT_TRUE(tree->GetBoundingRect(added, item, true));
            ClickAt(tree->ClientToScreen(item.GetPosition() + wxPoint(item.width / 2, item.height / 2)));
        });
    steps.Add(
        "the new label chosen", [&] { return tree->GetSelection() == added; }, [&] { Click(makeTemplate); });
    auto ticked = std::chrono::steady_clock::now();
    steps.Add(
        "the template box ticked", [&] { return makeTemplate->GetValue(); },
        [&] { ticked = std::chrono::steady_clock::now(); });
    // The tick drawn before the screenshot.
    steps.Add(
        "the tick painted", [&] { return std::chrono::steady_clock::now() - ticked > 400ms; },
        [&] {
            Capture("addin-settings-ids.png");
            Click(dialog.FindWindow(wxID_OK));
        });
    steps.Run(dialog);
    ASSERT_TRUE(steps.failure().empty()) << steps.failure();
    EXPECT_EQ(steps.result(), wxID_OK);
    EXPECT_EQ(logic.ChosenPath(), korvex::PathToWide(labels / "新品.qzf"));
    EXPECT_TRUE(logic.TemplateFlag());
    EXPECT_EQ(logic.Names(), (std::vector<std::wstring>{L"品名", L"价格"}));
}

} // namespace
} // namespace addin
