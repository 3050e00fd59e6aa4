#include "core/print/encoders/BaseEncoder.h"

namespace korvex {

// Defined here so the interface's vtable lives in one object file.
BaseEncoder::~BaseEncoder() = default;

void BaseEncoder::KeepSheetSize(const KPaper& paper) {
    sheet_ = gfx::Size(SheetWidthDots(paper), SheetHeightDots(paper));
}

} // namespace korvex
