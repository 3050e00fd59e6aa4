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

inline std::vector<std::unique_ptr<korvex::DElement>> EveryElementType(korvex::DPaper& paper) {
    std::vector<std::unique_ptr<korvex::DElement>> made;
    made.push_back(std::make_unique<korvex::DLine>(&paper));
    made.push_back(std::make_unique<korvex::DImage>(&paper));
    made.push_back(std::make_unique<korvex::DLabelSingleline>(&paper));
    made.push_back(std::make_unique<korvex::DLabelMultiline>(&paper));
    made.push_back(std::make_unique<korvex::DEllipse>(&paper));
    made.push_back(std::make_unique<korvex::DBox>(&paper));
    made.push_back(std::make_unique<korvex::DTable>(&paper));
    made.push_back(std::make_unique<korvex::DBarcode2D>(&paper));
    made.push_back(std::make_unique<korvex::DBarcode>(&paper));
    made.push_back(std::make_unique<korvex::DDiamond>(&paper));
    made.push_back(std::make_unique<korvex::DPath>(&paper));
    return made;
}

} // namespace modeltest
