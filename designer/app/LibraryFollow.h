#pragma once
// The open documents as the label library panes tell them of renames, moves and deletes.

#include "designer/app/DocumentList.h"
#include "designer/library/LabelLibrary.h"

namespace app {

class LibraryFollow : public library::LibraryDocuments {
public:
    explicit LibraryFollow(DocumentList& docs) : docs_(docs) {}
    void FollowRename(const std::wstring& oldPath, const std::wstring& newPath) override;
    void FollowDelete(const std::wstring& path) override;

private:
    DocumentList& docs_;
};

} // namespace app
