// The preview under a private X server, used as a new user would: three records, the
// copies raised to 2 with the up-down's arrow, print to a file-like USB target, a close
// during the run refused, the finish line, and the bytes in the target.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/treectrl.h>
#include <wx/uilocale.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/FileUtil.h"
#include "core/model/elements/Box.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelFile.h"
#include "core/model/settings/IniFile.h"
#include "core/model/settings/ProgramPaths.h"
#include "core/ui/UICanvas.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/dialogs/views/DatePicker.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/log/SQLiteHelper.h"
#include "designer/printing/preview/SamplePrint.h"
#include "designer/printing/preview/testing/ShippingLabel.h"
#include "designer/printing/preview/views/LogDlg.h"
#include "designer/printing/preview/views/PreviewDlg.h"
#include "designer/printing/preview/views/PrintWizardDlg.h"
#include "designer/printing/setup/SetupControlIds.h"
#include "designer/printing/setup/views/PrintSettingDlg.h"
#include "platform/wxhost/UserLocale.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/ToolkitFont.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/ChildProcess.h"

namespace {

using namespace std::chrono_literals;
using namespace korvex;

const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

// The shipping label with an identity of its own, for the log of its prints.
std::vector<char> ShippingLabel() {
    std::vector<char> bytes = previewtest::ShippingLabel({L"5B1C9E20-7D3A-4F6B-8C2D-1E0F9A8B7C6D"});
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// The settings file of a new user whose print target is the port at device.
CIniFile NewUserPrintingTo(const wchar_t* port, const std::filesystem::path& device) {
    CIniFile ini(GetSettingsIniPath().c_str());
    std::filesystem::remove(WideToPath(ini.GetPath()));
    ini.WriteString(L"DEFAULT", L"PrintPort", port);
    ini.WriteString(port, L"Path", device.wstring().c_str());
    return ini;
}

// A FIFO held open by the test stands in for a printer that keeps every byte sent; its
// descriptor, or -1 when it cannot be made.
int OpenFifoPrinter(const std::filesystem::path& device) {
    if (mkfifo(device.c_str(), 0600) != 0) return -1;
    return open(device.c_str(), O_RDWR | O_NONBLOCK);
}

// The sample print's label: a 50 x 30 mm ZPL page with one rectangle.
void DrawSampleLabel(UICanvas& canvas) {
    DPaper page;
    page.width = 5000;
    page.height = 3000;
    page.language = L"ZPLII";
    canvas.SetPaper(page);
    auto box = std::make_unique<DBox>(canvas.GetDesign().ElementPage());
    box->x = box->y = 500;
    box->width = 3000;
    box->height = 1500;
    canvas.AddElement(std::move(box));
}

class PreviewXvfb : public wxhost::testing::WxXvfbTest {
protected:
    PreviewXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT) {}

    // A screenshot once what the last input set off has been drawn.
    void Capture(const std::string& name) {
        app_->Settle();
        WxDriver::Capture(name);
    }
    // Clicks at a point of a control of the preview's tree.
    void ClickControl(wxWindow* host, UIControl* control, int dx, int dy) {
        const RECT r = control->GetRootRect();
        ClickAt(host->ClientToScreen(wxPoint(r.left + dx, r.top + dy)));
    }
    // The preview of the shipping label over three records, on the screen and drawn; null
    // (with the failure told) when it does not come up.
    CZVKPreviewLocal* OpenThreeRecords() {
        job_.source = 0;
        job_.labelBytes = ShippingLabel();
        job_.data = R"([{"name":"张三","code":"SHIP-0001"},{"name":"李四","code":"SHIP-0002"},)"
                    R"({"name":"王五","code":"SHIP-0003"}])";
        auto* dialog = new CZVKPreviewLocal(&job_);
        dialog->Show();
        const bool shown =
            app_->RunUntil([&] { return wxhost::testing::OnScreen(dialog) && dialog->GetClientSize().x > 600; });
        EXPECT_TRUE(shown) << "the preview did not come up";
        const bool drawn = shown && wxhost::testing::WaitForDrawn(*session_, *app_, dialog);
        EXPECT_TRUE(!shown || drawn) << "the preview was not drawn";
        return drawn ? dialog : nullptr;
    }

    // Opens the picker's month page with the drop-down button and waits until it is drawn.
    // The picker takes no click for a moment after its page closed, so a user clicks again.
    bool OpenMonthPage(dialogs::DatePicker* picker) {
        const wxRect field = picker->GetScreenRect();
        const bool shown = app_->RunUntil([&] {
            if (picker->IsPopupShown()) return wxhost::testing::OnScreen(picker->Page());
            ClickAt(wxPoint(field.GetRight() - picker->GetButtonSize().x / 2, field.y + field.height / 2));
            app_->RunUntil([&] { return picker->IsPopupShown(); }, std::chrono::milliseconds(500));
            return false;
        });
        return shown && wxhost::testing::WaitForDrawn(*session_, *app_, picker->Page());
    }

    PrintJob job_;
};

TEST_F(PreviewXvfb, ANewUserPrintsThreeRecordsTwiceToAFileLikeTarget) {
    testsupport::TempDir dir;
    const auto device = dir / "usb-lp0";
    std::ofstream(device).close();
    CIniFile ini = NewUserPrintingTo(L"USB001", device);
    ini.WriteString(L"DEFAULT", L"PrintPortType", L"USB");
    ini.WriteString(L"DEFAULT", L"PrintInterval", L"1");

    CZVKPreviewLocal* dialog = OpenThreeRecords();
    ASSERT_NE(dialog, nullptr);
    PreviewForm& form = dialog->Form();
    wxWindow* host = dialog->GetChildren().front();
    EXPECT_EQ(form.StatusText(), L"打印数据加载成功！");
    EXPECT_EQ(form.totalLabel->text, L"总计：3 张标签");
    Capture("preview-loaded.png");

    // The up arrow of the copies (the right-hand part of the field).
    ClickControl(host, form.copiesUpDown, 43, 8);
    ASSERT_TRUE(app_->RunUntil([&] { return form.totalLabel->text == L"总计：6 张标签"; }));

    // The window manager's close requests, seen before the dialog's own handler.
    int closeRequests = 0;
    bool printingAtClose = false;
    dialog->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
        ++closeRequests;
        printingAtClose = form.IsPrinting();
        e.Skip();
    });
    ClickControl(host, form.printButton, 25, 13);
    ASSERT_TRUE(app_->RunUntil([&] { return form.IsPrinting(); }));
    // The window manager's close during the run is refused. The key goes to the active
    // window, which the preview must be by then.
    ASSERT_TRUE(app_->RunUntil([&] { return dialog->IsActive(); })) << "the preview is not the active window";
    Do({"key", "alt+F4"});
    ASSERT_TRUE(app_->RunUntil([&] { return closeRequests > 0; })) << "the window manager sent no close";
    app_->Settle();
    EXPECT_TRUE(printingAtClose);
    EXPECT_TRUE(dialog->IsShown());
    Capture("preview-printing.png");

    ASSERT_TRUE(app_->RunUntil([&] { return !form.IsPrinting(); }));
    EXPECT_EQ(form.StatusText(), L"打印完成！总计：6 成功：6 失败：0");
    app_->Settle();
    Capture("preview-finished.png");
    EXPECT_GT(std::filesystem::file_size(device), 0u);

    ClickControl(host, form.closeButton, 25, 13);
    EXPECT_TRUE(app_->RunUntil([&] { return !dialog->IsShown(); }));
    dialog->Destroy();
}

