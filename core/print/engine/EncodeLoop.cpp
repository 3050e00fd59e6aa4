/*
 * Turns a parsed label and its print data into a printer job. Encode reads the data into JSON,
 * EncodeSheet wraps the work in the encoder's Begin and End, EncodeCells picks the cells and their
 * records, and EncodeElements binds each visible element and sends it to the encoder by kind. One
 * CellBinder is shared by all cells. Once it refuses a value, the remaining elements and cells are
 * skipped and no bytes are returned.
 */
#include "core/print/engine/EncodeLoop.h"

#include <algorithm>

#include "base/TextCase.h"
#include "core/print/binding/ElementBinding.h"
#include "core/print/binding/PrintData.h"
#include "core/print/model/SheetLayout.h"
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

namespace korvex {

namespace {

// The casts trust GetKind, so each kind value must match its element class; paper elements produce
// nothing.
void EncodeElement(const KElement& element, BaseEncoder& encoder) {
    switch (element.GetKind()) {
    case kKindLine: encoder.EncodeLine(static_cast<const KLine&>(element)); break;
    case kKindImage: encoder.EncodeImage(static_cast<const KImage&>(element)); break;
    case kKindText: encoder.EncodeText(static_cast<const KLabel&>(element)); break;
    case kKindEllipse: encoder.EncodeEllipse(static_cast<const KEllipse&>(element)); break;
    case kKindBox: encoder.EncodeBox(static_cast<const KBox&>(element)); break;
    case kKindTable: encoder.EncodeTable(static_cast<const KTable&>(element)); break;
    case kKindBarcode: encoder.EncodeBarcode(static_cast<const KBarcode&>(element)); break;
    case kKindBarcode2D: encoder.EncodeBarcode2D(static_cast<const KBarcode2D&>(element)); break;
    case kKindDiamond: encoder.EncodeDiamond(static_cast<const KDiamond&>(element)); break;
    case kKindPath: encoder.EncodePath(static_cast<const KPath&>(element)); break;
    case kKindPaper: break;
    }
}

// The cells that get a label and the record each is bound to; false, with the rest of the
// sheet left out, when a value or a filled template was longer than the longest text a
// label takes.
bool EncodeCells(QZFParser& parser, const Json::Value& root, bool useDefaults, BaseEncoder& encoder) {
    CellBinder binder(useDefaults);
    const KPaper& paper = parser.Paper();
    // A one-cell sheet, or data that is a single object, prints one label in the first cell bound
    // to the whole root, even when the sheet has several cells.
    if (SheetCellCount(paper) <= 1 || root.isObject()) {
        EncodeElements(parser, binder, &root, encoder, CellPosition(paper, 0));
        return !binder.Refused();
    }
    if (!root.isArray()) return true; // no data on a sheet of several cells: an empty job
    // Extra records are dropped and missing ones leave cells empty: 5 records on a 3-cell sheet
    // fill cells 0 to 2, while 2 records leave cell 2 blank.
    const unsigned labels = std::min<unsigned>(root.size(), unsigned(SheetCellCount(paper)));
    for (unsigned cell = 0; cell < labels && !binder.Refused(); ++cell) {
        EncodeElements(parser, binder, &root[cell], encoder, CellPosition(paper, int(cell)));
    }
    return !binder.Refused();
}

// Runs the encoder over the sheet; the bytes go to out only when every cell bound.
int EncodeSheet(QZFParser& parser, const Json::Value& root, bool useDefaults, std::vector<char>& out,
                BaseEncoder& encoder) {
    // End runs even after a refusal so the encoder is closed properly; only GetBytes is skipped.
    encoder.Begin(parser.Paper());
    const bool bound = EncodeCells(parser, root, useDefaults, encoder);
    encoder.End();
    if (!bound) {
        parser.SetErrorText(binding_message::kFilledTextTooLong);
        return kSheetTextTooLong;
    }
    encoder.GetBytes(out);
    return kSheetOk;
}

} // namespace

// Case is ignored, and any other name, empty included, falls back to ZPL.
PrinterLanguage LanguageOfPaper(const std::wstring& language) {
    if (EqualsNoCase(language, L"PPLA")) return PrinterLanguage::PPLA;
    if (EqualsNoCase(language, L"PPLB")) return PrinterLanguage::PPLB;
    return PrinterLanguage::ZPL;
}

void EncodeElements(QZFParser& parser, CellBinder& binder, const Json::Value* record, BaseEncoder& encoder,
                    const CellOrigin& cell) {
    // The origin is set before any element of this cell is sent, so the encoder places them
    // relative to it.
    encoder.SetCellOrigin(cell);
    for (const std::unique_ptr<KElement>& element : parser.Elements()) {
        if (element->visible == 0) continue;
        // Release runs whether or not Bind succeeded, undoing the binding before the next element;
        // the Refused check then stops at the first text that is too long.
        if (binder.Bind(*element, record)) EncodeElement(*element, encoder);
        binder.Release(*element);
        if (binder.Refused()) return;
    }
}

int Encode(QZFParser& parser, int useDefaults, const char* printData, std::vector<char>& out,
           const EncoderFactory& makeEncoder) {
    Json::Value root;
    if (const int result = ReadSheetData(parser, printData, root); result != kSheetOk) return result;
    // The encoder is built only after the data reads cleanly, and it is destroyed when this call
    // returns.
    const std::unique_ptr<BaseEncoder> encoder = makeEncoder(parser.Paper());
    return EncodeSheet(parser, root, useDefaults != 0, out, *encoder);
}

int Encode(QZFParser& parser, int useDefaults, const char* printData, std::vector<char>& out, BaseEncoder& encoder) {
    Json::Value root;
    if (const int result = ReadSheetData(parser, printData, root); result != kSheetOk) return result;
    return EncodeSheet(parser, root, useDefaults != 0, out, encoder);
}

} // namespace korvex
