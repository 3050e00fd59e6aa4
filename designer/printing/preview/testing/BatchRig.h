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

#include "core/model/settings/IniFile.h"
#include "designer/printing/preview/PreviewForm.h"
#include "designer/printing/preview/PrintWorker.h"
#include "designer/printing/preview/testing/CountingWindow.h"
#include "designer/printing/preview/testing/ShippingLabel.h"
#include "designer/printing/preview/testing/UiLoop.h"

namespace previewtest {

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