// A print whose log cannot be written (the logs folder is a file): the labels print, a
// second, red line under the status says how many are missing from the log, and the
// window stays open although it closes after printing.
TEST_F(PreviewXvfb, LabelsMissingFromTheLogAreToldUnderTheStatus) {
    testsupport::TempDir dir;
    const testsupport::ScopedEnv root("ZVKLOCAL_HOME", (dir / "home").string());
    std::filesystem::create_directories(dir / "home" / "Files");
    testsupport::WriteFile(dir / "home" / "Files" / "Logs", "not a folder");
    const auto device = dir / "usb-lp0";
    std::ofstream(device).close();
    CIniFile ini = NewUserPrintingTo(L"USB001", device);
    ini.WriteString(L"DEFAULT", L"PrintPortType", L"USB");
    ini.WriteString(L"DEFAULT", L"AutoClose", L"1");

    CZVKPreviewLocal* dialog = OpenThreeRecords();
    ASSERT_NE(dialog, nullptr);
    PreviewForm& form = dialog->Form();
    wxWindow* host = dialog->GetChildren().front();
    ClickControl(host, form.printButton, 25, 13);
    ASSERT_TRUE(app_->RunUntil([&] { return form.lastRun.has_value(); }));
    EXPECT_EQ(form.StatusText(), L"打印完成！总计：3 成功：3 失败：0\n打印日志写入失败！未记录：3 张标签");
    app_->Settle();
    EXPECT_TRUE(dialog->IsShown()) << "closed after printing although the log misses labels";
    const auto screen = CaptureDrawn("preview-log-missing.png", {dialog});
    ASSERT_TRUE(screen);
    // The note is drawn in red inside its line: its smoothed strokes are reddish pixels.
    const RECT note = form.statusNoteLabel->GetRootRect();
    const wxPoint at = host->ClientToScreen(wxPoint(note.left, note.top));
    int reddish = 0;
    for (int y = at.y; y < at.y + note.bottom - note.top; ++y) {
        for (int x = at.x; x < at.x + note.right - note.left; ++x) {
            const uint32_t pixel = screen->Pixel(x, y);
            const int r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            reddish += r - g > 0x40 && std::abs(g - b) < 0x10;
        }
    }
    EXPECT_GT(reddish, 20);

    ClickControl(host, form.closeButton, 25, 13);
    EXPECT_TRUE(app_->RunUntil([&] { return !dialog->IsShown(); }));
    dialog->Destroy();
}

