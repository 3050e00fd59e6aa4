/*
 * The main window of the label designer. The constructor builds the docking manager with the
 * notebook of label views, then the toolbars and side panes, then the toolbar customiser, the
 * status bar, the look, the menus and the event bindings; later steps rely on what earlier ones
 * made. Every menu item and tool reaches OnCommand or OnUpdateUI, which turn window ids back into
 * command ids and hand them to the command table with the active label, the frame and the
 * toolbar's current values. The open labels live in docs_ while each notebook page is a design
 * view of one label's view, and the page lookups and ActiveChanged keep the two in step.
 */
#include "designer/app/views/MainFrameLocal.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <set>
#include <system_error>

#include "base/FileUtil.h"
#include "designer/app/CommandIds.h"
#include "designer/app/CommandRules.h"
#include "designer/app/CommandTable.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/OnlineHelp.h"
#include "designer/app/ToolbarValues.h"
#include "designer/app/ViewDrops.h"
#include "designer/app/ZVKLocalDoc.h"
#include "designer/app/views/AutoHideFrame.h"
#include "designer/app/views/Browser.h"
#include "designer/app/views/DockToolBar.h"
#include "designer/app/views/FramePainting.h"
#include "designer/app/views/FrameParts.h"
#include "designer/app/views/LockKeyFields.h"
#include "designer/app/views/LookArt.h"
#include "designer/app/views/PenWidthComboBox.h"
#include "designer/app/views/ToolBarArt.h"
#include "designer/app/views/ToolbarCustomiser.h"
#include "designer/app/views/WindowsDlg.h"
#include "designer/app/views/ZVKLocalView.h"
#include "designer/data/views/DataSourceDlg.h"
#include "designer/data/views/DataSourceWnd.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/FontFit.h"
#include "designer/dialogs/views/MessageBoxes.h"
#include "designer/dialogs/views/PaperWizard.h"
#include "designer/dialogs/views/PenStyleComboBox.h"
#include "designer/dialogs/views/WxElementDialogs.h"
#include "designer/library/views/IconLibraryPanes.h"
#include "designer/library/views/LabelLibraryPanes.h"
#include "designer/library/views/NamingDialogs.h"
#include "designer/printing/preview/views/LogDlg.h"
#include "designer/printing/preview/views/PreviewDlg.h"
#include "designer/printing/preview/views/PrintWizardDlg.h"
#include "designer/printing/setup/PortSettings.h"
#include "designer/printing/setup/PrintTargetKeys.h"
#include "designer/printing/setup/views/PrintSettingDlg.h"
#include "platform/wxhost/WxHostWindow.h"

namespace app {
namespace fs = std::filesystem;

// Shown as the frame's whole title with no label open, after " - " behind the active view's title
// otherwise, and as the caption of every message box.
const char kAppTitle[] = "ZVKLocal";

namespace {

// The Chinese literals in this code are UTF-8, so they are read as UTF-8 whatever the locale.
wxString Text(const char* utf8) { return wxString::FromUTF8(utf8); }

// Field 0 holds the ready text or a tool's help, field 1 the label's log line, field 2 the pointer
// position, and fields 3 to 5 the lock key states.
constexpr int kStatusFields = 6;

// A command's window id is this base plus its index in AllCommands(); the toolbar boxes' comment
// below notes that command ids lie beyond the range of window ids.
constexpr int kWxIdBase = 10000;

} // namespace

// Linear search of the table. Example: the command at index 5 gets window id 10005. An id not in
// the table comes back unchanged, which the window list's raw ids also rely on.
int WxId(int command) {
    const auto& all = AllCommands();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].id == command) return kWxIdBase + static_cast<int>(i);
    return command;
}

// The inverse of WxId: any id from 10000 up to the table's size is read as a table index, e.g.
// 10005 gives the id of entry 5. Every other id passes through unchanged.
int CommandOf(int wxId) {
    const auto& all = AllCommands();
    if (wxId >= kWxIdBase && wxId < kWxIdBase + static_cast<int>(all.size())) return all[wxId - kWxIdBase].id;
    return wxId;
}

namespace {

// Lets a canvas ask its questions through the frame. It holds a reference, so it lives in prompts_
// and goes with the frame.
class MessagePrompts : public korvex::CanvasPrompts {
public:
    explicit MessagePrompts(DocumentServices& services) : services_(services) {}
    void ShowMessage(const std::wstring& text) override { services_.ShowMessage(text); }
    bool AskYesNo(const std::wstring& text) override { return services_.AskYesNo(text); }

private:
    DocumentServices& services_;
};

// Stored colours keep red in the low byte, green in the next and blue in the third. Example:
// 0x00FF00 is green, and 0x0000FF is red.
wxColour FromStored(int32_t stored) { return wxColour(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF); }

// The inverse of FromStored. The top byte is always zero, so a result is never negative.
int32_t ToStored(const wxColour& c) { return c.Red() | (c.Green() << 8) | (c.Blue() << 16); }

// Where a tool's drop-down opens: at the tool, or at the overflow button when the tool is
// past the bar's end.
wxRect ToolAnchor(wxAuiToolBar* bar, int wxId) {
    auto* dock = dynamic_cast<CDockToolBar*>(bar);
    // Anything but a dock toolbar, a tool that fits, or a bar with no overflow button shown uses
    // the tool's own rectangle. Both rectangles are in the bar's client coordinates.
    if (dock == nullptr || dock->GetToolFits(wxId) || dock->OverflowButton().IsEmpty()) return bar->GetToolRect(wxId);
    return dock->OverflowButton();
}

wxAuiPaneInfo PaneCaption(const char* name, const char* caption) {
    // Settings shared by the four side panes. Callers chain the side, layer and position, and may
    // replace the best size.
    return wxAuiPaneInfo()
        .Name(name)
        .Caption(Text(caption))
        .BestSize(200, 200)
        .MinSize(120, 100)
        .CloseButton(true)
        .Floatable(true)
        .Dockable(true);
}

} // namespace

// The paper wizard on the program's defaults for a new label; nothing when cancelled.
std::optional<korvex::DPaper> ChooseNewLabelPaper(wxWindow* parent) {
    CPaperWizard wizard(true, DefaultNewLabelPaper(), parent);
    // A cancelled wizard gives no paper, so no label is made.
    if (wizard.ShowModal() != wxID_OK) return std::nullopt;
    return wizard.Page();
}

