/*
 * Builds the preview window's widget tree, then loads the job's label and its print data from a
 * filter dialog, the job itself, or the data dialog, and keeps the options in the settings file.
 * Data is split into sheets that the sheet list shows; printing is enabled only after a split is
 * accepted. StartPrint saves the options, loads the label into the engine and starts a PrintRun.
 * The run calls back through the PrintRunHost methods for threads, timers, page repaints, log
 * writes and its end. A run number ties delayed cancels to the run that scheduled them.
 */
#include "designer/printing/preview/PreviewForm.h"

#include "core/ui/UIRadioGroup.h"
#include "designer/printing/preview/PreviewMessages.h"
#include "designer/printing/preview/PreviewSettings.h"
#include "designer/printing/preview/PrintTargetResolver.h"
#include "designer/printing/setup/PrintTargetKeys.h"

namespace korvex {
namespace {

namespace art {
constexpr uint32_t kQuery = 13484, kQueryPressed = 13485;
constexpr uint32_t kData = 13449, kDataPressed = 13450;
constexpr uint32_t kPrint = 13387, kPrintPressed = 13388, kPrintDisabled = 13386;
constexpr uint32_t kClose = 13377, kClosePressed = 13378;
constexpr uint32_t kStop = 13379, kStopPressed = 13380;
constexpr uint32_t kTarget = 13392, kTargetPressed = 13393;
constexpr uint32_t kBoxNormal = 13435, kBoxChecked = 13434;
} // namespace art

constexpr COLORREF kTextGrey = 0x646464;
constexpr COLORREF kTextRed = 0x0000CC;

// Sets the child's geometry in the parent's coordinates, then hands the child to the parent and
// returns what AddChild gives back.
template <class T>
T* Place(UIControl* parent, std::unique_ptr<T> child, int x, int y, int w, int h) {
    child->x = x;
    child->y = y;
    child->width = w;
    child->height = h;
    return parent->AddChild(std::move(child));
}

// A panel takes its position from dock rather than from x and y.
UIControl* Panel(UIBaseManager* m, UIControl* parent, int dock, int w, int h, COLORREF back) {
    auto panel = std::make_unique<UIControl>(m);
    panel->dock = dock;
    panel->width = w;
    panel->height = h;
    panel->backgroundColor = back;
    panel->focusable = false;
    return parent->AddChild(std::move(panel));
}

// Every label is 16 high with a 12-high font; only the width varies.
UILabel* Text(UIBaseManager* m, UIControl* parent, const wchar_t* text, int x, int y, COLORREF colour = kTextGrey,
              int w = 180) {
    auto label = std::make_unique<UILabel>(m);
    label->text = text;
    label->font.lfHeight = 12;
    label->textColor = colour;
    // Labels show text; the mouse goes to what lies under them.
    label->enabled = false;
    label->focusable = false;
    return Place(parent, std::move(label), x, y, w, 16);
}

// All buttons are 27 high and never take focus, so the keyboard cannot reach them.
UIImageButton* Button(UIBaseManager* m, UIControl* parent, OnClickListener* listener, int id, int x, int y, int w,
                      uint32_t normal, uint32_t pressed, uint32_t disabled = 0) {
    auto button = std::make_unique<UIImageButton>(m);
    button->id = id;
    button->stateBitmaps = {{0, normal}, {kImagePressed, pressed}};
    // A zero disabled bitmap means the button has no disabled art; only the print button passes
    // one.
    if (disabled) button->stateBitmaps[kImageDisabled] = disabled;
    button->clickListener = listener;
    button->focusable = false;
    return Place(parent, std::move(button), x, y, w, 27);
}

// A 21 by 21 box whose picture switches on the kImageChecked state.
UICheckBox* Check(UIBaseManager* m, UIControl* parent, int x, int y) {
    auto box = std::make_unique<UICheckBox>(m);
    box->stateBitmaps = {{0, art::kBoxNormal}, {kImageChecked, art::kBoxChecked}};
    box->focusable = false;
    return Place(parent, std::move(box), x, y, 21, 21);
}

// Sets or clears only the checked bit and leaves the control's other state flags as they are.
void SetChecked(UICheckBox* box, bool checked) {
    if (checked)
        box->stateFlags |= kImageChecked;
    else
        box->stateFlags &= ~kImageChecked;
}

} // namespace

PreviewForm::PreviewForm(host::HostWindow* window, PrintJob* job, PreviewWindowServices& services,
                         std::unique_ptr<PreviewEngine> engine, CIniFile settings)
    : manager_(window), job_(job), services_(services), engine_(std::move(engine)), settings_(std::move(settings)) {}

PreviewForm::~PreviewForm() {
    // The run was built on references to this form and engine_, so it is released before either of
    // them.
    run_.reset();
    // The tree goes before the manager.
    manager_.root = nullptr;
    root_.reset();
}

void PreviewForm::BuildTree() {
    UIBaseManager* m = &manager_;
    root_ = std::make_unique<UIControl>(m);
    root_->focusable = false;
    UIControl* root = root_.get();

    // The left column holds the top panel, the bottom status panel and the option group, which
    // fills the space between them. The sheet list fills the rest of the root.
    UIControl* left = Panel(m, root, kDockLeft, 300, 500, 0xE1E1E1);
    UIControl* top = Panel(m, left, kDockTop, 300, 120, 0xF6F6F6);
    top->margin = {1, 0, 1, 1};
    Text(m, top, L"打印", 20, 18, 0);
    totalLabel = Text(m, top, preview_message::kTotalUnknown, 20, 46, 0, 150);
    // The query and data buttons stay hidden until Init finds a solution file or a job data
    // source.
    queryButton = Button(m, top, this, kQueryButton, 180, 20, 110, art::kQuery, art::kQueryPressed);
    queryButton->visible = false;
    dataButton = Button(m, top, this, kDataButton, 180, 50, 110, art::kData, art::kDataPressed);
    dataButton->visible = false;
    printButton = Button(m, top, this, kPrintButton, 180, 80, 50, art::kPrint, art::kPrintPressed,
                         art::kPrintDisabled);
    // Print stays disabled until LoadSplit accepts data.
    printButton->SetEnabled(false);
    closeButton = Button(m, top, this, kCloseButton, 240, 80, 50, art::kClose, art::kClosePressed);
    // The stop button has the same position as the close button, so SetRunning swaps the two in
    // place.
    stopButton = Button(m, top, this, kStopButton, 240, 80, 50, art::kStop, art::kStopPressed);
    stopButton->visible = false;

    UIControl* bottom = Panel(m, left, kDockBottom, 300, 50, 0xF6F6F6);
    bottom->margin = {1, 1, 1, 0};
    // Starts empty: nothing asks the user to log in.
    statusLabel = Text(m, bottom, L"", 10, 8, 0xCC5511, 280);
    statusNoteLabel = Text(m, bottom, L"", 10, 28, kTextRed, 280);

    auto group = std::make_unique<UIRadioGroup>(m);
    group->dock = kDockFill;
    group->width = 300;
    group->height = 300;
    group->backgroundColor = 0xFBFBFB;
    group->focusable = false;
    UIControl* options = left->AddChild(std::move(group));
    Text(m, options, L"目标打印端口", 20, 20, kTextGrey, 90);
    portLabel = Text(m, options, L"", 110, 20, kTextGrey, 180);
    targetButton = Button(m, options, this, kTargetButton, 110, 50, 57, art::kTarget, art::kTargetPressed);
    Text(m, options, L"打印间隔(秒)", 20, 108, kTextGrey, 85);
    auto interval = std::make_unique<UINumericUpDown>(m);
    interval->maximum = 10;
    interval->minimum = 0;
    interval->value = 0;
    // 0 to 10 seconds between pages; it is filled from the settings in Init.
    intervalUpDown = Place(options, std::move(interval), 105, 100, 78, 30);
    Text(m, options, L"(0-10)", 190, 108, kTextGrey, 80);
    Text(m, options, L"打印份数", 20, 158, kTextGrey, 85);
    auto copies = std::make_unique<UINumericUpDown>(m);
    copies->maximum = 1000;
    copies->minimum = 1;
    copies->value = 1;
    copies->valueListener = this;
    // Only the copies box reports changes; the interval is read when a print starts.
    copiesUpDown = Place(options, std::move(copies), 105, 150, 78, 30);
    Text(m, options, L"(1-1000)", 190, 158, kTextGrey, 80);
    Text(m, options, L"打印选项", 20, 205, kTextGrey, 85);
    defaultValueCheck = Check(m, options, 105, 200);
    // Only the default-value box has a listener; auto-close is read when a run starts and when it
    // ends.
    defaultValueCheck->checkListener = this;
    Text(m, options, L"数据源为空时打印默认值", 130, 205, kTextGrey, 170);
    autoCloseCheck = Check(m, options, 105, 230);
    Text(m, options, L"打印后自动关闭", 130, 235, kTextGrey, 170);

    auto list = std::make_unique<UIBasePrint>(m);
    list->dock = kDockFill;
    list->focusable = false;
    sheetList = root->AddChild(std::move(list));
}

void PreviewForm::Init() {
    BuildTree();
    // The whole tree stays disabled until LoadLabel succeeds.
    root_->SetEnabled(false);
    manager_.root = root_.get();

    ShowTarget();
    const PreviewSettings values = ReadPreviewSettings(settings_);
    intervalUpDown->value = values.pauseSeconds;
    SetChecked(autoCloseCheck, values.autoClose);
    SetChecked(defaultValueCheck, values.useDefault);
    // The sheet list gets the stored flag directly, so the preview matches the box from the first
    // paint.
    sheetList->useDefault = values.useDefault;
    root_->Layout();
    manager_.InvalidateAll();

    // Without a job the form stays empty and disabled.
    if (!job_) return;
    dataButton->visible = job_->source != 0;
    // An empty or unloadable label stops here, before any data is loaded.
    if (job_->labelBytes.empty() ||
        LoadLabel(job_->labelBytes.data(), static_cast<int>(job_->labelBytes.size())) != 0) {
        return;
    }
    std::wstring solution;
    if (SolutionIniExists(sheetList->paper.labelGuid.c_str(), solution)) {
        queryButton->visible = true;
        root_->Layout();
        manager_.InvalidateAll();
        // Data from the filter dialog replaces the job's data. A cancelled dialog falls through to
        // the job data.
        if (LoadDialogData(services_.FilterPrintData(solution))) return;
    }
    if (!job_->data.empty()) LoadJobData();
}

void PreviewForm::LoadJobData() {
    // The job outlives the form, so the sheets refer to its text instead of a copy: print
    // mode holds the data file's bytes once.
    LoadSplit(SplitPrintData(std::shared_ptr<const std::string>(std::shared_ptr<void>(), &job_->data),
                             sheetList->paper.rows, sheetList->paper.columns));
}

bool PreviewForm::LoadDialogData(std::optional<std::string> data) {
    // A cancelled dialog leaves the current sheets and the print button as they are.
    if (!data) return false;
    LoadSplit(SplitPrintData(std::make_shared<const std::string>(std::move(*data)), sheetList->paper.rows,
                             sheetList->paper.columns));
    return true;
}

int PreviewForm::LoadLabel(const char* bytes, int length) {
    if (!sheetList) return -1;
    const int result = sheetList->Load(bytes, length);
    if (result == 0) {
        ShowStatus(preview_message::kLabelLoaded);
        root_->SetEnabled(true);
    } else {
        ShowStatus(preview_message::kLabelLoadFailed);
    }
    return result;
}

int PreviewForm::LoadPrintData(const char* utf8, int length) {
    // A null pointer or a non-positive length, for example -5, becomes an empty view instead of
    // being read.
    const size_t size = utf8 && length > 0 ? static_cast<size_t>(length) : 0;
    return LoadSplit(
        SplitPrintData(std::string_view(size ? utf8 : "", size), sheetList->paper.rows, sheetList->paper.columns));
}

int PreviewForm::LoadSplit(SheetSplit split) {
    // Disabled first, so a refused split leaves the old sheets on show but cannot print them.
    printButton->SetEnabled(false);
    if (!split.ok) {
        ShowStatus(split.status);
        return -1;
    }
    sheetList->ClearRows();
    sheetList->rows = std::move(split.sheets);
    ShowTotal();
    sheetList->Layout();
    printButton->SetEnabled(true);
    ShowStatus(preview_message::kDataLoaded);
    return 0;
}

void PreviewForm::ShowTotal() { totalLabel->SetText(TotalText(sheetList->PageCount()).c_str()); }

// The full text is kept in status_. Only its first line goes to statusLabel; for example, "A\nB"
// shows "A", with "B" as the note. Text without a newline clears the note.
void PreviewForm::ShowStatus(const std::wstring& text) {
    status_ = text;
    const size_t lineEnd = text.find(L'\n');
    statusLabel->SetText(text.substr(0, lineEnd).c_str());
    statusNoteLabel->SetText(lineEnd == std::wstring::npos ? L"" : text.substr(lineEnd + 1).c_str());
}

void PreviewForm::OnClick(UIControl* sender) {
    switch (sender->id) {
    case kPrintButton: StartPrint(); break;
    case kStopButton: StopPrint(); break;
    case kCloseButton:
        // A close is ignored while a run is active.
        if (CanClose()) services_.EndPreview(false);
        break;
    case kQueryButton: {
        std::wstring solution;
        if (SolutionIniExists(sheetList->paper.labelGuid.c_str(), solution))
            LoadDialogData(services_.FilterPrintData(solution));
        break;
    }
    case kDataButton: {
        std::vector<std::wstring> names;
        // The data dialog gets the label's field names.
        sheetList->CollectFieldNames(names);
        LoadDialogData(services_.EnterPrintData(names));
        break;
    }
    case kTargetButton: {
        std::wstring stored;
        settings_.ReadString(printsetup::kDefaultSection, printsetup::kPrintPort, stored);
        // The dialog writes the settings, also when it is cancelled after deleting the
        // current port: the label follows the settings, not the dialog's answer.
        services_.ChooseTarget(stored);
        ShowTarget();
        break;
    }
    default: break;
    }
}

void PreviewForm::OnCheckChanged(UIControl* sender, bool checked) {
    // Skips the repaint when the flag already matches.
    if (sheetList->useDefault == checked) return;
    sheetList->useDefault = checked;
    sheetList->Invalidate();
}

void PreviewForm::OnValueChanged(UIControl* sender, int value) {
    // Non-positive values are ignored; the box itself stays at 1 or more.
    if (value <= 0) return;
    // Set before ShowTotal, because the page count read there depends on the copies.
    sheetList->copies = value;
    ShowTotal();
    sheetList->Layout();
}

void PreviewForm::SetRunning(bool running) {
    for (UIControl* c : std::initializer_list<UIControl*>{printButton, targetButton, intervalUpDown, copiesUpDown,
                                                          defaultValueCheck, autoCloseCheck, dataButton, queryButton})
        c->SetEnabled(!running);
    closeButton->visible = !running;
    stopButton->visible = running;
    root_->Layout();
    manager_.InvalidateAll();
}

void PreviewForm::ShowTarget() {
    std::wstring port;
    settings_.ReadString(printsetup::kDefaultSection, printsetup::kPrintPort, port);
    portLabel->SetText(port.c_str());
}

void PreviewForm::StartPrint() {
    // A second click during a run does nothing.
    if (IsPrinting()) return;
    // Refreshes the label and then reads the same setting, so the shown target is the one used.
    ShowTarget();
    std::wstring port;
    settings_.ReadString(printsetup::kDefaultSection, printsetup::kPrintPort, port);
    if (port.empty()) {
        ShowStatus(preview_message::kNoTarget);
        return;
    }
    if (sheetList->labelBytes.empty()) {
        ShowStatus(preview_message::kNoLabelBytes);
        return;
    }
    const PreviewSettings values{intervalUpDown->GetValue(), autoCloseCheck->IsChecked(),
                                 defaultValueCheck->IsChecked()};
    // The options are saved before the label loads, so they persist even when the load fails.
    WritePreviewSettings(settings_, values);
    const PrintOutcome loaded = engine_->Load(sheetList->labelBytes);
    if (loaded.result != 0) {
        ShowStatus(loaded.message);
        return;
    }
    // Set before the run starts, because its worker task reads it on the first log write.
    logIdentity_ = sheetList->paper.labelGuid;
    PrintRunOptions options;
    options.copies = sheetList->copies;
    options.pauseSeconds = values.pauseSeconds;
    options.useDefault = values.useDefault;
    options.logEvery = logEvery;
    run_ = std::make_unique<PrintRun>(*this, *engine_, sheetList->rows, ResolvePrintTarget(settings_), options);
    // A new number makes pending cancels from an earlier run return without acting.
    ++runNumber_;
    lastRun.reset();
    SetRunning(true);
    run_->Start();
}

// A device that never takes the page would hold the run for good: a call still away a
// while after the stop is ended by cancelling its delivery, again until it returns.
constexpr auto kStopGrace = std::chrono::seconds(3);
// The cancel interval used after the first grace period has passed.
constexpr auto kCancelRepeat = std::chrono::seconds(1);

void PreviewForm::StopPrint() {
    if (!run_ || !run_->Active()) return;
    run_->Stop();
    // If no engine call is in flight, the stop needs no further help.
    if (!run_->Calling()) return;
    services_.After(kStopGrace, [this, run = runNumber_] { CancelStuckCall(run); });
}

void PreviewForm::CancelStuckCall(int run) {
    // Stops repeating once a newer run has started, the run is gone, or its call has returned.
    if (run != runNumber_ || !run_ || !run_->Calling()) return;
    engine_->CancelDelivery();
    services_.After(kCancelRepeat, [this, run] { CancelStuckCall(run); });
}

void PreviewForm::AbandonRun() { run_.reset(); }

void PreviewForm::RunAway(std::function<void()> work) { services_.RunAway(std::move(work)); }

void PreviewForm::Post(std::function<void()> fn) { services_.Post(std::move(fn)); }

void PreviewForm::After(std::chrono::milliseconds delay, std::function<void()> fn) {
    services_.After(delay, std::move(fn));
}

void PreviewForm::PagesChanged(int64_t first, int64_t last) { sheetList->InvalidatePages(first, last); }

bool PreviewForm::WriteLog(const std::vector<std::string>& sheetTexts) {
    if (logIdentity_.empty()) return true; // a label without identity has no log
    // Opened on first use, on the worker thread, with the identity of the run that is printing.
    if (!logWriter_) logWriter_ = std::make_unique<PrintLogWriter>(logIdentity_);
    std::wstring error;
    // A log that cannot be written never stops the run; the run counts what it misses.
    return logWriter_->Write(sheetTexts, error);
}

// Closing the writer here makes the next run open a log under its own identity.
void PreviewForm::LogWritesEnded() { logWriter_.reset(); }

void PreviewForm::RunEnded(const PrintRunSummary& summary) {
    // Recorded before the controls are restored, so it is set whenever the window can act again.
    lastRun = summary;
    SetRunning(false);
    // Labels missing from the log keep the window open, so that its status is read.
    if (summary.finished && summary.unlogged == 0 && autoCloseCheck->IsChecked()) services_.EndPreview(true);
}

} // namespace korvex
