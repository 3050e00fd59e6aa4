/*
 * A label document: it owns the design, one or more views built on that same design, a save path
 * and a source path, and it is the listener for every view's canvas. Open reads a file into the
 * design, while Save, SaveNew and AutoSave write it back and restart the auto-save clock kept in
 * lastSaveTick_. FollowRename and FollowDelete keep the save path in step with changes to files.
 * Listener calls find their sending view through ViewOf, but selection and properties are read
 * from the design and the current view.
 */
#include "designer/app/ZVKLocalDoc.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "base/FileUtil.h"
#include "base/Guid.h"
#include "core/data/SolutionFile.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelFile.h"
#include "core/model/settings/IniFile.h"
#include "designer/app/LabelPaths.h"

namespace app {
namespace fs = std::filesystem;
using namespace doc_message;
using korvex::POINT;

namespace {

// Reads the whole file in 64 KiB chunks. A read interrupted by a signal is retried, any other
// error closes the descriptor and gives nothing, and a read of 0 ends the loop. An empty file
// gives an empty vector, not nothing.
std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

// A path that cannot be resolved, for example one that does not exist, is returned as given
// instead of failing.
fs::path CanonicalOrSelf(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    return error ? path : canonical;
}

} // namespace

std::wstring FormatStatusLine(int hour, int minute, int second, const std::wstring& text) {
    wchar_t stamp[32];
    // With 9, 5 and 7 the stamp is "[09:05:07] ", followed by the text.
    std::swprintf(stamp, 32, L"[%02d:%02d:%02d] ", hour, minute, second);
    return stamp + text;
}

std::wstring FormatPointer(int32_t x, int32_t y) {
    wchar_t text[96];
    // Coordinates are hundredths, so x 12345 shows as 123.45.
    std::swprintf(text, 96, L"坐标：[%.2f, %.2f]", x / 100.0, y / 100.0);
    return text;
}

// Starts with one view, which becomes current and reports to this object. views_ never becomes
// empty afterwards, because RemoveView refuses to remove the last view.
CZVKLocalDoc::CZVKLocalDoc(DocumentServices& services, korvex::ProgramPaths paths)
    : services_(services), paths_(std::move(paths)) {
    views_.push_back(std::make_unique<LabelView>(design_));
    current_ = views_.front().get();
    Listen(current_->Canvas());
}

// Clearing in the body destroys the views, and the canvases that point to this object as their
// listener, before any member is destroyed.
CZVKLocalDoc::~CZVKLocalDoc() { views_.clear(); }

// Every canvas must pass through here, or its mouse, tool, selection, property and data-source
// events never reach the document.
void CZVKLocalDoc::Listen(korvex::UICanvas& c) {
    c.mouseMoveListener = this;
    c.SetCheckIndexListener(this);
    c.SetSelectListener(this);
    c.SetPropertiesListener(this);
    c.SetDataSourceListener(this);
}

// The new view copies rulers, grid, visibility and enabled state from the current view's canvas.
// It is not made current.
LabelView& CZVKLocalDoc::AddView() {
    auto view = std::make_unique<LabelView>(design_);
    korvex::UICanvas& c = view->Canvas();
    Listen(c);
    c.SetRulersVisible(Canvas().RulersVisible());
    c.SetGridVisible(Canvas().GridVisible());
    c.visible = Canvas().visible;
    c.enabled = Canvas().enabled;
    views_.push_back(std::move(view));
    return *views_.back();
}

// Refuses a view it does not hold and refuses the last view. Removing the current view makes the
// first remaining one current, so current_ always points into views_.
bool CZVKLocalDoc::RemoveView(const LabelView* view) {
    const auto it = std::find_if(views_.begin(), views_.end(), [view](const auto& v) { return v.get() == view; });
    if (it == views_.end() || views_.size() == 1) return false;
    const bool wasCurrent = it->get() == current_;
    views_.erase(it);
    if (wasCurrent) current_ = views_.front().get();
    return true;
}

// A pointer that is not among the views leaves the current view unchanged.
void CZVKLocalDoc::SetCurrentView(LabelView* view) {
    for (const auto& v : views_)
        if (v.get() == view) current_ = view;
}

// Views are numbered from 1 only when there are two or more, so the third view of label A is
// titled "A:3".
std::wstring CZVKLocalDoc::ViewTitle(const LabelView& view) const {
    if (views_.size() < 2) return labelName_;
    for (size_t i = 0; i < views_.size(); ++i)
        if (views_[i].get() == &view) return labelName_ + L":" + std::to_wstring(i + 1);
    return labelName_;
}

// A sender that belongs to no view falls back to the current view.
LabelView& CZVKLocalDoc::ViewOf(const korvex::UIControl* sender) {
    for (const auto& v : views_)
        if (&v->Canvas() == sender) return *v;
    return *current_;
}

// Both paths are cleared, so the first Save goes through SaveNew and asks for a location. A count
// of 0 refreshes the properties, and the auto-save clock restarts.
void CZVKLocalDoc::NewLabel(const korvex::DPaper& paper, const std::wstring& name) {
    savePath_.clear();
    Canvas().SetPaper(paper);
    labelName_ = name;
    sourcePath_.clear();
    OnSelectItemsChanged(&Canvas(), 0);
    lastSaveTick_ = services_.TickCount();
}

// The file is checked and read completely before the canvas is cleared, so a missing or unreadable
// file leaves the open label untouched.
bool CZVKLocalDoc::Open(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        services_.ShowMessage(kReadFailed);
        return false;
    }
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes) {
        services_.ShowMessage(kReadFailed);
        return false;
    }
    // Only a file inside the user labels folder keeps its save path. Any other file opens with an
    // empty one, so saving it asks for a new location.
    const std::wstring savePath =
        IsInsideFolder(path, paths_.UserLabelsFolder()) ? korvex::PathToWide(CanonicalOrSelf(path)) : std::wstring();
    korvex::UICanvas& c = Canvas();
    // From here on the old drawing is gone; a load failure returns false without a message.
    c.Clear();
    const int loaded = design_.Read([&bytes](korvex::DPaper& page, korvex::ElementMap& elements) {
        return korvex::LoadLabelDocument(*bytes, page, elements, true);
    });
    if (!loaded) return false;
    c.ResetView();
    savePath_ = savePath;
    if (!c.ResetHistory()) return false;
    labelName_ = LabelNameOf(path);
    sourcePath_ = CanonicalOrSelf(path);
    OnSelectItemsChanged(&Canvas(), 0);
    lastSaveTick_ = services_.TickCount();
    return true;
}