// The size given here only stands until ShowMaximised fills the display.
CMainFrameLocal::CMainFrameLocal(korvex::ProgramPaths paths, ProgramOptions options)
    : wxFrame(nullptr, wxID_ANY, Text(kAppTitle), wxDefaultPosition, wxSize(1200, 800)), paths_(std::move(paths)),
      options_(std::move(options)) {
    // Each canvas gets raw pointers to these two in AddViewPage, so they must exist before any
    // label is opened and last as long as the frame.
    dialogs_ = std::make_unique<dialogs::WxElementDialogs>(this);
    prompts_ = std::make_unique<MessagePrompts>(*this);
    // These four are the only entries in colours_: font and line start black (0), background and
    // fill start with no colour. ButtonColour gives nothing for any other id.
    for (int id : {cmd::kFontColour, cmd::kLineColour}) colours_[id] = 0;
    for (int id : {cmd::kBackColour, cmd::kFillColour}) colours_[id] = kNoColour;

    // The manager must know its frame before the first pane is added.
    aui_.SetManagedWindow(this);
    coveredPaints_ = std::make_unique<CCoveredPaintFilter>(this);
    notebook_ =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                              wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_MIDDLE_CLICK_CLOSE);
    KeepDefaultLook(notebook_);
    // The labels' notebook fills the middle; the side panes and toolbars are docked around it.
    aui_.AddPane(notebook_, wxAuiPaneInfo().Name("documents").CenterPane().PaneBorder(false));
    BuildToolbars();
    BuildPanes();
    // The four controls exist only after BuildToolbars has called BuildFontBar, which is why the
    // customiser is made after it.
    const std::map<int, wxControl*> boxes{{cmd::kFontName, fontBox_},
                                          {cmd::kFontSize, sizeBox_},
                                          {cmd::kPenWidth, penWidth_},
                                          {cmd::kPenStyle, penStyle_}};
    // The hooks let the customiser bind a bar's events as BuildToolbars does and ask for fresh
    // menus.
    customiser_ = std::make_unique<CToolbarCustomiser>(
        *this, aui_, bars_, boxes,
        ToolbarHooks{[this](wxAuiToolBar* bar) { BindToolbar(bar); }, [this] { RequestMenuRefresh(); }});
    // ReadContext and ToggleWindow consult it for folded panes.
    autoHide_ = std::make_unique<CPaneAutoHide>(*this, aui_);
    // The status bar must exist before the look is applied, since the look also colours it.
    BuildStatusBar();
    // Every start begins with the default look; a look chosen later lasts for the run.
    look_ = std::make_unique<CFrameLook>(*this, aui_, *notebook_);
    // The look exists before the menus and the bindings, because ReadContext, which every update
    // event calls, reads the current look from it.
    look_->Apply(kDefaultLook);
    // Built after the customiser, so the menu of user toolbars is filled on the first build.
    SetMenuBar(MakeMenuBar());
    BindCommands();
    aui_.Update();
    DragAcceptFiles(true);
    // Runs until the first idle at which the frame is shown, then unbinds itself.
    Bind(wxEVT_IDLE, &CMainFrameLocal::PrepareLabelDrawing, this);
}

void CMainFrameLocal::PrepareLabelDrawing(wxIdleEvent& event) {
    event.Skip();
    // Once the frame is on the screen, while no label is open yet: a label's canvas lies
    // inside the frame.
    const wxSize area = GetClientSize();
    // A hidden frame or an empty client area has no size for the buffer, so the handler keeps
    // waiting.
    if (!IsShownOnScreen() || area.x <= 0 || area.y <= 0) return;
    Unbind(wxEVT_IDLE, &CMainFrameLocal::PrepareLabelDrawing, this);
    // The back buffer is sized to the client area, and only while no label has opened a canvas
    // yet.
    if (docs_.Empty()) wxhost::WxHostWindow::PrepareBackBuffer(area);
}

CMainFrameLocal::~CMainFrameLocal() {
    // The views borrow the documents, so they go first; the manager lets go of the frame
    // before it is destroyed.
    notebook_->DeleteAllPages();
    coveredPaints_.reset();
    aui_.UnInit();
}

void CMainFrameLocal::ShowMaximised() {
    // X window managers refuse to maximise a window that may not be resized, so the frame
    // keeps a sizing border for when the user restores it; maximised, it has none.
    SetSize(wxGetClientDisplayRect());
    Maximize();
    // Shown at once instead of after the window manager has told the border sizes: that
    // deferred first show lays the frame out at 2 x 1 pixels, below what the menu bar and the
    // scroll bars can take. Maximised, the borders change nothing.
    m_deferShow = false;
    Show();
}

void CMainFrameLocal::BuildToolbars() {
    // Picture ids are collected by window id across all bars and loaded once at the window's DPI
    // scale, then shared by every bar's art.
    std::map<int, uint32_t> imageOf;
    for (const ToolbarInfo& info : Toolbars())
        for (const ToolbarItem& item : info.items)
            if (item.image != 0) imageOf[WxId(item.id)] = item.image;
    const auto pictures = LoadToolPictures(imageOf, GetDPIScaleFactor());
    // The art asks by window id; the translation to a command id means only the four colour tools
    // get a colour back.
    auto colourOf = [this](int wxId) { return ButtonColour(CommandOf(wxId)); };

    int row = 0;
    for (const ToolbarInfo& info : Toolbars()) {
        auto* bar = new CDockToolBar(this, info.side != ToolbarSide::kTop);
        bar->SetArtProvider(new CToolBarArt(pictures, colourOf));
        bar->SetToolBitmapSize(wxSize(16, 16));
        // BuildFontBar reads the items of Toolbars()[1], so the font bar's entry must be second in
        // that table.
        if (info.viewId == cmd::kToolbarFont) {
            BuildFontBar(bar, pictures.get());
        } else {
            for (const ToolbarItem& item : info.items) {
                if (item.id == kSeparator) {
                    bar->AddSeparator();
                    continue;
                }
                const CommandInfo* c = FindCommand(item.id);
                const auto p = pictures->find(WxId(item.id));
                // A tool without a picture gets an empty 16 x 16 bitmap and keeps its place on the
                // bar.
                const wxBitmap bitmap = p != pictures->end() ? p->second.normal : wxBitmap(16, 16);
                // Radio commands become check tools; whether they are checked comes from
                // OnUpdateUI.
                const wxItemKind kind = c->kind == CommandKind::kCheck   ? wxITEM_CHECK
                                        : c->kind == CommandKind::kRadio ? wxITEM_CHECK
                                                                         : wxITEM_NORMAL;
                // Only the text before a tab is shown, so a shortcut written after the tab does
                // not appear on the tool.
                bar->AddTool(WxId(item.id), wxString(c->text).BeforeFirst('\t'), bitmap,
                             wxString(c->text).BeforeFirst('\t'), kind);
                bar->SetToolLongHelp(WxId(item.id), wxString(c->help));
                // Clicks on the arrow reach OnToolDropDown through BindToolbar.
                if (c->kind == CommandKind::kDropDown) bar->SetToolDropDown(WxId(item.id), true);
            }
        }
        bar->Realize();
        BindToolbar(bar);
        // The pane is named from the view id, e.g. "toolbar3", and captioned with the bar's name.
        wxAuiPaneInfo pane = wxAuiPaneInfo()
                                 .Name(wxString::Format("toolbar%d", info.viewId))
                                 .Caption(wxString(info.name))
                                 .ToolbarPane()
                                 .Gripper(true);
        // Where it starts; every bar docks at every side.
        if (info.side == ToolbarSide::kTop)
            pane.Top().Row(row++);
        else if (info.side == ToolbarSide::kLeft)
            pane.Left();
        else
            pane.Right();
        aui_.AddPane(bar, pane);
        // Looked up by view id in ReadContext, ToggleWindow and Toolbar.
        bars_[info.viewId] = bar;
    }
}

void CMainFrameLocal::BindToolbar(wxAuiToolBar* bar) {
    // The same handler serves every bar, including bars bound through the customiser's hook.
    bar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CMainFrameLocal::OnToolDropDown, this);
    // The status line's first field tells what the tool under the pointer does.
    bar->Bind(wxEVT_MOTION, [this, bar](wxMouseEvent& e) {
        // Over a separator, a control or empty space there is no tool or no help, so the field
        // falls back to the ready text.
        wxAuiToolBarItem* item = bar->FindToolByPosition(e.GetX(), e.GetY());
        const wxString help = item != nullptr ? item->GetLongHelp() : wxString();
        const wxString shown = help.empty() ? Text("就绪") : help;
        // Set only when the text differs, so moving within one tool does not repaint the status
        // line on every motion.
        if (GetStatusBar() != nullptr && GetStatusBar()->GetStatusText(0) != shown) SetStatusText(shown, 0);
        e.Skip();
    });
    // Leaving the bar always puts the ready text back.
    bar->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
        if (GetStatusBar() != nullptr) SetStatusText(Text("就绪"), 0);
        e.Skip();
    });
}

