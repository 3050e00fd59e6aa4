/*
 * Lists the label windows as document and view pairs read from the document list, and closes them
 * through a host that does the actual removal. WindowsListModel keeps a snapshot of those pairs
 * and sorted row indices into it. After Save or Close it calls Refresh, which rebuilds the
 * snapshot and selects again by pair equality, so the indices stay valid when windows have gone.
 * The free functions keep no state.
 */
#include "designer/app/LabelWindows.h"

#include <algorithm>

namespace app {

std::vector<LabelWindow> OpenWindows(const DocumentList& docs) {
    std::vector<LabelWindow> out;
    for (const auto& doc : docs.Documents())
        for (const auto& view : doc->Views()) out.push_back({doc.get(), view.get()});
    return out;
}

LabelWindow ActiveWindow(const DocumentList& docs) {
    CZVKLocalDoc* doc = docs.Active();
    if (doc == nullptr) return {};
    return {doc, &doc->CurrentView()};
}

CloseCheck CloseLabelWindow(const LabelWindow& window, LabelWindowHost& host) {
    if (window.document == nullptr) return CloseCheck::kStays;
    // A view among others is removed without the close question, since the label and its changes
    // stay with its other views.
    if (window.document->Views().size() > 1) {
        host.RemoveView(window);
        return CloseCheck::kCloses;
    }
    // kStays and kStopped go back to the caller unchanged, and nothing is removed.
    const CloseCheck check = window.document->CheckClose();
    if (check == CloseCheck::kCloses) host.RemoveDocument(window.document);
    return check;
}

void CloseLabels(const std::vector<CZVKLocalDoc*>& labels, LabelWindowHost& host) {
    for (CZVKLocalDoc* doc : labels) {
        host.ActivateWindow({doc, &doc->CurrentView()});
        const CloseCheck check = doc->CheckClose();
        // kStopped ends the loop, while kStays only moves on to the next label.
        if (check == CloseCheck::kStopped) return;
        if (check == CloseCheck::kCloses) host.RemoveDocument(doc);
    }
}

WindowsListModel::WindowsListModel(const DocumentList& docs, LabelWindowHost& host) : docs_(docs), host_(host) {
    windows_ = OpenWindows(docs_);
    const auto active = std::find(windows_.begin(), windows_.end(), ActiveWindow(docs_));
    // With no active label the pair is empty, matches no window, and the selection starts empty.
    if (active != windows_.end()) selected_.push_back(static_cast<size_t>(active - windows_.begin()));
}

std::vector<std::wstring> WindowsListModel::Rows() const {
    std::vector<std::wstring> rows;
    for (const LabelWindow& w : windows_)
        rows.push_back(w.document->ViewTitle(*w.view) + (w.document->IsChanged() ? L" *" : L""));
    return rows;
}

void WindowsListModel::Select(const std::vector<size_t>& rows) {
    selected_.clear();
    for (size_t row : rows)
        if (row < windows_.size() && std::find(selected_.begin(), selected_.end(), row) == selected_.end())
            selected_.push_back(row);
    // Out-of-range rows and duplicates are dropped, then the rest are sorted into list order: {3,
    // 1, 3, 9} over four windows becomes {1, 3}.
    std::sort(selected_.begin(), selected_.end());
}

std::vector<LabelWindow> WindowsListModel::SelectedWindows() const {
    std::vector<LabelWindow> out;
    for (size_t row : selected_) out.push_back(windows_[row]);
    return out;
}

bool WindowsListModel::Activate() {
    if (!CanActivate()) return false;
    host_.ActivateWindow(windows_[selected_.front()]);
    return true;
}

void WindowsListModel::Save() {
    std::vector<CZVKLocalDoc*> saved;
    for (const LabelWindow& w : SelectedWindows()) {
        // Two selected views of one label share its document, so the document is saved only once.
        if (std::find(saved.begin(), saved.end(), w.document) != saved.end()) continue;
        saved.push_back(w.document);
        w.document->Save();
    }
    Refresh();
}

void WindowsListModel::Close() {
    for (const LabelWindow& w : SelectedWindows())
        if (CloseLabelWindow(w, host_) == CloseCheck::kStopped) break;
    Refresh();
}

void WindowsListModel::Refresh() {
    // The selection is read as pairs before windows_ is rebuilt, because selected_ holds indices
    // into the old list.
    const std::vector<LabelWindow> kept = SelectedWindows();
    windows_ = OpenWindows(docs_);
    selected_.clear();
    for (size_t i = 0; i < windows_.size(); ++i)
        if (std::find(kept.begin(), kept.end(), windows_[i]) != kept.end()) selected_.push_back(i);
}

} // namespace app