void CZVKLocalDoc::MarkSaved() { design_.MarkSaved(); }

// With no save path this becomes SaveNew. The save report decides between the write-failed and the
// encode-failed message.
bool CZVKLocalDoc::Save() {
    const std::wstring path = SavePath();
    if (path.empty()) return SaveNew();
    korvex::SaveReport report;
    if (!korvex::SaveLabelFile(path, design_.Paper(), design_.Elements(), &report)) {
        services_.ShowMessage(report.problem == korvex::SaveProblem::NotWritten ? kWriteFailed : kEncodeFailed);
        return false;
    }
    MarkSaved();
    LogStatus(kSaved);
    lastSaveTick_ = services_.TickCount();
    return true;
}

// Returns false with nothing changed if the user cancels the choice or the folder cannot be made.
// Paths, title and the new-file notice all wait until the write has succeeded.
bool CZVKLocalDoc::SaveNew() {
    const std::optional<NewLabelChoice> choice = services_.ChooseNewLabelPath(*this);
    if (!choice) return false;
    std::error_code error;
    if (!fs::is_directory(choice->folder, error) &&
        !korvex::CreateDirectoryChain(korvex::PathToWide(choice->folder).c_str())) {
        services_.ShowMessage(kCategoryFailed);
        return false;
    }
    korvex::SaveReport report;
    const std::wstring file = korvex::PathToWide(choice->file);
    if (!korvex::SaveLabelFile(file, design_.Paper(), design_.Elements(), &report)) {
        services_.ShowMessage(report.problem == korvex::SaveProblem::NotWritten ? kWriteFailed : kEncodeFailed);
        return false;
    }
    savePath_ = file;
    sourcePath_ = CanonicalOrSelf(choice->file);
    MarkSaved();
    services_.LabelFileAdded(choice->file);
    LogStatus(kSaved);
    SetTitle(choice->name);
    lastSaveTick_ = services_.TickCount();
    return true;
}

int64_t CZVKLocalDoc::AutoSavePeriod() const {
    // Minutes below 1 count as 1, so 0 gives 60000 ms and 5 gives 300000.
    return int64_t{std::max(services_.Options().autoSaveMinutes, 1)} * 60000;
}

