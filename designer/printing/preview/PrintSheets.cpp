#include "designer/printing/preview/PrintSheets.h"

#include <new>

#include "designer/printing/preview/PreviewMessages.h"

namespace korvex {
namespace {

SheetSplit Refuse(const wchar_t* status) { return {false, status, {}}; }

int AtLeastOne(int n) { return n < 1 ? 1 : n; }

// The sheet and copy of a page; false when the page is out of range.
bool SheetOfPage(const SheetIndex& sheets, int copies, int page, size_t& sheet, int& copy) {
    copies = AtLeastOne(copies);
    if (page < 0 || size_t(page / copies) >= sheets.size()) return false;
    sheet = size_t(page / copies);
    copy = page % copies;
    return true;
}

} // namespace

SheetSplit SplitPrintData(std::shared_ptr<const std::string> utf8, int rows, int columns) {
    using namespace preview_message;
    try {
        PrintRecords records;
        switch (PrintRecords::Read(std::move(utf8), records)) {
        case PrintRecordsError::None:
            break;
        case PrintRecordsError::Empty:
            return Refuse(kDataEmpty);
        // Nested sheets or plain values would print as empty labels; text nested past the
        // JSON library's limits is no print data either.
        default:
            return Refuse(kDataBadFormat);
        }
        return {true, kDataLoaded, SheetIndex(std::move(records), rows, columns)};
    } catch (const std::bad_alloc&) {
        return Refuse(kDataLoadError);
    }
}

SheetSplit SplitPrintData(std::string_view utf8, int rows, int columns) {
    try {
        return SplitPrintData(std::make_shared<const std::string>(utf8), rows, columns);
    } catch (const std::bad_alloc&) {
        return Refuse(preview_message::kDataLoadError);
    }
}

int PageCount(const SheetIndex& sheets, int copies) { return static_cast<int>(sheets.size()) * AtLeastOne(copies); }

std::optional<PrintStatus> PageStatus(const SheetIndex& sheets, int copies, int page) {
    size_t sheet = 0;
    int copy = 0;
    if (!SheetOfPage(sheets, copies, page, sheet, copy)) return std::nullopt;
    return sheets.Status(sheet, copy);
}

bool SetPageStatus(SheetIndex& sheets, int copies, int page, int code, const std::wstring& text) {
    size_t sheet = 0;
    int copy = 0;
    if (!SheetOfPage(sheets, copies, page, sheet, copy)) return false;
    sheets.SetStatus(sheet, copy, code, text);
    return true;
}

} // namespace korvex
