// The pictures of the user guide (resources/help), drawn again by `make help-pictures`: the
// designer's windows on a private X server with sample labels, data and print log, each
// kept as the part of the screen it covers. One case per section of the guide; the add-in's
// print settings dialog is its own program and is started as such.

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/data/DataSetFile.h"
#include "core/model/elements/Label.h"
#include "core/model/labelfile/LabelFile.h"
#include "core/model/settings/IniFile.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandTable.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/data/views/DataDlg.h"
#include "designer/data/views/DataSetEditorDlg.h"
#include "designer/data/views/testing/GoodsSource.h"
#include "designer/dialogs/views/PaperWizard.h"
#include "designer/dialogs/views/TextWizards.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/preview/PrintLogForm.h"
#include "designer/printing/preview/views/LogDlg.h"
#include "designer/printing/preview/views/PreviewDlg.h"
#include "designer/printing/setup/views/PrintSettingDlg.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/StepScript.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/Wait.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Registered during static initialisation, so the GUI environment is set up before any case runs.
// gtest takes ownership of the object.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

// The sample: the preset price tag, kept among the user's labels under 商品.
const fs::path kPresetLabel = fs::path(ZVK_SOURCE_RESOURCES_DIR) / "SysLabels" / "商品" / "价格标签.qzf";

// Its data fields, three goods.
const char kGoods[] = R"([
 {"name":"有机绿茶","spec":"250 g","origin":"浙江杭州","price":"38.00","unit":"/盒","sku":"TEA-250-G","ean":"690123456789"},
 {"name":"高山乌龙","spec":"150 g","origin":"福建安溪","price":"56.00","unit":"/罐","sku":"TEA-150-O","ean":"690123456796"},
 {"name":"云南普洱","spec":"357 g","origin":"云南勐海","price":"128.00","unit":"/饼","sku":"TEA-357-P","ean":"690123456802"}
])";

// The same keys as kGoods. Their order gives the data dialog's columns and the order of the
// hand-typed row values.
const std::vector<std::wstring> kFields = {L"name", L"spec", L"origin", L"price", L"unit", L"sku", L"ean"};

// The window itself or the first of its descendants of type T.
template <class T>
T* Descendant(wxWindow* window) {
    // A depth-first search that checks the window itself before its children, so the outermost
    // match wins.
    if (auto* found = dynamic_cast<T*>(window)) return found;
    for (wxWindow* child : window->GetChildren())
        if (T* found = Descendant<T>(child)) return found;
    return nullptr;
}

// Overrides the paper choice so that a new label takes the default paper without asking.
class GuideFrame : public app::CMainFrameLocal {
public:
    using CMainFrameLocal::CMainFrameLocal;
    std::optional<korvex::DPaper> ChooseNewPaper() override { return app::DefaultNewLabelPaper(); }
};

class HelpPictures : public wxhost::testing::WxXvfbTest {
protected:
    HelpPictures() : WxXvfbTest(fs::path(ZVK_HELP_WORK)) {}

    void SetUp() override {
        WxXvfbTest::SetUp();
        // The base SetUp may have skipped the case or failed, and nothing further is set up in
        // either case.
        if (IsSkipped() || HasFatalFailure()) return;
        // The PNG handler is added only when it is missing, because Keep saves every picture as
        // PNG.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
        fs::create_directories(paths_.UserLabelsFolder() / "商品");
        // The label is overwritten so that each case starts from the same preset file.
        fs::copy_file(kPresetLabel, Label(), fs::copy_options::overwrite_existing);
    }

    fs::path Label() const { return paths_.UserLabelsFolder() / "商品" / "价格标签.qzf"; }

    std::vector<char> LabelBytes() const {
        const std::string bytes = testsupport::ReadFile(Label());
        return {bytes.begin(), bytes.end()};
    }

