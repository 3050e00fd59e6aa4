/*
 * Hosts the label designer's main window: a menu bar, a notebook with one page per open label, and
 * a three-pane status bar. The document list owns the documents, while each notebook page holds a
 * view that borrows one of them. Menu commands act on the list's active document, so page changes
 * and closes keep that activation in step with the notebook. The frame also serves as the
 * documents' DocumentServices, answering with message boxes, dialogs and status text. The dialog
 * factory and prompts must exist before any document is added, because AddDocument hands both to
 * each canvas.
 */
#include "designer/app/views/DesignerFrame.h"

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <set>
#include <system_error>

#include "base/FileUtil.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Line.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/ZVKLocalView.h"
#include "designer/library/views/NamingDialogs.h"
#include "designer/dialogs/views/WxElementDialogs.h"
#include "designer/printing/preview/views/PreviewDlg.h"

namespace app {
namespace fs = std::filesystem;

// Also used as the frame's own title when it is constructed.
const char kAppTitle[] = "ZVKLocal";

namespace {

// Ids of the Insert menu. They count up from the first value, and InsertShape tells the four shape
// ids apart.
enum CommandId : int {
    kIdInsertText = 20100,
    kIdInsertMultiline,
    kIdInsertBarcode,
    kIdInsertBarcode2D,
    kIdInsertTable,
    kIdInsertImage,
    kIdInsertLine,
    kIdInsertBox,
    kIdInsertEllipse,
    kIdInsertDiamond,
};

// Menu and status strings are UTF-8 literals; converting them explicitly keeps the result
// independent of the current locale's encoding.
wxString Text(const char* utf8) { return wxString::FromUTF8(utf8); }

// Lets a canvas ask its questions through the frame: both calls go straight to the frame's
// DocumentServices. The reference stays valid because the frame owns this object in prompts_.
class MessagePrompts : public korvex::CanvasPrompts {
public:
    explicit MessagePrompts(DocumentServices& services) : services_(services) {}
    void ShowMessage(const std::wstring& text) override { services_.ShowMessage(text); }
    bool AskYesNo(const std::wstring& text) override { return services_.AskYesNo(text); }

private:
    DocumentServices& services_;
};

} // namespace

// No dialog is shown: the parent is ignored and the result is whatever DefaultNewLabelPaper gives.
std::optional<korvex::DPaper> ChooseNewLabelPaper(wxWindow*) { return DefaultNewLabelPaper(); }

DesignerFrame::DesignerFrame(korvex::ProgramPaths paths, ProgramOptions options)
    : wxFrame(nullptr, wxID_ANY, Text(kAppTitle), wxDefaultPosition, wxSize(1200, 800)), paths_(std::move(paths)),
      options_(options) {
    // Made before any document exists, since AddDocument stores raw pointers to both objects in
    // every canvas.
    dialogs_ = std::make_unique<dialogs::WxElementDialogs>(this);
    prompts_ = std::make_unique<MessagePrompts>(*this);
    notebook_ = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_CLOSE_ON_ALL_TABS);
    // Pane 0 is general text, pane 1 takes LogStatus and pane 2 takes ShowPointer.
    CreateStatusBar(3);
    // Pane 2 is a fixed 200 pixels, and panes 0 and 1 share the rest as 1 to 2. With 1000 pixels
    // left over, pane 0 gets about 333 and pane 1 about 667.
    const int widths[] = {-1, -2, 200};
    SetStatusWidths(3, widths);
    SetStatusText(Text("就绪"), 0);
    BuildMenus();
    BindCommands();
    // Needed for the wxEVT_DROP_FILES handler bound in BindCommands to receive anything.
    DragAcceptFiles(true);
}

DesignerFrame::~DesignerFrame() {
    // The views borrow the documents, so they go first.
    notebook_->DeleteAllPages();
}

