// The text, table and paper wizards and the printer catalogue under a private X server:
// each opens from the demonstration window and is screenshot; the paper wizard takes a
// printer from the catalogue dialog it opens, and refuses a row count of 0.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Encoding.h"
#include "base/TextConvert.h"
#include "designer/dialogs/PaperWizardForm.h"
#include "designer/dialogs/TableForms.h"
#include "designer/dialogs/TextWizardForm.h"
#include "testsupport/demos/views/DialogDemo.h"
#include "designer/dialogs/views/PaperWizard.h"
#include "designer/dialogs/views/PrinterCatalogueDlgs.h"
#include "designer/dialogs/views/TableDialogs.h"
#include "designer/dialogs/views/TextWizards.h"
#include "testsupport/demos/views/WizardDemo.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/printing/catalogue/CatalogueForms.h"
#include "designer/printing/catalogue/DataService.h"
#include "designer/printing/catalogue/PrinterCatalogue.h"
#include "designer/printing/catalogue/testing/CatalogueServer.h"
#include "testsupport/demos/views/UiDemoFrame.h"
#include "platform/wxhost/testing/ScreenChecks.h"
#include "platform/wxhost/testing/WxTestApp.h"
#include "platform/wxhost/testing/WxDriver.h"
#include "testsupport/Base64.h"
#include "testsupport/TempDir.h"

namespace dialogs {
namespace {

using namespace std::chrono_literals;
namespace catalogue_ids = korvex::catalogue_ids;

// gtest sets up this environment before the first test and tears it down after the last.
// Registration happens during static initialization, so every test here runs inside it.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new wxhost::testing::GuiEnvironment);

// Records message boxes and answers them with OK without showing them.
class Recorder final : public Feedback {
public:
    // Installs itself as the feedback sink for its lifetime and puts the previous sink back when
    // destroyed. Recorders therefore nest, and must end in the reverse order of their creation.
    Recorder() : previous_(InstallFeedback(this)) {}
    ~Recorder() override { InstallFeedback(previous_); }
    // Every message box gets OK whatever its buttons are, so a refusal never blocks the modal loop
    // the test is driving.
    int MessageBox(const std::wstring& text, MessageButtons, MessageIcon) override {
        messages.push_back(text);
        return kAnswerOk;
    }
    // Balloon tips go into the same list, so a test comparing messages sees both kinds in the
    // order they came.
    void BalloonTip(int, const std::wstring& text) override { messages.push_back(text); }
    std::vector<std::wstring> messages;

private:
    Feedback* previous_;
};

class WizardsXvfb : public wxhost::testing::WxXvfbTest {
protected:
    WizardsXvfb() : WxXvfbTest(ZVK_TEST_OUTPUT, &dialogs::RunningDialog) {}