int64_t CZVKLocalDoc::SinceLastSave() const {
    // The tick wraps at 2^32; the unsigned difference is the time since, for up to 49 days.
    return static_cast<uint32_t>(services_.TickCount() - lastSaveTick_);
}

// Once the period has passed with nothing changed, the clock restarts, so the next check waits a
// full period instead of being due on every call.
bool CZVKLocalDoc::IsAutoSaveDue() {
    if (services_.Options().autoSave == 0) return false;
    if (SinceLastSave() < AutoSavePeriod()) return false;
    if (IsChanged()) return true;
    lastSaveTick_ = services_.TickCount();
    return false;
}

bool CZVKLocalDoc::AutoSave() {
    const std::wstring path = SavePath();
    // Checks the elapsed time itself, strictly past the period, and skips a label that has never
    // been saved to a path.
    if (SinceLastSave() <= AutoSavePeriod() || path.empty()) return false;
    // The clock restarts before writing, so a failing save waits a full period before it is tried
    // again. Failures go to the status log, not to a message box.
    lastSaveTick_ = services_.TickCount();
    korvex::SaveReport report;
    if (!korvex::SaveLabelFile(path, design_.Paper(), design_.Elements(), &report)) {
        LogStatus(report.problem == korvex::SaveProblem::NotWritten ? kAutoWriteFailed : kAutoEncodeFailed);
        return false;
    }
    MarkSaved();
    LogStatus(kAutoSaved);
    return true;
}

// kStays means the user chose to save but saving failed or its location dialog was cancelled.
// kStopped means the question itself was dismissed.
CloseCheck CZVKLocalDoc::CheckClose() {
    if (!IsChanged()) return CloseCheck::kCloses;
    switch (services_.AskSaveChanges(kAskSave)) {
    case SaveAnswer::kNo:
        return CloseCheck::kCloses;
    case SaveAnswer::kYes:
        return Save() ? CloseCheck::kCloses : CloseCheck::kStays;
    case SaveAnswer::kDismissed:
        break;
    }
    return CloseCheck::kStopped;
}

void CZVKLocalDoc::Print() {
    const std::wstring path = SavePath();
    if (path.empty()) {
        services_.ShowMessage(kSaveFirst);
        return;
    }
    std::vector<uint8_t> bytes;
    // The label is encoded from the design in memory, not read from the file, so edits made since
    // the last save are printed too.
    if (!korvex::SaveLabelDocument(design_.Paper(), design_.Elements(), bytes)) {
        services_.ShowMessage(kPrintEncodeFailed);
        return;
    }
    korvex::PrintJob job;
    job.source = 1;
    job.label = path;
    job.labelBytes.assign(bytes.begin(), bytes.end());
    Canvas().BuildSampleDataJson(job.data);
    services_.RunPrintPreview(job);
}

bool CZVKLocalDoc::WriteQueryScheme(const std::wstring& dataSetName,
                                    const std::map<std::wstring, std::wstring>& mapping) {
    // Refused while changes are unsaved, and every check below runs before anything is created or
    // removed.
    if (IsChanged()) {
        services_.ShowMessage(kSaveFirst);
        return false;
    }
    const std::wstring identity = design_.Paper().labelGuid;
    const fs::path folder = paths_.SolutionFolder();
    const fs::path dataSet = korvex::ProgramPaths::NameInFolder(paths_.DataSetFolder(), dataSetName, L".json");
    const korvex::solution::DefaultScheme scheme{korvex::PathToWide(dataSet), {mapping.begin(), mapping.end()}};
    // Everything is checked before the first line is written.
    const bool acceptable = korvex::IsGuidText(identity) && !dataSet.empty() &&
                            korvex::solution::SolutionFile::CanWriteDefaultScheme(scheme);
    if (!acceptable) {
        services_.ShowMessage(kSchemeRefused);
        return false;
    }

    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    // A regular file in the folder's place is removed so the folder can be created. symlink_status
    // does not follow a link, so a link there is not removed.
    if (fs::is_regular_file(status)) fs::remove(folder, error);
    if (!fs::is_directory(folder, error) && !korvex::CreateDirectoryChain(korvex::PathToWide(folder).c_str())) {
        services_.ShowMessage(kSolutionFolderFailed);
        return false;
    }
    // The file is named after the label's identity, which is why the identity must be GUID text.
    const fs::path file = folder / korvex::WideToPath(identity + L".ini");
    const bool written = korvex::solution::SolutionFile(korvex::PathToWide(file)).WriteDefaultScheme(scheme);
    if (!written) {
        services_.ShowMessage(kWriteFailed);
        return false;
    }
    return true;
}

