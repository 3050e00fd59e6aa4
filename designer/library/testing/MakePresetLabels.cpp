// Writes the stand-in preset labels into a folder (resources/SysLabels): two categories
// of small labels, each with a fixed identity. Run again only to change them; the
// output is committed.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/FileUtil.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/labelfile/LabelFile.h"

using namespace korvex;
namespace fs = std::filesystem;

namespace {

// One label to write. category and name are UTF-8 and go through u8path. identity becomes
// labelGuid, so running the tool again writes the same identity. title and detail fill the upper
// and lower halves.
struct Preset {
    const char* category;
    const char* name;
    const wchar_t* identity;
    int width, height; // 0.01 mm
    const wchar_t* title;
    const wchar_t* detail;
};

// Written in this order; main stops at the first preset that fails.
const Preset kPresets[] = {
    {"物流", "快递面单", L"6F1C2A40-5B7E-4D21-9C3A-0A1B2C3D4E01", 10000, 15000, L"收件人", L"地址"},
    {"物流", "货架标签", L"6F1C2A40-5B7E-4D21-9C3A-0A1B2C3D4E02", 8000, 4000, L"货位", L"A-01-01"},
    {"商品", "价格标签", L"6F1C2A40-5B7E-4D21-9C3A-0A1B2C3D4E03", 6000, 4000, L"品名", L"价格"},
    {"商品", "食品标签", L"6F1C2A40-5B7E-4D21-9C3A-0A1B2C3D4E04", 7000, 5000, L"配料", L"保质期"},
};

// Builds a single-line text at x,y, with the font height in lfHeight. content and templateText get
// the same string, and Layout(true) runs before the element is stored.
std::unique_ptr<DLabelSingleline> Text(DPaper* page, int x, int y, int height, const wchar_t* content) {
    auto text = std::make_unique<DLabelSingleline>(page);
    text->x = x;
    text->y = y;
    text->font.lfHeight = height;
    SetFaceName(text->font, L"宋体");
    text->content = content;
    text->templateText = content;
    text->Layout(true);
    return text;
}

template <class T>
void Put(ElementMap& elements, std::unique_ptr<T> e) {
    // The id is read before the move, because e is empty once moved into the map.
    const int32_t id = e->id;
    elements[id] = std::move(e);
}

// Layout, traced for 6000 x 4000: a box from (200,200) to (5800,3800), the title at (500,500) with
// height 400, a line at y 2000, and the detail at (500,2300) with height 300.
bool Write(const fs::path& folder, const Preset& preset) {
    DPaper page;
    page.width = preset.width;
    page.height = preset.height;
    page.backgroundColour = RGB(255, 255, 255);
    page.language = L"ZPLII";
    page.labelGuid = preset.identity;
    ElementMap elements;
    const POINT a{200, 200};
    const POINT b{preset.width - 200, preset.height - 200};
    Put(elements, std::make_unique<DBox>(&page, &a, &b));
    Put(elements, Text(&page, 500, 500, 400, preset.title));
    const POINT from{200, preset.height / 2};
    const POINT to{preset.width - 200, preset.height / 2};
    Put(elements, std::make_unique<DLine>(&page, &from, &to));
    Put(elements, Text(&page, 500, preset.height / 2 + 300, 300, preset.detail));
    const fs::path category = folder / fs::u8path(preset.category);
    // Makes the category folder if it is missing, so later presets in the same category reuse it.
    fs::create_directories(category);
    // The file is folder/<category>/<name>.qzf, saved with the page settings and the four
    // elements.
    return SaveLabelFile(PathToWide(category / fs::u8path(std::string(preset.name) + ".qzf")), page, elements);
}

} // namespace

int main(int argc, char** argv) {
    // Takes exactly one argument, the target folder. Exit code 2 means wrong usage, 1 means a
    // label could not be written, and 0 means all were written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <SysLabels folder>\n", argv[0]);
        return 2;
    }
    for (const Preset& preset : kPresets) {
        if (!Write(argv[1], preset)) {
            std::fprintf(stderr, "cannot write %s/%s\n", preset.category, preset.name);
            return 1;
        }
    }
    return 0;
}