void CMainFrameLocal::BuildFontBar(wxAuiToolBar* bar, const ToolPictures* pictures) {
    wxArrayString faces = wxFontEnumerator::GetFacenames();
    // Sorted for the list. The default face is set as text and need not be among the installed
    // faces.
    faces.Sort();
    fontBox_ =
        new wxComboBox(bar, wxID_ANY, Text("宋体"), wxDefaultPosition, wxSize(150, -1), faces, wxTE_PROCESS_ENTER);
    fontBox_->SetToolTip(Text("字体"));
    wxArrayString sizes;
    for (int n : kFontSizeItems) sizes.Add(wxString::Format("%d", n));
    // The sizes come from kFontSizeItems, and the first of them is shown and selected.
    sizeBox_ = new wxComboBox(bar, wxID_ANY, sizes[0], wxDefaultPosition, wxDefaultSize, sizes, wxTE_PROCESS_ENTER);
    // Wide enough for three digits beside the button (a fixed width showed "12" as "1").
    sizeBox_->SetInitialSize(sizeBox_->GetSizeFromText("888"));
    sizeBox_->SetSelection(0);
    sizeBox_->SetToolTip(Text("字体大小"));
    penWidth_ = new CPenWidthComboBox(bar, wxID_ANY, wxSize(80, -1));
    penWidth_->SetToolTip(Text("线条粗细"));
    // The starting pen width is the list entry that ThicknessToPenIndex gives for 20.
    penWidth_->SetSelection(ThicknessToPenIndex(20));
    penStyle_ = new CPenStyleComboBox(bar, wxID_ANY, nullptr, false);
    penStyle_->SetMinSize(wxSize(80, -1));
    penStyle_->SetToolTip(Text("线条样式"));
    penStyle_->SetSelection(0);

    for (const ToolbarItem& item : Toolbars()[1].items) {
        if (item.id == kSeparator) {
            bar->AddSeparator();
            continue;
        }
        // A control stands where the table lists its command id; every other item becomes a tool.
        wxControl* box = item.id == cmd::kFontName   ? static_cast<wxControl*>(fontBox_)
                         : item.id == cmd::kFontSize ? static_cast<wxControl*>(sizeBox_)
                         : item.id == cmd::kPenWidth ? static_cast<wxControl*>(penWidth_)
                         : item.id == cmd::kPenStyle ? static_cast<wxControl*>(penStyle_)
                                                     : nullptr;
        if (box != nullptr) {
            bar->AddControl(box);
            continue;
        }
        const CommandInfo* c = FindCommand(item.id);
        // On this bar a drop-down command is a plain tool with an arrow, and every other command a
        // check tool whose state comes from OnUpdateUI.
        const wxItemKind kind = c->kind == CommandKind::kDropDown ? wxITEM_NORMAL : wxITEM_CHECK;
        const auto p = pictures->find(WxId(item.id));
        bar->AddTool(WxId(item.id), wxString(c->text), p != pictures->end() ? p->second.normal : wxBitmap(16, 16),
                     wxString(c->text), kind);
        bar->SetToolLongHelp(WxId(item.id), wxString(c->help));
        if (c->kind == CommandKind::kDropDown) bar->SetToolDropDown(WxId(item.id), true);
    }
    // The boxes apply on a choice from the list and on Enter. Their window ids cannot be
    // the command ids, which lie beyond the range of window ids.
    auto apply = [this](int id) { return [this, id](wxCommandEvent&) { RunCommand(id); }; };
    // The text boxes also apply on Enter, since they were made with wxTE_PROCESS_ENTER; the pen
    // boxes apply only on a choice.
    fontBox_->Bind(wxEVT_COMBOBOX, apply(cmd::kFontName));
    fontBox_->Bind(wxEVT_TEXT_ENTER, apply(cmd::kFontName));
    sizeBox_->Bind(wxEVT_COMBOBOX, apply(cmd::kFontSize));
    sizeBox_->Bind(wxEVT_TEXT_ENTER, apply(cmd::kFontSize));
    penWidth_->Bind(wxEVT_COMBOBOX, apply(cmd::kPenWidth));
    penStyle_->Bind(wxEVT_COMBOBOX, apply(cmd::kPenStyle));
}

void CMainFrameLocal::BuildPanes() {
    // Two tabs in one pane each: the docking manager has no tabbed docking of its own.
    library::LabelPaneHost host;
    // The label panes open and create labels through the frame, and refill the user list when it
    // changes.
    host.openLabel = [this](const fs::path& path) { OpenLabel(path); };
    host.newLabel = [this] { NewLabel(); };
    host.userLabelsChanged = [this] { userLabels_->Fill(); };
    // The same category is later offered to the new-label dialog in ChooseNewLabelPath.
    host.pending = &pendingCategory_;
    host.documents = &follow_;
    auto* labels = new wxNotebook(this, wxID_ANY);
    // Kept so LabelFileAdded and the pane's own callback can refill the user's labels.
    userLabels_ = new library::CUserLabelViewLocal(labels, paths_, host);
    labels->AddPage(userLabels_, Text("我的标签"), true);
    labels->AddPage(new library::CSysLabelViewLocal(labels, paths_, host), Text("预置标签"));
    // Pictures and glyphs dragged onto a design view land centred on the drop point.
    library::IconDropHost drops;
    // Only a design view accepts a dragged picture or glyph.
    drops.isDropTarget = [](wxWindow* window) { return dynamic_cast<CZVKLocalView*>(window) != nullptr; };
    drops.dropImage = [](wxWindow* target, std::unique_ptr<gfx::Bitmap> picture, wxPoint screen) {
        auto* view = static_cast<CZVKLocalView*>(target);
        CanvasDropTarget canvas(view->View().Canvas());
        // The drop point arrives in screen coordinates and is turned into the view's client
        // coordinates before the canvas places the item.
        const wxPoint at = view->ScreenToClient(screen);
        DropUserImage(canvas, std::move(picture), at.x, at.y);
    };
    drops.dropGlyph = [](wxWindow* target, std::unique_ptr<gfx::GraphicsPath> outline, wxPoint screen) {
        auto* view = static_cast<CZVKLocalView*>(target);
        CanvasDropTarget canvas(view->View().Canvas());
        const wxPoint at = view->ScreenToClient(screen);
        DropGlyph(canvas, std::move(outline), at.x, at.y);
    };
    auto* icons = new wxNotebook(this, wxID_ANY);
    icons->AddPage(new library::CUserImageViewLocal(icons, paths_, drops), Text("我的图标"));
    // The preset icons tab is shown first, so the pane's caption is set to match it below.
    icons->AddPage(new library::CSysImageViewLocal(icons, paths_, drops), Text("预置图标"), true);
    // Wide enough for both tabs in the desktop's font.
    const int tabs = std::max(dialogs::TabsWidth(labels), dialogs::TabsWidth(icons));
    aui_.AddPane(labels,
                 PaneCaption("labels", "我的标签").Left().Layer(1).Position(0).BestSize(std::max(200, tabs), 200));
    aui_.AddPane(icons,
                 PaneCaption("icons", "我的图标").Left().Layer(1).Position(1).BestSize(std::max(200, tabs), 200));
    // The data items pane is kept for ActiveChanged and DataFieldsChanged.
    dataItems_ = new filter::CDataSourceWnd(this);
    aui_.AddPane(dataItems_, PaneCaption("dataitems", "数据件").Right().Layer(1).Position(0));
    properties_ = CreatePropertyPane(this);
    // Wide enough for its names and values in the desktop's font.
    aui_.AddPane(properties_, PaneCaption("properties", "属性")
                                  .Right()
                                  .Layer(1)
                                  .Position(1)
                                  .BestSize(std::max(200, PropertyPaneWidth(properties_)), 200));
    // Maps view ids to pane names for ReadContext and ToggleWindow, alongside bars_ for the
    // toolbars.
    panes_ = {{cmd::kPaneLabels, "labels"},
              {cmd::kPaneIcons, "icons"},
              {cmd::kPaneDataItems, "dataitems"},
              {cmd::kPaneProperties, "properties"}};
    // The captions follow the tab on top.
    auto follow = [this](wxNotebook* book, const char* pane) {
        book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this, book, pane](wxBookCtrlEvent& e) {
            const int page = e.GetSelection();
            // A change that reports no page leaves the caption as it was; the manager is still
            // updated.
            if (page != wxNOT_FOUND) aui_.GetPane(pane).Caption(book->GetPageText(static_cast<size_t>(page)));
            aui_.Update();
            e.Skip();
        });
    };
    follow(labels, "labels");
    follow(icons, "icons");
    // Set by hand because the icons notebook chose its first page before the caption handler was
    // bound.
    aui_.GetPane("icons").Caption(Text("预置图标"));
}