TEST_F(PreviewXvfb, SamplePrintSendsTwoCopiesToTheTarget) {
    testsupport::TempDir dir;
    // The printer keeps every copy.
    const auto device = dir / "usb-lp1";
    const int printer = OpenFifoPrinter(device);
    ASSERT_GE(printer, 0);
    CIniFile ini = NewUserPrintingTo(L"USB002", device);
    ini.WriteString(L"USB002", L"Type", L"USB");
    ini.WriteString(L"DEFAULT", L"PrintType", L"1"); // last time: to a file

    UIManager manager(nullptr);
    UICanvas canvas(&manager);
    DrawSampleLabel(canvas);

    dialogstest::FeedbackRecorder feedback;
    auto* dialog = new CPrintWizard(&canvas, L"样本");
    dialog->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(dialog); }));
    // Drawn where it lies, so the click reaches the button it aims at.
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, dialog));
    auto* toFile = wxDynamicCast(dialog->FindWindow(print_wizard_ids::kToFile), wxRadioButton);
    ASSERT_NE(toFile, nullptr);
    EXPECT_TRUE(toFile->GetValue()); // the choice of the last OK
    Click(dialog->FindWindow(print_wizard_ids::kToPrinter));
    ASSERT_TRUE(app_->RunUntil([&] { return !toFile->GetValue(); }));
    auto* copies = wxDynamicCast(dialog->FindWindow(print_wizard_ids::kCopies), wxSpinCtrl);
    ASSERT_NE(copies, nullptr);
    copies->SetValue(2);
    Capture("sample-print.png");
    Click(dialog->FindWindow(wxID_OK));
    ASSERT_TRUE(app_->RunUntil([&] { return !feedback.events.empty(); }));
    EXPECT_EQ(feedback.events, std::vector{dialogstest::MessageEvent(L"打印成功！")});
    EXPECT_EQ(ini.ReadInt(L"DEFAULT", L"PrintType", -1), 0);
    // Two copies of the same commands.
    std::string bytes;
    char chunk[4096];
    for (ssize_t n; (n = read(printer, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<size_t>(n));
    close(printer);
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.size() % 2, 0u);
    EXPECT_EQ(bytes.substr(0, bytes.size() / 2), bytes.substr(bytes.size() / 2));
    dialog->Destroy();
}

// Calls check on the event loop every 100 ms, also inside modal loops, until it says done.
class Watch : public wxTimer {
public:
    explicit Watch(std::function<bool()> check) : check_(std::move(check)) { StartOnce(100); }
    // Armed anew after each call, so a slow check never leaves the timer always due.
    void Notify() override {
        if (busy_) return;
        busy_ = true;
        const bool done = check_();
        busy_ = false;
        if (!done) StartOnce(100);
    }

private:
    std::function<bool()> check_;
    bool busy_ = false;
};

