#pragma once
// The preview and batch print window's content without the window: the widget tree, the
// job's label and data, the options and the print run. The window hosts the manager,
// runs engine calls on a thread of its own, keeps the timers and answers the target choice.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/settings/IniFile.h"
#include "core/ui/UIImage.h"
#include "core/ui/UILabel.h"
#include "core/ui/UIListeners.h"
#include "core/ui/UIManager.h"
#include "core/ui/UINumericUpDown.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/preview/PreviewEngine.h"
#include "designer/printing/preview/PrintJob.h"
#include "designer/printing/preview/PrintRun.h"
#include "designer/printing/preview/UIBasePrint.h"

namespace korvex {

// What the form needs from its window besides the host: a worker thread for the engine
// calls, the way back to the user-interface thread, timers, the target dialog and closing.
class PreviewWindowServices {
public:
    virtual ~PreviewWindowServices() = default;
    // Runs work on the window's worker thread (one for the window's life), in order.
    virtual void RunAway(std::function<void()> work) = 0;
    // Calls fn on the user-interface thread soon; any thread may call it.
    virtual void Post(std::function<void()> fn) = 0;
    virtual void After(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    // The print target dialog with the current target's name; the chosen name, or nothing.
    virtual std::optional<std::wstring> ChooseTarget(const std::wstring& current) = 0;
    virtual void EndPreview(bool ok) = 0;
    // The condition-filter dialog over a label's solution file; its print data on OK.
    virtual std::optional<std::string> FilterPrintData(const std::wstring& solutionPath) { return std::nullopt; }
    // The print data dialog on the label's data-source names; its print data on OK.
    virtual std::optional<std::string> EnterPrintData(const std::vector<std::wstring>& names) { return std::nullopt; }
};

// Button ids.
enum PreviewButton : int {
    kQueryButton = 998,
    kDataButton = 999,
    kPrintButton = 1000,
    kCloseButton = 1100,
    kStopButton = 1101,
    kTargetButton = 1200,
};

class PreviewForm : public OnClickListener, public OnCheckChangedListener, public OnValueChangedListener,
                    public PrintRunHost {
public:
    // job and the services are borrowed for the form's life.
    PreviewForm(host::HostWindow* window, PrintJob* job, PreviewWindowServices& services,
                std::unique_ptr<PreviewEngine> engine, CIniFile settings);
    ~PreviewForm() override;

    // Builds the tree, reads the settings and loads the job.
    void Init();
    int LoadLabel(const char* bytes, int length);
    int LoadPrintData(const char* utf8, int length);
    // Button 1000 and the stop button.
    void StartPrint();
    void StopPrint();
    bool IsPrinting() const { return run_ && run_->Active(); }
    // The window goes: the run's worker task ends after its engine call, with no result.
    void AbandonRun();
    // Ends an engine call that waits for a device that takes nothing; any thread.
    void CancelCall() { engine_->CancelDelivery(); }
    // The window's close box and Alt+F4: refused while a run is active.
    bool CanClose() const { return !IsPrinting(); }

    // The target label shows the target a print would use now, read from the settings:
    // called when the window comes back to the front, as another window may have changed it.
    void ShowTarget();

    UIManager& manager() { return manager_; }
    // The status: one line, or two when printed labels are missing from the log.
    const std::wstring& StatusText() const { return status_; }

    void OnClick(UIControl* sender) override;
    void OnCheckChanged(UIControl* sender, bool checked) override;
    void OnValueChanged(UIControl* sender, int value) override;

    UIBasePrint* sheetList = nullptr;
    UILabel* totalLabel = nullptr;
    UILabel* portLabel = nullptr;
    UILabel* statusLabel = nullptr;
    // The status's second line.
    UILabel* statusNoteLabel = nullptr;
    UIImageButton* dataButton = nullptr;
    UIImageButton* queryButton = nullptr;
    UIImageButton* printButton = nullptr;
    UIImageButton* closeButton = nullptr;
    UIImageButton* stopButton = nullptr;
    UIImageButton* targetButton = nullptr;
    UINumericUpDown* intervalUpDown = nullptr;
    UINumericUpDown* copiesUpDown = nullptr;
    UICheckBox* defaultValueCheck = nullptr;
    UICheckBox* autoCloseCheck = nullptr;
    // The run's summary after it ended.
    std::optional<PrintRunSummary> lastRun;
    // How often a run writes the log while it prints (a test may have each page logged).
    std::chrono::milliseconds logEvery = PrintRunOptions{}.logEvery;

private:
    void BuildTree();
    void ShowStatus(const std::wstring& text) override;
    void ShowTotal();
    // Loads print data that a dialog produced; false when there was none.
    bool LoadDialogData(std::optional<std::string> data);
    // Loads the job's print data without copying it.
    void LoadJobData();
    // Shows split print data, or why it was refused; the result of LoadPrintData.
    int LoadSplit(SheetSplit split);
    // During a run only the stop button takes input.
    void SetRunning(bool running);

    // Cancels the call of the stopped run that is still away, and again until it returns.
    void CancelStuckCall(int run);

    // PrintRunHost
    void RunAway(std::function<void()> work) override;
    void Post(std::function<void()> fn) override;
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override;
    void PagesChanged(int64_t first, int64_t last) override;
    bool WriteLog(const std::vector<std::string>& sheetTexts) override;
    void LogWritesEnded() override;
    void RunEnded(const PrintRunSummary& summary) override;

    UIManager manager_;
    std::unique_ptr<UIControl> root_;
    PrintJob* job_;
    PreviewWindowServices& services_;
    std::unique_ptr<PreviewEngine> engine_;
    CIniFile settings_;
    std::unique_ptr<PrintRun> run_;
    int runNumber_ = 0; // counts the runs started
    // The label identity whose log the run writes, set before its worker task starts.
    std::wstring logIdentity_;
    // The log as the worker task writes it, open from its first write to the task's end;
    // only the worker thread touches it.
    std::unique_ptr<PrintLogWriter> logWriter_;
    std::wstring status_;
};

} // namespace korvex
