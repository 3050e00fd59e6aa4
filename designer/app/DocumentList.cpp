/*
 * Owns the open label documents in a vector of unique pointers and tracks the active one as a raw
 * pointer into it. Add, Remove and Activate are the only writers of active_. Activate ignores
 * pointers the list does not hold, and Remove repoints active_ before handing ownership back.
 */
#include "designer/app/DocumentList.h"

#include <algorithm>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

CZVKLocalDoc& DocumentList::Add(std::unique_ptr<CZVKLocalDoc> doc) {
    docs_.push_back(std::move(doc));
    active_ = docs_.back().get();
    return *active_;
}

std::unique_ptr<CZVKLocalDoc> DocumentList::Remove(const CZVKLocalDoc* doc) {
    const auto it = std::find_if(docs_.begin(), docs_.end(), [doc](const auto& d) { return d.get() == doc; });
    if (it == docs_.end()) return nullptr;
    std::unique_ptr<CZVKLocalDoc> taken = std::move(*it);
    const auto next = docs_.erase(it);
    // Only removing the active document moves active_. With [a, b, c], removing an active b makes
    // c active, removing an active c makes b active, and removing the only one leaves null.
    if (active_ == doc) {
        if (next != docs_.end())
            active_ = next->get();
        else
            active_ = docs_.empty() ? nullptr : docs_.back().get();
    }
    return taken;
}

void DocumentList::Activate(CZVKLocalDoc* doc) {
    if (std::any_of(docs_.begin(), docs_.end(), [doc](const auto& d) { return d.get() == doc; })) active_ = doc;
}

CZVKLocalDoc* DocumentList::FindByPath(const fs::path& path) const {
    std::error_code error;
    // A path that cannot be canonicalised, such as a missing file, matches nothing. Otherwise the
    // match is exact equality with SourcePath.
    const fs::path wanted = fs::canonical(path, error);
    if (error) return nullptr;
    for (const auto& doc : docs_)
        if (!doc->SourcePath().empty() && doc->SourcePath() == wanted) return doc.get();
    return nullptr;
}

bool DocumentList::ConfirmCloseAll() const {
    // all_of stops at the first false, so documents after one that stays open are not asked.
    return std::all_of(docs_.begin(), docs_.end(), [](const auto& doc) { return doc->CanClose(); });
}

std::wstring DocumentList::NextNewLabelTitle() {
    ++newLabelCounter_;
    if (newLabelCounter_ == 1) return L"新建标签";
    // A count of 1 gives the bare title, and a count of 2 gives it with " (2)".
    return L"新建标签 (" + std::to_wstring(newLabelCounter_) + L")";
}

} // namespace app