// Printing to a file or to a picture asks for the file in a save dialog captioned with the
// choice that opened it.
TEST_F(PreviewXvfb, SaveDialogsOfTheSamplePrintAreCaptionedWithTheirChoice) {
    UIManager manager(nullptr);
    UICanvas canvas(&manager);
    DrawSampleLabel(canvas);
    dialogstest::FeedbackRecorder feedback;
    auto* dialog = new CPrintWizard(&canvas, L"样本");
    dialog->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(dialog); }));
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, dialog));
    const std::pair<int, const char*> choices[] = {{print_wizard_ids::kToFile, "打印到文件"},
                                                   {print_wizard_ids::kToPicture, "打印到图片"}};
    for (const auto& [choice, caption] : choices) {
        auto* radio = wxDynamicCast(dialog->FindWindow(choice), wxRadioButton);
        ASSERT_NE(radio, nullptr);
        Click(radio);
        ASSERT_TRUE(app_->RunUntil([&] { return radio->GetValue(); }));
        // The toolkit's file chooser is no window of wx's: it is found on the display by the
        // caption in its title bar.
        // Each look returns to the chooser's loop, which draws it and takes the keyboard
        // meanwhile: found, drawn, activated, then Escape.
        bool found = false;
        std::string window;
        Watch watch([&] {
            if (window.empty()) window = testsupport::FindWindow(getpid(), caption);
            if (window.empty()) return false;
            const auto area = testsupport::WindowArea(window);
            const auto screen = area ? session_->Screen() : std::nullopt;
            if (!screen) return false;
            // Its top-left corner, where the window it came from does not lie.
            const testsupport::ScreenRect corner{area->x, area->y, area->width / 4, area->height / 4};
            if (!testsupport::DrawnArea(*screen, corner, caption)) return false;
            if (testsupport::ActiveWindow() != window) {
                Do({"windowactivate", window});
                return false;
            }
            // Drawn already: the screenshot is taken without settling this process's loop,
            // which the chooser's own loop keeps busy.
            WxDriver::Capture(std::string("sample-print-save-") +
                              (choice == print_wizard_ids::kToFile ? "file" : "picture") + ".png");
            Do({"key", "Escape"});
            found = true;
            return true;
        });
        Click(dialog->FindWindow(wxID_OK));
        ASSERT_TRUE(app_->RunUntil([&] { return found; })) << caption;
        app_->Settle();
    }
    EXPECT_TRUE(feedback.events.empty());
    dialog->Destroy();
}