void CMainFrameLocal::BuildStatusBar() {
    // The toolkit makes the bar through the OnCreateStatusBar override, so it is a CStatusLine.
    CreateStatusBar(kStatusFields);
    SizeStatusFields();
    // Menu and tool help texts go to field 0.
    SetStatusBarPane(0);
    SetStatusText(Text("就绪"), 0);
    // Made after the fields exist, since the lock key fields are drawn in fields 3 to 5.
    lockFields_ = std::make_unique<CLockKeyFields>(*this);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        // Idle time is when the lock key fields are brought up to date.
        UpdateLockFields();
        // The boxes are controls, not tools: their state follows their command here.
        for (int id : {cmd::kFontName, cmd::kFontSize, cmd::kPenWidth, cmd::kPenStyle}) {
            wxUpdateUIEvent update(WxId(id));
            // OnUpdateUI enables or disables a box only when its state differs, so this idle work
            // causes no repaint on its own.
            OnUpdateUI(update);
        }
        e.Skip();
    });
}

void CMainFrameLocal::SizeStatusFields() {
    wxStatusBar* status = GetStatusBar();
    // A field's borders and the margins the bar leaves beside its text.
    const int frame = 2 * status->GetBorderX() + 8;
    const auto fit = [&](const wxString& text, int usual) {
        return std::max(usual, status->GetTextExtent(text).x + frame);
    };
    // The pointer's field holds a point metres off the page; each field keeps at least the
    // width it has at the usual font.
    const int widths[kStatusFields] = {-1,
                                       -1,
                                       fit(wxString(FormatPointer(-888888, -888888)), 200),
                                       fit(LockFieldText(3), 40),
                                       fit(LockFieldText(4), 40),
                                       fit(LockFieldText(5), 50)};
    // Called again when the font may have changed, so the widths follow the text.
    SetStatusWidths(kStatusFields, widths);
}

wxStatusBar* CMainFrameLocal::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) {
    // The status bar the frame creates in BuildStatusBar.
    return new CStatusLine(this, number, style, id, name);
}

void CMainFrameLocal::UpdateLockFields() {
    if (lockFields_) lockFields_->Update();
}

wxMenuBar* CMainFrameLocal::MakeMenuBar() const {
    auto* bar = new wxMenuBar;
    // The menu list depends on whether any label is open, so the bar is rebuilt whenever that
    // changes.
    for (const MenuInfo& info : MenuBar(!docs_.Empty())) {
        auto* menu = new wxMenu;
        for (int id : info.items) {
            if (id == kSeparator) {
                menu->AppendSeparator();
            } else if (id == kUserToolbarItems) {
                // Skipped while the customiser is not yet made.
                if (customiser_) customiser_->AppendUserToolbars(*menu);
            } else if (id == kLookSubmenu) {
                auto* looks = new wxMenu;
                // One radio item per look, under command window ids, so a choice reaches OnCommand
                // like any other command.
                for (int look : LookMenu()) looks->AppendRadioItem(WxId(look), wxString(FindCommand(look)->text));
                menu->AppendSubMenu(looks, wxString(kLookMenuTitle));
            } else if (id == kWindowListItems) {
                // One numbered check item per open window, starting at "&1", on raw ids from
                // kWindowFirst; windows past kWindowLast get no item.
                int i = 0;
                for (const LabelWindow& window : OpenWindows(docs_)) {
                    if (cmd::kWindowFirst + i > cmd::kWindowLast) break;
                    menu->AppendCheckItem(
                        cmd::kWindowFirst + i,
                        wxString::Format("&%d %s", i + 1, wxString(window.document->ViewTitle(*window.view))));
                    ++i;
                }
            } else {
                const CommandInfo* c = FindCommand(id);
                // Menu radio commands become check items too, with their state set by OnUpdateUI.
                const wxItemKind kind = c->kind == CommandKind::kCheck   ? wxITEM_CHECK
                                        : c->kind == CommandKind::kRadio ? wxITEM_CHECK
                                                                         : wxITEM_NORMAL;
                menu->Append(WxId(id), wxString(c->text), wxString(c->help), kind);
            }
        }
        bar->Append(menu, wxString(info.title));
    }
    return bar;
}

void CMainFrameLocal::RequestMenuRefresh() {
    // Requests made before the deferred rebuild runs are merged into that one rebuild.
    if (menuRefreshPending_) return;
    menuRefreshPending_ = true;
    // The menu that sent the command may still be open; the menus are replaced afterwards.
    CallAfter([this] {
        menuRefreshPending_ = false;
        // The new bar is deleted when the call ends unless it is handed to SetMenuBar.
        std::unique_ptr<wxMenuBar> fresh(MakeMenuBar());
        if (GetMenuBar() == nullptr)
            SetMenuBar(fresh.release());
        else
            ReplaceMenus(*GetMenuBar(), *fresh);
    });
}

std::vector<int> CMainFrameLocal::UnhandledCommands() const { return CommandsWithoutHandler(); }

CommandContext CMainFrameLocal::ReadContext() {
    // A snapshot of everything UpdateCommand needs to enable and check commands.
    CommandContext c;
    CZVKLocalDoc* doc = Active();
    if (doc != nullptr) c.label = ReadCommandState(doc->Canvas(), doc->Selection());
    c.documents = docs_.Documents().size();
    // With no active label this is the number of labels, one past the last index.
    c.active = ActiveIndex();
    const std::vector<LabelWindow> windows = OpenWindows(docs_);
    c.windows = windows.size();
    // Example: with three windows and the active one not among them, the index is 3.
    c.activeWindow =
        static_cast<size_t>(std::find(windows.begin(), windows.end(), ActiveWindow(docs_)) - windows.begin());
    c.statusBarShown = GetStatusBar() != nullptr && GetStatusBar()->IsShown();
    c.settingsWindow = HasSettingsWindow();
    c.dataSetWindow = HasDataSetWindow();
    c.look = look_->Current();
    // The function refers to the frame, so it must be used while the frame is alive. A toolbar id
    // is looked up before a pane id.
    c.windowShown = [this](int viewId) {
        const auto bar = bars_.find(viewId);
        if (bar != bars_.end()) return aui_.GetPane(bar->second).IsShown();
        const auto pane = panes_.find(viewId);
        // A folded pane is there, at its side.
        return pane != panes_.end() && (aui_.GetPane(pane->second).IsShown() || autoHide_->IsFolded(pane->second));
    };
    return c;
}

