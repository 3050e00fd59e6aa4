#include "core/print/model/KElement.h"

#include "base/Saturating.h"

namespace korvex {

RECT BoxBounds(int x, int y, int width, int height) {
    return RECT{x, y, SaturatingAdd(x, width), SaturatingAdd(y, height)};
}

} // namespace korvex