// The target label shows where the next print goes: after the target dialog deleted the
// current port and was cancelled, and after another window chose a target while the
// preview was behind it.
TEST_F(PreviewXvfb, TargetShownIsTheTargetAPrintUses) {
    testsupport::TempDir dir;
    CIniFile ini = NewUserPrintingTo(L"USB20260101120000", dir / "lp");
    ini.WriteString(L"DEFAULT", L"PrintPortType", L"USB");
    ini.WriteString(L"USB20260101120000", L"Type", L"USB");
    dialogstest::FeedbackRecorder feedback; // answers Yes to the deletion

    PrintJob job;
    job.source = 1;
    job.labelBytes = ShippingLabel();
    job.data = R"([{"name":"张三","code":"SHIP-0001"}])";
    auto* dialog = new CZVKPreviewLocal(&job);
    PreviewForm& form = dialog->Form();
    dialog->Show();
    wxWindow* host = dialog->GetChildren().front();
    // Clicks need the host's own X window.
    ASSERT_TRUE(app_->RunUntil([&] {
        return dialog->IsActive() && dialog->GetClientSize().x > 600 && host->GTKGetDrawingWindow() != nullptr;
    }));
    EXPECT_EQ(form.portLabel->text, L"USB20260101120000");

    // In the target dialog the current port is deleted, then the dialog is cancelled.
    enum class Stage { Open, Deleting, Cancelling, Done } stage = Stage::Open;
    const auto deadline = std::chrono::steady_clock::now() + 2 * testsupport::kPatience;
    Watch watch([&] {
        CPrintSetting* setting = nullptr;
        for (wxWindow* window : wxTopLevelWindows) {
            auto* candidate = dynamic_cast<CPrintSetting*>(window);
            if (candidate != nullptr && wxhost::testing::OnScreen(candidate) && candidate->IsModal())
                setting = candidate;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // The test fails below instead of hanging in the dialog's loop.
            ADD_FAILURE() << "the target dialog stopped at stage " << int(stage);
            if (setting != nullptr) setting->EndModal(wxID_CANCEL);
            return setting == nullptr;
        }
        if (setting == nullptr) return false;
        wxListCtrl* ports = setting->PortPage()->List();
        switch (stage) {
        case Stage::Open:
            // Placed by the window manager and in front before it is clicked.
            if (!wxhost::testing::OnScreen(ports) || ports->GetSelectedItemCount() != 1 || !setting->IsActive())
                return false;
            stage = Stage::Deleting;
            Click(setting->PortPage()->FindWindow(printsetup::print_setting_ids::kIdRemovePort));
            return false;
        case Stage::Deleting:
            if (ports->GetItemCount() != 7) return false;
            stage = Stage::Cancelling;
            Click(setting->FindWindow(wxID_CANCEL));
            return false;
        default:
            return true;
        }
    });
    ClickControl(host, form.targetButton, 28, 13);
    ASSERT_TRUE(app_->RunUntil([&] { return stage == Stage::Cancelling && form.portLabel->text.empty(); }));
    EXPECT_EQ(feedback.events, std::vector{dialogstest::MessageEvent(L"是否删除 USB20260101120000 端口？")});

    // Another window in front chooses COM3; back in the preview, the label says so.
    auto* other = new wxFrame(nullptr, wxID_ANY, L"打印设置", wxPoint(40, 40), wxSize(300, 200));
    other->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(other) && other->IsActive(); }));
    ini.WriteString(L"DEFAULT", L"PrintPort", L"COM3");
    ini.WriteString(L"DEFAULT", L"PrintPortType", L"COM");
    EXPECT_EQ(form.portLabel->text, L"");
    other->Destroy();
    ASSERT_TRUE(app_->RunUntil([&] { return dialog->IsActive() && form.portLabel->text == L"COM3"; }));
    Capture("preview-new-target.png");
    dialog->Destroy();
}

