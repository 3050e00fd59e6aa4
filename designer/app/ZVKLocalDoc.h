#pragma once
// CZVKLocalDoc: one label open in the designer. It owns the label's design and its views
// (each a widget manager and a design canvas on that design), makes new labels, opens,
// saves and auto-saves label files, asks before a changed label closes, writes the label's
// default query scheme, follows renames in the label library and starts printing. It shows
// no window itself: messages, questions, the naming of a new label, the status line and
// the panes are reached through DocumentServices, which the designer's frame implements
// and tests replace.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/elements/Paper.h"
#include "core/model/settings/ProgramPaths.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIListeners.h"
#include "core/ui/UIManager.h"
#include "designer/app/LabelView.h"
#include "designer/app/ProgramOptions.h"
#include "designer/printing/preview/PrintJob.h"

namespace app {

class CZVKLocalDoc;

namespace doc_message {
inline constexpr const wchar_t* kEncodeFailed = L"保存失败：QZF编码失败！";
inline constexpr const wchar_t* kWriteFailed = L"保存失败：写入文件出错！";
inline constexpr const wchar_t* kCategoryFailed = L"保存失败：创建类别路径不存在！";
inline constexpr const wchar_t* kReadFailed = L"标签读取失败";
inline constexpr const wchar_t* kSaveFirst = L"请先保存标签！";
inline constexpr const wchar_t* kSolutionFolderFailed = L"保存失败：创建查询方案目录失败！";
inline constexpr const wchar_t* kSchemeRefused = L"保存失败：查询方案无法写入！";
inline constexpr const wchar_t* kPrintEncodeFailed = L"打印失败：QZF编码失败！";
inline constexpr const wchar_t* kAskSave = L"设计器中的标签已改变，是否保存更改？";
inline constexpr const wchar_t* kSaved = L"保存成功！";
inline constexpr const wchar_t* kAutoSaved = L"自动保存成功！";
inline constexpr const wchar_t* kAutoWriteFailed = L"自动保存失败：写入文件出错！";
inline constexpr const wchar_t* kAutoEncodeFailed = L"自动保存失败：QZF编码失败！";
} // namespace doc_message

// Where a new label goes: its category folder, its name and the file (folder/name.qzf).
struct NewLabelChoice {
    std::filesystem::path folder;
    std::wstring name;
    std::filesystem::path file;
};

// The answers to the question asked before a changed label closes. The question can be
// closed without an answer (its title-bar button, Escape): the user means "not now".
enum class SaveAnswer { kYes, kNo, kDismissed };

// What a close may do with a label: it goes, it stays (its save failed or the naming was
// cancelled), or the save question was dismissed, which stops the whole close or quit.
enum class CloseCheck { kCloses, kStays, kStopped };

// What a document asks of the program around it.
class DocumentServices {
public:
    virtual ~DocumentServices() = default;
    // A message box with an OK button.
    virtual void ShowMessage(const std::wstring& text) = 0;
    // A Yes/No question; true for Yes. A question closed without an answer counts as No.
    virtual bool AskYesNo(const std::wstring& text) = 0;
    // The question before a changed label closes, with Yes and No.
    virtual SaveAnswer AskSaveChanges(const std::wstring& text) = 0;
    // The category and name of a label saved for the first time; nothing when cancelled.
    virtual std::optional<NewLabelChoice> ChooseNewLabelPath(CZVKLocalDoc& doc) = 0;
    // The print preview, run modally on the job.
    virtual void RunPrintPreview(korvex::PrintJob& job) = 0;
    // Status pane 1 (with the time in front) and pane 2 (the pointer).
    virtual void LogStatus(const std::wstring& text) {}
    virtual void ShowPointer(const std::wstring& text) {}
    // The document's title changed.
    virtual void TitleChanged(CZVKLocalDoc& doc) {}
    // A new label file was written: the label library shows it.
    virtual void LabelFileAdded(const std::filesystem::path& file) {}
    // The property pane: the page, or the element selected first.
    virtual void ShowPaperProperties(CZVKLocalDoc& doc) {}
    virtual void ShowElementProperties(CZVKLocalDoc& doc, korvex::DElement* element) {}
    // A step of a drag moved or resized the element shown: only its values changed, and
    // ShowElementProperties follows when the drag ends.
    virtual void ShowDraggedProperties(CZVKLocalDoc& doc, korvex::DElement* element) {
        ShowElementProperties(doc, element);
    }
    // The bound elements of the active label, for the data-item pane.
    virtual void DataFieldsChanged(CZVKLocalDoc& doc, const std::vector<korvex::DataFieldItem>& fields) {}
    // The options in force (auto-save); read at every check, so changes apply at once.
    virtual const ProgramOptions& Options() const = 0;
    // Milliseconds of a clock that wraps at 2^32.
    virtual uint32_t TickCount() const { return host::SteadyTickCount(); }
};

class CZVKLocalDoc : public korvex::OnMouseMoveListener,
                     public korvex::OnCheckIndexChangedListener,
                     public korvex::OnSelectItemsChangedListener,
                     public korvex::OnPropetiesChangedListener,
                     public korvex::OnDataSourceChangedListener {
public:
    CZVKLocalDoc(DocumentServices& services, korvex::ProgramPaths paths);
    ~CZVKLocalDoc() override;
    CZVKLocalDoc(const CZVKLocalDoc&) = delete;
    CZVKLocalDoc& operator=(const CZVKLocalDoc&) = delete;

    // A new design on the page set-up, titled name.
    void NewLabel(const korvex::DPaper& paper, const std::wstring& name);
    // Reads a label file. Its path is kept as the save path only when it lies inside
    // UserLabels; a preset or outside label is saved as a new label. False after a message.
    bool Open(const std::filesystem::path& path);

    bool Save();
    bool IsAutoSaveDue();
    bool AutoSave();
    // Asks before a changed label closes: No closes, Yes closes once the save succeeded; a
    // dismissed question keeps the label and stops the close it was asked for.
    CloseCheck CheckClose();
    bool CanClose() { return CheckClose() == CloseCheck::kCloses; }
    void Print();
    // The default query scheme of the label's solution file: the data set and the mapping
    // from data-field name to data-set field name.
    bool WriteQueryScheme(const std::wstring& dataSetName, const std::map<std::wstring, std::wstring>& mapping);
    // The library renamed or moved oldPath to newPath (a file or a folder).
    void FollowRename(const std::wstring& oldPath, const std::wstring& newPath);
    // The library deleted path (the label's file or a folder holding it): the label keeps
    // its design and is saved as a new label next time.
    void FollowDelete(const std::wstring& path);
    void SelectElementByNumber(int id);
    void LogStatus(const std::wstring& text);

    bool IsChanged() const { return design_.IsChanged(); }
    const std::wstring& Title() const { return labelName_; }
    // Where Save writes; empty for a label never saved under UserLabels.
    const std::wstring& SavePath() const { return savePath_; }
    // The file the label came from or was last saved to, canonical; empty for a new label.
    const std::filesystem::path& SourcePath() const { return sourcePath_; }
    uint32_t LastSaveTick() const { return lastSaveTick_; }

    // The current view's manager and canvas: where commands and the panes act.
    korvex::UIManager& Manager() { return current_->Manager(); }
    korvex::UICanvas& Canvas() { return current_->Canvas(); }

    // The label's views in the order they were opened; there is always at least one.
    const std::vector<std::unique_ptr<LabelView>>& Views() const { return views_; }
    // A further view of the label, after the others; it shows the page at the fit zoom with
    // the current view's rulers and grid. The current view stays.
    LabelView& AddView();
    // Removes a view while others remain; false for the last view, which goes only with the
    // document, and for a view of another document. The first remaining view becomes
    // current when the current one goes.
    bool RemoveView(const LabelView* view);
    LabelView& CurrentView() { return *current_; }
    const LabelView& CurrentView() const { return *current_; }
    // A view of this document becomes current; others are ignored.
    void SetCurrentView(LabelView* view);
    // The tab title of a view: the label's title alone while it has one view, else the title
    // and the view's number counted from 1 ("name:2").
    std::wstring ViewTitle(const LabelView& view) const;
    // Whether the view's timer runs the auto-save check: only the first view's does, so a
    // label is checked once a tick however many views it has.
    bool RunsAutoSave(const LabelView& view) const { return !views_.empty() && views_.front().get() == &view; }
    // The open label's page, elements, selection and history.
    korvex::Design& GetDesign() { return design_; }
    const korvex::SelectionInfo& Selection() const { return selectionInfo_; }

    // Canvas listeners.
    void OnMouseMove(korvex::UIControl* sender, const korvex::POINT* pt) override;
    void OnCheckIndexChanged(korvex::UIControl* sender, int index) override;
    void OnSelectItemsChanged(korvex::UIControl* sender, int selectedCount) override;
    void OnPropetiesChanged(korvex::UIControl* sender) override;
    void OnPropertiesDragged(korvex::UIControl* sender) override;
    void OnDataSourceChanged(korvex::UIControl* sender) override;

private:
    // The auto-save period in milliseconds: at least one minute, in 64 bits so that no
    // interval read from the settings file overflows.
    int64_t AutoSavePeriod() const;
    int64_t SinceLastSave() const;
    bool SaveNew();
    void MarkSaved();
    void SetTitle(const std::wstring& name);
    // The canvas' listeners are this document.
    void Listen(korvex::UICanvas& canvas);
    // The view whose canvas sent a listener call; the current view for any other sender.
    LabelView& ViewOf(const korvex::UIControl* sender);

    DocumentServices& services_;
    korvex::ProgramPaths paths_;
    std::wstring labelName_;
    uint32_t lastSaveTick_ = 0;
    std::filesystem::path sourcePath_;
    // Where Save writes; empty: the first save asks for a new name.
    std::wstring savePath_;
    // The open label; its views show it and go before it.
    korvex::Design design_;
    std::vector<std::unique_ptr<LabelView>> views_;
    LabelView* current_ = nullptr;
    korvex::SelectionInfo selectionInfo_;
};

// "[hh:mm:ss] text" for the status line.
std::wstring FormatStatusLine(int hour, int minute, int second, const std::wstring& text);
// The status line's pointer position, a point of the page in 0.01 mm, in millimetres.
std::wstring FormatPointer(int32_t x, int32_t y);

} // namespace app
