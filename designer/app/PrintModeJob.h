#pragma once
// Print mode's start: the label file and the print data file named on the command line are
// read whole into a print job. The data file is a hand-off from the spreadsheet add-in and
// is deleted once the label has been read, but only when it has the hand-off's shape: a
// regular file (not a link) of this user, mode 0600, directly in the temporary folder. Any
// other data file is read and kept. Only regular files are read: a pipe or a device named
// on the command line is refused at once rather than waited on.

#include <cstdint>
#include <filesystem>
#include <string>

#include "designer/printing/preview/PrintJob.h"

namespace app {

namespace print_mode_message {
inline constexpr const wchar_t* kLabelMissing = L"标签文件不存在";
inline constexpr const wchar_t* kDataMissing = L"打印数据不存在";
inline constexpr const wchar_t* kLabelReadError = L"标签读取出错！";
inline constexpr const wchar_t* kLabelEmpty = L"标签文件已损坏！";
inline constexpr const wchar_t* kDataReadError = L"打印数据读取出错！";
inline constexpr const wchar_t* kDataEmpty = L"打印数据文件已损坏！";
} // namespace print_mode_message

// Print data larger than this is refused before it is read. A worksheet page of print data
// takes a few hundred bytes a row, so this holds some 400,000 labels, far more than one
// print run; a larger file would only cost several times its size in memory.
inline constexpr std::uintmax_t kMaxPrintDataBytes = std::uintmax_t(128) << 20;

// A label file larger than this is refused before it is read. A label holds its pictures
// as PNG, each at most a few megabytes; a larger file would only cost its size several
// times over while the preview loads it.
inline constexpr std::uintmax_t kMaxLabelBytes = std::uintmax_t(128) << 20;

struct PrintModeResult {
    bool ok = false;
    std::wstring message;     // one of print_mode_message when not ok
    bool dataDeleted = false; // the data file was removed
};

// Fills job (source 0, label = the label path, the label bytes and the data text) or says
// why it cannot. tempFolder: the folder hand-off files live in.
PrintModeResult PreparePrintJob(const std::filesystem::path& labelPath, const std::filesystem::path& dataPath,
                                korvex::PrintJob& job,
                                const std::filesystem::path& tempFolder = std::filesystem::temp_directory_path());

// Whether the file at path has the hand-off's shape (see above).
bool IsHandOffDataFile(const std::filesystem::path& path, const std::filesystem::path& tempFolder);

} // namespace app