TEST_F(PreviewXvfb, ANewUserReprintsAndClearsTheLogOfALabel) {
    // A label of the user's, printed twice to a FIFO printer through the preview.
    const std::filesystem::path labels = ProgramPaths::Current().UserLabelsFolder();
    std::filesystem::create_directories(labels / "仓库");
    const std::vector<char> image = ShippingLabel();
    const auto labelPath = labels / "仓库" / "发货单.qzf";
    std::ofstream(labelPath, std::ios::binary).write(image.data(), static_cast<std::streamsize>(image.size()));
    std::wstring identity;
    ASSERT_TRUE(ReadLabelGuid(PathToWide(labelPath), identity));
    std::wstring database;
    ASSERT_TRUE(BuildLogDatabasePath(identity.c_str(), database));
    std::filesystem::remove(WideToPath(database));

    testsupport::TempDir dir;
    const auto device = dir / "lp";
    const int printer = OpenFifoPrinter(device);
    ASSERT_GE(printer, 0);
    CIniFile ini = NewUserPrintingTo(L"USB009", device);
    ini.WriteString(L"DEFAULT", L"PrintPortType", L"USB");
    ini.WriteString(L"DEFAULT", L"PrintInterval", L"0");
    {
        PrintJob job;
        job.source = 1;
        job.labelBytes = image;
        job.data = R"([{"name":"赵六","code":"SHIP-0042"}])";
        auto* preview = new CZVKPreviewLocal(&job);
        preview->Form().copiesUpDown->value = 2;
        preview->Form().OnValueChanged(preview->Form().copiesUpDown, 2);
        preview->Show();
        ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(preview); }));
        preview->Form().StartPrint();
        ASSERT_TRUE(app_->RunUntil([&] { return !preview->Form().IsPrinting(); }));
        EXPECT_EQ(preview->Form().StatusText(), L"打印完成！总计：2 成功：2 失败：0");
        preview->Destroy();
        app_->Settle();
    }
    close(printer);

    // The user's locale is Chinese: dates and times show in its format.
    testsupport::TempDir locales;
    const testsupport::ProgramRun built = testsupport::RunProgram(
        {"localedef", "-i", "zh_CN", "-f", "UTF-8", (locales.path() / "zh_CN.UTF-8").string()}, 60s);
    if (!built.finished || built.exitCode != 0)
        ZVK_ORACLE_MISSING("cannot build a zh_CN locale with localedef: " + built.error);
    testsupport::ScopedEnv localePath("LOCPATH", locales.path().string());
    testsupport::ScopedEnv language("LC_ALL", "zh_CN.UTF-8");
    ASSERT_TRUE(wxhost::UseUserLocale());

    dialogstest::FeedbackRecorder feedback; // answers Yes to the clear question
    auto* dialog = new CLogLocalDlg();
    dialog->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(dialog); }));
    EXPECT_EQ(dialog->GetId(), kLogDialogId);
    auto* tree = wxDynamicCast(dialog->FindWindow(kLogTreeId), wxTreeCtrl);
    auto* list = wxDynamicCast(dialog->FindWindow(kLogListId), wxListCtrl);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(dynamic_cast<dialogs::DatePicker*>(dialog->FindWindow(kLogStartId)), nullptr);
    EXPECT_NE(dynamic_cast<dialogs::DatePicker*>(dialog->FindWindow(kLogEndId)), nullptr);
    const std::pair<int, const wchar_t*> captions[] = {{kLogQueryId, L"查询"},
                                                       {kLogReprintId, L"标签补打"},
                                                       {kLogClearId, L"清除日志"},
                                                       {kLogAscendingId, L"按时间升序排列"},
                                                       {kLogDescendingId, L"按时间降序排列"},
                                                       {wxID_CANCEL, L"关闭"}};
    for (const auto& [id, caption] : captions) {
        ASSERT_NE(dialog->FindWindow(id), nullptr) << id;
        EXPECT_EQ(dialog->FindWindow(id)->GetLabel(), caption) << id;
    }
    for (const wchar_t* label : {L"打印日期：", L"打印内容："})
        EXPECT_NE(dialog->FindWindowByLabel(label), nullptr) << wxString(label);
    // The label under its category, picked with the mouse.
    wxTreeItemId category, label;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        if (tree->GetItemText(item) == L"仓库") category = item;
    ASSERT_TRUE(category.IsOk());
    tree->Expand(category);
    label = tree->GetFirstChild(category, cookie);
    ASSERT_TRUE(label.IsOk());
    EXPECT_EQ(tree->GetItemText(label), L"发货单");
    app_->Settle();
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(label, row, true));
    const wxPoint at = tree->ClientToScreen(row.GetPosition() + wxPoint(row.width / 2, row.height / 2));
    Do({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
    ASSERT_TRUE(app_->RunUntil([&] { return tree->GetSelection() == label; }));
    Click(dialog->FindWindow(kLogQueryId));
    ASSERT_TRUE(app_->RunUntil([&] { return list->GetItemCount() == 2; }));
    EXPECT_TRUE(feedback.events.empty());

    // Local times in the locale's format, in a column wide enough for them.
    PrintLogArray stored;
    ASSERT_EQ(QueryLabelLog(identity, std::time(nullptr), std::time(nullptr), stored), L"");
    ASSERT_EQ(stored.Count(), 2u);
    for (long i = 0; i < 2; ++i) {
        const std::wstring shown = dialogs::FromWx(list->GetItemText(i, 0));
        EXPECT_EQ(shown, LocalTimeText(stored[static_cast<size_t>(i)].time));
        EXPECT_NE(shown.find(L"年"), std::wstring::npos) << list->GetItemText(i, 0);
        EXPECT_GT(list->GetColumnWidth(0), list->GetTextExtent(list->GetItemText(i, 0)).x);
    }

    // Ctrl+A in the list selects every row.
    wxRect first;
    ASSERT_TRUE(list->GetItemRect(0, first));
    const wxPoint inList = list->ClientToScreen(first.GetPosition() + wxPoint(40, first.height / 2));
    Do({"mousemove", std::to_string(inList.x), std::to_string(inList.y), "click", "1"});
    ASSERT_TRUE(app_->RunUntil([&] { return list->GetSelectedItemCount() == 1; }));
    Do({"key", "ctrl+a"});
    ASSERT_TRUE(app_->RunUntil([&] { return list->GetSelectedItemCount() == 2; }));
    Capture("print-log.png");

    // Reprint both rows: the preview shows the same two sheets.
    int sheetsShown = -1;
    Watch watch([&] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* preview = dynamic_cast<CZVKPreviewLocal*>(window);
            if (preview == nullptr || !wxhost::testing::OnScreen(preview) || !preview->IsModal()) continue;
            sheetsShown = static_cast<int>(preview->Form().sheetList->rows.size());
            Capture("print-log-reprint.png");
            preview->EndModal(wxID_CANCEL);
            return true;
        }
        return false;
    });
    Click(dialog->FindWindow(kLogReprintId));
    ASSERT_TRUE(app_->RunUntil([&] { return sheetsShown >= 0; }));
    EXPECT_EQ(sheetsShown, 2);

    Click(dialog->FindWindow(kLogClearId));
    ASSERT_TRUE(app_->RunUntil([&] { return list->GetItemCount() == 0; }));
    EXPECT_EQ(feedback.events, std::vector{dialogstest::MessageEvent(L"日志清空后不可恢复，是否继续？")});
    EXPECT_FALSE(std::filesystem::exists(WideToPath(database)));

    // Escape ends the dialog.
    ASSERT_TRUE(app_->RunUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == dialog; }));
    Do({"key", "Escape"});
    EXPECT_TRUE(app_->RunUntil([&] { return !dialog->IsShown(); }));
    dialog->Destroy();
    wxUILocale::UseLocaleName("C");
}