// The text after a tab is the item's keyboard shortcut. Delete and the Insert items other than the
// rectangle have none.
void DesignerFrame::BuildMenus() {
    auto* file = new wxMenu;
    file->Append(wxID_NEW, Text("新建(&N)\tCtrl+N"));
    file->Append(wxID_OPEN, Text("打开(&O)...\tCtrl+O"));
    file->Append(wxID_SAVE, Text("保存(&S)\tCtrl+S"));
    file->Append(wxID_CLOSE, Text("关闭(&C)\tCtrl+W"));
    file->AppendSeparator();
    file->Append(wxID_PRINT, Text("打印(&P)...\tCtrl+P"));
    file->AppendSeparator();
    file->Append(wxID_EXIT, Text("退出(&X)\tCtrl+Q"));

    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, Text("撤销(&U)\tCtrl+Z"));
    edit->Append(wxID_REDO, Text("重做(&R)\tCtrl+Y"));
    edit->AppendSeparator();
    edit->Append(wxID_CUT, Text("剪切(&T)\tCtrl+X"));
    edit->Append(wxID_COPY, Text("复制(&C)\tCtrl+C"));
    edit->Append(wxID_PASTE, Text("粘贴(&P)\tCtrl+V"));
    edit->Append(wxID_DELETE, Text("删除(&D)"));
    edit->Append(wxID_SELECTALL, Text("全选(&A)\tCtrl+A"));

    auto* insert = new wxMenu;
    insert->Append(kIdInsertText, Text("单行文本(&T)"));
    insert->Append(kIdInsertMultiline, Text("多行文本(&M)"));
    insert->Append(kIdInsertBarcode, Text("一维条码(&B)"));
    insert->Append(kIdInsertBarcode2D, Text("二维码(&Q)"));
    insert->Append(kIdInsertTable, Text("表格(&G)"));
    insert->Append(kIdInsertImage, Text("图片(&I)..."));
    insert->AppendSeparator();
    insert->Append(kIdInsertLine, Text("直线(&L)"));
    insert->Append(kIdInsertBox, Text("矩形(&R)\tCtrl+Shift+R"));
    insert->Append(kIdInsertEllipse, Text("椭圆(&E)"));
    insert->Append(kIdInsertDiamond, Text("菱形(&D)"));

    auto* bar = new wxMenuBar;
    bar->Append(file, Text("文件(&F)"));
    bar->Append(edit, Text("编辑(&E)"));
    bar->Append(insert, Text("插入(&I)"));
    SetMenuBar(bar);
}

void DesignerFrame::BindCommands() {
    // Binds a menu id to a callable that takes no arguments; the command event itself is not used.
    auto on = [this](int id, auto run) {
        Bind(
            wxEVT_MENU, [run](wxCommandEvent&) { run(); }, id);
    };
    // Wraps a canvas action so it runs only while a document is active; otherwise the command does
    // nothing.
    auto withCanvas = [this](auto run) {
        return [this, run] {
            if (CZVKLocalDoc* doc = Active()) run(doc->Canvas());
        };
    };
    on(wxID_NEW, [this] { NewLabel(); });
    on(wxID_OPEN, [this] { OnOpen(); });
    on(wxID_SAVE, [this] {
        if (CZVKLocalDoc* doc = Active()) doc->Save();
    });
    on(wxID_CLOSE, [this] { CloseActive(); });
    on(wxID_PRINT, [this] {
        if (CZVKLocalDoc* doc = Active()) doc->Print();
    });
    on(wxID_EXIT, [this] { Close(); });
    on(wxID_UNDO, withCanvas([](korvex::UICanvas& c) { c.Undo(); }));
    on(wxID_REDO, withCanvas([](korvex::UICanvas& c) { c.Redo(); }));
    on(wxID_CUT, withCanvas([](korvex::UICanvas& c) { c.Cut(); }));
    on(wxID_COPY, withCanvas([](korvex::UICanvas& c) { c.Copy(); }));
    on(wxID_PASTE, withCanvas([](korvex::UICanvas& c) { c.Paste(); }));
    on(wxID_DELETE, withCanvas([](korvex::UICanvas& c) {
           c.DeleteSelected();
           c.Invalidate();
       }));
    on(wxID_SELECTALL, withCanvas([](korvex::UICanvas& c) {
           c.SelectAll();
           c.NotifySelectionChanged();
       }));
    // New items are placed a quarter of the way into the page; for example, a 400 by 300 page
    // gives (100, 75).
    auto quarter = [](korvex::UICanvas& c) { return korvex::POINT{c.paper.width / 4, c.paper.height / 4}; };
    on(kIdInsertText, withCanvas([quarter](korvex::UICanvas& c) {
           const korvex::POINT at = quarter(c);
           c.InsertLabel(false, &at);
       }));
    on(kIdInsertMultiline, withCanvas([quarter](korvex::UICanvas& c) {
           const korvex::POINT at = quarter(c);
           c.InsertLabel(true, &at);
       }));
    on(kIdInsertBarcode, withCanvas([quarter](korvex::UICanvas& c) {
           const korvex::POINT at = quarter(c);
           c.InsertBarcode(&at);
       }));
    on(kIdInsertBarcode2D, withCanvas([quarter](korvex::UICanvas& c) {
           const korvex::POINT at = quarter(c);
           c.InsertBarcode2D(&at);
       }));
    on(kIdInsertTable, withCanvas([quarter](korvex::UICanvas& c) {
           const korvex::POINT at = quarter(c);
           c.InsertTable(&at);
       }));
    on(kIdInsertImage, withCanvas([quarter](korvex::UICanvas& c) {
           const korvex::POINT at = quarter(c);
           c.InsertImage(&at);
       }));
    // The shape commands share InsertShape, which picks the element class from the id.
    for (int id : {kIdInsertLine, kIdInsertBox, kIdInsertEllipse, kIdInsertDiamond})
        on(id, [this, id] { InsertShape(id); });

    Bind(wxEVT_CLOSE_WINDOW, &DesignerFrame::OnClose, this);
    notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &DesignerFrame::OnPageClose, this);
    notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &DesignerFrame::OnPageChanged, this);
    Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& e) {
        // Each dropped file is opened in turn. One that fails does not stop the rest, and one that
        // is already open just has its page selected.
        for (int i = 0; i < e.GetNumberOfFiles(); ++i) OpenLabel(fs::path(e.GetFiles()[i].utf8_string()));
    });
    // The paste state comes from the canvas' memory, refreshed when the window comes forward.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
        if (e.GetActive() && Active() != nullptr) Active()->Canvas().RefreshPasteState();
        // Lets the frame's default activation handling run as well.
        e.Skip();
    });
}

