#include "core/barcode/engine/RenderTable.h"

#include "core/barcode/linear/CodabarEncoder.h"
#include "core/barcode/linear/Code128Encoder.h"
#include "core/barcode/linear/Code39Encoder.h"
#include "core/barcode/linear/Code93Encoder.h"
#include "core/barcode/linear/DigitEncoders.h"
#include "core/barcode/linear/EanUpcEncoder.h"
#include "base/TextCase.h"

namespace korvex {
namespace {

// An encoder object built on the stack for one symbol, with its own start, stop and gap
// patterns.
template <class Encoder>
void EncodeWith(std::wstring& text, std::string& pattern, bool addCheck) {
    Encoder encoder;
    encoder.Encode(text, pattern, addCheck);
}

using namespace Symbology;
using enum SymbolBuilder;

constexpr RenderEntry kRenderTable[] = {
    {L"Codabar", EncodeWith<CodabarEncoder>, WideNarrow, true, true, PrintedText::Caller},
    {L"Code 11", EncodeWith<Code11Encoder>, Module, false, true, PrintedText::Caller},
    {L"Code 39", EncodeWith<Code39Encoder>, WideNarrow, true, true, PrintedText::Caller},
    {L"Code 39 Extended", EncodeWith<Code39ExtEncoder>, WideNarrow, true, true, PrintedText::Caller},
    {L"Code 93", EncodeWith<Code93Encoder>, Module, false, true, PrintedText::Caller},
    {L"Code 93 Extended", EncodeWith<Code93ExtEncoder>, Module, false, true, PrintedText::Caller},
    {L"Code 128", EncodeWith<Code128Encoder>, Module, false, true, PrintedText::Caller},
    {L"Code 128 A", EncodeWith<Code128AEncoder>, Module, false, true, PrintedText::Caller},
    {L"Code 128 B", EncodeWith<Code128BEncoder>, Module, false, true, PrintedText::Caller},
    {L"Code 128 C", EncodeWith<Code128CEncoder>, Module, false, true, PrintedText::Caller},
    {L"EAN 8", EncodeEan8, Ean8, false, false, PrintedText::Working},
    {L"EAN 13", EncodeEan13, Ean13, false, false, PrintedText::Working},
    {L"Interleaved 2 of 5", EncodeWith<Interleaved2of5Encoder>, WideNarrow, true, true, PrintedText::Caller},
    {L"Standard 2 of 5", EncodeWith<Standard2of5Encoder>, WideNarrow, true, true, PrintedText::Caller},
    {L"Plessey", EncodeWith<MSIPlesseyEncoder>, Module, false, true, PrintedText::Caller},
    {L"UPC A", EncodeUpcA, UpcA, false, false, PrintedText::Working},
    {L"UPC E", EncodeUpcE, UpcE, false, false, PrintedText::Working},
    {L"Postnet", EncodeWith<PostNetEncoder>, PostNet, false, false, PrintedText::None},
};

} // namespace

const RenderEntry* FindRenderEntry(const wchar_t* name) {
    if (name == nullptr) return nullptr;
    for (const auto& entry : kRenderTable) {
        if (EqualsNoCase(entry.name, name)) return &entry;
    }
    return nullptr;
}

} // namespace korvex
