#include "core/model/elements/SymbolUnits.h"

#include "base/Rounding.h"

namespace korvex {

int32_t RoundedQuotient(int64_t numerator, int32_t denominator) {
    if (denominator <= 0) return 0;
    return RoundToInt(static_cast<float>(numerator) / static_cast<float>(denominator));
}

} // namespace korvex
