#include "core/print/model/KElement.h"

#include "base/Saturating.h"
#include "core/print/model/GraphicMemo.h"

namespace korvex {

KElement::~KElement() = default;

GraphicMemo& KElement::Memo() const {
    if (!memo_) memo_ = std::make_unique<GraphicMemo>();
    return *memo_;
}

RECT BoxBounds(int x, int y, int width, int height) {
    return RECT{x, y, SaturatingAdd(x, width), SaturatingAdd(y, height)};
}

} // namespace korvex