// Returns without effect while no document is active.
void DesignerFrame::InsertShape(int id) {
    CZVKLocalDoc* doc = Active();
    if (doc == nullptr) return;
    korvex::UICanvas& c = doc->Canvas();
    // A shape of a quarter of the page's width and height, a quarter in from its corner.
    const korvex::POINT a{c.paper.width / 4, c.paper.height / 4};
    // On a 400 by 300 page, a is (100, 75) and b is (200, 150).
    const korvex::POINT b{a.x + c.paper.width / 4, a.y + c.paper.height / 4};
    std::unique_ptr<korvex::DElement> shape;
    switch (id) {
    case kIdInsertLine:
        shape = std::make_unique<korvex::DLine>(&c.paper, &a, &b);
        break;
    case kIdInsertBox:
        shape = std::make_unique<korvex::DBox>(&c.paper, &a, &b);
        break;
    case kIdInsertEllipse:
        shape = std::make_unique<korvex::DEllipse>(&c.paper, &a, &b);
        break;
    // The diamond case; any other id also lands here.
    default:
        shape = std::make_unique<korvex::DDiamond>(&c.paper, &a, &b);
        break;
    }
    // The canvas takes ownership of the shape. The selection listeners are then told, and the
    // canvas is repainted.
    c.AddElement(std::move(shape));
    c.NotifySelectionChanged();
    c.Invalidate();
}

// The list takes ownership and returns a reference to the stored document. The new view borrows
// that document, is selected and gets the keyboard focus.
CZVKLocalDoc& DesignerFrame::AddDocument(std::unique_ptr<CZVKLocalDoc> doc) {
    CZVKLocalDoc& added = docs_.Add(std::move(doc));
    added.Canvas().dialogs = dialogs_.get();
    added.Canvas().prompts = prompts_.get();
    auto* view = new CZVKLocalView(notebook_, added);
    notebook_->AddPage(view, wxString(added.Title()), true);
    view->SetFocus();
    return added;
}

bool DesignerFrame::NewLabel() {
    const std::optional<korvex::DPaper> paper = ChooseNewLabelPaper(this);
    // A cancelled paper choice creates no document.
    if (!paper) return false;
    auto doc = std::make_unique<CZVKLocalDoc>(*this, paths_);
    doc->NewLabel(*paper, docs_.NextNewLabelTitle());
    AddDocument(std::move(doc));
    return true;
}

bool DesignerFrame::OpenLabel(const fs::path& path) {
    // A file that is already open is not loaded twice; its page is brought forward instead.
    if (CZVKLocalDoc* open = docs_.FindByPath(path)) {
        notebook_->SetSelection(PageOf(open));
        return true;
    }
    auto doc = std::make_unique<CZVKLocalDoc>(*this, paths_);
    // If loading fails, the document is dropped here and no page is added.
    if (!doc->Open(path)) return false;
    AddDocument(std::move(doc));
    return true;
}

