#pragma once
// PPLA: control commands begin with STX, and a label is a block of fixed-width records
// opened by STX "L" and closed by "E". The printer is put in metric mode, so every
// position and length goes out in 0.1 mm; rows count from the sheet's bottom edge. What
// the language cannot draw goes to the printer as a PCX image downloaded under a numbered
// name and placed by an image record.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "core/print/encoders/BaseEncoder.h"
#include "core/print/encoders/PplGeometry.h"
#include "core/print/encoders/PplGraphics.h"

namespace korvex {

class PPLAEncoder : public PplEncoder {
public:
    PPLAEncoder();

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
    void AppendControl(std::vector<char>& buffer, char control, std::initializer_list<std::string_view> pieces);
    // A sheet position in dots in 0.1 mm.
    int Tenths(int dots) const;
    // The row of a record whose lower edge lies the given distance below the top edge.
    int Row(int distanceFromTop) const { return sheetHeight_ - distanceFromTop; }
    void LineRecord(const Bar& bar);
    // Downloads the image under the next name and places it; nothing for none.
    void PlaceGraphic(const std::optional<PplGraphic>& graphic) override;
    bool NativeBarcode(const KBarcode& barcode);
    bool NativeQRCode(const KBarcode2D& barcode);
    // Column and row of a record's reference corner (its lower-left corner before it is
    // turned) for an element whose box starts at the given 0.1 mm position.
    std::pair<int, int> TurnedReference(int left, int top, int height, int turns) const;

    const char soh_;
    const char stx_;
    const char lf_;
    const char cr_;
    const char esc_; // kept with the others; this language's commands never use it
    int graphicCount_ = 0;
    int sheetWidth_ = 0;  // 0.1 mm
    int sheetHeight_ = 0; // 0.1 mm
    int dpi_ = 0;
    std::vector<char> setup_;
    std::vector<char> settings_;
    std::vector<char> records_;
};

} // namespace korvex
