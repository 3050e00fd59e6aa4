#pragma once
// The designer's main window until the full main frame exists: a menu bar, one notebook
// page per open label and a status bar with the message and pointer panes. It keeps the
// document list and answers the documents' questions with message boxes and dialogs.

#include <wx/frame.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/model/settings/ProgramPaths.h"
#include "core/ui/ElementDialogs.h"
#include "designer/app/DocumentList.h"
#include "designer/app/ProgramOptions.h"
#include "designer/library/NamingForms.h"

class wxAuiNotebook;
class wxAuiNotebookEvent;

namespace app {

class CZVKLocalView;

class DesignerFrame : public wxFrame, public DocumentServices {
public:
    DesignerFrame(korvex::ProgramPaths paths, ProgramOptions options);
    ~DesignerFrame() override;

    // Commands, also reached from the menu.
    bool NewLabel();
    bool OpenLabel(const std::filesystem::path& path);
    void CloseActive();

    DocumentList& Documents() { return docs_; }
    // The category the my-labels pane's New label chose; the save dialog offers it.
    library::PendingCategory& PendingNewLabel() { return pendingCategory_; }

    // DocumentServices
    void ShowMessage(const std::wstring& text) override;
    bool AskYesNo(const std::wstring& text) override;
    std::optional<NewLabelChoice> ChooseNewLabelPath(CZVKLocalDoc& doc) override;
    void RunPrintPreview(korvex::PrintJob& job) override;
    void LogStatus(const std::wstring& text) override;
    void ShowPointer(const std::wstring& text) override;
    void TitleChanged(CZVKLocalDoc& doc) override;
    const ProgramOptions& Options() const override { return options_; }

private:
    void BuildMenus();
    void BindCommands();
    CZVKLocalDoc& AddDocument(std::unique_ptr<CZVKLocalDoc> doc);
    void CloseDocument(CZVKLocalDoc* doc);
    int PageOf(const CZVKLocalDoc* doc) const;
    CZVKLocalDoc* DocAt(int page) const;
    CZVKLocalDoc* Active() const { return docs_.Active(); }
    void InsertShape(int type);
    void OnOpen();
    void OnClose(wxCloseEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);

    korvex::ProgramPaths paths_;
    ProgramOptions options_;
    DocumentList docs_;
    library::PendingCategory pendingCategory_;
    wxAuiNotebook* notebook_ = nullptr;
    std::unique_ptr<korvex::ElementDialogFactory> dialogs_;
    std::unique_ptr<korvex::CanvasPrompts> prompts_;
};

// The page set-up of a new label, or nothing when the user cancels. Until the paper wizard
// exists it is the default page.
std::optional<korvex::DPaper> ChooseNewLabelPaper(wxWindow* parent);

// The message box caption of the program.
extern const char kAppTitle[];

} // namespace app
