/*
 * Runs the sample print of the open design. Options are loaded from and saved to PrintType and
 * PrintedClose, and the sample data follows the page's label layout. SamplePrintForm::Print saves
 * the chosen options and dispatches to a file, a picture or the print target. A target run sends
 * one copy at a time through RunAway; the result comes back through Post to CopyDone, and After
 * queues the one-second pause before the next copy. Stop and CancelStuckCopy end a run through
 * copiesLeft_, calling_, stopRequested_ and run_. Every step queued back on the window goes
 * through OnForm, so none runs after the form is destroyed.
 */
#include "designer/printing/preview/SamplePrint.h"

#include <fstream>

#include "base/FileUtil.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/StyledJson.h"
#include "core/ui/UICanvas.h"
#include "designer/dialogs/Feedback.h"
#include "designer/printing/preview/PreviewMessages.h"
#include "designer/printing/preview/PrintTargetResolver.h"
#include "designer/printing/setup/PrintTargetKeys.h"

namespace korvex {
namespace {

constexpr const wchar_t* kSection = L"DEFAULT";
constexpr const wchar_t* kPrintType = L"PrintType";
constexpr const wchar_t* kPrintedClose = L"PrintedClose";

constexpr const wchar_t* kEncodeFailed = L"QZF编码失败！";
constexpr const wchar_t* kPictureFailed = L"生成图片失败！";
constexpr const wchar_t* kPictureNotWritten = L"打印到图片失败！";
constexpr const wchar_t* kPrinted = L"打印成功！";
// The save dialogs are captioned as the choices that open them.
constexpr const wchar_t* kPrintToFileCaption = L"打印到文件";
constexpr const wchar_t* kPrintToPictureCaption = L"打印到图片";
// One second between copies; the tests expect exactly this pause.
constexpr auto kPauseBetweenCopies = std::chrono::milliseconds(1000);
// A copy still away this long after a stop waits for a device that takes nothing.
constexpr auto kStopGrace = std::chrono::seconds(3);
// Once the grace has passed, CancelDelivery is repeated at this interval until the copy returns.
constexpr auto kCancelRepeat = std::chrono::seconds(1);

// Runs fn on the form when it still exists.
template <typename Fn>
auto OnForm(std::weak_ptr<SamplePrintForm*> self, Fn fn) {
    // Two checks guard fn: the weak pointer may have expired, and the destructor may have nulled
    // the shared inner pointer. Either way fn is skipped.
    return [self = std::move(self), fn = std::move(fn)]() mutable {
        auto form = self.lock();
        if (form && *form) fn(**form);
    };
}

} // namespace

SamplePrintOptions LoadSamplePrintOptions(const CIniFile& settings) {
    SamplePrintOptions options;
    const int type = settings.ReadInt(kSection, kPrintType, 0);
    // 1 is File and 2 is Picture; any other value, e.g. 7, is Printer.
    options.target = type == 1 ? SampleTarget::File : type == 2 ? SampleTarget::Picture : SampleTarget::Printer;
    // Only exactly 1 checks the box, so 2 reads as false.
    options.closeAfter = settings.ReadInt(kSection, kPrintedClose, 0) == 1;
    return options;
}

bool SaveSamplePrintOptions(const CIniFile& settings, const SamplePrintOptions& options) {
    // Both writes are attempted even if the first fails; the result is true only when both
    // succeed. The enum values 0, 1 and 2 are what LoadSamplePrintOptions maps back.
    const bool typeWritten = settings.WriteInt(kSection, kPrintType, static_cast<int>(options.target));
    return settings.WriteInt(kSection, kPrintedClose, options.closeAfter ? 1 : 0) && typeWritten;
}

std::string SampleData(int rows, int columns) {
    // Counts below 1 become 1, so (5, 0) gives 5 objects.
    rows = rows < 1 ? 1 : rows;
    columns = columns < 1 ? 1 : columns;
    // The product is taken in 64 bits so a large layout cannot overflow int. One label per page
    // gives the empty text.
    if (rows * int64_t(columns) == 1) return {};
    labelfile::StyledValue sheet = labelfile::StyledValue::Array();
    for (int64_t i = 0; i < rows * int64_t(columns); ++i) sheet.Append(labelfile::StyledValue::Object());
    return labelfile::StyledJsonText(sheet);
}

SamplePrintForm::SamplePrintForm(const UIBaseCanvas* canvas, std::wstring title, SamplePrintServices& services,
                                 dialogs::Feedback& feedback, std::unique_ptr<PreviewEngine> engine,
                                 CIniFile settings)
    : canvas_(canvas), title_(std::move(title)), services_(services), feedback_(feedback),
      engine_(std::move(engine)), settings_(std::move(settings)), self_(std::make_shared<SamplePrintForm*>(this)) {}

// Queued OnForm steps that still hold the shared pointer find null and do nothing.
SamplePrintForm::~SamplePrintForm() { *self_ = nullptr; }

void SamplePrintForm::Load() {
    options = LoadSamplePrintOptions(settings_);
    settings_.ReadString(printsetup::kDefaultSection, printsetup::kPrintPort, portName);
}

void SamplePrintForm::Print(int copyCount, const SamplePrintOptions& chosen) {
    // A new Print during a run is ignored, and the options are not saved.
    if (Printing()) return;
    options = chosen;
    // The options are saved before any check or failure below, and the save's result is ignored.
    SaveSamplePrintOptions(settings_, options);
    // A null canvas still saves the options but prints nothing.
    if (!canvas_) return;
    switch (options.target) {
    case SampleTarget::File: PrintToFile(); break;
    case SampleTarget::Picture: PrintToPicture(); break;
    case SampleTarget::Printer: PrintToTarget(copyCount); break;
    }
}

bool SamplePrintForm::EncodeLabel(std::vector<char>& out) {
    std::vector<uint8_t> bytes;
    // Only a return of 1 counts as success; anything else reports the encode failure.
    if (SaveLabelDocument(canvas_->GetDesign().Paper(), canvas_->GetDesign().Elements(), bytes) != 1) {
        dialogs::ShowMessage(feedback_, kEncodeFailed);
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool SamplePrintForm::LoadEngine(const std::vector<char>& image) {
    const PrintOutcome loaded = engine_->Load(image);
    if (loaded.result != 0) {
        dialogs::ShowMessage(feedback_, loaded.message);
        return false;
    }
    // The sample data is rebuilt from the page layout only once the engine has taken the image.
    data_ = SampleData(canvas_->GetDesign().Paper().rows, canvas_->GetDesign().Paper().columns);
    return true;
}

// With closeAfter the preview ends reporting success instead of showing a message.
void SamplePrintForm::Succeeded() {
    if (options.closeAfter) {
        services_.EndPreview(true);
    } else {
        dialogs::ShowMessage(feedback_, kPrinted);
    }
}

void SamplePrintForm::PrintToFile() {
    std::vector<char> image;
    if (!EncodeLabel(image)) return;
    const std::optional<std::wstring> path =
        services_.ChooseSavePath(kPrintToFileCaption, title_ + L".prn", L"文件 (*.prn)|*.prn");
    // A cancelled dialog returns silently, and the engine is loaded only once a path is chosen.
    if (!path || !LoadEngine(image)) return;
    const PrintOutcome printed = engine_->PrintToFile(*path, data_);
    if (printed.result != 0) {
        dialogs::ShowMessage(feedback_, printed.message);
        return;
    }
    Succeeded();
}

void SamplePrintForm::PrintToPicture() {
    std::vector<char> png;
    // The picture comes from the canvas alone; the engine is not used.
    if (!canvas_->RenderPagePng(png)) {
        dialogs::ShowMessage(feedback_, kPictureFailed);
        return;
    }
    // The file holds PNG bytes, so it is offered as one.
    const std::optional<std::wstring> path =
        services_.ChooseSavePath(kPrintToPictureCaption, title_ + L".png", L"PNG (*.png)|*.png");
    if (!path) return;
    // A failed write, e.g. into a folder that does not exist, shows kPictureNotWritten.
    if (!WriteFileAtomically(WideToPath(*path), png.data(), png.size())) {
        dialogs::ShowMessage(feedback_, kPictureNotWritten);
        return;
    }
    Succeeded();
}

void SamplePrintForm::PrintToTarget(int copyCount) {
    target_ = ResolvePrintTarget(settings_);
    // Reported before any encoding.
    if (target_.kind == PrintTargetKind::None) {
        dialogs::ShowMessage(feedback_, preview_message::kNoTarget);
        return;
    }
    std::vector<char> image;
    if (!EncodeLabel(image) || !LoadEngine(image)) return;
    // Checked after encoding and loading, so encode or load failures are reported first.
    if (target_.kind == PrintTargetKind::Unknown) {
        dialogs::ShowMessage(feedback_, preview_message::kUnknownTarget);
        return;
    }
    // A copy count below 1 becomes 1. run_ is bumped so cancel steps of an earlier run do not
    // touch this one.
    copiesLeft_ = copyCount < 1 ? 1 : copyCount;
    stopRequested_ = false;
    ++run_;
    SendCopy();
}

void SamplePrintForm::SendCopy() {
    // Set before queueing so that Stop can see a copy is away.
    calling_ = true;
    std::weak_ptr<SamplePrintForm*> self = self_;
    // The target and data are captured by value, so changes to target_ or data_ do not reach a
    // call already queued. The result comes back through Post wrapped by OnForm.
    services_.RunAway([self, services = &services_, engine = engine_.get(), target = target_, data = data_] {
        const PrintOutcome outcome = engine->Print(target, 1, data);
        services->Post(OnForm(self, [outcome](SamplePrintForm& form) { form.CopyDone(outcome); }));
    });
}

void SamplePrintForm::CopyDone(const PrintOutcome& outcome) {
    calling_ = false;
    // The stop flag is read and cleared here, so the next copy starts with no stop pending.
    const bool stopped = stopRequested_;
    stopRequested_ = false;
    // A failure ends the run with the engine's message, and Succeeded is not called.
    if (outcome.result != 0) {
        copiesLeft_ = 0;
        dialogs::ShowMessage(feedback_, outcome.message);
        return;
    }
    // The last copy succeeds even when a stop came during it. With three copies and a stop during
    // the first, copiesLeft_ goes 3→2, then the stop sets it to 0 with no message.
    if (--copiesLeft_ == 0) {
        Succeeded();
        return;
    }
    if (stopped) {
        copiesLeft_ = 0;
        return;
    }
    // The queued next copy sends only if the run is still printing and no call is away. A Stop
    // during the pause leaves it nothing to do.
    services_.After(kPauseBetweenCopies, OnForm(self_, [](SamplePrintForm& form) {
                        if (form.Printing() && !form.calling_) form.SendCopy();
                    }));
}

void SamplePrintForm::Stop() {
    if (!Printing()) return;
    // Not calling while printing means the run is in the pause.
    if (!calling_) {
        copiesLeft_ = 0; // in the pause: the queued next copy finds nothing left
        return;
    }
    // A second Stop queues no second grace step.
    if (stopRequested_) return;
    stopRequested_ = true;
    // The step carries this run's number so it cannot cancel a later run's copy.
    services_.After(kStopGrace, OnForm(self_, [run = run_](SamplePrintForm& form) { form.CancelStuckCopy(run); }));
}

void SamplePrintForm::CancelStuckCopy(int run) {
    // Repeating stops once CopyDone clears calling_ or a new run has begun.
    if (!calling_ || run != run_) return;
    engine_->CancelDelivery();
    services_.After(kCancelRepeat, OnForm(self_, [run](SamplePrintForm& form) { form.CancelStuckCopy(run); }));
}

bool SamplePrintForm::RequestClose() {
    // An idle form may close; otherwise the copies stop and the close is refused.
    if (!Printing()) return true;
    Stop();
    return false;
}

} // namespace korvex
