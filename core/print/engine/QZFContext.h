#pragma once
// The print engine's job interface: one process-wide instance holds the loaded label and
// prints it, one sheet per call, on one kind of target. Every call returns its result and
// leaves a message for the user; nothing throws out of here.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/print/engine/EncodeLoop.h"
#include "core/print/model/QZFParser.h"
#include "core/print/targets/PrintResults.h"
#include "core/print/targets/UsbPrinters.h"
#include "platform/ports/ReplacedFile.h"
#include "platform/printing/PageDevice.h"

namespace korvex {

class BaseEncoder;
class PrintTarget;

namespace load_message {
inline constexpr const wchar_t* kBadImage = L"加载失败：QZF格式不正确！";
} // namespace load_message

class QZFContext {
public:
    // The instance, made on the first call (safely, whichever thread makes it) and destroyed
    // with the program's static objects. Its calls themselves are not synchronised.
    static QZFContext* GetInstance();

    QZFContext();
    virtual ~QZFContext();
    QZFContext(const QZFContext&) = delete;
    QZFContext& operator=(const QZFContext&) = delete;

    // Replaces the loaded label with the label file image. 0 when it was read; -1 for a
    // damaged image, -2 for a version older than 6, -3 for one newer than 6, each with the
    // load message. A rejected image leaves no label loaded.
    int Load(const void* image, int size);

    // The message of the last outcome; valid until the next call that changes it.
    const wchar_t* GetMessage() const { return lastMessage_.c_str(); }
    int GetLastResult() const { return lastResult_; }

    // Each print call binds the print data (UTF-8 JSON: an object for one label, an array
    // of objects for a sheet of several; null for none) and prints one sheet. useDefaults
    // nonzero: bound elements without a value print the content stored in the label.
    int PrintToFile(const std::wstring& fileName, const char* printData);
    int PrintToLPT(int useDefaults, const char* printData, const std::wstring& deviceName);
    int PrintToCOM(int useDefaults, const char* printData, const std::wstring& portName, int baudRate, int byteSize,
                   int parity, int stopBits);
    int PrintToTCP(int useDefaults, const char* printData, const std::wstring& address, int port);
    int PrintToUSB(int useDefaults, const char* printData, const std::wstring& devicePath);
    int PrintToDriver(int useDefaults, const char* printData, const std::wstring& printerName, int fitToPage,
                      int singleColour);

    // Whether the records of a sheet, one per label cell as its print data would hold them,
    // hold a value longer than any text of the loaded label takes: every print call would
    // refuse that sheet with the bound's message. A caller that keeps records apart can
    // ask before it writes them into one text.
    bool HoldsTooLongText(std::span<const std::string_view> records) const;

    // Where the bytes and pages come from and go to; an empty function restores the
    // normal choice (the encoder of the label's language, the system printers). Tests
    // put their own here.
    void SetEncoderFactory(EncoderFactory makeEncoder) { makeEncoder_ = std::move(makeEncoder); }
    void SetPageDeviceOpener(printing::PageDeviceOpener openPageDevice) { openPageDevice_ = std::move(openPageDevice); }

private:
    int PrintBytes(PrintTarget& target, int useDefaults, const char* printData);
    int Finish(PrintOutcome outcome);
    int EncodeSheet(int useDefaults, const char* printData, std::vector<char>& bytes);

    QZFParser parser_;
    // Kept from one sheet to the next while the label stays loaded: the encoder of its
    // language with its buffers, the job's bytes, and the file printed to last.
    std::unique_ptr<BaseEncoder> encoder_;
    std::vector<char> bytes_;
    ports::ReplacedFile keptFile_;
    int lastResult_ = 0;
    std::wstring lastMessage_;
    EncoderFactory makeEncoder_;
    printing::PageDeviceOpener openPageDevice_;
};

} // namespace korvex
