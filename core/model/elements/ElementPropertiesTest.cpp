// The property tables: every writable key round-trips through its setter and getter,
// ranges refuse or clamp with their messages, and the canvas's names find their rows.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/ElementProperties.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Paper.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/model/elements/testing/EveryElementType.h"

namespace korvex {
namespace {

std::vector<std::unique_ptr<DElement>> EveryType(DPaper& paper) {
    auto made = modeltest::EveryElementType(paper);
    for (auto& e : made) {
        if (auto* barcode = dynamic_cast<DBarcode*>(e.get())) barcode->symbology = L"Code 128";
        if (auto* code = dynamic_cast<DBarcode2D*>(e.get())) code->symbology = L"PDF417";
        // A corner radius is at most half the shorter side.
        if (auto* box = dynamic_cast<DBox*>(e.get())) box->width = box->height = 5000;
    }
    return made;
}

// A value of the row's unit that differs from a new element's, inside the row's range.
PropertyValue Sample(PropertyUnit unit, const PropertyRange& range, const std::vector<std::wstring>& options) {
    switch (unit) {
    case PropertyUnit::kLength:
        return 12.34f;
    case PropertyUnit::kInteger:
        return range.rule == RangeRule::kNone ? int32_t{7} : static_cast<int32_t>(range.low + 4);
    case PropertyUnit::kColour:
        return int32_t{0x123456};
    case PropertyUnit::kOption:
        return options.back();
    default:
        return std::wstring(L"AB12");
    }
}

bool SameValue(const PropertyShown& shown, const PropertyValue& written) {
    return std::visit(
        [&](const auto& w) {
            using W = std::decay_t<decltype(w)>;
            const W* s = std::get_if<W>(&shown);
            return s != nullptr && *s == w;
        },
        written);
}

TEST(ElementProperties, EveryWritableKeyRoundTripsAndSaysHowItChanged) {
    DPaper paper;
    for (auto& e : EveryType(paper)) {
        const auto& table = ElementProperties(e->type);
        ASSERT_FALSE(table.empty()) << e->type;
        std::set<std::string> written; // a second name of one field finds it written
        for (const ElementProperty& property : table) {
            if (!property.set || !written.insert(property.key).second) continue;
            SCOPED_TRACE(std::to_string(e->type) + " " + property.key);
            const PropertyValue value = Sample(property.unit, property.range, property.options);
            const PropertyWrite write = WriteProperty(property, *e, value);
            EXPECT_EQ(write, property.key == "dataField" ? PropertyWrite::kDataOnly : PropertyWrite::kDrawn);
            EXPECT_TRUE(SameValue(property.get(*e), value));
            EXPECT_EQ(WriteProperty(property, *e, value), PropertyWrite::kNone) << "the same value again";
        }
    }
    for (const PaperProperty& property : PaperProperties()) {
        if (!property.set) continue;
        SCOPED_TRACE(property.key);
        const PropertyValue value = Sample(property.unit, property.range, property.options);
        const PropertyWrite write = WriteProperty(property, paper, value);
        const bool resizes = property.key == "dpi" || property.key == "width" || property.key == "height";
        EXPECT_EQ(write, resizes                      ? PropertyWrite::kResized
                         : property.key == "language" ? PropertyWrite::kDataOnly
                                                      : PropertyWrite::kDrawn);
        EXPECT_TRUE(SameValue(property.get(paper), value));
        EXPECT_EQ(WriteProperty(property, paper, value), PropertyWrite::kNone);
    }
}

TEST(ElementProperties, ValuesOfTheWrongKindOrOutsideTheRangeAreRefusedOrClamped) {
    DPaper paper;
    DBarcode barcode(&paper);
    barcode.symbology = L"Code 128";
    DBarcode2D code(&paper);
    DLine line(&paper);
    DTable table(&paper);
    const struct {
        const char* what;
        DElement* element; // null: the page
        const wchar_t* name;
        PropertyValue value;
        bool written;
        PropertyShown after;
    } cases[] = {
        {"dpi below the range", nullptr, L"DPI", int32_t{49}, false, int32_t{203}},
        {"dpi above the range", nullptr, L"DPI", int32_t{10001}, false, int32_t{203}},
        {"dpi at the edge", nullptr, L"DPI", int32_t{50}, true, int32_t{50}},
        {"no columns", nullptr, L"列数", int32_t{0}, false, int32_t{1}},
        {"too many rows", nullptr, L"行数", int32_t{101}, false, int32_t{1}},
        {"zero width", nullptr, L"宽度", 0.0f, false, 0.0f},
        {"unknown language", nullptr, L"语言", std::wstring(L"EPL"), false, std::wstring()},
        {"unknown texture", nullptr, L"底纹", std::wstring(L"花纹"), false, std::wstring(L"无")},
        {"texture by name", nullptr, L"底纹", std::wstring(L"墙纹"), true, std::wstring(L"墙纹")},
        {"length as an integer", &line, L"X1", int32_t{5}, false, 0.0f},
        {"length beyond the fields", &line, L"X2", 3e7f, false, 0.0f},
        {"length rounded half away", &line, L"X", 0.535f, true, 0.54f},
        {"narrow width clamped down", &barcode, L"窄条宽度", int32_t{150}, true, int32_t{100}},
        {"narrow width clamped up", &barcode, L"窄条宽度", int32_t{-3}, true, int32_t{1}},
        {"module factor clamped", &code, L"X方向放大因子", int32_t{500}, true, int32_t{100}},
        {"read-only count", &table, L"列数", int32_t{4}, false, int32_t{table.columns}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.element == nullptr) {
            const PaperProperty* property = FindPaperProperty(c.name);
            ASSERT_NE(property, nullptr);
            EXPECT_EQ(WriteProperty(*property, paper, c.value) != PropertyWrite::kNone, c.written);
            EXPECT_EQ(property->get(paper), c.after);
        } else {
            const ElementProperty* property = FindElementProperty(c.element->type, c.name);
            ASSERT_NE(property, nullptr);
            EXPECT_EQ(WriteProperty(*property, *c.element, c.value) != PropertyWrite::kNone, c.written);
            EXPECT_EQ(property->get(*c.element), c.after);
        }
    }
}

TEST(ElementProperties, RangesSayWhyTheyRefuse) {
    const struct {
        PropertyRange range;
        double typed;
        bool accepted;
        double after;
        const wchar_t* message;
    } cases[] = {
        {{RangeRule::kRefuse, 50, 10000, false}, 49, false, 49, L"“R”必须在 50 到 10000 之间。"},
        {{RangeRule::kRefuse, 50, 10000, false}, 10000, true, 10000, L""},
        {{RangeRule::kRefuse, 0, 21474836, true}, 0, false, 0, L"“R”必须大于 0。"},
        {{RangeRule::kRefuse, 0, 21474836, true}, 0.01, true, 0.01, L""},
        {{RangeRule::kRefuse, -21474836, 21474836, false},
         3e7,
         false,
         3e7,
         L"“R”必须在 -2.14748e+07 到 2.14748e+07 之间。"},
        {{RangeRule::kClamp, 1, 100, false}, 0, true, 1, L""},
        {{RangeRule::kClamp, 1, 100, false}, 1e9, true, 100, L""},
        {{RangeRule::kClamp, 1, 100, false}, std::nan(""), false, 0, L"“R”必须在 1 到 100 之间。"},
        {{RangeRule::kNone, 0, 0, false}, -5, true, -5, L""},
    };
    for (const auto& c : cases) {
        double number = c.typed;
        std::wstring message;
        EXPECT_EQ(CheckRange(c.range, L"R", number, message), c.accepted) << c.typed;
        EXPECT_EQ(message, c.message) << WideToUtf8(message);
        if (c.accepted) {
            EXPECT_EQ(number, c.after);
        }
    }
}

TEST(ElementProperties, TheCanvasNamesFindTheirRowsAndNoNameIsTakenTwice) {
    const struct {
        int32_t type;
        const wchar_t* name;
        const char* key; // null: no such name for the type
    } cases[] = {
        {kTypeBarcode, L"内容", "content"},
        {kTypeBarcode, L"文字", nullptr},
        {kTypeBarcode2D, L"文字", "text"},
        {kTypeBarcode2D, L"X方向放大因子", "xFactor"},
        {kTypeBarcode2D, L"Y方向放大因子", "yFactor"},
        {kTypeBarcode2D, L"放大因子", nullptr},
        {kTypeLine, L"X1", "x"},
        {kTypeLine, L"X", "x"},
        {kTypeLine, L"宽度", nullptr},
        {kTypeMultiLineText, L"字体", "font"},
        {kTypeBox, L"圆角", "cornerRadius"},
        {kTypeEllipse, L"圆角", nullptr},
        {kTypeSelect, L"X", nullptr},
        {99, L"X", nullptr},
    };
    for (const auto& c : cases) {
        const ElementProperty* property = FindElementProperty(c.type, c.name);
        SCOPED_TRACE(std::to_string(c.type) + " " + WideToUtf8(c.name));
        if (c.key == nullptr) {
            EXPECT_EQ(property, nullptr);
        } else {
            ASSERT_NE(property, nullptr);
            EXPECT_EQ(property->key, c.key);
        }
    }
    // The pane finds rows by caption and the canvas by name: both unique within a table.
    for (int32_t type = kTypeLine; type <= kTypePath; ++type) {
        std::set<std::wstring> captions;
        std::set<std::wstring> names;
        for (const ElementProperty& property : ElementProperties(type)) {
            if (!property.caption.empty()) {
                EXPECT_TRUE(captions.insert(property.caption).second) << type;
            }
            EXPECT_TRUE(names.insert(property.canvasName).second) << type;
        }
    }
}

} // namespace
} // namespace korvex