// In the C locale the print log's days are still picked from a Chinese month page (the
// toolkit's calendar would name months and weekdays in English there): its title reads
// "2025年12月", a click on a day chooses it, and the keys move it.
TEST_F(PreviewXvfb, PrintLogDaysArePickedFromAChineseMonthPageInTheCLocale) {
    const std::string previous = std::setlocale(LC_TIME, nullptr);
    ASSERT_NE(std::setlocale(LC_TIME, "C.UTF-8"), nullptr);
    auto* dialog = new CLogLocalDlg();
    dialog->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(dialog); }));
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, dialog));
    auto* start = dynamic_cast<dialogs::DatePicker*>(dialog->FindWindow(kLogStartId));
    ASSERT_NE(start, nullptr);
    start->SetDate(wxDateTime(15, wxDateTime::Dec, 2025));
    ASSERT_TRUE(OpenMonthPage(start));
    EXPECT_EQ(start->Page()->Title(), L"2025年12月");
    Capture("print-log-month-page.png");

    // A click on the 3rd chooses it and closes the page.
    const wxRect third = start->Page()->DayRect({2025, 12, 3});
    ASSERT_FALSE(third.IsEmpty());
    ClickAt(start->Page()->ClientToScreen(third.GetPosition() + wxPoint(third.width / 2, third.height / 2)));
    ASSERT_TRUE(app_->RunUntil([&] { return !start->IsPopupShown(); }));
    EXPECT_EQ(start->Date(), (dialogs::CalendarDate{2025, 12, 3}));
    EXPECT_NE(start->GetValue().Find("2025"), wxNOT_FOUND) << start->GetValue();

    // A week on, a month back, and Enter: 10 November. The month arrow goes on a month.
    ASSERT_TRUE(OpenMonthPage(start));
    Do({"key", "Down"});
    Do({"key", "Prior"});
    ASSERT_TRUE(app_->RunUntil([&] { return start->Page()->ShownMonth() == 11; }));
    EXPECT_EQ(start->Page()->Title(), L"2025年11月");
    const wxRect next = start->Page()->ArrowRect(1);
    ClickAt(start->Page()->ClientToScreen(next.GetPosition() + wxPoint(next.width / 2, next.height / 2)));
    ASSERT_TRUE(app_->RunUntil([&] { return start->Page()->ShownMonth() == 12; }));
    Do({"key", "Return"});
    ASSERT_TRUE(app_->RunUntil([&] { return !start->IsPopupShown(); }));
    EXPECT_EQ(start->Date(), (dialogs::CalendarDate{2025, 12, 10}));

    dialog->Destroy();
    std::setlocale(LC_TIME, previous.c_str());
}