    // The part of the screen, once the screen has settled, as resources/help/<name>.
    void Keep(const std::string& name, const wxRect& area) {
        // Pending events are processed first, then the test waits until the screen stops changing,
        // so the capture does not catch a half-drawn frame.
        app_->Settle();
        ASSERT_TRUE(app_->RunUntil(wxhost::testing::ScreenSettled(*session_))) << name;
        const auto screen = session_->Screen();
        ASSERT_TRUE(screen);
        wxRect part = area;
        // The area is clipped to the screen, because callers widen areas beyond their window.
        part.Intersect(wxRect(0, 0, screen->width, screen->height));
        ASSERT_FALSE(part.IsEmpty()) << name;
        wxImage image(screen->width, screen->height);
        // The captured RGB bytes are copied straight into the image's buffer, which wxImage lays
        // out as width times height times three bytes.
        std::copy(screen->rgb.begin(), screen->rgb.end(), image.GetData());
        const fs::path path = fs::path(ZVK_HELP_OUTPUT) / name;
        ASSERT_TRUE(image.GetSubImage(part).SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG)) << path;
        std::cout << "picture: " << path.string() << " " << part.width << "x" << part.height << "\n";
    }

    // A window shown on its own, kept once it is drawn.
    void KeepWindow(wxTopLevelWindow* window, const std::string& name) {
        window->Show();
        // Waits until the window is mapped and then drawn before its rectangle is kept.
        ASSERT_TRUE(app_->RunUntil([window] { return wxhost::testing::OnScreen(window); })) << name;
        ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, window)) << name;
        Keep(name, window->GetScreenRect());
    }

    static wxRect Screen() { return wxRect(wxPoint(0, 0), wxGetDisplaySize()); }

    GuideFrame* OpenFrame() {
        auto* frame = new GuideFrame(paths_, {});
        frame->ShowMaximised();
        const int width = wxGetClientDisplayRect().width;
        // Waits until the frame is maximised and at most 4 pixels narrower than the usable
        // display: on a 1920-pixel display, size.x must reach 1916. RunUntil's result is not
        // checked here, but the draw check below is.
        app_->RunUntil([frame, width] {
            return wxhost::testing::OnScreen(frame) && frame->IsMaximized() && frame->GetSize().x >= width - 4;
        });
        EXPECT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, frame));
        app_->Settle();
        return frame;
    }

    // The label's first text bound to a data field.
    static const korvex::DLabel* BoundText(app::CZVKLocalDoc& doc) {
        // Returns the first DLabel whose data field is "name", in the order Elements yields them.
        for (const auto& [id, element] : doc.Canvas().GetDesign().Elements()) {
            const auto* text = dynamic_cast<const korvex::DLabel*>(element.get());
            if (text != nullptr && text->dataField == L"name") return text;
        }
        return nullptr;
    }

    testsupport::TempDir home_;
    // home_ is declared first, so the temporary folder exists before ZVKLOCAL_HOME and paths_ are
    // built from it.
    testsupport::ScopedEnv dataRoot_{"ZVKLOCAL_HOME", home_.path().string()};
    korvex::ProgramPaths paths_{home_.path(), ZVK_SOURCE_RESOURCES_DIR};
};

// 第一个标签: the designer with a label open and its element selected; the paper wizard of
// a new label.
TEST_F(HelpPictures, FirstLabel) {
    GuideFrame* frame = OpenFrame();
    ASSERT_TRUE(frame->OpenLabel(Label()));
    app::CZVKLocalDoc& doc = *frame->Documents().Active();
    const korvex::DLabel* text = BoundText(doc);
    ASSERT_NE(text, nullptr);
    // The bound text is selected by its id so that the picture shows it selected.
    doc.SelectElementByNumber(text->id);
    Keep("first-label.png", Screen());

    // The wizard is a top-level window over the frame. It is destroyed once kept, so the case
    // leaves nothing open.
    auto* wizard = new CPaperWizard(true, app::DefaultNewLabelPaper(), frame);
    KeepWindow(wizard, "new-label.png");
    wizard->Destroy();
}

