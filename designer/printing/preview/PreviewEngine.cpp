/*
 * Implements PreviewEngine by passing each call to the QZFContext singleton, so every engine this
 * factory makes shares one loaded label. Each result becomes a PrintOutcome whose message is read
 * from the engine only when the result is nonzero. Print picks the engine's entry point for the
 * target kind. Refusal checks the raw records for overlong text before they are bound, and maps
 * the kind to the failure code that kind's print call reports.
 */
#include "designer/printing/preview/PreviewEngine.h"

#include "core/print/binding/PrintData.h"
#include "core/print/binding/SheetData.h"
#include "core/print/engine/QZFContext.h"
#include "platform/ports/DeviceFile.h"

namespace korvex {
namespace {

class SingletonEngine final : public PreviewEngine {
public:
    PrintOutcome Load(const std::vector<char>& labelBytes) override {
        QZFContext* engine = QZFContext::GetInstance();
        // The byte count is narrowed to int for the engine's interface.
        const int result = engine->Load(labelBytes.data(), static_cast<int>(labelBytes.size()));
        return {result, result == 0 ? std::wstring() : std::wstring(engine->GetMessage())};
    }

    std::optional<PrintOutcome> Refusal(const ResolvedPrintTarget& t, std::span<const std::string_view> records) override {
        // Records that fit produce no refusal, so the caller goes on to bind them and call Print.
        if (!QZFContext::GetInstance()->HoldsTooLongText(records)) return std::nullopt;
        // The code each print call gives when its data cannot be bound.
        int result = 0;
        switch (t.kind) {
        case PrintTargetKind::Lpt:
        case PrintTargetKind::Com: result = print_result::kPortEncodeFailed; break;
        case PrintTargetKind::Usb: result = print_result::kUsbEncodeFailed; break;
        case PrintTargetKind::Network: result = print_result::kTcpEncodeFailed; break;
        case PrintTargetKind::Local: result = kSheetTextTooLong; break;
        case PrintTargetKind::None:
        // No refusal for these kinds; Print answers them with -1 instead.
        case PrintTargetKind::Unknown: return std::nullopt;
        }
        return PrintOutcome{result, std::wstring(print_message::kFailedPrefix) + binding_message::kFilledTextTooLong};
    }

    PrintOutcome Print(const ResolvedPrintTarget& t, int useDefault, const std::string& text) override {
        QZFContext* engine = QZFContext::GetInstance();
        const char* data = text.c_str();
        int result = 0;
        switch (t.kind) {
        // The text buffer stays alive for the whole call, because text outlives it.
        case PrintTargetKind::Lpt: result = engine->PrintToLPT(useDefault, data, t.name); break;
        case PrintTargetKind::Usb: result = engine->PrintToUSB(useDefault, data, t.path); break;
        case PrintTargetKind::Com:
            result = engine->PrintToCOM(useDefault, data, t.name, t.rate, t.byteSize, t.parity, t.stopBits);
            break;
        case PrintTargetKind::Network: result = engine->PrintToTCP(useDefault, data, t.address, t.port); break;
        case PrintTargetKind::Local:
            result = engine->PrintToDriver(useDefault, data, t.name, t.fitToPage, t.singleColour);
            break;
        case PrintTargetKind::None:
        // Returns -1 with an empty message without touching the engine.
        case PrintTargetKind::Unknown: return {-1, L""};
        }
        return {result, result == 0 ? std::wstring() : std::wstring(engine->GetMessage())};
    }

    // Acts on blocked port writes rather than on the engine, which is why any thread can call it.
    void CancelDelivery() override { ports::CancelBlockedWrites(); }

    PrintOutcome PrintToFile(const std::wstring& path, const std::string& text) override {
        QZFContext* engine = QZFContext::GetInstance();
        const int result = engine->PrintToFile(path, text.c_str());
        return {result, result == 0 ? std::wstring() : std::wstring(engine->GetMessage())};
    }
};

} // namespace

// Each call makes a new object, but all of them drive the same singleton.
std::unique_ptr<PreviewEngine> MakeSingletonPreviewEngine() { return std::make_unique<SingletonEngine>(); }

} // namespace korvex
