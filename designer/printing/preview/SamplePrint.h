#pragma once
// The sample print of the open design ("打印"): copies of one sheet with every bound
// element showing its stored text, to the print target, into a file of printer commands,
// or as a picture of the page. The window supplies the file choice, the thread for the
// engine calls and the pauses; messages go through the dialogs' feedback hook. While
// copies print the window does not close: a close stops the copies instead.

#include <memory>
#include <optional>
#include <string>

#include "core/model/settings/IniFile.h"
#include "designer/printing/preview/PreviewEngine.h"
#include "designer/printing/preview/PreviewForm.h"

namespace dialogs {
class Feedback;
}

namespace korvex {

// The sample print window's controls.
namespace print_wizard_ids {
enum ControlId : int {
    kCloseAfter = 13231,
    kPreview = 13232,
    kCopies = 13233,
    kSettings = 13235,
    kToPrinter = 13265,
    kToFile = 13266,
    kToPicture = 13267,
    kPortName = 13271,
};
} // namespace print_wizard_ids

class UIBaseCanvas;

enum class SampleTarget : int { Printer = 0, File = 1, Picture = 2 };

struct SamplePrintOptions {
    SampleTarget target = SampleTarget::Printer;
    bool closeAfter = false;
    friend bool operator==(const SamplePrintOptions&, const SamplePrintOptions&) = default;
};

// PrintType (1 file, 2 picture, anything else the target) and PrintedClose (1 checks).
SamplePrintOptions LoadSamplePrintOptions(const CIniFile& settings);
bool SaveSamplePrintOptions(const CIniFile& settings, const SamplePrintOptions& options);

// The data of a sample sheet: the empty text for a one-label page, else an array of
// rows × columns empty objects (each at least 1) in styled form.
std::string SampleData(int rows, int columns);

class SamplePrintServices : public PreviewWindowServices {
public:
    // A save dialog captioned with what it saves for, in the documents folder, proposing the
    // name; the chosen path or nothing.
    virtual std::optional<std::wstring> ChooseSavePath(const std::wstring& caption, const std::wstring& proposedName,
                                                       const std::wstring& filter) = 0;
};

class SamplePrintForm {
public:
    // canvas, services and feedback are borrowed; a null canvas prints nothing.
    SamplePrintForm(const UIBaseCanvas* canvas, std::wstring title, SamplePrintServices& services,
                    dialogs::Feedback& feedback, std::unique_ptr<PreviewEngine> engine, CIniFile settings);
    ~SamplePrintForm();
    SamplePrintForm(const SamplePrintForm&) = delete;
    SamplePrintForm& operator=(const SamplePrintForm&) = delete;

    // The stored options and the target's name.
    void Load();
    // Button "打印" with the dialog's copies (1 to 100) and choices; the options are written
    // first.
    void Print(int copyCount, const SamplePrintOptions& chosen);
    bool Printing() const { return copiesLeft_ > 0; }
    // A copy is away on the worker thread.
    bool Calling() const { return calling_; }
    // No more copies after the one under way; during the pause the run ends at once. A
    // copy still away a while later (a device that takes nothing) is cancelled.
    void Stop();
    // The window closes: true when it may (no copies printing), else the copies stop.
    bool RequestClose();
    // Ends a copy that waits for a device that takes nothing; any thread.
    void CancelCall() { engine_->CancelDelivery(); }

    SamplePrintOptions options;
    std::wstring portName;

private:
    bool EncodeLabel(std::vector<char>& out);
    // Loads the image into the engine and builds the sample data.
    bool LoadEngine(const std::vector<char>& image);
    void PrintToFile();
    void PrintToPicture();
    void PrintToTarget(int copyCount);
    void SendCopy();
    void CopyDone(const PrintOutcome& outcome);
    // Cancels the copy of run that is still away, and again until it returns.
    void CancelStuckCopy(int run);
    void Succeeded();

    const UIBaseCanvas* canvas_;
    std::wstring title_;
    SamplePrintServices& services_;
    dialogs::Feedback& feedback_;
    std::unique_ptr<PreviewEngine> engine_;
    CIniFile settings_;
    ResolvedPrintTarget target_;
    std::string data_;
    int copiesLeft_ = 0;
    bool calling_ = false;
    bool stopRequested_ = false;
    int run_ = 0; // counts the runs to the target
    // Steps queued on the window check it, so none runs after the form is gone.
    std::shared_ptr<SamplePrintForm*> self_;
};

} // namespace korvex
