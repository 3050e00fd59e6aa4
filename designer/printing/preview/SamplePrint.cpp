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
constexpr auto kPauseBetweenCopies = std::chrono::milliseconds(1000);

} // namespace

SamplePrintOptions LoadSamplePrintOptions(const CIniFile& settings) {
    SamplePrintOptions options;
    const int type = settings.ReadInt(kSection, kPrintType, 0);
    options.target = type == 1 ? SampleTarget::File : type == 2 ? SampleTarget::Picture : SampleTarget::Printer;
    options.closeAfter = settings.ReadInt(kSection, kPrintedClose, 0) == 1;
    return options;
}

bool SaveSamplePrintOptions(const CIniFile& settings, const SamplePrintOptions& options) {
    const bool typeWritten = settings.WriteInt(kSection, kPrintType, static_cast<int>(options.target));
    return settings.WriteInt(kSection, kPrintedClose, options.closeAfter ? 1 : 0) && typeWritten;
}

std::string SampleData(int rows, int columns) {
    rows = rows < 1 ? 1 : rows;
    columns = columns < 1 ? 1 : columns;
    if (rows * int64_t(columns) == 1) return {};
    labelfile::StyledValue sheet = labelfile::StyledValue::Array();
    for (int64_t i = 0; i < rows * int64_t(columns); ++i) sheet.Append(labelfile::StyledValue::Object());
    return labelfile::StyledJsonText(sheet);
}

SamplePrintForm::SamplePrintForm(const UIBaseCanvas* canvas, std::wstring title, SamplePrintServices& services,
                                 dialogs::Feedback& feedback, std::unique_ptr<PreviewEngine> engine,
                                 CIniFile settings)
    : canvas_(canvas), title_(std::move(title)), services_(services), feedback_(feedback),
      engine_(std::move(engine)), settings_(std::move(settings)) {}

void SamplePrintForm::Load() {
    options = LoadSamplePrintOptions(settings_);
    settings_.ReadString(printsetup::kDefaultSection, printsetup::kPrintPort, portName);
}

void SamplePrintForm::Print(int copyCount, const SamplePrintOptions& chosen) {
    if (Printing()) return;
    options = chosen;
    SaveSamplePrintOptions(settings_, options);
    if (!canvas_) return;
    switch (options.target) {
    case SampleTarget::File: PrintToFile(); break;
    case SampleTarget::Picture: PrintToPicture(); break;
    case SampleTarget::Printer: PrintToTarget(copyCount); break;
    }
}

bool SamplePrintForm::EncodeLabel(std::vector<char>& out) {
    std::vector<uint8_t> bytes;
    if (SaveLabelDocument(canvas_->paper, canvas_->elements, bytes) != 1) {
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
    data_ = SampleData(canvas_->paper.rows, canvas_->paper.columns);
    return true;
}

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
    const std::optional<std::wstring> path = services_.ChooseSavePath(title_ + L".prn", L"文件 (*.prn)|*.prn");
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
    if (!canvas_->RenderPagePng(png)) {
        dialogs::ShowMessage(feedback_, kPictureFailed);
        return;
    }
    // The file holds PNG bytes, so it is offered as one.
    const std::optional<std::wstring> path = services_.ChooseSavePath(title_ + L".png", L"PNG (*.png)|*.png");
    if (!path) return;
    if (!WriteFileAtomically(WideToPath(*path), png.data(), png.size())) {
        dialogs::ShowMessage(feedback_, kPictureNotWritten);
        return;
    }
    Succeeded();
}

void SamplePrintForm::PrintToTarget(int copyCount) {
    target_ = ResolvePrintTarget(settings_);
    if (target_.kind == PrintTargetKind::None) {
        dialogs::ShowMessage(feedback_, preview_message::kNoTarget);
        return;
    }
    std::vector<char> image;
    if (!EncodeLabel(image) || !LoadEngine(image)) return;
    if (target_.kind == PrintTargetKind::Unknown) {
        dialogs::ShowMessage(feedback_, preview_message::kUnknownTarget);
        return;
    }
    copiesLeft_ = copyCount < 1 ? 1 : copyCount;
    firstCopy_ = true;
    SendCopy();
}

void SamplePrintForm::SendCopy() {
    auto call = [engine = engine_.get(), target = target_, data = data_]() { return engine->Print(target, 1, data); };
    auto done = [this](PrintOutcome outcome) {
        if (outcome.result != 0) {
            copiesLeft_ = 0;
            dialogs::ShowMessage(feedback_, outcome.message);
            return;
        }
        if (--copiesLeft_ == 0) {
            Succeeded();
            return;
        }
        services_.After(kPauseBetweenCopies, [this] { SendCopy(); });
    };
    services_.RunAway(std::move(call), std::move(done));
}

} // namespace korvex