// The print log as the main frame runs it, modally: Escape on an open month page closes
// the page and leaves the window open with the day unchanged; the next Escape closes the
// window. At the toolkit's default font and at a large one.
TEST_F(PreviewXvfb, EscapeOnTheMonthPageClosesThePageOnly) {
    for (const char* font : {"", "Sans 16"}) {
        SCOPED_TRACE(*font ? font : "default");
        std::optional<wxhost::testing::ToolkitFont> large;
        if (*font) {
            large.emplace(font);
            ASSERT_TRUE(large->ok());
            ASSERT_TRUE(
                app_->RunUntil([] { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize() == 16; }));
        }
        CLogLocalDlg dialog;
        const int result = RunModal([&] { return dialog.ShowModal(); },
                                    [&](wxDialog&) {
                                        for (int id : {kLogStartId, kLogEndId}) {
                                            auto* picker = Find<dialogs::DatePicker>(&dialog, id);
                                            ASSERT_NE(picker, nullptr);
                                            const dialogs::CalendarDate day = picker->Date();
                                            ASSERT_TRUE(OpenMonthPage(picker)) << id;
                                            Capture(std::string("print-log-escape-") + (*font ? "sans16-" : "") +
                                                    std::to_string(id) + ".png");
                                            Do({"key", "Escape"});
                                            ASSERT_TRUE(app_->RunUntil([&] { return !picker->IsPopupShown(); }));
                                            app_->Settle();
                                            EXPECT_TRUE(dialog.IsModal() && dialog.IsShown()) << id;
                                            EXPECT_EQ(picker->Date(), day) << id;
                                        }
                                        ASSERT_TRUE(HasFocusIn(&dialog));
                                        Do({"key", "Escape"});
                                        EXPECT_TRUE(WaitForEnd(dialog));
                                    });
        EXPECT_EQ(result, wxID_CANCEL);
    }
}

// The sample print while a copy waits on a printer that takes nothing (a full pipe): the
// close box is refused and stops the copies, the stuck one cancelled after the grace; a
// dialog that goes anyway ends the stuck copy instead of waiting for it for good.
TEST_F(PreviewXvfb, SamplePrintClosedDuringAStuckCopyNeverHangs) {
    testsupport::TempDir dir;
    const auto device = dir / "usb-lp3";
    ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
    const int idle = open(device.c_str(), O_RDONLY | O_NONBLOCK);
    const int filler = open(device.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(idle, 0);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {}
    CIniFile ini = NewUserPrintingTo(L"USB003", device);
    ini.WriteString(L"USB003", L"Type", L"USB");
    UIManager manager(nullptr);
    UICanvas canvas(&manager);
    DPaper page;
    page.width = 5000;
    page.height = 3000;
    page.language = L"ZPLII";
    canvas.SetPaper(page);
    canvas.AddElement(std::make_unique<DBox>(canvas.GetDesign().ElementPage()));

    dialogstest::FeedbackRecorder feedback;
    auto* dialog = new CPrintWizard(&canvas, L"样本");
    dialog->Show();
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(dialog); }));
    dialog->Form().Print(2, {SampleTarget::Printer, false});
    ASSERT_TRUE(dialog->Form().Calling());
    EXPECT_FALSE(dialog->Close()) << "closed during the copies";
    EXPECT_TRUE(dialog->IsShown());
    Capture("sample-print-close-refused.png");
    ASSERT_TRUE(app_->RunUntil([&] { return !dialog->Form().Printing(); })) << "the stuck copy was not ended";
    ASSERT_EQ(feedback.events.size(), 1u);
    EXPECT_NE(feedback.events[0], dialogstest::MessageEvent(L"打印成功！"));

    dialog->Form().Print(1, {SampleTarget::Printer, false});
    ASSERT_TRUE(dialog->Form().Calling());
    dialog->Destroy();
    EXPECT_TRUE(app_->RunUntil([] { return wxTopLevelWindows.empty(); }));
    close(filler);
    close(idle);
}

} // namespace
