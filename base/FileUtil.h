#pragma once
// Folder creation and removal for the program's data folders. Paths are wide text and
// reach the file system as UTF-8.

#include <filesystem>
#include <string>

namespace korvex {

// Creates every missing folder of the path from the top down. True when the whole path
// exists as a folder afterwards; a null or empty path and the root "/" count as existing.
bool CreateDirectoryChain(const wchar_t* path);

// Deletes a file, or a folder with everything in it (dot-named entries included).
// A symbolic link is removed itself, never followed. False when nothing exists at the
// path or at the first failure; what was deleted before stays deleted.
bool DeleteTree(const wchar_t* path);

// A folder for the user's eyes only (secrets): made with its parents and mode 0700, or
// narrowed to 0700 when it is a folder of this user's that others could open. False when
// the path holds anything else (a link is not followed) or the folder cannot be had.
bool MakePrivateFolder(const std::filesystem::path& folder);

std::filesystem::path WideToPath(const std::wstring& path);
std::wstring PathToWide(const std::filesystem::path& path);

// A single file or folder name that stays in its folder: not empty, not "." or "..",
// no separator, no NUL or control character.
bool IsSafeFileName(const std::wstring& name);

// Writes bytes to a temporary file beside target and renames it over target, so that a
// failed save never leaves a half-written file behind. The temporary file has a short name
// of its own (".zvk-" and six characters), whatever the length of the target's name.
// Settings and labels are ordinary user files (0644); a file holding a secret asks for 0600.
// The first save into a folder in a run removes the temporary files that saves killed
// before their rename left there (RemoveStaleSaveTemporaries).
bool WriteFileAtomically(const std::filesystem::path& target, const void* data, size_t size, unsigned mode = 0644);

// Removes the temporary files of saves into the folder that ended between writing and
// renaming (the process was killed): regular files of this user named ".zvk-" and six
// letters or digits, last written before this program started, that no save holds locked.
// A save under way, in this process or in another one, holds its temporary file locked (see
// SaveTemporary) and keeps it; no other file is touched. Each folder is looked at once per
// run, since leftovers older than the program cannot appear later.
void RemoveStaleSaveTemporaries(const std::filesystem::path& folder);

// The temporary file of one save into a folder, named ".zvk-" and six letters or digits.
// It is made open and holds an exclusive lock (flock) on its open file until it is
// published or the object ends, so that the sweep of any process (RemoveStaleSaveTemporaries)
// passes over it however long the save takes. Every writer of these files goes through it.
// Not published, the file is removed at the end.
class SaveTemporary {
public:
    explicit SaveTemporary(const std::filesystem::path& folder);
    ~SaveTemporary();
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    // False when no temporary file could be made.
    bool IsOpen() const { return fd_ >= 0; }
    // The open file, to write to; others may write through Path while it is open.
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

    // Gives the file the mode, makes it durable and renames it over target, holding the
    // lock until the rename is done. False, with the file removed at the end, when any step
    // fails or the path no longer names the file written.
    bool Publish(const std::filesystem::path& target, unsigned mode);

private:
    // Whether path_ still names the open file.
    bool NamesOpenFile() const;

    int fd_ = -1;
    std::string path_;
    bool published_ = false;
};

} // namespace korvex
