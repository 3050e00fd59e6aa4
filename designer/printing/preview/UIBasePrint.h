#pragma once
// The sheet list of the preview: its own copy of the label, the print data as sheets, one
// page per sheet and copy drawn as a thumbnail with every label cell bound to its record,
// the page number and the page's print status; a skinned scrollbar and the wheel.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/ElementMap.h"
#include "core/model/elements/Paper.h"
#include "core/ui/UIControl.h"
#include "designer/printing/preview/PrintSheets.h"
#include "platform/graphics/Bitmap.h"

namespace korvex {

class UIBasePrint : public UIControl {
public:
    explicit UIBasePrint(UIBaseManager* manager);
    ~UIBasePrint() override;

    void Layout() override;
    void OnMouseDown(const POINT* pt) override;
    void OnMouseUp(const POINT* pt) override;
    void OnMouseMove(const POINT* pt) override;
    bool OnMouseWheel(int keys, int delta, const POINT* pt) override;
    void DrawContent(gfx::Graphics* g, const RECT* rect) override;
    virtual int GetFirstVisiblePage() const;
    virtual int GetLastVisiblePage() const;
    virtual void ComputeLayout();

    // Reads a label image (the page set-up included); -1 when it does not read, and the
    // previous label is gone.
    int Load(const char* bytes, int length);
    void ClearLabel();
    void ClearRows();
    int64_t PageCount() const;
    // Ignored out of range.
    void SetPageStatus(int64_t pageIndex, int code, const wchar_t* text);
    // Repaints the pages of first to last that are in view, nothing when none is.
    void InvalidatePages(int64_t first, int64_t last);
    // Data-field names of pictures, texts, 2D codes and barcodes in id order, duplicates kept.
    void CollectFieldNames(std::vector<std::wstring>& names) const;
    // Draws page p into (0, 0, w, h) of g: frame, bound cells, number and status.
    void DrawSheetPage(gfx::Graphics* g, const RECT& r, int page);

    int scrollBarWidth = 17;
    int clipInset = 1;
    DPaper paper;
    int copies = 1;
    int frameWidth = 13;
    int frameHeight = 12;
    int pressedPart = 0; // 2 up arrow, 4 down arrow, 6 thumb
    int contentWidth = 0;
    int pagePitch = 0;
    RECT upArrow{}, downArrow{}, track{}, thumb{};
    RECT dragThumb{};
    POINT dragPoint{};
    LOGFONTW pageFont{};
    bool loaded = false;
    bool showPageNumbers = true;
    bool useDefault = false;
    RECT content{};
    RECT listRect{};
    ElementMap elements;
    SheetIndex rows;
    std::vector<char> labelBytes;

    enum Part { kPartNone = 0, kPartUp = 2, kPartDown = 4, kPartThumb = 6 };

private:
    // The sheet's size in 0.01 mm; 0 when the page set-up has none.
    int64_t SheetWidth() const;
    int64_t SheetHeight() const;
    int ListHeight() const { return listRect.bottom - listRect.top; }
    int ViewHeight() const { return content.bottom - content.top; }
    void ScrollToThumb();
    void ScrollBy(int dy);
    POINT ToLocal(const POINT* pt) const;
    // A picture of the size and format, kept from paint to paint so a repaint allocates
    // none; the list, a sheet and a label each have one. The list and the sheets are
    // opaque; a label's picture keeps what its clip leaves out transparent.
    gfx::Bitmap& Picture(std::unique_ptr<gfx::Bitmap>& kept, int width, int height, gfx::PixelFormat format);
    // Binds every bindable element to the record of one cell of a sheet.
    void BindCell(size_t sheet, unsigned cell);

    // The texts the elements were loaded with, by element id: what a cell without a value
    // shows when useDefault is set.
    std::map<int32_t, std::wstring> storedTexts_;
    std::unique_ptr<gfx::Bitmap> listPicture_, sheetPicture_, labelPicture_;
};

} // namespace korvex