void CMainFrameLocal::BindCommands() {
    for (const CommandInfo& c : AllCommands()) {
        // Every table command gets both handlers under its window id.
        Bind(wxEVT_MENU, &CMainFrameLocal::OnCommand, this, WxId(c.id));
        Bind(wxEVT_UPDATE_UI, &CMainFrameLocal::OnUpdateUI, this, WxId(c.id));
    }
    // The window list's items use raw ids, as MakeMenuBar appends them.
    Bind(wxEVT_MENU, &CMainFrameLocal::OnCommand, this, cmd::kWindowFirst, cmd::kWindowLast);
    Bind(wxEVT_UPDATE_UI, &CMainFrameLocal::OnUpdateUI, this, cmd::kWindowFirst, cmd::kWindowLast);

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrameLocal::OnClose, this);
    // Closing a tab goes through OnPageClose, where the close can be refused.
    notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CMainFrameLocal::OnPageClose, this);
    notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrameLocal::OnPageChanged, this);
    notebook_->Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_DOWN, &CMainFrameLocal::OnTabRightDown, this);
    Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& e) {
        // Each dropped file is opened in turn; one that fails does not stop the rest.
        for (int i = 0; i < e.GetNumberOfFiles(); ++i) OpenLabel(fs::path(e.GetFiles()[i].utf8_string()));
    });
    // The paste state comes from the canvas' memory, refreshed when the window comes forward.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
        if (e.GetActive() && Active() != nullptr) Active()->Canvas().RefreshPasteState();
        e.Skip();
    });
}

bool CMainFrameLocal::KeysGoToFocusedText(int id) {
    // An accelerator reaching the frame while a text field has the focus belongs to it.
    wxWindow* focus = wxWindow::FindFocus();
    // Only a focused control with a text entry takes the keys.
    auto* text = focus != nullptr ? dynamic_cast<wxTextEntry*>(focus) : nullptr;
    if (text == nullptr) return false;
    // Only these six commands are redirected; returning true keeps them from reaching the label.
    switch (id) {
    case cmd::kCut:
        text->Cut();
        return true;
    case cmd::kCopy:
        text->Copy();
        return true;
    case cmd::kPaste:
        text->Paste();
        return true;
    case cmd::kSelectAll:
        text->SelectAll();
        return true;
    case cmd::kUndo:
        text->Undo();
        return true;
    case cmd::kRedo:
        text->Redo();
        return true;
    default:
        return false;
    }
}

void CMainFrameLocal::OnCommand(wxCommandEvent& event) {
    const int id = CommandOf(event.GetId());
    // Window list items are handled before the table. An index past the current list, which may
    // have shrunk since the menu was built, does nothing.
    if (id >= cmd::kWindowFirst && id <= cmd::kWindowLast) {
        const size_t i = static_cast<size_t>(id - cmd::kWindowFirst);
        const std::vector<LabelWindow> windows = OpenWindows(docs_);
        if (i < windows.size()) ActivateWindow(windows[i]);
        return;
    }
    if (KeysGoToFocusedText(id)) return;
    RunCommand(id);
}

void CMainFrameLocal::RunCommand(int id) {
    const CommandInfo* c = FindCommand(id);
    // Unknown ids and commands without a run function are ignored.
    if (c == nullptr || !c->run) return;
    // A document command needs an active label; without one it does nothing.
    if (c->handler == CommandHandler::kDocument && Active() == nullptr) return;
    // The toolbar's values are read at the moment of the call.
    CommandCall call{Active(), this, ReadToolbar()};
    c->run(call);
}

void CMainFrameLocal::OnUpdateUI(wxUpdateUIEvent& event) {
    const int id = CommandOf(event.GetId());
    // The table decides; a value it leaves unset leaves the item as it is.
    const CommandUpdate u = UpdateCommand(id, ReadContext());
    if (u.enable) event.Enable(*u.enable);
    if (u.check) event.Check(*u.check);
    // The boxes in the toolbar follow their command. Their own state is compared: while a
    // modal window disables the frame they report disabled, and enabling them on every
    // idle would keep the program repainting.
    const bool enable = u.enable.value_or(true);
    const std::pair<int, wxWindow*> boxes[] = {{cmd::kFontName, fontBox_},
                                               {cmd::kFontSize, sizeBox_},
                                               {cmd::kPenWidth, penWidth_},
                                               {cmd::kPenStyle, penStyle_}};
    for (const auto& [boxId, box] : boxes)
        if (boxId == id && box != nullptr && box->IsThisEnabled() != enable) box->Enable(enable);
}

void CMainFrameLocal::OnToolDropDown(wxAuiToolBarEvent& event) {
    auto* bar = dynamic_cast<wxAuiToolBar*>(event.GetEventObject());
    const int id = CommandOf(event.GetId());
    // A click on the tool's body, not its arrow, goes on to the default handling, which sends the
    // command.
    if (bar == nullptr || !event.IsDropDownClicked()) {
        event.Skip();
        return;
    }
    if (id == cmd::kToolText) {
        ShowTextToolMenu(bar);
        return;
    }
    if (IsColourButton(id)) {
        const wxRect rect = ToolAnchor(bar, WxId(id));
        // The popup is anchored on the tool or the overflow button in screen coordinates, and
        // opens differently on a vertical bar.
        ChooseColour(id, wxRect(bar->ClientToScreen(rect.GetPosition()), rect.GetSize()), CToolBarArt::IsVertical(bar));
        return;
    }
    // Drop-down arrows of other tools get the default handling.
    event.Skip();
}

void CMainFrameLocal::ShowTextToolMenu(wxAuiToolBar* bar) {
    // A null bar, e.g. when no bar holds the text tool, shows nothing.
    if (bar == nullptr) return;
    wxMenu menu;
    for (int id : TextToolMenu()) menu.Append(WxId(id), wxString(FindCommand(id)->text));
    const wxRect rect = ToolAnchor(bar, WxId(cmd::kToolText));
    // Below the tool on a horizontal bar, to its right on a vertical one.
    bar->PopupMenu(&menu, CToolBarArt::IsVertical(bar) ? rect.GetTopRight() : rect.GetBottomLeft());
}

void CMainFrameLocal::ChooseColour(int id, const wxRect& toolOnScreen, bool verticalBar) {
    // One popup at a time: a second request while one is open is ignored.
    if (colourPopup_) return;
    // The popup starts on the button's current colour, or 0 (black) when the button has none.
    auto* popup = new dialogs::CColourPopup(this, ButtonPalette(id), ButtonColour(id).value_or(0),
                                            [this, id](std::optional<PaletteChoice> choice) {
                                                // The window goes, and the colour dialog opens, once its
                                                // own event has ended.
                                                wxWeakRef<dialogs::CColourPopup> closed = colourPopup_.get();
                                                // Cleared at once, so another popup can open even
                                                // before the old one is destroyed.
                                                colourPopup_ = nullptr;
                                                CallAfter([this, id, choice, closed] {
                                                    // The weak reference skips the destroy when the
                                                    // popup has already gone by the time this runs.
                                                    if (closed) closed->Destroy();
                                                    if (choice) ApplyColourChoice(id, *choice);
                                                });
                                            });
    colourPopup_ = popup;
    popup->ShowFor(toolOnScreen, verticalBar);
}

void CMainFrameLocal::ApplyColourChoice(int id, const PaletteChoice& choice) {
    int32_t stored = choice.colour;
    if (choice.askDialog) {
        wxColourData data;
        // The dialog starts on the button's colour; a negative stored value, or none, starts it on
        // 0, black.
        data.SetColour(FromStored(std::max<int32_t>(ButtonColour(id).value_or(0), 0)));
        wxColourDialog dialog(this, &data);
        // A cancelled dialog changes nothing and runs no command.
        if (dialog.ShowModal() != wxID_OK) return;
        stored = ToStored(dialog.GetColourData().GetColour());
    }
    SetButtonColour(id, stored);
    // The command reads the new colour through ReadToolbar, so the colour must be stored first.
    RunCommand(id);
}

std::optional<int32_t> CMainFrameLocal::ButtonColour(int id) const {
    const auto it = colours_.find(id);
    if (it == colours_.end()) return std::nullopt;
    return it->second;
}

