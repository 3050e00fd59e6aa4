#pragma once
// CMainFrameLocal: the designer's main window. A maximised frame without a sizing border
// whose docking manager holds the labels' notebook in the centre, four toolbars (main and
// font at the top, objects at the left, alignment at the right) and the library, data-item
// and property panes. Menus, toolbars and their state come from the command table, whose
// handlers run on the active label or call the frame's actions. It keeps the document list
// in opening order and answers the documents' questions with message boxes and dialogs.

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/model/settings/ProgramPaths.h"
#include "core/ui/ElementDialogs.h"
#include "designer/app/CommandCall.h"
#include "designer/app/CommandRules.h"
#include "designer/app/DocumentCommands.h"
#include "designer/app/DocumentList.h"
#include "designer/app/LabelWindows.h"
#include "designer/app/LibraryFollow.h"
#include "designer/app/ProgramOptions.h"
#include "designer/app/TabClose.h"
#include "designer/app/ToolbarColours.h"
#include "designer/app/views/DockingManager.h"
#include "designer/dialogs/views/ColourPopup.h"
#include "designer/library/NamingForms.h"

class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxAuiToolBar;
class wxAuiToolBarEvent;
class wxComboBox;
class wxMenuBar;
class CPenStyleComboBox;

namespace filter {
class CDataSourceWnd;
}

namespace library {
class CUserLabelViewLocal;
}

namespace app {

class CCoveredPaintFilter;
class CZVKLocalView;
class CPenWidthComboBox;
class CPaneAutoHide;
class CToolbarCustomiser;
class CFrameLook;
class CLockKeyFields;
struct ToolPicture;
using ToolPictures = std::map<int, ToolPicture>;

class CMainFrameLocal : public wxFrame, public DocumentServices, public FrameActions, public LabelWindowHost {
public:
    CMainFrameLocal(korvex::ProgramPaths paths, ProgramOptions options);
    ~CMainFrameLocal() override;

    // Shown over the whole work area, not resizable by its border.
    void ShowMaximised();

    // The paper of a new label (the paper wizard); nothing when the user cancels.
    virtual std::optional<korvex::DPaper> ChooseNewPaper();
    bool OpenLabel(const std::filesystem::path& path);

    // FrameActions
    bool NewLabel() override;
    void OpenLabelFile() override;
    void CloseActive() override;
    // Closes the group in opening order; a label whose save fails stays open, and a
    // dismissed save question ends the command.
    void CloseGroup(TabGroup group) override;
    void ExitProgram() override;
    void SaveActiveAs() override;
    void PrintSample() override;
    void ShowPrintLog() override;
    void ShowDataSources() override;
    void ShowDataSets() override;
    void ShowPrintSettings() override;
    void ShowSettings() override;
    void ShowAbout() override;
    void ShowOnlineHelp() override;
    void OnApplicationLook(int id) override;
    void ToggleStatusBar() override;
    void ToggleWindow(int viewId) override;
    void ShowTextToolMenu() override;
    void NewWindow() override;
    void ShowWindowList() override;

    // LabelWindowHost
    void ActivateWindow(const LabelWindow& window) override;
    void RemoveView(const LabelWindow& window) override;
    void RemoveDocument(CZVKLocalDoc* doc) override;
    void CustomiseToolbars() override;

    DocumentList& Documents() { return docs_; }
    wxAuiManager& Docking() { return aui_; }
    // Commands of the table that have no handler (none in a complete table).
    std::vector<int> UnhandledCommands() const;
    // What the command conditions read now.
    CommandContext ReadContext();

    wxComboBox* FontBox() const { return fontBox_; }
    wxComboBox* SizeBox() const { return sizeBox_; }
    wxWindow* PropertyPane() const { return properties_; }
    wxAuiToolBar* Toolbar(int viewId) const;
    CToolbarCustomiser& Customiser() const { return *customiser_; }
    CPaneAutoHide& AutoHide() const { return *autoHide_; }
    CZVKLocalView* ActiveView() const;

    // The formatting toolbar's values, as commands read them.
    ToolbarInputs ReadToolbar() const;
    std::optional<int32_t> ButtonColour(int id) const;
    void SetButtonColour(int id, int32_t stored);
    // The colour button's drop-down while it is open.
    dialogs::CColourPopup* ColourDropDown() const { return colourPopup_.get(); }

