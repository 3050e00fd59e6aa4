#pragma once
// The editing commands of the active label: each id runs one operation of the document or
// its canvas, with the values the formatting toolbar shows.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class CZVKLocalDoc;

// What the formatting toolbar holds when a command runs; an empty member is a control the
// frame lacks, and the command then uses the documented fallback.
struct ToolbarInputs {
    std::optional<std::wstring> fontFace;
    std::wstring sizeText;
    std::optional<int32_t> fontColour;
    std::optional<int32_t> backColour;
    std::optional<int32_t> lineColour;
    std::optional<int32_t> fillColour;
    int penWidthIndex = -1;
    int penStyleIndex = -1;
};

// Whether id is a command of the active document.
bool IsDocumentCommand(int id);

// Runs id on doc; false when id is no document command.
bool RunDocumentCommand(int id, CZVKLocalDoc& doc, const ToolbarInputs& toolbar);

// Save As writes a copy: the document keeps its own path, title and saved state.
inline constexpr const wchar_t* kCopyEncodeFailed = L"标签QZF编码失败！";
inline constexpr const wchar_t* kCopyWriteFailed = L"保存出错";
// The label's file bytes; nothing when they cannot be encoded.
std::optional<std::vector<uint8_t>> EncodeLabelCopy(CZVKLocalDoc& doc);
// Writes the bytes through a temporary file beside path, renamed over it; false on failure
// (then path is as it was).
bool WriteLabelCopy(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

} // namespace app