void CMainFrameLocal::SetButtonColour(int id, int32_t stored) {
    // Only the colour buttons keep a colour; other ids are ignored.
    if (!IsColourButton(id)) return;
    colours_[id] = stored;
    // Copies of the colour buttons may sit on any toolbar.
    for (const auto& [viewId, bar] : customiser_->Bars()) bar->Refresh();
}

ToolbarInputs CMainFrameLocal::ReadToolbar() const {
    // Each box is read only if it exists, so a call before BuildFontBar gives the defaults of
    // ToolbarInputs.
    ToolbarInputs t;
    if (fontBox_ != nullptr) t.fontFace = fontBox_->GetValue().ToStdWstring();
    if (sizeBox_ != nullptr) t.sizeText = sizeBox_->GetValue().ToStdWstring();
    t.fontColour = ButtonColour(cmd::kFontColour);
    t.backColour = ButtonColour(cmd::kBackColour);
    t.lineColour = ButtonColour(cmd::kLineColour);
    t.fillColour = ButtonColour(cmd::kFillColour);
    // A box with no selection gives the toolkit's wxNOT_FOUND, -1.
    if (penWidth_ != nullptr) t.penWidthIndex = penWidth_->GetSelection();
    if (penStyle_ != nullptr) t.penStyleIndex = penStyle_->GetSelection();
    return t;
}

CZVKLocalDoc& CMainFrameLocal::AddDocument(std::unique_ptr<CZVKLocalDoc> doc) {
    // docs_ owns the label; the page for its current view is added right away.
    CZVKLocalDoc& added = docs_.Add(std::move(doc));
    AddViewPage(added, added.CurrentView());
    return added;
}

void CMainFrameLocal::AddViewPage(CZVKLocalDoc& doc, LabelView& view) {
    // The canvas gets the frame's dialogs and prompts before its page is made.
    view.Canvas().SetDialogs(dialogs_.get());
    view.Canvas().SetPrompts(prompts_.get());
    // The label and view are made active before the page exists, so ActiveChanged below sees the
    // new view.
    docs_.Activate(&doc);
    doc.SetCurrentView(&view);
    // The page is made and put in its place unseen: the label shown until now is not
    // painted again for the moments the new page lies over it at another size.
    CZVKLocalView* page = nullptr;
    {
        const wxWindowUpdateLocker still(notebook_);
        page = new CZVKLocalView(notebook_, doc, view);
        // Beside the label's other views.
        int after = wxNOT_FOUND;
        // The new view is already among the label's views but has no page yet, so it is skipped.
        // Example: the label's other views on pages 1 and 3 put the new page at 4.
        for (const auto& other : doc.Views()) after = std::max(after, PageOfView(other.get()));
        if (after == wxNOT_FOUND)
            notebook_->AddPage(page, wxString(doc.ViewTitle(view)), true);
        else
            notebook_->InsertPage(static_cast<size_t>(after) + 1, page, wxString(doc.ViewTitle(view)), true);
    }
    // The other views' titles are brought up to date once the new one is counted.
    RetitleViews(doc);
    page->SetFocus();
    // Passing true lets the new canvas be drawn before the panes are filled.
    ActiveChanged(true);
}

void CMainFrameLocal::NewWindow() {
    CZVKLocalDoc* doc = Active();
    // A second view of the active label, on a page beside its other views.
    if (doc != nullptr) AddViewPage(*doc, doc->AddView());
}

void CMainFrameLocal::ShowWindowList() {
    // With no label open the window list is not shown.
    if (docs_.Empty()) return;
    CWindowsDlg dialog(this, docs_, *this);
    dialog.ShowModal();
}

void CMainFrameLocal::RetitleViews(CZVKLocalDoc& doc) {
    for (const auto& view : doc.Views()) {
        // A view without a page, such as one being added, is skipped.
        const int page = PageOfView(view.get());
        if (page == wxNOT_FOUND) continue;
        // Setting a tab's text repaints the tab strip there and then; a page just added
        // already has its title.
        const wxString title(doc.ViewTitle(*view));
        if (notebook_->GetPageText(static_cast<size_t>(page)) != title)
            notebook_->SetPageText(static_cast<size_t>(page), title);
    }
}

std::optional<korvex::DPaper> CMainFrameLocal::ChooseNewPaper() { return ChooseNewLabelPaper(this); }

bool CMainFrameLocal::NewLabel() {
    // Virtual so the paper can be chosen without the wizard; a cancelled choice adds nothing and
    // returns false.
    const std::optional<korvex::DPaper> paper = ChooseNewPaper();
    if (!paper) return false;
    auto doc = std::make_unique<CZVKLocalDoc>(*this, paths_);
    // The new label takes the next title that docs_ gives for new labels.
    doc->NewLabel(*paper, docs_.NextNewLabelTitle());
    AddDocument(std::move(doc));
    return true;
}

bool CMainFrameLocal::OpenLabel(const fs::path& path) {
    // A label already open is not opened twice; its current view's page is selected instead.
    if (CZVKLocalDoc* open = docs_.FindByPath(path)) {
        notebook_->SetSelection(static_cast<size_t>(PageOf(open)));
        return true;
    }
    auto doc = std::make_unique<CZVKLocalDoc>(*this, paths_);
    // A label that fails to open is discarded and nothing is added.
    if (!doc->Open(path)) return false;
    AddDocument(std::move(doc));
    return true;
}

