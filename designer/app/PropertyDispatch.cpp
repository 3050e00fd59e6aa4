/*
 * Carries an edit from a property row to the design. ApplyEdit first lets CheckRowValue refuse the
 * value, then routes by row kind: a font goes to SetElementFont, a file to SetElementPicture, and
 * anything else, once turned into a PropertyValue, to SetElementProperty. CanvasPropertyTarget
 * forwards to the canvas but handles a barcode's font and an image's picture itself. It pushes an
 * undo entry and invalidates the canvas only after a change took. CurrentRows gives the rows shown
 * for the paper or for one element.
 */
#include "designer/app/PropertyDispatch.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/FileUtil.h"
#include "core/drawing/TextStyle.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Image.h"
#include "platform/graphics/Bitmap.h"

namespace app {
namespace {

// Picture files beyond this are not read.
constexpr uintmax_t kMaxPictureFileBytes = 64u << 20;

// Only float, int32_t and wstring convert. Any other alternative gives nullopt, and ApplyEdit then
// returns its default result unchanged.
std::optional<korvex::PropertyValue> ToPropertyValue(const RowValue& value) {
    if (const auto* f = std::get_if<float>(&value)) return korvex::PropertyValue(*f);
    if (const auto* i = std::get_if<int32_t>(&value)) return korvex::PropertyValue(*i);
    if (const auto* s = std::get_if<std::wstring>(&value)) return korvex::PropertyValue(*s);
    return std::nullopt;
}

} // namespace

EditResult ApplyEdit(PropertyTarget& target, int elementType, const PropertyRow& row, RowValue value) {
    EditResult result;
    if (!CheckRowValue(row, value, result.message)) {
        result.status = EditResult::kRefused;
        return result;
    }
    const int id = row.data;
    if (row.kind == RowKind::kFont) {
        const auto* font = std::get_if<LOGFONTW>(&value);
        if (font == nullptr) return result;
        if (target.SetElementFont(id, row.canvasName.c_str(), font)) result.status = EditResult::kChanged;
        return result;
    }
    if (row.kind == RowKind::kFile) {
        const auto* path = std::get_if<std::wstring>(&value);
        // An empty path tries nothing.
        if (path == nullptr || path->empty()) return result;
        if (target.SetElementPicture(id, *path, result.message)) result.status = EditResult::kChanged;
        else if (!result.message.empty()) result.status = EditResult::kRefused;
        return result;
    }
    const auto written = ToPropertyValue(value);
    if (!written) return result;
    if (target.SetElementProperty(id, row.canvasName.c_str(), &*written)) {
        result.status = EditResult::kChanged;
        return result;
    }
    // A barcode's content that differs yet was not taken is one its symbology refuses.
    if (elementType == korvex::kTypeBarcode && row.key == "content" && value != row.value) {
        result.status = EditResult::kRefused;
        result.message = kBarcodeContentRefused;
    }
    return result;
}

bool CanvasPropertyTarget::SetElementProperty(int id, const wchar_t* name, const korvex::PropertyValue* value) {
    return canvas_.SetElementProperty(id, name, value);
}

bool CanvasPropertyTarget::SetElementFont(int id, const wchar_t* name, const LOGFONTW* font) {
    const auto it = canvas_.GetDesign().Elements().find(id);
    // A missing element, a non-barcode element, or a null font or name goes to the canvas's own
    // font write.
    if (it == canvas_.GetDesign().Elements().end() || it->second->type != korvex::kTypeBarcode || font == nullptr ||
        name == nullptr)
        return canvas_.SetElementFont(id, name, font);
    const korvex::ElementProperty* property = korvex::FindElementProperty(korvex::kTypeBarcode, name);
    // Only a barcode property whose unit is a font is handled here.
    if (property == nullptr || property->unit != korvex::PropertyUnit::kFont) return false;
    auto& barcode = static_cast<korvex::DBarcode&>(*it->second);
    // The row holds points (negative height); the element keeps 0.01 mm.
    LOGFONTW stored = *font;
    stored.lfHeight = korvex::FontHeightFromLogFont(font->lfHeight);
    if (stored.lfHeight < 0) return false;
    // An identical custom font counts as no change, so no undo entry is pushed.
    if (barcode.customFont && barcode.font == stored) return false;
    // The barcode's current parameters are passed back as they are, with only the font replaced.
    // On refusal no undo entry is pushed.
    if (!barcode.SetParameters(barcode.content.c_str(), barcode.symbology.c_str(), barcode.narrowWidth,
                               barcode.barHeight, barcode.textAlign, barcode.ratio, barcode.autoCheckDigit != 0,
                               barcode.showText != 0, barcode.textAbove != 0, barcode.includeCheckDigit != 0, true,
                               &stored))
        return false;
    canvas_.PushUndo(korvex::kUndoFormat);
    canvas_.Invalidate();
    return true;
}

bool CanvasPropertyTarget::SetElementPicture(int id, const std::wstring& path, std::wstring& message) {
    const auto it = canvas_.GetDesign().Elements().find(id);
    if (it == canvas_.GetDesign().Elements().end() || it->second->type != korvex::kTypeImage) return false;
    std::error_code error;
    const auto file = korvex::WideToPath(path);
    // The size is read before any byte, so a file over kMaxPictureFileBytes (64 MiB) is refused
    // unread. A size error or a non-regular file gives kPictureUnreadable.
    const uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error || !std::filesystem::is_regular_file(file, error)) {
        message = kPictureUnreadable;
        return false;
    }
    if (bytes > kMaxPictureFileBytes) {
        message = kPictureTooLarge;
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        message = kPictureUnreadable;
        return false;
    }
    // Decoding is limited to gfx::Bitmap::kMaxPixels. A null bitmap or a bad status counts as
    // unreadable.
    std::unique_ptr<gfx::Bitmap> picture = gfx::Bitmap::FromMemory(data.data(), data.size(), gfx::Bitmap::kMaxPixels);
    if (!picture || picture->GetLastStatus() != gfx::Ok) {
        message = kPictureUnreadable;
        return false;
    }
    auto& image = static_cast<korvex::DImage&>(*it->second);
    image.bitmap = korvex::SharedPicture(std::move(picture));
    // The design keeps the new picture as well as the element.
    canvas_.GetDesign().KeepPicture(image.bitmap);
    canvas_.PushUndo(korvex::kUndoFormat);
    canvas_.Invalidate();
    return true;
}

std::vector<PropertyRow> CurrentRows(const korvex::UIBaseCanvas& canvas, int32_t shownId) {
    // Id 0 stands for the paper; an unknown id or a null element gives no rows.
    if (shownId == 0) return BuildPaperRows(canvas.GetDesign().Paper());
    const auto it = canvas.GetDesign().Elements().find(shownId);
    if (it == canvas.GetDesign().Elements().end() || !it->second) return {};
    return BuildElementRows(*it->second);
}

} // namespace app
