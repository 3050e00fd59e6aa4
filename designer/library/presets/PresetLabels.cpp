/*
 * Builds each preset label design in code and saves it as a label file. A table pairs a category,
 * name, label size and identity with a drawing function. WritePresetLabels makes a fresh Design
 * for each entry and lets that function place text, fields, lines, frames and barcodes through
 * Design's helpers. It then saves the page with its elements under folder/category/name.qzf.
 * PresetLabelList reports the same entries in the same order, and since lengths are in 0.01 mm, a
 * 10000 by 15000 page is 100 by 150 mm.
 */
#include "designer/library/presets/PresetLabels.h"

#include <functional>
#include <memory>

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/labelfile/LabelFile.h"

namespace presets {
namespace {

using namespace korvex;
namespace fs = std::filesystem;

// Lengths are in 0.01 mm throughout; text sizes are line heights.
constexpr int32_t kThin = 20;
// This is the default frame thickness; lines default to kThin, and the small tags also pass kThin
// to Frame.
constexpr int32_t kFrame = 30;
// This is the default face for text; kLatin is passed for values written in Latin letters and
// digits, such as dates, phone numbers and codes.
constexpr const wchar_t* kSong = L"宋体";
constexpr const wchar_t* kLatin = L"Arial";

// One label design being put together on its page; its elements point at the page, so it
// stays where it was made.
class Design {
public:
    // Copying is deleted because every element is built with &page, so a copy would hold elements
    // pointing at another Design's page.
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;
    // Barcode's narrow bar and Qr's factor are given in printer dots, and the page is set to 203
    // dots per inch; the identity becomes the page's label GUID.
    Design(int32_t width, int32_t height, const wchar_t* identity) {
        page.width = width;
        page.height = height;
        page.dpi = 203;
        page.backgroundColour = RGB(255, 255, 255);
        page.language = L"ZPLII";
        page.labelGuid = identity;
    }

    // Fixed text, as wide as it is.
    void Caption(int32_t x, int32_t y, int32_t size, const wchar_t* text, bool bold = false) {
        // No width or height is set here, unlike Field and Block, which fix the box before calling
        // Layout(false).
        auto label = Text(x, y, size, text, bold, kSong);
        label->Layout(true);
        Put(std::move(label));
    }

    // One line bound to a field, in a box of the given width so longer values have room.
    void Field(int32_t x, int32_t y, int32_t size, int32_t width, const wchar_t* field, const wchar_t* sample,
               bool bold = false, const wchar_t* face = kSong) {
        // As for captions, the sample goes into both content and templateText.
        auto label = Text(x, y, size, sample, bold, face);
        label->dataField = field;
        label->width = width;
        // The box is one line tall, since its height equals the text size.
        label->height = size;
        label->Layout(false);
        Put(std::move(label));
    }

    // Lines bound to a field, wrapped in the box.
    void Block(int32_t x, int32_t y, int32_t width, int32_t height, int32_t size, const wchar_t* field,
               const wchar_t* sample) {
        // This is built directly rather than through Text because a multi-line label is a
        // different element type; it takes no bold flag and always uses kSong.
        auto label = std::make_unique<DLabelMultiline>(&page);
        label->x = x;
        label->y = y;
        label->width = width;
        label->height = height;
        label->font.lfHeight = size;
        SetFaceName(label->font, kSong);
        label->content = sample;
        label->templateText = sample;
        label->dataField = field;
        label->Layout(false);
        Put(std::move(label));
    }

    void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness = kFrame) {
        // DBox takes the two corners by address, so they are named locals here.
        const POINT a{left, top}, b{right, bottom};
        auto box = std::make_unique<DBox>(&page, &a, &b);
        box->thickness = thickness;
        Put(std::move(box));
    }

    // Coordinates are page positions, so right and bottom are ends, not lengths, as for Frame.
    void HLine(int32_t left, int32_t right, int32_t y, int32_t thickness = kThin) { Line({left, y}, {right, y}, thickness); }
    void VLine(int32_t x, int32_t top, int32_t bottom, int32_t thickness = kThin) { Line({x, top}, {x, bottom}, thickness); }

