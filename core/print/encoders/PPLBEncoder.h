#pragma once
// PPLB: a line-oriented command language, one command a line ending CR LF, positions and
// lengths in printer dots from the sheet's top-left corner. A label's commands stand
// between "N" and the print command "P". What the language cannot draw goes to the printer
// as a PCX image stored under a numbered name and printed with a graphic command.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/print/encoders/BaseEncoder.h"
#include "core/print/encoders/PplGraphics.h"

namespace korvex {

class PPLBEncoder : public PplEncoder {
public:
    PPLBEncoder();

    void Begin(const KPaper& paper) override;
    void End() override;
    void EncodeLine(const KLine& line) override;
    void EncodeBox(const KBox& box) override;
    void EncodeTable(const KTable& table) override;
    void EncodeBarcode(const KBarcode& barcode) override;
    void EncodeBarcode2D(const KBarcode2D& barcode) override;
    void GetBytes(std::vector<char>& out) override;

private:
    // Appends the pieces and the line end.
    void AppendLine(std::vector<char>& buffer, std::initializer_list<std::string_view> pieces);
    void LineCommand(int x, int y, int horizontal, int vertical);
    // Stores the image under the next name and prints it at its place; nothing for none.
    void PlaceGraphic(const std::optional<PplGraphic>& graphic) override;
    bool NativeBarcode(const KBarcode& barcode);
    bool NativeQRCode(const KBarcode2D& barcode);

    const char lf_;
    const char cr_;
    const char esc_;
    int graphicCount_ = 0;
    std::vector<char> setup_;
    std::vector<char> graphics_;
    std::vector<char> commands_;
};

} // namespace korvex
