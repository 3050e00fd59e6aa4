#pragma once
// The open label documents in opening order, the active one, and the counter that names
// new labels ("新建标签", "新建标签 (2)", ...; it never goes down, also when labels close).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/ZVKLocalDoc.h"

namespace app {

class DocumentList {
public:
    // Takes the document; it becomes the active one.
    CZVKLocalDoc& Add(std::unique_ptr<CZVKLocalDoc> doc);
    // Gives the document back (null when it is not in the list); the next one in opening
    // order, else the previous, becomes active.
    std::unique_ptr<CZVKLocalDoc> Remove(const CZVKLocalDoc* doc);

    CZVKLocalDoc* Active() const { return active_; }
    void Activate(CZVKLocalDoc* doc);
    // The document showing this file, compared by canonical path; null when none.
    CZVKLocalDoc* FindByPath(const std::filesystem::path& path) const;

    // Asks every changed document in opening order whether to save it. False as soon as
    // one keeps its label open (a failed or cancelled save, a dismissed question): then
    // nothing may close.
    bool ConfirmCloseAll() const;

    // The title of the next new label; counts it.
    std::wstring NextNewLabelTitle();

    const std::vector<std::unique_ptr<CZVKLocalDoc>>& Documents() const { return docs_; }
    bool Empty() const { return docs_.empty(); }

private:
    std::vector<std::unique_ptr<CZVKLocalDoc>> docs_;
    CZVKLocalDoc* active_ = nullptr;
    int newLabelCounter_ = 0;
};

} // namespace app
