/*
 * Drives a label-design canvas for a demo window and writes a sample label file. The canvas is
 * created over a window manager whose root it becomes, with this object as its check-index,
 * selection and data-source listener. Tools can be set only from the fixed kTools list, and
 * ToolCaption looks up the caption of the canvas's current tool there. Open reads a whole file
 * into the canvas's design through LoadLabelImage and, on failure, leaves a blank sample page and
 * an error message. WriteSampleLabel builds text, barcodes, shapes and a table on the same sample
 * page and saves them.
 */
#include "testsupport/demos/CanvasDemo.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Table.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/LabelFile.h"

namespace uidemo {

using namespace korvex;

namespace {

// 100 x 60 mm, white, at 203 dpi.
DPaper SamplePage() {
    DPaper page;
    page.width = 10000;
    page.height = 6000;
    page.backgroundColour = RGB(255, 255, 255);
    page.language = L"ZPLII";
    return page;
}

std::unique_ptr<DLabelSingleline> Text(DPaper* page, int x, int y, const wchar_t* face, int height,
                                       const wchar_t* content) {
    auto text = std::make_unique<DLabelSingleline>(page);
    text->x = x;
    text->y = y;
    text->font.lfHeight = height;
    SetFaceName(text->font, face);
    text->content = content;
    text->templateText = content;
    // Layout runs after font and content are set, so it sees the final font and text.
    text->Layout(true);
    return text;
}

template <class T>
void Put(ElementMap& elements, std::unique_ptr<T> e) {
    // The id is read before the move leaves e empty; an element whose id is already in the map
    // replaces the earlier one.
    const int32_t id = e->id;
    elements[id] = std::move(e);
}

} // namespace

namespace {

// Each entry pairs a canvas tool type with its caption; SetTool accepts only the types listed
// here.
constexpr CanvasTool kTools[] = {
    {kTypeSelect, "选择"},           {kTypeLine, "直线"},     {kTypeBox, "矩形"},   {kTypeEllipse, "椭圆"},
    {kTypeDiamond, "菱形"},          {kTypeSingleLineText, "单行文本"}, {kTypeMultiLineText, "多行文本"},
    {kTypeTable, "表格"},            {kTypeImage, "图片"},    {kTypeBarcode2D, "二维码"}, {kTypeBarcode, "一维码"},
};

} // namespace

std::span<const CanvasTool> CanvasTools() { return kTools; }

CanvasDemo::CanvasDemo(host::HostWindow* window) : manager_(window), canvas_(std::make_unique<UICanvas>(&manager_)) {
    canvas_->SetWindowManager(&manager_);
    manager_.root = canvas_.get();
    canvas_->SetCheckIndexListener(this);
    canvas_->SetSelectListener(this);
    canvas_->SetDataSourceListener(this);
}

bool CanvasDemo::SetTool(int type) {
    for (const CanvasTool& t : kTools) {
        if (t.type != type) continue;
        canvas_->SetTool(type);
        Changed();
        return true;
    }
    return false;
}

const char* CanvasDemo::ToolCaption() const {
    for (const CanvasTool& t : kTools)
        if (t.type == canvas_->Tool()) return t.caption;
    // A current tool that is not in the list has an empty caption.
    return "";
}

// The canvas is destroyed first, in the body, while the manager and this listener object still
// exist.
CanvasDemo::~CanvasDemo() { canvas_.reset(); }

bool CanvasDemo::Open(const std::wstring& path) {
    error_.clear();
    std::ifstream in(WideToUtf8(path), std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    UICanvas& c = *canvas_;
    c.Clear();
    LoadResult result = LoadResult::Damaged;
    // A bad stream or an empty file skips loading, so result stays Damaged.
    if (!in.bad() && !bytes.empty()) {
        c.GetDesign().Read([&](DPaper& page, ElementMap& elements) {
            result = LoadLabelImage(bytes, page, elements, true);
            return 0;
        });
    }
    if (result != LoadResult::Loaded) {
        // A missing file also reads as empty and gets the first message.
        error_ = bytes.empty() ? "cannot read the file" : "not a label file this program reads";
        // The canvas is given the blank sample page instead, and path_ keeps the previously opened
        // file.
        c.SetPaper(SamplePage());
        return false;
    }
    c.ResetView();
    path_ = path;
    // History is reset only after a successful load and a view reset.
    c.ResetHistory();
    return true;
}

bool WriteSampleLabel(const std::wstring& path) {
    DPaper page = SamplePage();
    ElementMap elements;
    Put(elements, Text(&page, 400, 300, L"Arial", 500, L"ZVK Label 标签"));
    Put(elements, Text(&page, 400, 900, L"宋体", 350, L"品名：不锈钢保温杯 500ml"));
    auto note = std::make_unique<DLabelMultiline>(&page);
    note->x = 400;
    note->y = 1400;
    note->width = 4800;
    note->height = 1200;
    note->font.lfHeight = 300;
    note->content = L"Batch A-2024-0517\n生产日期 2024年5月17日";
    note->templateText = note->content;
    note->Layout(false);
    Put(elements, std::move(note));
    auto barcode = std::make_unique<DBarcode>(&page);
    barcode->x = 400;
    barcode->y = 2900;
    barcode->SetParameters(L"ZVK-0042", L"Code 128", 2, 1200, 1, 2.0f, false, true, false, false, false, nullptr);
    Put(elements, std::move(barcode));
    auto code = std::make_unique<DBarcode2D>(&page);
    code->x = 7000;
    code->y = 300;
    code->SetParameters(L"https://127.0.0.1/label/42", L"QR Code", 3, 3, 0, -1, 1, true);
    Put(elements, std::move(code));
    // The ellipse's corners (7200,3300) and (9200,4100) lie inside this box's (6800,3000) and
    // (9600,4400); the line at y 4700 runs below the box and above the table at 4900.
    const POINT boxA{6800, 3000}, boxB{9600, 4400};
    auto box = std::make_unique<DBox>(&page, &boxA, &boxB);
    box->thickness = 20;
    box->cornerRadius = 200;
    Put(elements, std::move(box));
    const POINT ovalA{7200, 3300}, ovalB{9200, 4100};
    auto oval = std::make_unique<DEllipse>(&page, &ovalA, &ovalB);
    oval->fillColour = RGB(255, 220, 120);
    Put(elements, std::move(oval));
    const POINT lineA{400, 4700}, lineB{9600, 4700};
    auto line = std::make_unique<DLine>(&page, &lineA, &lineB);
    line->thickness = 20;
    Put(elements, std::move(line));
    const POINT tableAt{400, 4900};
    Put(elements, std::make_unique<DTable>(&page, &tableAt, 2, 4, 2300, 400, 10, 0, -1, 0));
    // Returns whether SaveLabelFile wrote the page and its elements.
    return SaveLabelFile(path, page, elements);
}

} // namespace uidemo
