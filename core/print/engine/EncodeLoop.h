#pragma once
// The encode loop: the loaded label plus one sheet of print data becomes the bytes of one
// print job in the label's printer language. Each label cell of the sheet is bound to its
// record and every visible element is handed to the encoder, which places it in the cell,
// so no element is ever moved. Binding still writes each bound element's content (see
// CellBinder).

#include <json/value.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/print/binding/SheetData.h"
#include "core/print/model/SheetLayout.h"

namespace korvex {

class BaseEncoder;
class CellBinder;
class KPaper;
class QZFParser;

// The printer languages an encoder exists for.
enum class PrinterLanguage { ZPL, PPLA, PPLB };

// "PPLA" and "PPLB" in any case choose their encoders; every other text, "ZPLII" and an
// empty text included, chooses ZPL II.
PrinterLanguage LanguageOfPaper(const std::wstring& language);

// A new encoder for the paper's language.
std::unique_ptr<BaseEncoder> CreateEncoder(const KPaper& paper);

using EncoderFactory = std::function<std::unique_ptr<BaseEncoder>(const KPaper& paper)>;

// Encodes one sheet. printData: UTF-8 JSON, an object for one label or an array of
// objects for the cells of the sheet; null or empty for no data. useDefaults nonzero:
// bound elements without a value print the content stored in the label. Returns
// kSheetOk with the job in out, or kSheetNoElements, kSheetBadJson, kSheetBadShape,
// kSheetTextTooLong (a bound value or filled template beyond kMaxFilledLength) with the
// parser's error text set and out untouched.
int Encode(QZFParser& parser, int useDefaults, const char* printData, std::vector<char>& out);
int Encode(QZFParser& parser, int useDefaults, const char* printData, std::vector<char>& out,
           const EncoderFactory& makeEncoder);
// The same with an encoder the caller keeps from one sheet to the next (Begin starts it
// afresh), so its buffers are reused.
int Encode(QZFParser& parser, int useDefaults, const char* printData, std::vector<char>& out, BaseEncoder& encoder);

// Encodes the label cell whose top-left corner lies at cell, bound to record (null: no data);
// stops at an element the binder refuses.
void EncodeElements(QZFParser& parser, CellBinder& binder, const Json::Value* record, BaseEncoder& encoder,
                    const CellOrigin& cell);

} // namespace korvex