    // narrow: the narrow bar in printer dots; barHeight in 0.01 mm.
    void Barcode(int32_t x, int32_t y, const wchar_t* symbology, int32_t narrow, int32_t barHeight,
                 const wchar_t* field, const wchar_t* sample, bool showText = true) {
        // field binds the data, while sample serves both as template text and as the data handed
        // to SetParameters.
        auto barcode = std::make_unique<DBarcode>(&page);
        barcode->x = x;
        barcode->y = y;
        barcode->dataField = field;
        barcode->templateText = sample;
        barcode->SetParameters(sample, symbology, narrow, barHeight, 1, 2.0f, true, showText, false, true, false,
                               nullptr);
        Put(std::move(barcode));
    }
    void Code128(int32_t x, int32_t y, int32_t narrow, int32_t barHeight, const wchar_t* field, const wchar_t* sample,
                 bool showText = true) {
        Barcode(x, y, L"Code 128", narrow, barHeight, field, sample, showText);
    }
    // Twelve digits; the check digit is the symbol's.
    void Ean13(int32_t x, int32_t y, int32_t barHeight, const wchar_t* field, const wchar_t* sample) {
        // The narrow bar is fixed at 2 dots, so only the bar height differs between the EAN-13
        // uses.
        Barcode(x, y, L"EAN 13", 2, barHeight, field, sample);
    }

    // factor: printer dots per module.
    void Qr(int32_t x, int32_t y, int32_t factor, const wchar_t* field, const wchar_t* sample) {
        // As with Barcode, the sample is both the template text and the data passed to
        // SetParameters.
        auto code = std::make_unique<DBarcode2D>(&page);
        code->x = x;
        code->y = y;
        code->dataField = field;
        code->templateText = sample;
        code->SetParameters(sample, L"QR Code", factor, factor, 0, -1, 1, true);
        Put(std::move(code));
    }

    // A sheet of labels: rows x columns of this label with the sheet's margins.
    void Sheet(int32_t rows, int32_t columns, int32_t marginTop, int32_t marginBottom) {
        // Only AddressSheet calls this; the page's width and height stay those of one label.
        page.rows = rows;
        page.columns = columns;
        page.marginTop = marginTop;
        page.marginBottom = marginBottom;
    }

