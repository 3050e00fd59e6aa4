#pragma once
// The preview's print run as the window drives it, without a window: the preview's form
// over a worker thread and an event loop of the caller's, a ZPL II shipping label (a text
// and a Code 128 barcode bound to data) and its records. For the tests, the benchmarks and
// the batch runner that a test kills mid-run.

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/settings/IniFile.h"
#include "designer/printing/preview/PreviewForm.h"
#include "designer/printing/preview/PrintWorker.h"
#include "designer/printing/preview/testing/UiLoop.h"
#include "platform/host/HostWindow.h"

namespace previewtest {

// A window that only counts what it is asked to repaint.
class CountingWindow : public host::HostWindow {
public:
    void InvalidateAll() override { ++invalidations; }
    void InvalidateRect(const korvex::RECT&) override { ++invalidations; }
    bool ClientToScreen(korvex::POINT*) const override { return true; }
    int GetDpiX() const override { return 96; }
    int GetDpiY() const override { return 96; }
    bool IsAltDown() const override { return false; }
    bool IsCtrlDown() const override { return false; }
    bool IsShiftDown() const override { return false; }
    void SetCursor(host::Cursor) override {}
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    bool SetClipboard(const std::string&, const std::vector<uint8_t>&) override { return false; }
    std::optional<std::vector<uint8_t>> GetClipboard(const std::string&) override { return std::nullopt; }
    bool ClipboardHas(const std::string&) override { return false; }
    long invalidations = 0;
};

// The window's services: one worker thread, results and timers through the caller's loop.
class LoopServices : public korvex::PreviewWindowServices {
public:
    ~LoopServices() override { worker.Shutdown(cancel); }
    void RunAway(std::function<void()> work) override { worker.Run(std::move(work)); }
    void Post(std::function<void()> fn) override { loop.Post(std::move(fn)); }
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override {
        loop.After(delay, std::move(fn));
    }
    std::optional<std::wstring> ChooseTarget(const std::wstring&) override { return std::nullopt; }
    void EndPreview(bool) override {}

    UiLoop loop;
    korvex::PrintWorker worker;
    std::function<void()> cancel;
};

// A 60 × 40 mm ZPL II label at 203 dpi: a name and a Code 128 barcode, bound to "name" and
// "code".
inline std::vector<char> ShippingLabel(const wchar_t* identity) {
    using namespace korvex;
    DPaper paper;
    paper.width = 6000;
    paper.height = 4000;
    paper.dpi = 203;
    paper.language = L"ZPLII";
    paper.labelGuid = identity;
    paper.backgroundColour = 0xFFFFFF;
    ElementMap elements;
    auto name = std::make_unique<DLabelSingleline>(&paper);
    name->x = name->y = 300;
    name->SetContent(L"收件人");
    name->templateText = L"收件人";
    name->SetDataField(L"name");
    auto code = std::make_unique<DBarcode>(&paper);
    code->x = 300;
    code->y = 1200;
    code->SetParameters(L"0", L"Code 128", 3, 1500, 1, 2.0f, false, true, false, false, false, nullptr);
    code->SetDataField(L"code");
    const int32_t nameId = name->id, codeId = code->id;
    elements[nameId] = std::move(name);
    elements[codeId] = std::move(code);
    std::vector<uint8_t> bytes;
    SaveLabelDocument(paper, elements, bytes);
    return {bytes.begin(), bytes.end()};
}

// The code of record i, "SHIP-000042".
inline std::string ShippingCode(int i) {
    char code[32];
    std::snprintf(code, sizeof code, "SHIP-%06d", i);
    return code;
}

inline std::string ShippingRecords(int count) {
    std::string data = "[";
    for (int i = 0; i < count; ++i) {
        data += i ? "," : "";
        data += "{\"name\":\"收件人 " + std::to_string(i) + "\",\"code\":\"" + ShippingCode(i) + "\"}";
    }
    return data + "]";
}

// The settings of a USB target at path (a file or a FIFO), no pause between labels.
inline void WriteUsbTarget(const std::wstring& settingsPath, const std::wstring& device) {
    const korvex::CIniFile ini(settingsPath.c_str());
    ini.WriteString(L"DEFAULT", L"PrintPort", L"USB001");
    ini.WriteString(L"DEFAULT", L"PrintPortType", L"USB");
    ini.WriteString(L"DEFAULT", L"PrintInterval", L"0");
    ini.WriteString(L"USB001", L"Path", device.c_str());
}

// The preview's form with a job, on the services above.
class BatchRig {
public:
    BatchRig(const std::wstring& settingsPath, std::vector<char> label, std::string data,
             std::unique_ptr<korvex::PreviewEngine> engine = korvex::MakeSingletonPreviewEngine()) {
        job_.source = 1;
        job_.labelBytes = std::move(label);
        job_.data = std::move(data);
        form = std::make_unique<korvex::PreviewForm>(&window, &job_, services, std::move(engine),
                                                     korvex::CIniFile(settingsPath.c_str()));
        form->Init();
        form->manager().SetSize(1300, 1000);
        services.cancel = [f = form.get()] { f->CancelCall(); };
    }
    ~BatchRig() {
        form->AbandonRun();
        services.worker.Shutdown(services.cancel);
    }

    // Presses print and turns the loop until the run ends; each turn calls onTurn.
    bool PrintAll(std::chrono::milliseconds limit, const std::function<void()>& onTurn = {}) {
        form->OnClick(form->printButton);
        return services.loop.TurnUntil(
            [&] {
                if (onTurn) onTurn();
                return !form->IsPrinting();
            },
            limit);
    }

    // How many pages from the first on show as printed (pages print in order).
    int64_t PrintedPrefix() {
        const auto& rows = form->sheetList->rows;
        const int copies = form->sheetList->copies;
        while (true) {
            const std::optional<korvex::PrintStatus> status = korvex::PageStatus(rows, copies, prefix_);
            if (!status || status->code != korvex::kPagePrinted) return prefix_;
            ++prefix_;
        }
    }

    CountingWindow window;
    LoopServices services;
    std::unique_ptr<korvex::PreviewForm> form;

private:
    korvex::PrintJob job_;
    int64_t prefix_ = 0;
};

} // namespace previewtest
