#pragma once
// The element class of each type code: copies of elements of any type, made by the class
// their type code names, and new elements placed by dragging two corners. Copies share
// what the element classes share (pictures, icon outlines, symbols) and deep-copy the rest.

#include <cstdint>
#include <memory>

#include "core/model/elements/Element.h"

namespace korvex {

// A copy with the same id (undo snapshots). Null for the rubber band, an unknown type code
// or an element whose class does not match its type code.
std::unique_ptr<DElement> CopyElementKeepingId(const DElement& source);

// A copy under a new id (duplicate, paste); null as above.
std::unique_ptr<DElement> CopyElementWithId(const DElement& source, int32_t newId);

// A new element of a kind placed by dragging (Placement::kDrag), spanning the two points;
// null for the other kinds.
std::unique_ptr<DElement> NewDraggedElement(ElementType type, DPaper* paper, const POINT* a, const POINT* b);

} // namespace korvex