    // These are public so WritePresetLabels can pass the page and its elements to SaveLabelFile
    // after drawing.
    DPaper page;
    ElementMap elements;

private:
    // Caption and Field share this; the caller finishes the box and calls Layout before Put.
    std::unique_ptr<DLabelSingleline> Text(int32_t x, int32_t y, int32_t size, const wchar_t* text, bool bold,
                                           const wchar_t* face) {
        auto label = std::make_unique<DLabelSingleline>(&page);
        label->x = x;
        label->y = y;
        label->font.lfHeight = size;
        SetFaceName(label->font, face);
        label->SetBold(bold);
        label->content = text;
        label->templateText = text;
        return label;
    }
    void Line(POINT from, POINT to, int32_t thickness) {
        // from and to are by-value parameters, so their addresses stay valid for the constructor
        // call.
        auto line = std::make_unique<DLine>(&page, &from, &to);
        line->thickness = thickness;
        Put(std::move(line));
    }
    template <class T>
    void Put(std::unique_ptr<T> element) {
        // The id is read first, while element still owns the object; elements is keyed by id, so
        // an element whose id is already present replaces the earlier one.
        const int32_t id = element->id;
        elements[id] = std::move(element);
    }
};

// Common label stock, 0.01 mm.
constexpr int32_t kInch = 2540;

// ---- 物流

void ExpressWaybill(Design& d) {
    // The frame sits 2 mm in on a 100 by 150 mm page; horizontal rules at 2000, 5300, 9000 and
    // 11500 split it into bands for the date, tracking code, receiver, sender and order details.
    d.Frame(200, 200, 9800, 14800);
    d.Caption(500, 650, 700, L"快递面单", true);
    d.Caption(6000, 500, 300, L"寄件日期");
    d.Field(6000, 950, 400, 3500, L"ship_date", L"2026-03-15", false, kLatin);
    d.HLine(200, 9800, 2000);
    // The tracking number drives both this Code 128 and the QR code at the bottom, through the
    // same field.
    d.Code128(1500, 2300, 3, 1800, L"tracking_no", L"ZVK1234567890");
    d.HLine(200, 9800, 5300);
    d.Caption(500, 5500, 350, L"收件人", true);
    d.Field(500, 6000, 550, 4500, L"receiver_name", L"张晓燕", true);
    d.Field(5200, 6050, 450, 4400, L"receiver_phone", L"138 0013 8000", false, kLatin);
    d.Block(500, 6800, 9000, 2000, 450, L"receiver_address", L"上海市浦东新区世纪大道 100 号环球金融中心 28 楼");
    d.HLine(200, 9800, 9000);
    d.Caption(500, 9200, 300, L"寄件人", true);
    d.Field(1800, 9150, 350, 3300, L"sender_name", L"栎印商城");
    d.Field(5300, 9150, 350, 4300, L"sender_phone", L"0571 8888 6666", false, kLatin);
    d.Block(500, 9700, 9000, 1500, 350, L"sender_address", L"浙江省杭州市余杭区文一西路 998 号");
    d.HLine(200, 9800, 11500);
    d.Caption(500, 11800, 300, L"订单号");
    d.Field(1700, 11750, 350, 5000, L"order_no", L"SO20260315001", false, kLatin);
    d.Caption(500, 12450, 300, L"重量");
    d.Field(1700, 12400, 350, 2500, L"weight", L"1.2 kg", false, kLatin);
    d.Caption(500, 13100, 300, L"备注");
    d.Block(1700, 13100, 5000, 1500, 300, L"remark", L"易碎物品，轻拿轻放");
    // Splits the last band so the QR code and its caption sit right of the order details.
    d.VLine(6900, 11500, 14800);
    d.Qr(7450, 11850, 4, L"tracking_no", L"ZVK1234567890");
    d.Caption(7500, 13150, 280, L"扫码查件");
}

void ShippingLabel(Design& d) {
    // A 4 by 6 inch label is 10160 by 15240, so the frame's right edge is at 9960 and its bottom
    // at 15040, 2 mm in from each edge.
    const int32_t right = 4 * kInch - 200, bottom = 6 * kInch - 200;
    d.Frame(200, 200, right, bottom);
    d.Caption(500, 450, 300, L"发货方 FROM", true);
    d.Block(500, 900, 9100, 1500, 350, L"ship_from", L"杭州栎印仓储有限公司 浙江省杭州市余杭区仓前街道 88 号");
    d.HLine(200, right, 2600);
    d.Caption(500, 2800, 350, L"收货方 TO", true);
    d.Field(500, 3350, 650, 9100, L"ship_to_name", L"成都锦城百货有限公司", true);
    d.Field(500, 4150, 400, 6000, L"ship_to_phone", L"028 6666 8888", false, kLatin);
    d.Block(500, 4750, 9100, 2200, 500, L"ship_to_address", L"四川省成都市锦江区春熙路 18 号 3 号仓库收货区");
    d.HLine(200, right, 7200);
    d.Caption(500, 7400, 300, L"订单号 ORDER");
    d.Code128(800, 7900, 3, 1600, L"order_no", L"SO20260315001");
    d.HLine(200, right, 10500);
    d.Caption(500, 10700, 300, L"箱号 CARTON");
    d.Field(500, 11200, 750, 4300, L"carton_no", L"1/3", true, kLatin);
    // This rule stands at half of the 10160 width, dividing the carton number from the weight.
    d.VLine(5080, 10500, 12500);
    d.Caption(5300, 10700, 300, L"重量 WEIGHT");
    d.Field(5300, 11200, 750, 4400, L"weight", L"12.5 kg", true, kLatin);
    d.HLine(200, right, 12500);
    d.Caption(500, 12800, 300, L"发货日期");
    d.Field(500, 13250, 450, 6000, L"ship_date", L"2026-03-15", false, kLatin);
    d.Caption(500, 14050, 300, L"承运商");
    d.Field(1800, 14000, 400, 5000, L"carrier", L"栎印速运");
    d.Qr(7700, 12800, 4, L"order_no", L"SO20260315001");
}

void CartonLabel(Design& d) {
    d.Frame(200, 200, 9800, 9800);
    d.Caption(500, 450, 550, L"外箱标签 CARTON", true);
    d.HLine(200, 9800, 1300);
    d.Caption(500, 1550, 350, L"品名");
    d.Field(1900, 1500, 450, 7600, L"name", L"有机绿茶 250 g × 24 盒", true);
    d.Caption(500, 2250, 350, L"SKU");
    d.Field(1900, 2200, 450, 4000, L"sku", L"TEA-250-G", false, kLatin);
    d.Caption(500, 2950, 350, L"数量");
    d.Field(1900, 2900, 450, 2500, L"qty", L"24", false, kLatin);
    d.Caption(5000, 2950, 350, L"批号");
    d.Field(6000, 2900, 450, 3600, L"batch_no", L"B20260315", false, kLatin);
    d.Caption(500, 3650, 350, L"生产日期");
    d.Field(2300, 3600, 450, 3000, L"production_date", L"2026-03-15", false, kLatin);
    d.HLine(200, 9800, 4400);
    // carton_id is encoded twice, as Code 128 and as QR, side by side in the band between the
    // rules at 4400 and 7400.
    d.Code128(700, 4800, 3, 1500, L"carton_id", L"CTN-000128");
    d.Qr(7600, 4750, 4, L"carton_id", L"CTN-000128");
    d.HLine(200, 9800, 7400);
    d.Caption(500, 7650, 350, L"目的地");
    d.Field(500, 8150, 800, 9000, L"destination", L"上海浦东配送中心", true);
}

void PalletLabel(Design& d) {
    d.Frame(200, 200, 9800, 14800);
    d.Caption(500, 500, 600, L"托盘标签 PALLET", true);
    d.HLine(200, 9800, 1500);
    d.Caption(500, 1800, 350, L"托盘号");
    d.Field(500, 2300, 900, 9000, L"pallet_id", L"PLT-20260315-01", true, kLatin);
    // The pallet number is printed as text above and encoded both in this code and in the QR code
    // at the bottom.
    d.Code128(700, 3600, 3, 2200, L"pallet_id", L"PLT-20260315-01");
    d.HLine(200, 9800, 6700);
    d.Caption(500, 6900, 350, L"目的地");
    d.Field(500, 7400, 800, 9000, L"destination", L"上海浦东配送中心", true);
    d.HLine(200, 9800, 8600);
    // Divides the two-column band between the rules at 8600 and 11800, whose left and right fields
    // start at 500 and 5300.
    d.VLine(5000, 8600, 11800);
    d.Caption(500, 8800, 300, L"箱数");
    d.Field(500, 9250, 600, 4300, L"carton_count", L"48", true, kLatin);
    d.Caption(5300, 8800, 300, L"毛重");
    d.Field(5300, 9250, 600, 4300, L"gross_weight", L"356 kg", true, kLatin);
    d.Caption(500, 10300, 300, L"发货日期");
    d.Field(500, 10750, 600, 4300, L"ship_date", L"2026-03-15", true, kLatin);
    d.Caption(5300, 10300, 300, L"批次");
    d.Field(5300, 10750, 600, 4300, L"batch_no", L"B20260315", true, kLatin);
    d.HLine(200, 9800, 11800);
    d.Caption(500, 12050, 300, L"备注");
    d.Block(500, 12500, 6400, 2100, 350, L"remark", L"请勿堆叠超过两层");
    d.Qr(7400, 12100, 5, L"pallet_id", L"PLT-20260315-01");
}

// ---- 商品

void PriceTag(Design& d) {
    // A 60 by 40 mm tag with its frame 1 mm in, at the thin line weight.
    d.Frame(100, 100, 5900, 3900, kThin);
    d.Field(300, 250, 450, 5400, L"name", L"有机绿茶", true);
    d.Caption(300, 850, 280, L"规格");
    d.Field(950, 830, 300, 1800, L"spec", L"250 g");
    d.Caption(3000, 850, 280, L"产地");
    d.Field(3650, 830, 300, 2100, L"origin", L"浙江杭州");
    d.HLine(100, 5900, 1300);
    // The currency sign is fixed text at size 500, and the price beside it is a larger field at
    // 900.
    d.Caption(300, 1600, 500, L"¥", true);
    d.Field(750, 1420, 900, 2600, L"price", L"38.00", true, kLatin);
    d.Field(3400, 1800, 350, 900, L"unit", L"/盒");
    d.Caption(300, 2650, 280, L"货号");
    d.Field(300, 3050, 320, 2700, L"sku", L"TEA-250-G", false, kLatin);
    d.Ean13(2950, 2550, 800, L"ean", L"690123456789");
}

void ProductBarcode(Design& d) {
    // Unframed; the name's box spans 250 to 4750 of the 5000 wide label.
    d.Field(250, 200, 400, 4500, L"name", L"有机绿茶 250 g", true);
    d.Ean13(1300, 750, 1200, L"ean", L"690123456789");
    d.Caption(250, 2550, 260, L"货号");
    d.Field(900, 2530, 280, 3800, L"sku", L"TEA-250-G", false, kLatin);
}

void FoodLabel(Design& d) {
    d.Frame(200, 200, 9800, 9800);
    d.Field(500, 450, 700, 9000, L"name", L"手工芝麻酥", true);
    d.HLine(200, 9800, 1400);
    d.Caption(500, 1600, 350, L"配料表", true);
    d.Block(500, 2100, 9000, 1900, 350, L"ingredients", L"小麦粉、白砂糖、黑芝麻、植物油、鸡蛋、食用盐");
    // Three parallel arrays drive the caption and field rows, so their lengths must match the
    // loop's count of 5.
    const wchar_t* captions[] = {L"净含量", L"生产日期", L"保质期", L"贮存条件", L"生产商"};
    const wchar_t* fields[] = {L"net_content", L"production_date", L"shelf_life", L"storage", L"manufacturer"};
    const wchar_t* samples[] = {L"200 g", L"2026-03-15", L"180 天", L"阴凉干燥处", L"杭州栎香食品有限公司"};
    for (int i = 0; i < 5; ++i) {
        // Rows are 650 apart, from 4200 to 6800, and each caption sits 30 lower than its field,
        // whose text is larger.
        const int32_t y = 4200 + i * 650;
        d.Caption(500, y + 30, 350, captions[i]);
        d.Field(2200, y, 380, 7300, fields[i], samples[i]);
    }
    d.HLine(200, 9800, 7500);
    d.Ean13(800, 7850, 1200, L"ean", L"690123456789");
    // This QR code carries a URL sample bound to trace_url, whereas every other QR code repeats a
    // field that its label also shows as text or as a barcode.
    d.Qr(7700, 7700, 3, L"trace_url", L"https://zvklocal.example/t/100086");
    d.Caption(7650, 9150, 260, L"扫码溯源");
}

void ClothingTag(Design& d) {
    d.Field(250, 200, 400, 5200, L"name", L"纯棉圆领T恤", true);
    d.Caption(250, 750, 280, L"尺码");
    d.Field(900, 730, 320, 1000, L"size", L"L", false, kLatin);
    d.Caption(2100, 750, 280, L"颜色");
    d.Field(2750, 730, 320, 2700, L"colour", L"白色");
    d.Caption(250, 1250, 450, L"¥", true);
    d.Field(650, 1120, 650, 2500, L"price", L"129.00", true, kLatin);
    // A narrow bar of 2 dots and a bar height of 7 mm, on the 32 mm tall tag.
    d.Code128(250, 1950, 2, 700, L"sku", L"TS-2026-WL");
}

void ShelfPrice(Design& d) {
    d.Field(250, 200, 420, 5200, L"name", L"精选东北大米 5 kg", true);
    d.Caption(250, 950, 500, L"¥", true);
    // The price is the largest text, 10 mm tall, beside the fixed currency sign.
    d.Field(700, 780, 1000, 2700, L"price", L"59.90", true, kLatin);
    d.Caption(3600, 850, 260, L"规格");
    d.Field(3600, 1200, 300, 1900, L"spec", L"5 kg/袋");
    d.Ean13(1650, 2000, 700, L"ean", L"690123456789");
}

// ---- 资产

void FixedAsset(Design& d) {
    d.Frame(100, 100, 5900, 3900, kFrame);
    d.Caption(300, 250, 420, L"固定资产标签", true);
    d.HLine(100, 5900, 900);
    const wchar_t* captions[] = {L"资产编号", L"资产名称", L"使用部门", L"购置日期"};
    const wchar_t* fields[] = {L"asset_no", L"asset_name", L"department", L"purchase_date"};
    const wchar_t* samples[] = {L"ZC-2026-000128", L"激光打印机", L"行政部", L"2026-03-15"};
    for (int i = 0; i < 4; ++i) {
        // Four rows 480 apart, at 1080, 1560, 2040 and 2520; the asset number and date rows use
        // kLatin.
        const int32_t y = 1080 + i * 480;
        d.Caption(300, y + 20, 280, captions[i]);
        d.Field(1450, y, 320, 2750, fields[i], samples[i], false, i == 0 || i == 3 ? kLatin : kSong);
    }
    d.Qr(4450, 1100, 3, L"asset_no", L"ZC-2026-000128");
    // showText is false, and the asset number already appears as text in the first row.
    d.Code128(300, 3100, 2, 550, L"asset_no", L"ZC-2026-000128", false);
}

void DeviceLabel(Design& d) {
    d.Caption(250, 200, 380, L"设备巡检", true);
    const wchar_t* captions[] = {L"设备编号", L"设备名称", L"型号", L"责任人"};
    const wchar_t* fields[] = {L"device_no", L"device_name", L"model", L"owner"};
    const wchar_t* samples[] = {L"SB-0315", L"空气压缩机", L"KY-37A", L"陈工"};
    for (int i = 0; i < 4; ++i) {
        const int32_t y = 780 + i * 500;
        d.Caption(250, y + 20, 260, captions[i]);
        // The first two fields end at 3650, left of the QR code at 3850 whose top is at 250, while
        // the lower two run wider, to 4750.
        d.Field(1350, y, 300, i < 2 ? 2300 : 3400, fields[i], samples[i], false, i == 0 || i == 2 ? kLatin : kSong);
    }
    d.Qr(3850, 250, 3, L"device_no", L"SB-0315");
}

void StocktakeLabel(Design& d) {
    d.Caption(200, 150, 350, L"资产盘点", true);
    d.Field(200, 620, 320, 3600, L"asset_name", L"笔记本电脑");
    d.Code128(250, 1080, 2, 900, L"asset_no", L"ZC-000128");
    d.Caption(200, 2550, 260, L"盘点日期");
    d.Field(1300, 2530, 280, 2500, L"check_date", L"2026-03-15", false, kLatin);
}

void ItAsset(Design& d) {
    d.Frame(100, 100, 3900, 2900, kThin);
    d.Caption(250, 220, 330, L"IT 资产", true);
    d.Field(250, 750, 300, 2200, L"asset_no", L"IT-0086", false, kLatin);
    d.Field(250, 1250, 300, 2200, L"device_name", L"台式电脑");
    d.Caption(250, 1800, 260, L"使用人");
    d.Field(250, 2200, 300, 2200, L"user", L"刘洋");
    // The QR code sits right of the fields, which end at 2450.
    d.Qr(2650, 900, 3, L"asset_no", L"IT-0086");
}

// ---- 仓储

void LocationLabel(Design& d) {
    d.Frame(200, 200, 9800, 9800);
    d.Caption(500, 450, 450, L"货位", true);
    d.Field(500, 1100, 1800, 9000, L"location", L"A-01-02", true, kLatin);
    d.HLine(200, 9800, 3300);
    d.Code128(1700, 3650, 4, 2000, L"location", L"A-01-02");
    d.HLine(200, 9800, 6500);
    const wchar_t* captions[] = {L"库区", L"通道", L"货架", L"层"};
    const wchar_t* fields[] = {L"zone", L"aisle", L"rack", L"level"};
    const wchar_t* samples[] = {L"A", L"01", L"02", L"3"};
    for (int i = 0; i < 4; ++i) {
        // Four columns 2350 apart, at 500, 2850, 5200 and 7550; from the second column on, a
        // divider stands 250 to the left of each.
        const int32_t x = 500 + i * 2350;
        if (i > 0) d.VLine(x - 250, 6500, 8200);
        d.Caption(x, 6700, 300, captions[i]);
        d.Field(x, 7200, 700, 2000, fields[i], samples[i], true, kLatin);
    }
    d.HLine(200, 9800, 8200);
    d.Caption(500, 8650, 350, L"存放物料");
    d.Field(2200, 8600, 450, 7300, L"item_name", L"不锈钢螺丝 M4×12");
}

void StockLabel(Design& d) {
    d.Field(300, 200, 420, 5400, L"name", L"不锈钢螺丝 M4×12", true);
    d.Caption(300, 800, 280, L"SKU");
    d.Field(1200, 780, 300, 3000, L"sku", L"SKU-100086", false, kLatin);
    d.Caption(300, 1250, 280, L"数量");
    d.Field(1200, 1230, 300, 1300, L"qty", L"500", false, kLatin);
    d.Caption(2600, 1250, 280, L"单位");
    d.Field(3300, 1230, 300, 900, L"unit", L"个");
    d.Caption(300, 1700, 280, L"库位");
    d.Field(1200, 1680, 300, 3000, L"location", L"A-01-02", false, kLatin);
    // sku appears three ways: as text, as this QR code and as the Code 128 below.
    d.Qr(4550, 800, 3, L"sku", L"SKU-100086");
    d.Code128(300, 2250, 2, 900, L"sku", L"SKU-100086");
}

void MaterialLabel(Design& d) {
    d.Frame(200, 200, 9800, 9800);
    d.Caption(500, 450, 600, L"物料标签", true);
    d.HLine(200, 9800, 1300);
    const wchar_t* captions[] = {L"物料编码", L"物料名称", L"规格型号", L"批次号", L"数量", L"供应商", L"入库日期"};
    const wchar_t* fields[] = {L"material_no", L"material_name", L"spec", L"batch_no", L"qty", L"supplier", L"receive_date"};
    const wchar_t* samples[] = {L"WL-30021", L"铝合金型材", L"6063-T5 40×40", L"B20260315-07", L"120 根",
                                L"佛山华兴铝业", L"2026-03-15"};
    for (int i = 0; i < 7; ++i) {
        // Seven rows 700 apart, from 1550 to 5750; only the first row is bold, and the first three
        // are 4900 wide so they stop at 7200, left of the QR code at 7500.
        const int32_t y = 1550 + i * 700;
        d.Caption(500, y + 30, 380, captions[i]);
        d.Field(2300, y, 420, i < 3 ? 4900 : 7200, fields[i], samples[i], i == 0, i == 0 || i == 3 || i == 6 ? kLatin : kSong);
    }
    d.Qr(7500, 1550, 4, L"material_no", L"WL-30021");
    d.HLine(200, 9800, 6600);
    // This encodes the batch number, not the material number that the QR code holds.
    d.Code128(900, 7000, 3, 1800, L"batch_no", L"B20260315-07");
}

void InboundBatch(Design& d) {
    d.Caption(250, 200, 380, L"入库批次", true);
    d.Field(2400, 230, 320, 3000, L"receive_date", L"2026-03-15", false, kLatin);
    d.Caption(250, 750, 280, L"SKU");
    d.Field(1100, 730, 320, 4300, L"sku", L"SKU-100086", false, kLatin);
    d.Code128(250, 1200, 2, 1000, L"batch_no", L"B20260315-07");
    d.Caption(250, 2750, 280, L"数量");
    d.Field(1100, 2730, 320, 1800, L"qty", L"500", false, kLatin);
}

// ---- 办公

// An A4 sheet of 3 x 8 labels of 70 x 37 mm, half a millimetre above and below.
void AddressSheet(Design& d) {
    // Eight rows of 37 mm plus 0.5 mm above and below make 297 mm, and three columns of 70 mm make
    // 210 mm: an A4 sheet.
    d.Sheet(8, 3, 50, 50);
    d.Field(400, 350, 450, 6200, L"name", L"王小明 先生", true);
    d.Block(400, 1000, 6200, 1500, 380, L"address", L"北京市海淀区中关村大街 27 号科技大厦 1208 室");
    d.Caption(400, 2850, 300, L"邮编");
    d.Field(1300, 2820, 350, 2000, L"postcode", L"100080", false, kLatin);
}

void NameBadge(Design& d) {
    d.Field(300, 300, 350, 5400, L"company", L"栎印科技有限公司");
    d.HLine(300, 5700, 900);
    // The name is the largest text, 11 mm tall.
    d.Field(300, 1200, 1100, 5400, L"name", L"李华", true);
    d.Field(300, 2600, 420, 5400, L"title", L"产品经理");
}

void ArchiveLabel(Design& d) {
    d.Caption(250, 200, 380, L"档案", true);
    d.Field(1300, 220, 350, 3400, L"file_no", L"DA-2026-0315", false, kLatin);
    d.Field(250, 750, 380, 4500, L"title", L"2026 年度采购合同");
    d.Caption(250, 1300, 280, L"保管期限");
    d.Field(1500, 1280, 300, 1500, L"keep_period", L"10 年");
    d.Code128(250, 1800, 2, 700, L"file_no", L"DA-2026-0315", false);
}

// category and name are UTF-8 and become the folder and file names; width and height are always
// one label's, even for a sheet.
struct Preset {
    const char* category;
    const char* name;
    int32_t width, height; // one label
    const wchar_t* identity;
    void (*draw)(Design&);
};

// This order is the order of PresetLabelList and of writing, and each entry carries its own
// identity for the page's label GUID.
const Preset kPresets[] = {
    {"物流", "快递面单", 10000, 15000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0001", ExpressWaybill},
    {"物流", "发货标签", 4 * kInch, 6 * kInch, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0002", ShippingLabel},
    {"物流", "外箱标签", 10000, 10000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0003", CartonLabel},
    {"物流", "托盘标签", 10000, 15000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0004", PalletLabel},
    {"商品", "价格标签", 6000, 4000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0005", PriceTag},
    {"商品", "商品条码", 5000, 3000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0006", ProductBarcode},
    {"商品", "食品标签", 10000, 10000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0007", FoodLabel},
    {"商品", "服装吊牌", 5700, 3200, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0008", ClothingTag},
    {"商品", "货架价签", 5700, 3200, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0009", ShelfPrice},
    {"资产", "固定资产标签", 6000, 4000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0010", FixedAsset},
    {"资产", "设备巡检标签", 5000, 3000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0011", DeviceLabel},
    {"资产", "资产盘点标签", 4000, 3000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0012", StocktakeLabel},
    {"资产", "IT资产标签", 4000, 3000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0013", ItAsset},
    {"仓储", "货位标签", 10000, 10000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0014", LocationLabel},
    {"仓储", "库存标签", 6000, 4000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0015", StockLabel},
    {"仓储", "物料标签", 10000, 10000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0016", MaterialLabel},
    {"仓储", "入库批次标签", 5700, 3200, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0017", InboundBatch},
    {"办公", "地址标签", 7000, 3700, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0018", AddressSheet},
    {"办公", "姓名牌", 6000, 4000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0019", NameBadge},
    {"办公", "档案标签", 5000, 3000, L"7C3E5A10-2B4D-4F6A-9E81-5D2C0A1B0020", ArchiveLabel},
};

} // namespace

std::vector<PresetInfo> PresetLabelList() {
    std::vector<PresetInfo> list;
    // Keeps table order and points at the same string literals.
    for (const Preset& p : kPresets) list.push_back({p.category, p.name});
    return list;
}

bool WritePresetLabels(const fs::path& folder, std::string* error) {
    for (const Preset& p : kPresets) {
        // u8path converts the UTF-8 category, so non-ASCII names stay intact in the path.
        const fs::path category = folder / fs::u8path(p.category);
        std::error_code made;
        // With an error_code, this overload reports failure instead of throwing, and an existing
        // folder is not an error.
        fs::create_directories(category, made);
        // A fresh Design for each preset means no elements or page settings carry over from the
        // previous one.
        Design design(p.width, p.height, p.identity);
        p.draw(design);
        const fs::path file = category / fs::u8path(std::string(p.name) + ".qzf");
        // A folder that could not be made is reported only here, after drawing, in the same way as
        // a failed save.
        if (made || !SaveLabelFile(PathToWide(file), design.page, design.elements)) {
            // Stops at the first failure, and files already written for earlier presets stay.
            if (error != nullptr) *error = std::string(p.category) + "/" + p.name;
            return false;
        }
    }
    return true;
}

} // namespace presets