// 绑定数据字段: the text wizard of a bound text, over the designer.
TEST_F(HelpPictures, Binding) {
    GuideFrame* frame = OpenFrame();
    ASSERT_TRUE(frame->OpenLabel(Label()));
    app::CZVKLocalDoc& doc = *frame->Documents().Active();
    const korvex::DLabel* text = BoundText(doc);
    ASSERT_NE(text, nullptr);
    // The wizard gets the address of the field list and the bound text, so it opens on that text's
    // binding.
    auto* wizard = new CLabelWizard(&kFields, text, frame);
    KeepWindow(wizard, "binding.png");
    wizard->Destroy();
}

// 打印机和端口: the print target settings.
TEST_F(HelpPictures, PrintersAndPorts) {
    GuideFrame* frame = OpenFrame();
    auto* settings = new CPrintSetting(L"", frame);
    KeepWindow(settings, "printer.png");
    settings->Destroy();
}

// 从数据打印: two rows typed by hand, a workbook's sheet, a data set, and the preview.
TEST_F(HelpPictures, PrintFromData) {
    GuideFrame* frame = OpenFrame();
    {
        auto* dialog = new dataentry::CDataDlg(frame, kFields);
        dataentry::DataFormPageForm& form = dialog->Form().FormPage();
        const std::vector<std::vector<std::wstring>> rows = {
            {L"有机绿茶", L"250 g", L"浙江杭州", L"38.00", L"/盒", L"TEA-250-G", L"690123456789"},
            {L"高山乌龙", L"150 g", L"福建安溪", L"56.00", L"/罐", L"TEA-150-O", L"690123456796"}};
        for (const auto& row : rows) {
            // Each row is typed value by value, then Add appends it to the entries.
            for (size_t i = 0; i < row.size(); ++i) form.SetValue(i, row[i]);
            form.Add();
        }
        // After the two rows, the first three fields of the first good are typed again, so the
        // form shows an entry being filled.
        for (size_t i = 0; i < 3; ++i) form.SetValue(i, rows[0][i]);
        // The lists are filled and repainted by hand, because the values were set through the form
        // and not through the controls.
        dialog->FormPage()->DataListCtrl()->Refill();
        dialog->FormPage()->EntryList()->Refresh();
        KeepWindow(dialog, "data-entry.png");
        dialog->Destroy();
    }
    {
        const fs::path workbook = home_.path() / "商品.xlsx";
        // Python with openpyxl writes a workbook with one sheet, 商品. Its first row holds the keys
        // of the first good, followed by one row per good. The JSON arrives as argv[2], and the
        // run is limited to 60 seconds.
        const auto made = testsupport::RunProgram(
            {"/usr/bin/python3", "-c",
             "import json,sys,openpyxl\nrows=json.loads(sys.argv[2])\nb=openpyxl.Workbook()\ns=b.active\ns.title='商品'\n"
             "keys=list(rows[0].keys())\ns.append(keys)\nfor r in rows: s.append([r[k] for k in keys])\nb.save(sys.argv[1])",
             workbook.string(), kGoods},
            60s);
        ASSERT_EQ(made.exitCode, 0) << made.error;
        auto* dialog = new dataentry::CDataDlg(frame, kFields);
        // Page 1 of the tabs is the file page.
        dialog->Tabs()->SetSelection(1);
        dataentry::DataFilePageForm& form = dialog->Form().FilePage();
        ASSERT_TRUE(form.ImportWorkbook(workbook));
        wxListCtrl* sheets = dialog->FilePage()->SheetList();
        // The sheet list is filled by hand from the names the form read from the workbook.
        for (const std::wstring& sheet : form.Sheets()) sheets->InsertItem(sheets->GetItemCount(), wxString(sheet));
        // Choosing the sheet reads its rows, as a click on it does.
        sheets->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        // Three rows means every good in the workbook was read.
        ASSERT_TRUE(app_->RunUntil([&] { return dialog->FilePage()->DataListCtrl()->GetItemCount() == 3; }));
        KeepWindow(dialog, "data-workbook.png");
        dialog->Destroy();
    }
    {
        // An SQLite source whose goods table holds three rows.
        datatest::MakeGoodsSource(home_.path(), home_.path() / "库存.db",
                                  "('螺丝', 10), ('螺母', 20), ('垫片', 30)");
        // The data set 库存 on that source's .udl file, with its query and field types, must be
        // saved before the editor opens it.
        ASSERT_EQ(korvex::dataset::SaveDataSetFile(
                      paths_.DataSetFolder(), L"库存",
                      korvex::dataset::DataSetBytes(korvex::PathToWide(paths_.DataSourceFolder() / "库存.udl"),
                                                    L"select 名称, qty from goods", {{L"名称", 202}, {L"qty", 3}})),
                  korvex::dataset::SaveResult::Saved);
        // The editor reads the data set when it runs.
        dataset::CDataSetEditorDlg editor(frame, paths_.DataSourceFolder(), paths_.DataSetFolder(),
                                          paths_.DataSetFolder() / "库存.json", L"库存");
        // RunModal calls ShowModal and hands the open dialog to the second callable. That callable
        // keeps the picture, then ends the modal loop with Cancel so that ShowModal returns.
        RunModal([&] { return editor.ShowModal(); },
                 [&](wxDialog& dialog) {
                     Keep("data-set.png", dialog.GetScreenRect());
                     dialog.EndModal(wxID_CANCEL);
                 });
    }
    {
        korvex::PrintJob job;
        job.source = 1;
        // The job carries the label file's bytes and the three goods as JSON, so the preview shows
        // three sheets.
        job.labelBytes = LabelBytes();
        job.data = kGoods;
        auto* preview = new CZVKPreviewLocal(&job, frame);
        preview->Show();
        ASSERT_TRUE(app_->RunUntil([preview] { return wxhost::testing::OnScreen(preview); }));
        ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, preview));
        Keep("preview.png", Screen());
        preview->Destroy();
    }
}

