/*
 * Implements the engine's calls. Load hands the image to the parser. Each port call builds the
 * target for its kind of port and goes through PrintBytes, which encodes the sheet into a reused
 * byte buffer and hands the bytes to the target. PrintToDriver instead opens a page device and
 * renders the sheet onto its page. Every path ends in Finish, which stores the result and message
 * that GetLastResult and GetMessage later report. The encoder, byte buffer and kept file outlast a
 * call, and Load drops the encoder and closes the kept file so the next sheet starts from the new
 * label.
 */
#include "core/print/engine/QZFContext.h"

#include <algorithm>
#include <exception>
#include <span>

#include "core/print/binding/FillTemplate.h"
#include "core/print/binding/PrintRecords.h"
#include "core/print/binding/SheetData.h"
#include "core/print/model/SheetLayout.h"
#include "core/print/driver/DriverResults.h"
#include "core/print/driver/RenderToDC.h"
#include "core/print/encoders/BaseEncoder.h"
#include "core/print/targets/ComTarget.h"
#include "core/print/targets/FileTarget.h"
#include "core/print/targets/LptTarget.h"
#include "core/print/targets/PrintTarget.h"
#include "core/print/targets/TcpTarget.h"
#include "core/print/targets/UsbTarget.h"
#include "platform/printing/CupsPrinters.h"

