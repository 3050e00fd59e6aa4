#pragma once
// A stand-in for the encode loop in encoder tests: every visible element of a parsed label,
// moved to each cell of the sheet, handed to the encoder's operation for its kind, with no
// data binding (elements print what the label stores).

#include <string>
#include <vector>

#include "core/print/encoders/BaseEncoder.h"
#include "core/print/model/KBarcode.h"
#include "core/print/model/KBarcode2D.h"
#include "core/print/model/KFigure.h"
#include "core/print/model/KImage.h"
#include "core/print/model/KLabel.h"
#include "core/print/model/KLine.h"
#include "core/print/model/KPath.h"
#include "core/print/model/KTable.h"
#include "core/print/model/QZFParser.h"
#include "core/print/model/SheetLayout.h"

namespace zpltest {

inline void EncodeElement(korvex::KElement& element, korvex::BaseEncoder& encoder) {
    using namespace korvex;
    switch (element.GetKind()) {
    case kKindLine: encoder.EncodeLine(static_cast<KLine&>(element)); break;
    case kKindImage:
        if (!static_cast<KImage&>(element).currentPicture.empty()) encoder.EncodeImage(static_cast<KImage&>(element));
        break;
    case kKindText:
        if (!static_cast<KLabel&>(element).text.empty()) encoder.EncodeText(static_cast<KLabel&>(element));
        break;
    case kKindEllipse: encoder.EncodeEllipse(static_cast<KEllipse&>(element)); break;
    case kKindBox: encoder.EncodeBox(static_cast<KBox&>(element)); break;
    case kKindTable: encoder.EncodeTable(static_cast<KTable&>(element)); break;
    case kKindBarcode:
        if (!static_cast<KBarcode&>(element).text.empty()) encoder.EncodeBarcode(static_cast<KBarcode&>(element));
        break;
    case kKindBarcode2D:
        if (!static_cast<KBarcode2D&>(element).text.empty()) encoder.EncodeBarcode2D(static_cast<KBarcode2D&>(element));
        break;
    case kKindDiamond: encoder.EncodeDiamond(static_cast<KDiamond&>(element)); break;
    case kKindPath: encoder.EncodePath(static_cast<KPath&>(element)); break;
    default: break;
    }
}

// The job's bytes for a sheet whose every cell shows the label; empty when the image does
// not parse.
inline std::string EncodeSheet(const std::vector<uint8_t>& image, korvex::BaseEncoder& encoder) {
    using namespace korvex;
    QZFParser parser;
    if (parser.Parse(image.data(), int(image.size())) != kParseOk) return {};
    const KPaper& paper = parser.Paper();
    encoder.Begin(paper);
    for (int cell = 0; cell < SheetCellCount(paper); ++cell) {
        const CellOrigin origin = CellPosition(paper, cell);
        for (const auto& element : parser.Elements()) {
            if (element->visible == 0) continue;
            element->Offset(origin.x, origin.y);
            EncodeElement(*element, encoder);
            element->Offset(-origin.x, -origin.y);
        }
    }
    encoder.End();
    std::vector<char> bytes;
    encoder.GetBytes(bytes);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace zpltest