    // The script runs once the dialog is on the screen, picked up by a timer whichever
    // modal loop runs then.
    int RunModal(const std::function<int()>& open, const std::function<void(wxDialog&)>& script) {
        return RunModalOf<wxDialog>(open, script);
    }
};

// The online catalogue service's files in dir: a certificate for localhost, the shared
// secret and the built-in catalogue as the one the server hands out.
void WriteCatalogueService(const std::filesystem::path& dir) {
    // The certificate covers the name localhost and the address 127.0.0.1. ConfigureDataService
    // connects by address, while the server is started for the name.
    catalogtest::MakeCertificate(dir, "localhost", "DNS:localhost,IP:127.0.0.1");
    catalogtest::WriteFile(dir / "secret", "online-secret");
    // The server is given the built-in catalogue as its file, so the "file:" mode serves the same
    // bytes the test later parses locally.
    const std::vector<char> builtIn = korvex::BuiltInCatalogue();
    catalogtest::WriteFile(dir / "catalogue.json", std::string(builtIn.begin(), builtIn.end()));
}

// The data service set to reach the server on port with the files in dir.
bool ConfigureDataService(const std::filesystem::path& dir, uint16_t port) {
    // accessToken and the secret file go along with every request. caFile points at localhost.pem
    // in the same dir as the certificate made for localhost.
    korvex::DataServiceSettings settings;
    settings.server = L"127.0.0.1";
    settings.port = port;
    settings.accessToken = "token";
    settings.secretFile = dir / "secret";
    settings.caFile = (dir / "localhost.pem").string();
    // Configure acts on the process-wide singleton, so these settings remain for every later test
    // in the run.
    return korvex::DataService::GetInstance()->Configure(settings);
}

// Gives the screenshot-name stem for each demo; the final return covers any value outside the
// listed cases.
std::string Stem(WizardDemo which) {
    switch (which) {
    case WizardDemo::SingleLineText:
        return "text-single";
    case WizardDemo::MultiLineText:
        return "text-multi";
    case WizardDemo::NewTable:
        return "table-new";
    case WizardDemo::EditTable:
        return "table-edit";
    case WizardDemo::Paper:
        return "paper";
    case WizardDemo::PrinterList:
        return "printer-list";
    }
    return "wizard";
}

// Opens each demo in the order of kWizardDemos, screenshots it, closes it with Escape, and checks
// its caption and the cancel result. captions is indexed in step with kWizardDemos, so the two
// arrays must keep the same order and length.
TEST_F(WizardsXvfb, EachWizardOpensFromTheDemoAndEscapeCancels) {
    auto* frame = new uidemo::UiDemoFrame(wxPoint(40, 40));
    AddDialogDemoMenu(frame);
    frame->Show();
    // Dialogs are opened from the frame, so the test waits until it is mapped.
    ASSERT_TRUE(app_->RunUntil([&] { return wxhost::testing::OnScreen(frame); }));
    Recorder recorder;
    WizardSamples samples;
    // The new-table and edit-table demos share one caption.
    const std::wstring captions[] = {L"单行文本向导", L"多行文本向导", L"表格", L"表格", L"标签设置向导", L"打印机"};
    for (size_t i = 0; i < std::size(kWizardDemos); ++i) {
        WizardDemo which = kWizardDemos[i];
        std::wstring caption;
        int result = RunModal([&] { return OpenWizardDemo(which, samples, frame); },
                              [&](wxDialog& dialog) {
                                  caption = FromWx(dialog.GetTitle());
                                  Capture("wizard-" + Stem(which) + ".png");
                                  Do({"key", "Escape"});
                                  // Waiting for the end confirms Escape closed this dialog before
                                  // the loop opens the next one.
                                  EXPECT_TRUE(WaitForEnd(dialog)) << Stem(which);
                              });
        EXPECT_EQ(result, wxID_CANCEL) << Stem(which);
        EXPECT_EQ(caption, captions[i]);
    }
    EXPECT_TRUE(recorder.messages.empty());
    // No message may appear for any demo, and the sample text font height must read 400 after all
    // the cancels.
    EXPECT_EQ(samples.text.font.lfHeight, 400);
}

// The wizard is seeded with a page that has a width, height and language but no dpi. The test then
// picks a model through the catalogue dialog, checks that the DPI and language choices follow the
// model, and has a row count of 0 refused before 2 is accepted.
TEST_F(WizardsXvfb, PaperWizardTakesAPrinterFromTheCatalogue) {
    Recorder recorder;
    korvex::DPaper page;
    page.width = 6500;
    page.height = 4500;
    page.language = L"ZPLII";
    CPaperWizard wizard(true, page, nullptr);
    std::wstring refusedCaption;
    int rowsListed = 0;
    int result = RunModal(
        [&] { return wizard.ShowModal(); },
        [&](wxDialog& dialog) {
            auto* dpi = wxDynamicCast(dialog.FindWindow(paper_wizard_ids::kIdDpi), wxTextCtrl);
            auto* languages = wxDynamicCast(dialog.FindWindow(paper_wizard_ids::kIdLanguage), wxChoice);
            ASSERT_NE(dpi, nullptr);
            ASSERT_NE(languages, nullptr);
            // The page sets no dpi, so 203 is what the wizard shows for it.
            EXPECT_EQ(dpi->GetValue(), "203");
            Capture("paper-open.png");

            bool catalogueDone = false;
            // The catalogue script is registered before the button that opens it is clicked, and
            // catalogueDone marks its end. The outer script waits on that flag for up to 60s
            // because the nested dialog runs its own modal loop.
            WhenRunning<CPrinterList>(
                [&](CPrinterList& list) {
                    EXPECT_EQ(list.GetTitle(), wxString(L"打印机"));
                    Capture("catalogue-open.png");
                    // OK without a row asks for one in the caption and keeps the dialog.
                    Click(list.FindWindow(wxID_OK));
                    // The refusal shows only as a caption change; the exact caption is checked
                    // after the run.
                    ASSERT_TRUE(app_->RunUntil([&] { return list.GetTitle() != wxString(L"打印机"); }));
                    refusedCaption = FromWx(list.GetTitle());
                    EXPECT_TRUE(list.IsModal());

                    auto* tree = wxDynamicCast(list.FindWindow(catalogue_ids::kIdCategoryTree), wxTreeCtrl);
                    auto* models = wxDynamicCast(list.FindWindow(catalogue_ids::kIdModelList), wxListCtrl);
                    ASSERT_NE(tree, nullptr);
                    ASSERT_NE(models, nullptr);
                    // Expanding the whole tree gives nested maker rows an on-screen rectangle that
                    // can be measured and clicked.
                    tree->ExpandAll();
                    app_->Settle();
                    wxTreeItemId maker;
                    // Depth-first search of every item for the maker's text. If the text appears
                    // more than once, the last match wins.
                    std::function<void(wxTreeItemId)> find = [&](wxTreeItemId item) {
                        wxTreeItemIdValue cookie;
                        for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk();
                             c = tree->GetNextChild(item, cookie)) {
                            if (tree->GetItemText(c) == "Argox") maker = c;
                            find(c);
                        }
                    };
                    find(tree->GetRootItem());
                    ASSERT_TRUE(maker.IsOk());
                    tree->EnsureVisible(maker);
                    app_->Settle();
                    wxRect r;
                    ASSERT_TRUE(tree->GetBoundingRect(maker, r, true));
                    // A real click in the middle of the item's text rectangle (textOnly is true)
                    // selects the maker the way a user would, which is what fills the model list.
                    ClickAt(tree->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
                    ASSERT_TRUE(app_->RunUntil([&] { return models->GetItemCount() > 0; }));
                    rowsListed = models->GetItemCount();
                    // A dialog opened from another modal one may paint a black body under
                    // this display; its state is checked through the controls.
                    app_->Settle();
                    Capture("catalogue-models.png");

                    // FindItem(-1, ...) searches from the first row for an exact label. Column 1
                    // holds the model's DPI, 300, which the wizard must adopt later.
                    long row = models->FindItem(-1, "X-3200");
                    ASSERT_GE(row, 0);
                    EXPECT_EQ(models->GetItemText(row, 1), "300");
                    wxRect rowRect;
                    ASSERT_TRUE(models->GetItemRect(row, rowRect));
                    // The click lands 20 pixels in from the row's left edge, on the first column's
                    // text. The selection is confirmed through the form's selectedRow rather than
                    // through the control.
                    ClickAt(models->ClientToScreen(wxPoint(rowRect.x + 20, rowRect.y + rowRect.height / 2)));
                    ASSERT_TRUE(app_->RunUntil([&] { return list.Form().selectedRow == row; }));
                    Click(list.FindWindow(wxID_OK));
                    EXPECT_TRUE(WaitForEnd(list));
                },
                catalogueDone);
            Click(dialog.FindWindow(paper_wizard_ids::kIdChoosePrinter));
            ASSERT_TRUE(app_->RunUntil([&] { return catalogueDone; }, 60s));
            // After the catalogue closes, the wizard takes the chosen model's DPI and replaces the
            // language choices with the model's two, selecting the first.
            ASSERT_TRUE(app_->RunUntil([&] { return dpi->GetValue() == "300"; })) << dpi->GetValue();
            ASSERT_EQ(languages->GetCount(), 2u);
            EXPECT_EQ(languages->GetString(0), "PPLA");
            EXPECT_EQ(languages->GetString(1), "PPLB");
            EXPECT_EQ(languages->GetSelection(), 0);
            app_->Settle();
            Capture("paper-after-printer.png");

            // Rows 0 is refused with a message and the wizard stays.
            auto* rows = wxDynamicCast(dialog.FindWindow(paper_wizard_ids::kIdRows), wxTextCtrl);
            TypeInto(rows, "0");
            Click(dialog.FindWindow(wxID_OK));
            // The refusal arrives as a recorded message box that Recorder answers with OK. The
            // wizard must still be modal afterwards.
            ASSERT_TRUE(app_->RunUntil([&] { return !recorder.messages.empty(); }));
            app_->Settle();
            EXPECT_TRUE(dialog.IsModal());
            Capture("paper-rows-zero.png");
            // With a valid row count the same OK closes the wizard.
            TypeInto(rows, "2");
            Click(dialog.FindWindow(wxID_OK));
            EXPECT_TRUE(WaitForEnd(dialog));
        });
    // The page keeps its width while taking the model's DPI, its first language and the typed
    // rows. kRowsBelowOne is the only message, so the catalogue's refusal produced a caption and
    // no message box.
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(refusedCaption, L"打印机-请选择打印机");
    EXPECT_GE(rowsListed, 2);
    EXPECT_EQ(recorder.messages, std::vector<std::wstring>{kRowsBelowOne});
    EXPECT_EQ(wizard.Page().dpi, 300);
    EXPECT_EQ(wizard.Page().language, L"PPLA");
    EXPECT_EQ(wizard.Page().rows, 2);
    EXPECT_EQ(wizard.Page().width, 6500);
}

// Clicking the first maker fills the model list, and the Down key must move to the next maker and
// replace that list.
TEST_F(WizardsXvfb, CatalogueListsAMakersModelsOnAClick) {
    Recorder recorder;
    CPrinterList list(true, 0, L"203", nullptr);
    int result = RunModal([&] { return list.ShowModal(); },
                          [&](wxDialog& dialog) {
                              auto* tree = wxDynamicCast(dialog.FindWindow(catalogue_ids::kIdCategoryTree), wxTreeCtrl);
                              auto* models = wxDynamicCast(dialog.FindWindow(catalogue_ids::kIdModelList), wxListCtrl);
                              ASSERT_NE(tree, nullptr);
                              ASSERT_NE(models, nullptr);
                              tree->ExpandAll();
                              app_->Settle();
                              wxTreeItemIdValue cookie;
                              // Walks down through first children: the first top-level item, its
                              // first child, then that child's first child as the maker. One
                              // cookie can serve all three calls because GetFirstChild resets it.
                              wxTreeItemId top = tree->GetFirstChild(tree->GetRootItem(), cookie);
                              wxTreeItemId labels = tree->GetFirstChild(top, cookie);
                              wxTreeItemId maker = tree->GetFirstChild(labels, cookie);
                              ASSERT_TRUE(maker.IsOk());
                              wxRect r;
                              ASSERT_TRUE(tree->GetBoundingRect(maker, r, true));
                              ClickAt(tree->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
                              ASSERT_TRUE(app_->RunUntil([&] { return models->GetItemCount() > 0; }));
                              // The keyboard selects the next maker and its models replace these.
                              const wxString first = models->GetItemText(0);
                              tree->SetFocus();
                              // Keys go to the focused window, so Down is sent only once the tree
                              // holds focus.
                              ASSERT_TRUE(app_->RunUntil([&] { return wxWindow::FindFocus() == tree; }));
                              Do({"key", "Down"});
                              // The wait needs a non-empty list whose first row has changed, so a
                              // list that is cleared for a moment doesn't end it.
                              ASSERT_TRUE(app_->RunUntil(
                                  [&] { return models->GetItemCount() > 0 && models->GetItemText(0) != first; }));
                              app_->Settle();
                              Capture("catalogue-standalone-models.png");
                              Do({"key", "Escape"});
                              EXPECT_TRUE(WaitForEnd(dialog));
                          });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(recorder.messages.empty());
}

// Three server modes: the first serves the catalogue, the second answers HTTP 500, and the third
// serves the secret file, which is not JSON. Each case expects exactly its listed messages, a
// visible report button, and categories only when the load succeeds.
TEST_F(WizardsXvfb, OnlineCatalogueLoadsBehindTheBusyDialog) {
    testsupport::TempDir dir;
    WriteCatalogueService(dir.path());
    catalogtest::CatalogueServer server(dir.path(), "localhost", false);
    ASSERT_NE(server.port, 0) << server.Server();
    ASSERT_TRUE(ConfigureDataService(dir.path(), server.port));

    struct Case {
        std::string mode;
        bool loads;
        std::vector<std::wstring> messages;
    } cases[] = {{"file:" + (dir.path() / "catalogue.json").string(), true, {}},
                 {"status:500", false, {L"HttpPost失败：请求出错！"}},
                 {"file:" + (dir.path() / "secret").string(), false, {korvex::kCatalogueNotJson}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // SetMode changes what the same server returns, so one server and one data-service
        // configuration serve all three cases.
        server.SetMode(c.mode);
        Recorder recorder;
        CPrinterList list(false, 0, L"203", nullptr);
        bool reportShown = false;
        size_t categories = 0;
        // The busy dialog runs above the list; the script waits for the list itself.
        int result = RunModalOf<CPrinterList>(
            [&] { return list.ShowModal(); },
            [&](CPrinterList& dialog) {
                auto* tree = wxDynamicCast(dialog.FindWindow(catalogue_ids::kIdCategoryTree), wxTreeCtrl);
                ASSERT_NE(tree, nullptr);
                // The load ends with a tree or with a message, never both.
                ASSERT_TRUE(app_->RunUntil([&] { return tree->GetCount() > 0 || !recorder.messages.empty(); }));
                // The other must not follow a while later.
                app_->RunFor(300ms);
                // The tree and the report button are read after the 300ms wait, so a late load or
                // message would already show up here.
                categories = tree->GetCount();
                reportShown = dialog.FindWindow(catalogue_ids::kIdReport)->IsShown();
                if (c.loads) Capture("catalogue-online.png");
                Do({"key", "Escape"});
                EXPECT_TRUE(WaitForEnd(dialog));
            });
        EXPECT_EQ(result, wxID_CANCEL);
        // The report button must be visible whether or not the load worked.
        EXPECT_TRUE(reportShown);
        EXPECT_EQ(categories > 0, c.loads);
        EXPECT_EQ(recorder.messages, c.messages);
    }
    // LastRequest is the server's most recent request, the one from the final case.
    EXPECT_NE(server.LastRequest().find("GetPrinters"), std::string::npos);
}

// Reports a new model: the list loads online, Report opens the editor, a model name is typed and a
// language box is ticked, and a nested category chooser refuses OK before a choice and then takes
// the keyboard selection. The request the server logged is then compared with a body rebuilt from
// the built-in catalogue.
TEST_F(WizardsXvfb, ReportedModelIsSentWithTheChosenCategory) {
    testsupport::TempDir dir;
    WriteCatalogueService(dir.path());
    catalogtest::CatalogueServer server(dir.path(), "localhost", false);
    ASSERT_NE(server.port, 0) << server.Server();
    server.SetMode("file:" + (dir.path() / "catalogue.json").string());
    ASSERT_TRUE(ConfigureDataService(dir.path(), server.port));

    Recorder recorder;
    CPrinterList list(false, 0, L"203", nullptr);
    std::wstring chosenName;
    int result = RunModalOf<CPrinterList>(
        [&] { return list.ShowModal(); },
        [&](CPrinterList& dialog) {
            auto* tree = wxDynamicCast(dialog.FindWindow(catalogue_ids::kIdCategoryTree), wxTreeCtrl);
            ASSERT_TRUE(app_->RunUntil([&] { return tree->GetCount() > 0; }));
            bool editorDone = false;
            // The editor and chooser scripts are each registered before the click that opens their
            // dialog. Every level waits on its own done flag because each dialog runs a nested
            // modal loop.
            WhenRunning<CPrinterEditor>(
                [&](CPrinterEditor& editor) {
                    TypeInto(wxDynamicCast(editor.FindWindow(catalogue_ids::kIdModel), wxTextCtrl), "LX 1");
                    Click(editor.FindWindow(catalogue_ids::kIdZpl));
                    // Waiting on the form confirms the click reached the model before the chooser
                    // is opened.
                    ASSERT_TRUE(app_->RunUntil([&] { return editor.Form().zplChecked; }));
                    bool chooserDone = false;
                    WhenRunning<CPrinterClassTree>(
                        [&](CPrinterClassTree& chooser) {
                            auto* categories =
                                wxDynamicCast(chooser.FindWindow(catalogue_ids::kIdCategoryTree), wxTreeCtrl);
                            ASSERT_TRUE(app_->RunUntil([&] { return categories->GetCount() > 0; }));
                            // OK before a choice is refused.
                            Click(chooser.FindWindow(wxID_OK));
                            ASSERT_TRUE(app_->RunUntil([&] { return !recorder.messages.empty(); }));
                            EXPECT_TRUE(chooser.IsModal());
                            categories->ExpandAll();
                            wxTreeItemIdValue cookie;
                            // Selects the first top-level item and moves one step with Down.
                            // Success is judged by the form's chosenName, and the streamed text
                            // shows the actual selection if it fails.
                            categories->SelectItem(categories->GetFirstChild(categories->GetRootItem(), cookie));
                            categories->SetFocus();
                            ASSERT_TRUE(app_->RunUntil([&] { return wxWindow::FindFocus() == categories; }));
                            // The keyboard moves the selection; the selected item is taken.
                            Do({"key", "Down"});
                            ASSERT_TRUE(app_->RunUntil([&] { return chooser.Form().chosenName == L"标签打印机"; }))
                                << FromWx(categories->GetItemText(categories->GetSelection()));
                            Click(chooser.FindWindow(wxID_OK));
                            EXPECT_TRUE(WaitForEnd(chooser));
                        },
                        chooserDone);
                    Click(editor.FindWindow(catalogue_ids::kIdChooseCategory));
                    ASSERT_TRUE(app_->RunUntil([&] { return chooserDone; }, 60s));
                    // The name read from the editor's category field must equal the one chosen in
                    // the tree.
                    chosenName =
                        FromWx(wxDynamicCast(editor.FindWindow(catalogue_ids::kIdCategory), wxTextCtrl)->GetValue());
                    Click(editor.FindWindow(wxID_OK));
                    EXPECT_TRUE(WaitForEnd(editor));
                },
                editorDone);
            Click(dialog.FindWindow(catalogue_ids::kIdReport));
            ASSERT_TRUE(app_->RunUntil([&] { return editorDone; }, 90s));
            // Two messages are expected by now: the chooser's refusal and the result of sending
            // the report.
            ASSERT_TRUE(app_->RunUntil([&] { return recorder.messages.size() >= 2; }));
            Do({"key", "Escape"});
            EXPECT_TRUE(WaitForEnd(dialog));
        });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(chosenName, L"标签打印机");
    EXPECT_EQ(recorder.messages, (std::vector<std::wstring>{korvex::kChooseACategory, korvex::kReportSucceeded}));
    // The body as sent, base64 in the server's log; the category is the FID of the one chosen.
    korvex::Catalogue catalogue;
    const std::vector<char> builtIn = korvex::BuiltInCatalogue();
    // The same built-in bytes the server serves are parsed here, so the FID found matches what the
    // client sent. recorder receives any parse message.
    ASSERT_TRUE(korvex::ParseCatalogue(builtIn.data(), builtIn.size(), catalogue, recorder));
    std::wstring fid;
    // Takes the FID of the item with the chosen name; if several share that name, the last one
    // wins.
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].FName == L"标签打印机") fid = catalogue[i].FID;
    std::wstring encodedFid;
    // The FID is URL-encoded and then converted to UTF-8 for the body. The typed "LX 1" becomes
    // "LX%201", fields never filled in are sent empty, and FDPI is the 203 given to the list's
    // constructor.
    ASSERT_TRUE(korvex::UrlEncode(fid, encodedFid));
    const std::string body = "FModel=LX%201&FClass=" + korvex::WideToUtf8(encodedFid) +
                             "&FDPI=203&FLanguage=ZPLII&FInterface=&FPrice=&FDetail=";
    std::vector<uint8_t> bytes(body.begin(), body.end());
    const std::string request = server.LastRequest();
    EXPECT_NE(request.find("\"method\": \"AddPrinter\""), std::string::npos) << request;
    // The body is compared in base64, as the server logs it, so the field order and every byte
    // must match exactly. The log must also report the signature as verified.
    EXPECT_NE(request.find("\"body\": \"" + testsupport::Base64(bytes) + "\""), std::string::npos) << request;
    EXPECT_NE(request.find("\"signature_ok\": true"), std::string::npos) << request;
}

// The text wizard keeps the name field disabled until the data-source box is ticked and refuses OK
// with an empty name. The table wizard, given a 6500 by 4500 page, recomputes the column width
// when the column count changes.
TEST_F(WizardsXvfb, TextWizardNeedsANameAndTableWizardDividesAgain) {
    Recorder recorder;
    std::vector<std::wstring> names{L"编号"};
    CLabelWizard text(&names);
    int result = RunModal([&] { return text.ShowModal(); },
                          [&](wxDialog& dialog) {
                              auto* source =
                                  wxDynamicCast(dialog.FindWindow(text_wizard_ids::kIdSourceCheck), wxCheckBox);
                              auto* name = wxDynamicCast(dialog.FindWindow(text_wizard_ids::kIdSourceName), wxTextCtrl);
                              auto* alignLeft = dialog.FindWindow(text_wizard_ids::kIdAlignLeft);
                              ASSERT_NE(source, nullptr);
                              ASSERT_NE(name, nullptr);
                              EXPECT_FALSE(name->IsEnabled());
                              EXPECT_FALSE(alignLeft->IsEnabled()); // auto size is on
                              Click(source);
                              // The name field is enabled through the toggled callback, so the
                              // test waits for it rather than checking at once.
                              ASSERT_TRUE(app_->RunUntil([&] { return name->IsEnabled(); }));
                              Click(dialog.FindWindow(wxID_OK));
                              ASSERT_TRUE(app_->RunUntil([&] { return !recorder.messages.empty(); }));
                              // The empty-name message was answered by Recorder, and the wizard
                              // must still be open.
                              EXPECT_TRUE(dialog.IsModal());
                              TypeInto(name, "No");
                              Capture("text-bound.png");
                              Click(dialog.FindWindow(wxID_OK));
                              EXPECT_TRUE(WaitForEnd(dialog));
                          });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(recorder.messages, std::vector<std::wstring>{L"数据源名称不能为空！"});
    EXPECT_EQ(text.Form().dataSourceName, L"No");
    EXPECT_EQ(text.Form().font.lfHeight, 423);

    CTableWizard table(6500, 4500, nullptr);
    result = RunModal([&] { return table.ShowModal(); },
                      [&](wxDialog& dialog) {
                          auto* width = wxDynamicCast(dialog.FindWindow(table_ids::kIdColumnWidth), wxTextCtrl);
                          ASSERT_NE(width, nullptr);
                          // The width is shown in millimetres with two decimals, and the form
                          // keeps hundredths: 21.00 on screen corresponds to 2100.
                          EXPECT_EQ(width->GetValue(), "21.00");
                          TypeInto(wxDynamicCast(dialog.FindWindow(table_ids::kIdColumns), wxTextCtrl), "4");
                          // 21.00 and 15.75 both fit a 63.00 total split first 3 and then 4 ways
                          // (3 × 21.00 = 4 × 15.75 = 63.00), which the form stores as 1575.
                          ASSERT_TRUE(app_->RunUntil([&] { return width->GetValue() == "15.75"; }))
                              << width->GetValue();
                          Capture("table-four-columns.png");
                          Click(dialog.FindWindow(wxID_OK));
                          EXPECT_TRUE(WaitForEnd(dialog));
                      });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(table.Form().columns, 4);
    EXPECT_EQ(table.Form().columnWidth, 1575);
    // The row height is expected at 2150 whatever the column count.
    EXPECT_EQ(table.Form().rowHeight, 2150);
}

} // namespace
} // namespace dialogs