// 打印日志与重新打印: the log of the price tag with three printed sheets.
TEST_F(HelpPictures, PrintLog) {
    std::wstring identity;
    // Log entries are keyed by the label's identity, so the entries written below appear under
    // this label.
    ASSERT_TRUE(korvex::ReadLabelGuid(korvex::PathToWide(Label()), identity));
    std::wstring error;
    // One log entry per printed sheet, three in all, matching the three rows the list is later
    // waited for.
    for (const char* sheet :
         {R"({"name":"有机绿茶","price":"38.00","sku":"TEA-250-G"})", R"({"name":"高山乌龙","price":"56.00","sku":"TEA-150-O"})",
          R"({"name":"云南普洱","price":"128.00","sku":"TEA-357-P"})"})
        ASSERT_TRUE(korvex::WriteLogEntry(identity, sheet, error)) << korvex::WideToUtf8(error);
    GuideFrame* frame = OpenFrame();
    auto* dialog = new CLogLocalDlg(frame);
    dialog->Show();
    ASSERT_TRUE(app_->RunUntil([dialog] { return wxhost::testing::OnScreen(dialog); }));
    auto* tree = wxDynamicCast(dialog->FindWindow(korvex::kLogTreeId), wxTreeCtrl);
    auto* list = wxDynamicCast(dialog->FindWindow(korvex::kLogListId), wxListCtrl);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(list, nullptr);
    wxTreeItemIdValue cookie;
    wxTreeItemId category;
    // Scans the top-level categories for 商品. If the name occurs more than once, the last match is
    // kept.
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        if (tree->GetItemText(item) == L"商品") category = item;
    ASSERT_TRUE(category.IsOk());
    tree->Expand(category);
    // The cookie is reused to read the first label under the category.
    const wxTreeItemId label = tree->GetFirstChild(category, cookie);
    ASSERT_TRUE(label.IsOk());
    tree->SelectItem(label);
    ASSERT_TRUE(wxhost::testing::WaitForDrawn(*session_, *app_, dialog));
    // Clicking Query loads the selected label's entries, and the test then waits until all three
    // are listed.
    Click(dialog->FindWindow(korvex::kLogQueryId));
    ASSERT_TRUE(app_->RunUntil([list] { return list->GetItemCount() == 3; }));
    // The first entry is selected so that the picture shows a chosen row.
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Keep("print-log.png", dialog->GetScreenRect());
    dialog->Destroy();
}

