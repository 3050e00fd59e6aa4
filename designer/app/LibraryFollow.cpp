/*
 * Passes each library rename, move or delete on to every open document in list order, with the
 * paths unchanged.
 */
#include "designer/app/LibraryFollow.h"

namespace app {

void LibraryFollow::FollowRename(const std::wstring& oldPath, const std::wstring& newPath) {
    for (const auto& doc : docs_.Documents()) doc->FollowRename(oldPath, newPath);
}

void LibraryFollow::FollowDelete(const std::wstring& path) {
    for (const auto& doc : docs_.Documents()) doc->FollowDelete(path);
}

} // namespace app