    // DocumentServices
    void ShowMessage(const std::wstring& text) override;
    bool AskYesNo(const std::wstring& text) override;
    SaveAnswer AskSaveChanges(const std::wstring& text) override;
    std::optional<NewLabelChoice> ChooseNewLabelPath(CZVKLocalDoc& doc) override;
    void LabelFileAdded(const std::filesystem::path& file) override;
    void RunPrintPreview(korvex::PrintJob& job) override;
    void LogStatus(const std::wstring& text) override;
    void ShowPointer(const std::wstring& text) override;
    void TitleChanged(CZVKLocalDoc& doc) override;
    void ShowPaperProperties(CZVKLocalDoc& doc) override;
    void ShowElementProperties(CZVKLocalDoc& doc, korvex::DElement* element) override;
    void ShowDraggedProperties(CZVKLocalDoc& doc, korvex::DElement* element) override;
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;
    void DataFieldsChanged(CZVKLocalDoc& doc, const std::vector<korvex::DataFieldItem>& fields) override;
    const ProgramOptions& Options() const override { return options_; }

private:
    void BuildToolbars();
    void BuildFontBar(wxAuiToolBar* bar, const ToolPictures* pictures);
    // The frame's handlers of a toolbar: drop-downs and the status line.
    void BindToolbar(wxAuiToolBar* bar);
    void BuildPanes();
    void BuildStatusBar();
    // The fixed fields as wide as the longest text each shows, in the status line's font.
    void SizeStatusFields();
    void BindCommands();
    // The menu bar for the current documents; swapped after the event that changed them.
    void RequestMenuRefresh();
    wxMenuBar* MakeMenuBar() const;

    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnToolDropDown(wxAuiToolBarEvent& event);
    // The colour button's drop-down under its tool; a choice sets the button and runs it.
    void ChooseColour(int id, const wxRect& toolOnScreen, bool verticalBar);
    void ApplyColourChoice(int id, const PaletteChoice& choice);
    void ShowTextToolMenu(wxAuiToolBar* bar);
    // Runs a command of the table: a label command only while a label is open.
    void RunCommand(int id);
    bool KeysGoToFocusedText(int id);

    CZVKLocalDoc& AddDocument(std::unique_ptr<CZVKLocalDoc> doc);
    // A page for a view of the label, made the active one.
    void AddViewPage(CZVKLocalDoc& doc, LabelView& view);
    void CloseDocument(CZVKLocalDoc* doc);
    // The tabs of the label's views: its title, numbered while it has several.
    void RetitleViews(CZVKLocalDoc& doc);
    // The label and view of the notebook's selected page become the active ones.
    void FollowSelectedPage();
    // After every change of the active label: the panes, the title, the menus, the paste state.
    // panesAfterPaint: a label just placed in the window draws first, and the panes and the
    // paste state follow once the frame is drawn.
    void ActiveChanged(bool panesAfterPaint = false);
    // The panes and the paste state for the active label.
    void ShowActivePanes();
    // The page of the label's current view.
    int PageOf(const CZVKLocalDoc* doc) const;
    int PageOfView(const LabelView* view) const;
    CZVKLocalDoc* DocAt(int page) const;
    CZVKLocalView* ViewAt(int page) const;
    CZVKLocalDoc* Active() const { return docs_.Active(); }
    size_t ActiveIndex() const;
    void OnClose(wxCloseEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnTabRightDown(wxAuiNotebookEvent& event);
    void UpdateLockFields();
    // The labels' drawing memory made on the first idle time on the screen.
    void PrepareLabelDrawing(wxIdleEvent& event);

    korvex::ProgramPaths paths_;
    ProgramOptions options_;
    DocumentList docs_;
    CDockingManager aui_;
    // In front of the docking manager's painting, which child windows mostly cover.
    std::unique_ptr<CCoveredPaintFilter> coveredPaints_;
    std::unique_ptr<CLockKeyFields> lockFields_;
    wxAuiNotebook* notebook_ = nullptr;
    std::map<int, wxAuiToolBar*> bars_;
    std::map<int, std::string> panes_;
    wxWindow* properties_ = nullptr;
    filter::CDataSourceWnd* dataItems_ = nullptr;
    library::CUserLabelViewLocal* userLabels_ = nullptr;
    // The category the my-labels pane's New label chose; the naming dialog offers it.
    library::PendingCategory pendingCategory_;
    LibraryFollow follow_{docs_};
    wxComboBox* fontBox_ = nullptr;
    wxComboBox* sizeBox_ = nullptr;
    CPenWidthComboBox* penWidth_ = nullptr;
    CPenStyleComboBox* penStyle_ = nullptr;
    std::map<int, int32_t> colours_;
    wxWeakRef<dialogs::CColourPopup> colourPopup_; // while a colour button's drop-down is open
    bool menuRefreshPending_ = false;
    // Counts the changes of the active label, so that panes put off for one are not shown
    // after a later change has shown its own.
    uint64_t activeChanges_ = 0;
    std::unique_ptr<korvex::ElementDialogFactory> dialogs_;
    std::unique_ptr<korvex::CanvasPrompts> prompts_;
    std::unique_ptr<CToolbarCustomiser> customiser_;
    std::unique_ptr<CPaneAutoHide> autoHide_;
    std::unique_ptr<CFrameLook> look_;
};

// Window and menu ids stop at 32767, below most command ids: menus and tools carry a
// command by its place in the command table instead.
int WxId(int command);
int CommandOf(int wxId);

// The page set-up of a new label, or nothing when the user cancels. Until the paper wizard
// exists it is the default page.
std::optional<korvex::DPaper> ChooseNewLabelPaper(wxWindow* parent);

// The message box caption of the program.
extern const char kAppTitle[];

} // namespace app