// The add-in's print settings dialog, its own program, on the user's labels.
TEST_F(HelpPictures, CalcAddin) {
    const fs::path settings = home_.path() / "ZVKLocalAddin.ini";
    std::string why;
    // A separate program, started with the settings file path and the user's labels folder.
    auto program = testsupport::ChildProcess::Spawn(
        {ZVK_ADDIN_SETTINGS, settings.string(), paths_.UserLabelsFolder().string()}, {}, &why);
    ASSERT_TRUE(program) << why;
    const std::string window = testsupport::WaitForWindow(program->pid(), "打印设置");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(testsupport::WaitForDrawn(*session_, window));
    const auto area = testsupport::WindowArea(window);
    ASSERT_TRUE(area);
    // The user's category opened with a double click, its label shown.
    const auto before = session_->Screen();
    // A double click at a fixed offset inside the program's window.
    Do({"mousemove", std::to_string(area->x + 76), std::to_string(area->y + 81), "click", "--repeat", "2", "1"});
    // An EXPECT rather than an ASSERT, so the picture is still taken if the screen did not change.
    EXPECT_TRUE(testsupport::WaitForScreenChange(*session_, before, "the category opened"));
    Keep("addin-settings.png", wxRect(area->x, area->y, area->width, area->height));
    program->Stop();
}

// 文件存放位置 and the looks: the label library with the user's category; the view menu's
// looks.
TEST_F(HelpPictures, FilesAndLooks) {
    GuideFrame* frame = OpenFrame();
    // The labels pane is a notebook, and its first page holds the library tree.
    wxWindow* labels = frame->Docking().GetPane("labels").window;
    ASSERT_NE(labels, nullptr);
    auto* book = dynamic_cast<wxNotebook*>(labels);
    ASSERT_NE(book, nullptr);
    auto* tree = Descendant<wxTreeCtrl>(book->GetPage(0));
    ASSERT_NE(tree, nullptr);
    tree->ExpandAll();
    const wxRect pane = labels->GetScreenRect();
    // The rectangle is widened by 2 pixels on each side and 20 above. A pane at (0, 100, 300, 600)
    // becomes (-2, 80, 304, 622), which Keep clips to (0, 80, 302, 622).
    Keep("files.png", wxRect(pane.x - 2, pane.y - 20, pane.width + 4, pane.height + 22));

    // A dark look, and the view menu open at its looks.
    ASSERT_TRUE(frame->OpenLabel(Label()));
    // The look is switched here and set back to kDefaultLook at the end of the case.
    frame->OnApplicationLook(216);
    app_->Settle();
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* view = bar->GetMenu(static_cast<size_t>(bar->FindMenu(wxString::FromUTF8("视图(&V)"))));
    ASSERT_NE(view, nullptr);
    // The looks submenu is the view menu's last item.
    wxMenuItem* looks = view->GetMenuItems().GetLast()->GetData();
    ASSERT_TRUE(looks->IsSubMenu());
    wxMenuItem* first = looks->GetSubMenu()->GetMenuItems().GetFirst()->GetData();
    std::optional<wxRect> place;
    // Waits for the menu title to be on screen and clicks it, then hovers over the looks item
    // until its submenu's first entry is visible.
    ASSERT_TRUE(app_->RunUntil([&] { return (place = wxhost::testing::MenuTitleOnScreen(view)).has_value(); }));
    ClickAt(*place);
    ASSERT_TRUE(app_->RunUntil([&] { return (place = wxhost::testing::MenuItemOnScreen(looks)).has_value(); }));
    MoveTo(place->x + place->width / 2, place->y + place->height / 2);
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::MenuItemOnScreen(first).has_value(); }));
    Keep("looks.png", Screen());
    // Two Escapes close the submenu and then the view menu.
    Do({"key", "Escape"});
    Do({"key", "Escape"});
    frame->OnApplicationLook(app::kDefaultLook);
}

} // namespace
