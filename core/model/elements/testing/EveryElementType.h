#pragma once
// Test support: one new element of every type on the paper, in type-code order (line,
// image, single-line and multi-line text, ellipse, box, table, 2D code, barcode, diamond,
// icon).

#include <memory>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"

namespace modeltest {

// A new element of the type; null for the pointer tool. Every kind listed and no default:
// a new kind stops the build here until the helper makes it.
inline std::unique_ptr<korvex::DElement> NewElementOfType(korvex::ElementType type, korvex::DPaper& paper) {
    using namespace korvex;
    switch (type) {
    case kTypeSelect: return nullptr;
    case kTypeLine: return std::make_unique<DLine>(&paper);
    case kTypeImage: return std::make_unique<DImage>(&paper);
    case kTypeSingleLineText: return std::make_unique<DLabelSingleline>(&paper);
    case kTypeMultiLineText: return std::make_unique<DLabelMultiline>(&paper);
    case kTypeEllipse: return std::make_unique<DEllipse>(&paper);
    case kTypeBox: return std::make_unique<DBox>(&paper);
    case kTypeTable: return std::make_unique<DTable>(&paper);
    case kTypeBarcode2D: return std::make_unique<DBarcode2D>(&paper);
    case kTypeBarcode: return std::make_unique<DBarcode>(&paper);
    case kTypeDiamond: return std::make_unique<DDiamond>(&paper);
    case kTypePath: return std::make_unique<DPath>(&paper);
    }
    return nullptr;
}

inline std::vector<std::unique_ptr<korvex::DElement>> EveryElementType(korvex::DPaper& paper) {
    std::vector<std::unique_ptr<korvex::DElement>> made;
    for (int32_t type = korvex::kTypeSelect + 1; type < korvex::kElementTypeCount; ++type)
        made.push_back(NewElementOfType(korvex::ElementType(type), paper));
    return made;
}

} // namespace modeltest
