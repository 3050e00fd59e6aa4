#pragma once
// The page set-up a new label starts from until the paper wizard chooses one: a single
// 60 x 40 mm white label at 203 dpi in ZPL II, with a new identity.

#include "core/model/elements/Paper.h"

namespace app {

korvex::DPaper DefaultNewLabelPaper();

} // namespace app