void CZVKLocalDoc::FollowRename(const std::wstring& oldPath, const std::wstring& newPath) {
    // Follows only when ReplaceLeadingPath finds oldPath leading the save path and the moved file
    // exists as a regular file. The title then follows the new name.
    const std::optional<std::wstring> moved = ReplaceLeadingPath(SavePath(), oldPath, newPath);
    if (!moved) return;
    std::error_code error;
    if (!fs::is_regular_file(korvex::WideToPath(*moved), error)) return;
    savePath_ = *moved;
    sourcePath_ = CanonicalOrSelf(korvex::WideToPath(*moved));
    SetTitle(LabelNameOf(korvex::WideToPath(*moved)));
}

void CZVKLocalDoc::FollowDelete(const std::wstring& path) {
    // ReplaceLeadingPath is called with the same path twice only to test whether path leads the
    // save path. If it does, both paths are cleared, so the next Save asks for a location.
    if (SavePath().empty() || !ReplaceLeadingPath(SavePath(), path, path)) return;
    savePath_.clear();
    sourcePath_.clear();
}

void CZVKLocalDoc::SelectElementByNumber(int id) {
    Canvas().SelectById(id);
    // The select listener too: the update rules and the toolbar follow this selection as
    // they follow a click on the page, and the properties listener runs from there.
    OnSelectItemsChanged(&Canvas(), static_cast<int>(design_.Selection().size()));
}

void CZVKLocalDoc::LogStatus(const std::wstring& text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own tm instead of a shared one.
    localtime_r(&now, &local);
    services_.LogStatus(FormatStatusLine(local.tm_hour, local.tm_min, local.tm_sec, text));
}

void CZVKLocalDoc::SetTitle(const std::wstring& name) {
    labelName_ = name;
    services_.TitleChanged(*this);
}

// Converts the point to view-relative pixels on the sending view's canvas by removing its root
// rect origin and view offset. ScreenToDocument then turns it into document units; a null point is
// ignored.
void CZVKLocalDoc::OnMouseMove(korvex::UIControl* sender, const POINT* pt) {
    if (pt == nullptr) return;
    korvex::UICanvas& canvas = ViewOf(sender).Canvas();
    const korvex::RECT origin = canvas.GetRootRect();
    POINT doc{pt->x - origin.left - canvas.ViewRect().left, pt->y - origin.top - canvas.ViewRect().top};
    canvas.ScreenToDocument(&doc);
    services_.ShowPointer(FormatPointer(doc.x, doc.y));
}

void CZVKLocalDoc::OnCheckIndexChanged(korvex::UIControl* sender, int index) {
    korvex::UICanvas& canvas = ViewOf(sender).Canvas();
    // The tool index goes only to the canvas that sent it, which is then redrawn.
    canvas.SetTool(index);
    canvas.Invalidate();
}

void CZVKLocalDoc::OnSelectItemsChanged(korvex::UIControl* sender, int selectedCount) {
    // The selection state is read back from the current view's canvas. With nothing selected the
    // paper's properties show; otherwise the element's properties are shown.
    Canvas().GetSelectionInfo(&selectionInfo_);
    if (selectionInfo_.selected == 0) {
        services_.ShowPaperProperties(*this);
        return;
    }
    OnPropetiesChanged(sender);
}

void CZVKLocalDoc::OnPropetiesChanged(korvex::UIControl* sender) {
    if (design_.Selection().empty()) {
        services_.ShowPaperProperties(*this);
        return;
    }
    // With several elements selected, the first in the selection's order is the one shown.
    services_.ShowElementProperties(*this, design_.Selection().begin()->second);
}

void CZVKLocalDoc::OnPropertiesDragged(korvex::UIControl* sender) {
    if (design_.Selection().empty()) return;
    // Nothing selected shows nothing while dragging; the paper's properties are not brought back.
    services_.ShowDraggedProperties(*this, design_.Selection().begin()->second);
}

void CZVKLocalDoc::OnDataSourceChanged(korvex::UIControl* sender) {
    // Every view's canvas hears of a history step; the label answers once, from its
    // current view.
    if (&ViewOf(sender) != current_) return;
    // The data fields are collected from the current view's canvas.
    std::vector<korvex::DataFieldItem> fields;
    Canvas().CollectDataFields(fields);
    services_.DataFieldsChanged(*this, fields);
}

} // namespace app