void DesignerFrame::OnOpen() {
    std::error_code error;
    // A failure to create the folder is ignored, and the dialog still opens.
    fs::create_directories(paths_.UserLabelsFolder(), error);
    wxFileDialog dialog(this, Text("打开标签"), wxString::FromUTF8(paths_.UserLabelsFolder().string()), "",
                        Text("标签文件 (*.qzf)|*.qzf"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    OpenLabel(fs::path(dialog.GetPath().utf8_string()));
}

// Linear search over the pages; gives wxNOT_FOUND for a null document or one without a page.
int DesignerFrame::PageOf(const CZVKLocalDoc* doc) const {
    for (size_t i = 0; i < notebook_->GetPageCount(); ++i)
        if (DocAt(static_cast<int>(i)) == doc) return static_cast<int>(i);
    return wxNOT_FOUND;
}

CZVKLocalDoc* DesignerFrame::DocAt(int page) const {
    // Gives null for a page out of range or one that is not a label view.
    if (page < 0 || static_cast<size_t>(page) >= notebook_->GetPageCount()) return nullptr;
    auto* view = dynamic_cast<CZVKLocalView*>(notebook_->GetPage(static_cast<size_t>(page)));
    return view != nullptr ? &view->Document() : nullptr;
}

void DesignerFrame::CloseDocument(CZVKLocalDoc* doc) {
    const int page = PageOf(doc);
    // The page goes before the list drops the document, because the view borrows it.
    if (page != wxNOT_FOUND) notebook_->DeletePage(static_cast<size_t>(page));
    docs_.Remove(doc);
    const int selected = notebook_->GetSelection();
    // Makes whichever page the notebook now shows the active document. With no pages left,
    // Activate is not called.
    if (selected != wxNOT_FOUND) docs_.Activate(DocAt(selected));
}

void DesignerFrame::CloseActive() {
    CZVKLocalDoc* doc = Active();
    // The document may refuse, for example after the user is asked about unsaved changes through
    // the services.
    if (doc != nullptr && doc->CanClose()) CloseDocument(doc);
}

void DesignerFrame::OnPageClose(wxAuiNotebookEvent& event) {
    // The notebook would delete the page itself; the document decides first, and the
    // page goes after the event has been handled.
    event.Veto();
    // The event's selection is the page being closed, not necessarily the current one.
    CZVKLocalDoc* doc = DocAt(event.GetSelection());
    if (doc == nullptr || !doc->CanClose()) return;
    CallAfter([this, doc] { CloseDocument(doc); });
}

void DesignerFrame::OnPageChanged(wxAuiNotebookEvent& event) {
    CZVKLocalDoc* doc = DocAt(event.GetSelection());
    if (doc == nullptr) return;
    // Besides activation, the document is refreshed as if its data source and selection had just
    // changed on its canvas.
    docs_.Activate(doc);
    doc->OnDataSourceChanged(&doc->Canvas());
    doc->OnSelectItemsChanged(&doc->Canvas(), 0);
}

void DesignerFrame::OnClose(wxCloseEvent& event) {
    // When the close cannot be vetoed, the frame is destroyed even if a document declined.
    if (!docs_.ConfirmCloseAll() && event.CanVeto()) {
        event.Veto();
        return;
    }
    Destroy();
}

void DesignerFrame::ShowMessage(const std::wstring& text) {
    wxMessageBox(wxString(text), Text(kAppTitle), wxOK | wxICON_INFORMATION, this);
}

bool DesignerFrame::AskYesNo(const std::wstring& text) {
    // Only the Yes button counts as consent; closing the box counts as No.
    return wxMessageBox(wxString(text), Text(kAppTitle), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

std::optional<NewLabelChoice> DesignerFrame::ChooseNewLabelPath(CZVKLocalDoc&) {
    // The pending category from the my-labels pane is offered as the default. The document
    // argument is not used.
    CLabelEditor dialog(paths_.UserLabelsFolder(), pendingCategory_, this);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const library::LabelEditorForm& form = dialog.Form();
    // A cancelled dialog gives nullopt; otherwise the category, name and resulting path come from
    // the dialog's form.
    return NewLabelChoice{form.categoryPath, form.name, form.resultPath};
}

// The global qualifier calls the free function of the same name rather than this member, which
// would recurse.
void DesignerFrame::RunPrintPreview(korvex::PrintJob& job) { ::RunPrintPreview(job, this); }

void DesignerFrame::LogStatus(const std::wstring& text) {
    // Update repaints the pane at once, so the text shows even while work is still running before
    // the event loop resumes.
    SetStatusText(wxString(text), 1);
    GetStatusBar()->Update();
}

void DesignerFrame::ShowPointer(const std::wstring& text) { SetStatusText(wxString(text), 2); }

void DesignerFrame::TitleChanged(CZVKLocalDoc& doc) {
    const int page = PageOf(&doc);
    // A document without a page is ignored.
    if (page != wxNOT_FOUND) notebook_->SetPageText(static_cast<size_t>(page), wxString(doc.Title()));
}

} // namespace app