void CMainFrameLocal::OpenLabelFile() {
    std::error_code error;
    // The folder is made so the dialog can start there; a failure is not reported, and the dialog
    // opens anyway.
    fs::create_directories(paths_.UserLabelsFolder(), error);
    wxFileDialog dialog(this, Text("打开标签"), wxString::FromUTF8(paths_.UserLabelsFolder().string()), "",
                        Text("栎印通文件 (*.qzf)|*.qzf"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    OpenLabel(fs::path(dialog.GetPath().utf8_string()));
}

void CMainFrameLocal::SaveActiveAs() {
    CZVKLocalDoc* doc = Active();
    if (doc == nullptr) return;
    // The copy is encoded before any dialog, so a failure is shown without asking for a path.
    const std::optional<std::vector<uint8_t>> bytes = EncodeLabelCopy(*doc);
    if (!bytes) {
        ShowMessage(kCopyEncodeFailed);
        return;
    }
    wxFileDialog dialog(this, Text("另存为"), wxEmptyString, wxString(doc->Title()) + ".qzf",
                        Text("栎印通文件 (*.qzf)|*.qzf"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    fs::path path(dialog.GetPath().utf8_string());
    // A name without an extension gets one: "a" becomes "a.qzf", while "a.txt" is kept as it is.
    if (path.extension().empty()) path += ".qzf";
    if (!WriteLabelCopy(path, *bytes)) ShowMessage(kCopyWriteFailed);
}

void CMainFrameLocal::PrintSample() {
    CZVKLocalDoc* doc = Active();
    if (doc == nullptr) return;
    CPrintWizard wizard(&doc->Canvas(), doc->Title(), this);
    // Only a wizard closed with OK logs success in the label's status.
    if (wizard.ShowModal() == wxID_OK) doc->LogStatus(L"打印成功！");
}

void CMainFrameLocal::ShowOnlineHelp() {
    const HelpChoice help = ChooseHelp(LoadHelpAddress(korvex::PathToWide(paths_.SettingsFile())), paths_.UserGuide());
    // A help choice that is only a message is shown; anything else opens in the browser.
    if (help.kind == HelpChoice::Kind::kMessage) {
        ShowMessage(help.message);
        return;
    }
    OpenInBrowser(*this, help.target, [this](const std::wstring& message) { ShowMessage(message); });
}

// The look lasts until another is chosen, and the look menu's radio mark follows it through
// ReadContext.
void CMainFrameLocal::OnApplicationLook(int id) { look_->Apply(id); }

void CMainFrameLocal::ShowPrintLog() {
    CLogLocalDlg dialog(this);
    dialog.ShowModal();
}

void CMainFrameLocal::ExitProgram() { Close(); }

void CMainFrameLocal::ShowDataSources() { datasource::CDataSourceDlg().ShowModal(); }

void CMainFrameLocal::ShowDataSets() { ShowDataSetWindow(this); }

void CMainFrameLocal::ShowPrintSettings() {
    std::wstring target;
    // The print target comes from the default section of the first settings file.
    printsetup::SettingsFileFor(0).ReadString(printsetup::kDefaultSection, printsetup::kPrintPort, target);
    CPrintSetting(target, this).ShowModal();
}

void CMainFrameLocal::ShowSettings() { ShowSettingsWindow(this, korvex::PathToWide(paths_.SettingsFile()), options_); }

void CMainFrameLocal::ShowAbout() { ShowAboutWindow(this); }

void CMainFrameLocal::ToggleStatusBar() {
    GetStatusBar()->Show(!GetStatusBar()->IsShown());
    // A size event makes the frame lay out its client area again without or with the bar.
    SendSizeEvent();
}

void CMainFrameLocal::ToggleWindow(int viewId) {
    // A folded pane docks again before it goes.
    if (const auto pane = panes_.find(viewId); pane != panes_.end()) autoHide_->Dock(pane->second);
    wxAuiPaneInfo* info = nullptr;
    if (const auto bar = bars_.find(viewId); bar != bars_.end()) info = &aui_.GetPane(bar->second);
    // Checked after the bars, so a pane name wins if an id were in both maps; an unknown id
    // changes nothing.
    if (const auto pane = panes_.find(viewId); pane != panes_.end()) info = &aui_.GetPane(pane->second);
    if (info == nullptr) return;
    info->Show(!info->IsShown());
    aui_.Update();
}

// The menu opens at whichever bar holds the text tool.
void CMainFrameLocal::ShowTextToolMenu() { ShowTextToolMenu(customiser_->BarWithTool(WxId(cmd::kToolText))); }

void CMainFrameLocal::CustomiseToolbars() { customiser_->ShowDialog(); }

int CMainFrameLocal::PageOf(const CZVKLocalDoc* doc) const {
    // Example: a label on pages 2 and 5 whose current view is on 5 gives 5; with no page showing
    // its current view it gives 2; with no pages, wxNOT_FOUND.
    int first = wxNOT_FOUND;
    for (size_t i = 0; i < notebook_->GetPageCount(); ++i) {
        const CZVKLocalView* page = ViewAt(static_cast<int>(i));
        if (page == nullptr || &page->Document() != doc) continue;
        if (&page->View() == &doc->CurrentView()) return static_cast<int>(i);
        if (first == wxNOT_FOUND) first = static_cast<int>(i);
    }
    return first;
}

int CMainFrameLocal::PageOfView(const LabelView* view) const {
    for (size_t i = 0; i < notebook_->GetPageCount(); ++i) {
        const CZVKLocalView* page = ViewAt(static_cast<int>(i));
        if (page != nullptr && &page->View() == view) return static_cast<int>(i);
    }
    return wxNOT_FOUND;
}

CZVKLocalView* CMainFrameLocal::ViewAt(int page) const {
    // Out of range gives null, as does a page that is not a design view.
    if (page < 0 || static_cast<size_t>(page) >= notebook_->GetPageCount()) return nullptr;
    return dynamic_cast<CZVKLocalView*>(notebook_->GetPage(static_cast<size_t>(page)));
}

CZVKLocalDoc* CMainFrameLocal::DocAt(int page) const {
    CZVKLocalView* view = ViewAt(page);
    return view != nullptr ? &view->Document() : nullptr;
}

CZVKLocalView* CMainFrameLocal::ActiveView() const {
    // With no active label, or no page for it, there is no active view.
    const int page = PageOf(Active());
    return page == wxNOT_FOUND ? nullptr : dynamic_cast<CZVKLocalView*>(notebook_->GetPage(static_cast<size_t>(page)));
}

wxAuiToolBar* CMainFrameLocal::Toolbar(int viewId) const {
    const auto it = bars_.find(viewId);
    return it != bars_.end() ? it->second : nullptr;
}

size_t CMainFrameLocal::ActiveIndex() const {
    const auto& all = docs_.Documents();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == Active()) return i;
    // With no active label this is the number of labels, e.g. 3 for three labels.
    return all.size();
}

void CMainFrameLocal::CloseDocument(CZVKLocalDoc* doc) {
    // The views' pages go before the label they show.
    for (size_t page = notebook_->GetPageCount(); page-- > 0;)
        if (DocAt(static_cast<int>(page)) == doc) notebook_->DeletePage(page);
    docs_.Remove(doc);
    // The page left selected decides the new active label.
    FollowSelectedPage();
}

void CMainFrameLocal::FollowSelectedPage() {
    // With no page selected only ActiveChanged runs, clearing the panes if no label is active.
    if (CZVKLocalView* page = ViewAt(notebook_->GetSelection())) {
        docs_.Activate(&page->Document());
        page->Document().SetCurrentView(&page->View());
    }
    ActiveChanged();
}

void CMainFrameLocal::ActivateWindow(const LabelWindow& window) {
    const int page = PageOfView(window.view);
    if (page == wxNOT_FOUND) return;
    notebook_->SetSelection(static_cast<size_t>(page));
    // The label and view follow the page only when they do not match it yet.
    if (Active() != window.document || &window.document->CurrentView() != window.view) FollowSelectedPage();
    ViewAt(page)->SetFocus();
}

void CMainFrameLocal::RemoveView(const LabelWindow& window) {
    const int page = PageOfView(window.view);
    // The page goes before the view it shows is removed from the label.
    if (page != wxNOT_FOUND) notebook_->DeletePage(static_cast<size_t>(page));
    window.document->RemoveView(window.view);
    // The remaining views are retitled.
    RetitleViews(*window.document);
    FollowSelectedPage();
}

void CMainFrameLocal::RemoveDocument(CZVKLocalDoc* doc) { CloseDocument(doc); }

void CMainFrameLocal::CloseActive() {
    CZVKLocalDoc* doc = Active();
    // CanClose may ask about unsaved changes; a refusal keeps the label open.
    if (doc != nullptr && doc->CanClose()) CloseDocument(doc);
}

void CMainFrameLocal::CloseGroup(TabGroup group) {
    // The labels are collected first, because closing them changes the indices of docs_.
    std::vector<CZVKLocalDoc*> closing;
    for (size_t i : TabGroupToClose(group, docs_.Documents().size(), ActiveIndex()))
        closing.push_back(docs_.Documents()[i].get());
    CloseLabels(closing, *this);
}

void CMainFrameLocal::ActiveChanged(bool panesAfterPaint) {
    CZVKLocalDoc* doc = Active();
    SetTitle(doc != nullptr ? wxString(doc->ViewTitle(doc->CurrentView())) + " - " + Text(kAppTitle) : Text(kAppTitle));
    // The menus depend on whether any label is open and on its window list.
    RequestMenuRefresh();
    // Each change gets a number; a deferred pane update runs only if no later change came.
    // Example: change 7 is posted, change 8 follows, and the call for 7 does nothing.
    const uint64_t change = ++activeChanges_;
    if (doc != nullptr && panesAfterPaint) {
        // Posted events are handled after the toolkit has drawn the frame: the new
        // label's canvas does not wait for the panes.
        CallAfter([this, change] {
            if (change == activeChanges_) ShowActivePanes();
        });
        return;
    }
    if (doc == nullptr) {
        // The last label's save message and pointer position go with it.
        SetStatusText(wxEmptyString, 1);
        SetStatusText(wxEmptyString, 2);
        PropertyPaneClear(properties_);
        dataItems_->SetActiveDocument(nullptr);
        dataItems_->ReloadDataItems({}, nullptr);
        return;
    }
    ShowActivePanes();
}

void CMainFrameLocal::ShowActivePanes() {
    CZVKLocalDoc* doc = Active();
    if (doc == nullptr) return;
    // The paste state, the data items and the properties are filled again for the active label.
    doc->Canvas().RefreshPasteState();
    doc->OnDataSourceChanged(&doc->Canvas());
    doc->OnSelectItemsChanged(&doc->Canvas(), 0);
}

void CMainFrameLocal::OnPageClose(wxAuiNotebookEvent& event) {
    // The notebook would delete the page itself; the label's close rules decide after the
    // event has been handled, and the page goes then.
    event.Veto();
    // The notebook reports the page being closed in the event's selection.
    CZVKLocalView* page = ViewAt(event.GetSelection());
    if (page == nullptr) return;
    const LabelWindow window{&page->Document(), &page->View()};
    CallAfter([this, window] {
        // The page may be gone by then, e.g. when its label closed meanwhile, so it is looked up
        // again.
        if (PageOfView(window.view) != wxNOT_FOUND) CloseLabelWindow(window, *this);
    });
}

void CMainFrameLocal::OnPageChanged(wxAuiNotebookEvent& event) {
    CZVKLocalView* page = ViewAt(event.GetSelection());
    if (page == nullptr) return;
    CZVKLocalDoc* doc = &page->Document();
    // Nothing to do when the page already shows the active label's current view.
    if (doc == Active() && &doc->CurrentView() == &page->View()) return;
    docs_.Activate(doc);
    doc->SetCurrentView(&page->View());
    ActiveChanged();
}

void CMainFrameLocal::OnTabRightDown(wxAuiNotebookEvent& event) {
    const int page = event.GetSelection();
    // The tab under the pointer is selected first, so the menu's commands act on its label.
    if (page != wxNOT_FOUND && page != notebook_->GetSelection()) notebook_->SetSelection(static_cast<size_t>(page));
    wxMenu menu;
    for (int id : TabMenu()) menu.Append(WxId(id), wxString(FindCommand(id)->text).BeforeFirst('\t'));
    PopupMenu(&menu);
}

void CMainFrameLocal::OnClose(wxCloseEvent& event) {
    // The user's refusal stops a close that can be vetoed; a close that cannot be vetoed destroys
    // the frame anyway.
    if (!docs_.ConfirmCloseAll() && event.CanVeto()) {
        event.Veto();
        return;
    }
    Destroy();
}

void CMainFrameLocal::ShowMessage(const std::wstring& text) {
    dialogs::ShowMessageBox(wxString(text), Text(kAppTitle), wxOK | wxICON_INFORMATION, this);
}

bool CMainFrameLocal::AskYesNo(const std::wstring& text) {
    return dialogs::ShowMessageBox(wxString(text), Text(kAppTitle), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

SaveAnswer CMainFrameLocal::AskSaveChanges(const std::wstring& text) {
    // The box has only Yes and No; any other result, such as closing it, counts as dismissed.
    switch (dialogs::ShowMessageBox(wxString(text), Text(kAppTitle), wxYES_NO | wxICON_QUESTION, this)) {
    case wxYES:
        return SaveAnswer::kYes;
    case wxNO:
        return SaveAnswer::kNo;
    default:
        return SaveAnswer::kDismissed;
    }
}

std::optional<NewLabelChoice> CMainFrameLocal::ChooseNewLabelPath(CZVKLocalDoc&) {
    // The dialog starts in the category that the label pane left in pendingCategory_.
    CLabelEditor dialog(paths_.UserLabelsFolder(), pendingCategory_, this);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const library::LabelEditorForm& form = dialog.Form();
    return NewLabelChoice{form.categoryPath, form.name, form.resultPath};
}

void CMainFrameLocal::LabelFileAdded(const fs::path&) {
    // The new file shows up in the user's labels at once.
    if (userLabels_ != nullptr) userLabels_->Fill();
}

void CMainFrameLocal::RunPrintPreview(korvex::PrintJob& job) { ::RunPrintPreview(job, this); }

void CMainFrameLocal::LogStatus(const std::wstring& text) {
    SetStatusText(wxString(text), 1);
    // Update paints the field now, so the text shows even while a long task keeps the loop busy.
    GetStatusBar()->Update();
}

// The pointer position goes to field 2.
void CMainFrameLocal::ShowPointer(const std::wstring& text) { SetStatusText(wxString(text), 2); }

void CMainFrameLocal::TitleChanged(CZVKLocalDoc& doc) {
    RetitleViews(doc);
    // Only the active label changes the frame's title and menus.
    if (&doc == Active()) ActiveChanged();
}

// The data items of the active label, mapped to its data set's fields and saved in its
// default scheme.
void CMainFrameLocal::DataFieldsChanged(CZVKLocalDoc& doc, const std::vector<korvex::DataFieldItem>& fields) {
    if (&doc != Active()) return;
    std::vector<filter::DataItem> items;
    for (const korvex::DataFieldItem& field : fields) items.push_back({field.dataSource, field.kind});
    // The writer refers to the label, so it belongs to the label shown at the time of this call.
    dataItems_->SetActiveDocument(
        [&doc](const std::wstring& dataSet, const std::map<std::wstring, std::wstring>& mapping) {
            return doc.WriteQueryScheme(dataSet, mapping);
        });
    const std::wstring identity = doc.Canvas().GetDesign().Paper().labelGuid;
    // A label with an empty identity is passed as none.
    dataItems_->ReloadDataItems(items, identity.empty() ? nullptr : &identity);
}

// Only the active label's page or element reaches the pane, so its edits go to that label.
void CMainFrameLocal::ShowPaperProperties(CZVKLocalDoc& doc) {
    // Property edits then go to the label being shown.
    if (&doc == Active()) PropertyPaneShowPaper(properties_, doc);
}

// A drag step changes only the dragged element's values; the toolbar follows at its end.
void CMainFrameLocal::ShowDraggedProperties(CZVKLocalDoc& doc, korvex::DElement* element) {
    if (element != nullptr && &doc == Active()) PropertyPaneShowDragged(properties_, doc, *element);
}

void CMainFrameLocal::ShowElementProperties(CZVKLocalDoc& doc, korvex::DElement* element) {
    if (element == nullptr || &doc != Active()) return;
    // The toolbar follows only when exactly one element is chosen.
    PropertyPaneShowElement(properties_, doc, *element);
    if (doc.Selection().selected != 1) return;
    const ShownFormat shown = FormatOf(*element);
    // ChangeValue sends no text event, so the element is not changed back.
    if (shown.fontFace && fontBox_ != nullptr) fontBox_->ChangeValue(wxString(*shown.fontFace));
    if (shown.fontSize && sizeBox_ != nullptr) sizeBox_->ChangeValue(wxString::Format("%d", *shown.fontSize));
    // Setting an entry sends no choice event, so the shape is not changed back.
    if (shown.penWidthIndex && penWidth_ != nullptr) penWidth_->SetSelection(*shown.penWidthIndex);
    if (shown.penStyleIndex && penStyle_ != nullptr) penStyle_->SetSelection(*shown.penStyleIndex);
    const std::pair<int, std::optional<int32_t>> colours[] = {{cmd::kFontColour, shown.fontColour},
                                                              {cmd::kBackColour, shown.backColour},
                                                              {cmd::kLineColour, shown.lineColour},
                                                              {cmd::kFillColour, shown.fillColour}};
    for (const auto& [id, colour] : colours)
        if (colour) SetButtonColour(id, *colour);
}

} // namespace app
