/*
 * Builds the dialog gallery once, in a fixed order: the sample element dialogs and wizards, then
 * the print, data and program dialogs. Both the command-line lookup and the frame's menu read this
 * list. Each entry holds a callable that builds its dialog over the given frame and shows it
 * modally. Entries flagged ownMenuEntry already appear in the demo menu that AddDialogDemoMenu
 * makes, so AddGalleryMenu appends only the others. The list is a function-local static that is
 * never changed afterwards, so the pointers FindGalleryEntry returns stay valid until the program
 * ends.
 */
#include "testsupport/demos/views/Gallery.h"

#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <iterator>

#include "base/FileUtil.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/app/views/AboutDlg.h"
#include "designer/app/views/SetupDlg.h"
#include "designer/app/views/WelcomeDlg.h"
#include "designer/data/views/ConnectionDlg.h"
#include "designer/data/views/DataDlg.h"
#include "designer/data/views/DataSetDlg.h"
#include "designer/data/views/DataSourceDlg.h"
#include "designer/data/views/SolutionDlg.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/printing/preview/views/LogDlg.h"
#include "designer/printing/setup/PortSettings.h"
#include "designer/printing/setup/PrintTargetKeys.h"
#include "designer/printing/setup/views/PrintSettingDlg.h"
#include "platform/db/OdbcConnection.h"
#include "testsupport/demos/views/DialogDemo.h"
#include "testsupport/demos/views/WizardDemo.h"