namespace korvex {

namespace {

// What a print call reports when something unforeseen (memory running out) stopped it.
constexpr const wchar_t* kUnexpectedFailure = L"打印数据处理异常";

// Resolution of a printer that reports none: the label's own, so the sheet prints at its
// true size.
constexpr float kFallbackDpi = 203.0f;

// Job bytes kept for the next sheet at most.
constexpr size_t kKeptJobBytes = size_t(4) << 20;

} // namespace

QZFContext* QZFContext::GetInstance() {
    // A function-local static is initialised exactly once, even when several threads make the
    // first call together.
    static QZFContext instance;
    return &instance;
}

QZFContext::QZFContext() = default;
QZFContext::~QZFContext() = default;

int QZFContext::Load(const void* image, int size) {
    // The encoder was made for the previous label's paper, so it cannot serve a new image;
    // EncodeSheet makes a fresh one on the next print.
    encoder_.reset();
    keptFile_.Close();
    // Starts as damaged so that a parse that throws reports -1, after Clear has left no label
    // loaded.
    int result = kParseDamaged;
    try {
        result = parser_.Parse(static_cast<const uint8_t*>(image), size);
    } catch (const std::exception&) {
        parser_.Clear();
    }
    lastResult_ = result;
    // Only a failure sets the message, so a good load keeps whatever message the previous call
    // left.
    if (result != kParseOk) lastMessage_ = load_message::kBadImage;
    return result;
}

bool QZFContext::HoldsTooLongText(std::span<const std::string_view> records) const {
    // A label without elements or without text fields cannot overflow, so any records pass.
    if (parser_.Elements().empty()) return false;
    const std::vector<std::string> fields = TextFieldNames(parser_);
    if (fields.empty()) return false;
    // Only the records that fill the sheet's cells are checked, and a cell count of 0 or less
    // counts as one cell. For example, three records on a two-cell sheet check just the first two.
    const size_t cells = std::min(records.size(), size_t(std::max(SheetCellCount(parser_.Paper()), 1)));
    for (size_t i = 0; i < cells; ++i) {
        if (RecordHoldsLongerValue(records[i], fields, kMaxFilledLength)) return true;
    }
    return false;
}

int QZFContext::Finish(PrintOutcome outcome) {
    lastResult_ = outcome.result;
    // Returns the result, so that each path can end with return Finish(...).
    lastMessage_ = std::move(outcome.message);
    return lastResult_;
}

int QZFContext::EncodeSheet(int useDefaults, const char* printData, std::vector<char>& bytes) {
    // An injected factory takes precedence and leaves the kept encoder untouched; otherwise one
    // encoder is made lazily and reused until the next Load.
    if (makeEncoder_) return Encode(parser_, useDefaults, printData, bytes, makeEncoder_);
    if (!encoder_) encoder_ = CreateEncoder(parser_.Paper());
    return Encode(parser_, useDefaults, printData, bytes, *encoder_);
}

// Encode, then deliver; a failed encode sends nothing.
int QZFContext::PrintBytes(PrintTarget& target, int useDefaults, const char* printData) {
    try {
        std::vector<char>& bytes = bytes_;
        // EncodeFailure lets each target report the failure with its own code, so nothing is sent
        // and the message still carries the parser's error.
        if (EncodeSheet(useDefaults, printData, bytes) != kSheetOk) return Finish(EncodeFailure(target, parser_.ErrorText()));
        const std::span<const uint8_t> job(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        PrintOutcome outcome = target.Deliver(job);
        // A large job's memory goes back rather than staying with the label.
        if (bytes.capacity() > kKeptJobBytes) bytes = std::vector<char>();
        return Finish(std::move(outcome));
    } catch (const std::exception&) {
        // Catches failures such as running out of memory while encoding or delivering, and reports
        // them through the target as an encode failure.
        return Finish(EncodeFailure(target, kUnexpectedFailure));
    }
}

int QZFContext::PrintToFile(const std::wstring& fileName, const char* printData) {
    FileTarget target(fileName, keptFile_);
    // A file always prints with defaults (useDefaults 1), and the target replaces the file through
    // keptFile_.
    return PrintBytes(target, 1, printData);
}

int QZFContext::PrintToLPT(int useDefaults, const char* printData, const std::wstring& deviceName) {
    LptTarget target(deviceName);
    return PrintBytes(target, useDefaults, printData);
}

int QZFContext::PrintToCOM(int useDefaults, const char* printData, const std::wstring& portName, int baudRate,
                           int byteSize, int parity, int stopBits) {
    ComTarget target(portName, baudRate, byteSize, parity, stopBits);
    return PrintBytes(target, useDefaults, printData);
}

int QZFContext::PrintToTCP(int useDefaults, const char* printData, const std::wstring& address, int port) {
    TcpTarget target(address, port);
    return PrintBytes(target, useDefaults, printData);
}

int QZFContext::PrintToUSB(int useDefaults, const char* printData, const std::wstring& devicePath) {
    UsbTarget target(devicePath);
    return PrintBytes(target, useDefaults, printData);
}

// Open the printer, start its job, draw the sheet on the job's page and send it. A sheet
// that cannot be rendered cancels the job, so nothing of it is printed.
int QZFContext::PrintToDriver(int useDefaults, const char* printData, const std::wstring& printerName, int fitToPage,
                              int singleColour) {
    try {
        // The fallback resolution is the label's own dpi when positive, else 203, so a printer
        // reporting none still prints the sheet at its true size.
        const float fallbackDpi = parser_.Paper().dpi > 0 ? float(parser_.Paper().dpi) : kFallbackDpi;
        std::unique_ptr<printing::PageDevice> device =
            openPageDevice_ ? openPageDevice_(printerName) : printing::OpenCupsPageDevice(printerName, fallbackDpi);
        if (!device) return Finish({driver_result::kNoPrinter, driver_message::kNoPrinter});
        // The job starts before rendering, so a sheet that then fails to render has a job to
        // cancel.
        if (!device->StartJob(kDriverDocumentName)) return Finish({driver_result::kCannotStart, driver_message::kCannotStart});
        const int rendered = RenderToDC(parser_, useDefaults, printData, *device, fitToPage, singleColour);
        if (rendered != kSheetOk) {
            // Aborting drops the partly drawn page, so none of the failed sheet reaches the
            // printer.
            device->AbortJob();
            return Finish({rendered, print_message::kFailedPrefix + parser_.ErrorText()});
        }
        // A page the device could not deliver at the end is reported like a job that could not
        // start.
        if (!device->EndJob()) return Finish({driver_result::kCannotStart, driver_message::kCannotStart});
        return Finish(PrintSucceeded());
    } catch (const std::exception&) {
        // Any thrown exception is reported with the no-elements code.
        return Finish({kSheetNoElements, print_message::kFailedPrefix + std::wstring(kUnexpectedFailure)});
    }
}

} // namespace korvex
