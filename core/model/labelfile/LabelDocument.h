#pragma once
// The designer's side of the label document image: a page set-up and its elements written
// to the image (files, the clipboard, printing) and read back as new elements.
//
// The model shows no windows: where reading an image has something to tell the user, it
// calls the message handler that the designer installs.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/model/elements/ElementMap.h"
#include "core/model/elements/Paper.h"

namespace korvex {

// Shows a message box with an OK button; installed once by the designer.
using LabelMessageHandler = std::function<void(const std::wstring& message)>;

// Installs the handler (an empty one shows nothing) and returns the previous one.
LabelMessageHandler SetLabelMessageHandler(LabelMessageHandler handler);

// Hands a message to the installed handler.
void ShowLabelMessage(const std::wstring& message);

inline constexpr const wchar_t* kLabelDamagedMessage = L"标签文件已损坏！";
inline constexpr const wchar_t* kLabelVersionMessage = L"标签版本不兼容！";

// Why a design could not be written.
enum class SaveProblem {
    None,
    PictureNotEncoded, // a picture or logo could not be encoded as PNG
    OutOfRange,        // a value no label image can hold, so the image could not be read back
    TooLarge,          // beyond the 2 GiB an image can be
    NotWritten,        // the file could not be written (the previous one is unchanged)
};

struct SaveReport {
    SaveProblem problem = SaveProblem::None;
    int32_t elementId = 0; // the element at fault, 0 for the page or the whole image
};

// Writes the page set-up and the elements, in ascending key order, into out. Returns 1, or
// 0 with out empty when the design cannot be written whole (report says why): nothing in a
// design is left out silently.
int SaveLabelDocument(const DPaper& page, const ElementMap& elements, std::vector<uint8_t>& out,
                      SaveReport* report = nullptr);
// The same for a selection (keyed by selection order), as copied to the clipboard.
int SaveLabelDocument(const DPaper& page, const ElementSelection& selection, std::vector<uint8_t>& out,
                      SaveReport* report = nullptr);

enum class LoadResult {
    Loaded,
    Damaged,      // wrong magic or length, or an index, record or value that does not fit
    OldVersion,   // written by an older program
    NewerVersion, // written by a newer program; nothing is read
};

// Reads an image without telling the user anything. The whole image is checked before the
// first element is made: on anything but Loaded, page and elements are as they were. New
// elements take fresh ids from the page's counter and hold their pictures and outlines
// themselves; with loadPaper the page set-up is replaced by the image's first (opening a
// file), without it the page stays (pasting).
LoadResult LoadLabelImage(std::span<const uint8_t> image, DPaper& page, ElementMap& elements, bool loadPaper);

// LoadLabelImage for the designer: 1 when loaded; 0 after telling the user that the file
// is damaged ("标签文件已损坏！") or of another version ("标签版本不兼容！"), whether older or
// newer, so a newer file is never shown, and later saved, as an empty label.
int LoadLabelDocument(std::span<const uint8_t> image, DPaper& page, ElementMap& elements, bool loadPaper);

} // namespace korvex