namespace demos {
namespace {

// The samples of the entries opened from the command line; the menu's own entries keep
// theirs with the frame.
dialogs::DemoSamples& Samples() {
    // Built on the first call and handed to every element and barcode entry. All command-line
    // openings in one process work on this one object.
    static dialogs::DemoSamples samples;
    return samples;
}

// The same pattern for the wizard entries, which are kept apart from the element samples.
dialogs::WizardSamples& WizardSamples() {
    static dialogs::WizardSamples samples;
    return samples;
}

void AddSampleDialogs(std::vector<GalleryEntry>& entries) {
    // Names are paired with kDemoDialogs by index, so this order must follow that array. The
    // static_assert below checks only that the two counts match, not that the order does.
    const char* const elementNames[] = {"line", "box", "ellipse", "diamond", "image", "path", "data-item", "file-name"};
    static_assert(std::size(elementNames) == std::size(dialogs::kDemoDialogs));
    for (size_t i = 0; i < std::size(dialogs::kDemoDialogs); ++i) {
        const dialogs::DemoDialog which = dialogs::kDemoDialogs[i];
        // The lambda captures which by value because it outlives the loop iteration. Every entry
        // added here is flagged true, so AddGalleryMenu leaves these entries to the demo menu.
        entries.push_back({elementNames[i], dialogs::DemoDialogName(which),
                           [which](wxFrame* frame) { dialogs::OpenDemoDialog(which, Samples(), frame); }, true});
    }
    // The barcode dialogs are not in kDemoDialogs, so they are added by hand. They use the same
    // shared samples and are also flagged true.
    entries.push_back({"barcode", L"一维码...",
                       [](wxFrame* frame) {
                           dialogs::OpenBarcodeDemoDialog(dialogs::BarcodeDemo::Barcode, Samples(), frame);
                       },
                       true});
    entries.push_back({"barcode-2d", L"二维码...",
                       [](wxFrame* frame) {
                           dialogs::OpenBarcodeDemoDialog(dialogs::BarcodeDemo::Barcode2D, Samples(), frame);
                       },
                       true});
    const char* const wizardNames[] = {"single-line-text", "multi-line-text", "new-table",
                                       "edit-table",       "paper",           "printer-list"};
    // Fails the build when a wizard is added to kWizardDemos without a name here.
    static_assert(std::size(wizardNames) == std::size(dialogs::kWizardDemos));
    for (size_t i = 0; i < std::size(dialogs::kWizardDemos); ++i) {
        const dialogs::WizardDemo which = dialogs::kWizardDemos[i];
        entries.push_back({wizardNames[i], dialogs::WizardDemoName(which),
                           [which](wxFrame* frame) { dialogs::OpenWizardDemo(which, WizardSamples(), frame); }, true});
    }
}

void AddPrintDialogs(std::vector<GalleryEntry>& entries) {
    // ownMenuEntry is left at its default of false, so AddGalleryMenu adds this entry to the menu
    // itself.
    entries.push_back({"print-setting", L"打印设置...", [](wxFrame* frame) {
                           // The print target dialog on the program's settings file (selector 0).
                           std::wstring target;
                           // The stored print port under the default section is read into target,
                           // which becomes the dialog's starting target.
                           printsetup::SettingsFileFor(0).ReadString(printsetup::kDefaultSection,
                                                                     printsetup::kPrintPort, target);
                           CPrintSetting(target, frame).ShowModal();
                       }});
}

void AddDataDialogs(std::vector<GalleryEntry>& entries) {
    entries.push_back({"data-source", L"数据源配置(&S)", [](wxFrame* frame) {
                           datasource::CDataSourceDlg dialog(frame);
                           dialog.ShowModal();
                       }});
    entries.push_back({"connection", L"连接设置...", [](wxFrame* frame) {
                           // A stored SQLite source with keys the form has no field for.
                           datasource::ConnectionForm form(db::InstalledDrivers());
                           // The database path holds non-ASCII folder and file names.
                           form.Load(L"Driver=SQLite3;Database=/home/用户/标签/库存.db;NoCreat=1;Timeout=5000;"
                                     L"JournalMode=DELETE;LoadExt=/tmp/x.so");
                           datasource::CConnectionDlg dialog(frame, form);
                           dialog.ShowModal();
                       }});
    entries.push_back({"print-data", L"打印数据设置(&P)", [](wxFrame* frame) {
                           // The field list names 名称 twice, so the dialog opens with a duplicate
                           // field name.
                           dataentry::CDataDlg dialog(frame, {L"名称", L"规格", L"数量", L"名称"});
                           // The result is shown only after OK. Result is UTF-8, so it is
                           // converted before it goes into the message box.
                           if (dialog.ShowModal() == wxID_OK)
                               wxMessageBox(wxString::FromUTF8(dialog.Result()), L"打印数据", wxOK, frame);
                       }});
    entries.push_back({"data-set", L"数据集配置(&C)", [](wxFrame* frame) {
                           dataset::CDataSetDlg dialog(0, frame);
                           dialog.ShowModal();
                       }});
    entries.push_back({"choose-data-set", L"选择数据集...", [](wxFrame* frame) {
                           // This is the same dialog class with first argument 1. Only after OK
                           // are its chosen name and field map read back.
                           dataset::CDataSetDlg dialog(1, frame);
                           if (dialog.ShowModal() != wxID_OK) return;
                           wxString text = L"数据集：" + dialogs::ToWx(dialog.m_strDataSetName);
                           for (const auto& [name, type] : dialog.m_mapFieldTypes)
                               text += wxString::Format(L"\n%ls : %d", name, type);
                           wxMessageBox(text, L"选择数据集", wxOK, frame);
                       }});
    entries.push_back({"condition-filter", L"条件过滤...", [](wxFrame* frame) {
                           // The file dialog starts in the solution folder and accepts only
                           // existing .ini files. Cancelling either dialog returns with nothing
                           // shown.
                           const auto folder = korvex::ProgramPaths::Current().SolutionFolder();
                           wxFileDialog open(frame, L"选择方案文件", folder.string(), wxEmptyString, L"*.ini",
                                             wxFD_OPEN | wxFD_FILE_MUST_EXIST);
                           if (open.ShowModal() != wxID_OK) return;
                           filter::CSolutionDlg dialog(dialogs::FromWx(open.GetPath()), frame);
                           if (dialog.ShowModal() != wxID_OK) return;
                           wxMessageBox(wxString::FromUTF8(dialog.m_strResult), L"条件过滤", wxOK, frame);
                       }});
}

void AddAppDialogs(std::vector<GalleryEntry>& entries) {
    // The welcome dialog takes no parent, so the frame is ignored.
    entries.push_back({"welcome", L"欢迎窗口", [](wxFrame*) {
                           app::CWelcomeDlg dialog;
                           dialog.ShowModal();
                       }});
    entries.push_back({"about", L"关于栎印通(&A)", [](wxFrame* frame) {
                           app::CZVKAbout dialog(0, frame);
                           dialog.ShowModal();
                       }});
    entries.push_back({"setup", L"设置(&O)", [](wxFrame* frame) {
                           // The options dialog is given the settings file path as a wide string.
                           app::CZVKSetup dialog(frame, korvex::PathToWide(korvex::ProgramPaths::Current().SettingsFile()));
                           dialog.ShowModal();
                       }});
    entries.push_back({"print-log", L"打印日志...", [](wxFrame* frame) { CLogLocalDlg(frame).ShowModal(); }});
}

} // namespace

const std::vector<GalleryEntry>& GalleryEntries() {
    // The lambda runs once, on the first call. The order of the Add calls below is the menu order
    // and the order of --list.
    static const std::vector<GalleryEntry> entries = [] {
        std::vector<GalleryEntry> all;
        AddSampleDialogs(all);
        AddPrintDialogs(all);
        AddDataDialogs(all);
        AddAppDialogs(all);
        return all;
    }();
    return entries;
}

const GalleryEntry* FindGalleryEntry(const std::string& name) {
    for (const GalleryEntry& entry : GalleryEntries())
        if (entry.name == name) return &entry;
    return nullptr;
}

void AddGalleryMenu(wxFrame* frame) {
    // The demo menu is added first and then fetched, so the gallery's entries follow the element
    // and wizard entries it already holds.
    dialogs::AddDialogDemoMenu(frame);
    wxMenu* menu = dialogs::DialogsDemoMenu(frame);
    for (const GalleryEntry& entry : GalleryEntries()) {
        // Entries flagged ownMenuEntry are skipped because they would otherwise appear in the menu
        // twice.
        if (entry.ownMenuEntry) continue;
        wxMenuItem* item = menu->Append(wxID_ANY, entry.caption);
        const auto open = entry.open;
        // The handler holds its own copy of the callable. It is bound to the id wx generated for
        // the new item.
        frame->Bind(wxEVT_MENU, [frame, open](wxCommandEvent&) { open(frame); }, item->GetId());
    }
}

} // namespace demos
