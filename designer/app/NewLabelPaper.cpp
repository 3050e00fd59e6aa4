/*
 * Builds the starting paper record. Each call generates a new label GUID, so two new labels never
 * share one.
 */
#include "designer/app/NewLabelPaper.h"

#include "base/Guid.h"
#include "base/WinTypes.h"

namespace app {

korvex::DPaper DefaultNewLabelPaper() {
    korvex::DPaper paper;
    paper.width = 6000; // 0.01 mm
    paper.height = 4000;
    paper.dpi = 203;
    paper.backgroundColour = korvex::RGB(255, 255, 255);
    paper.language = L"ZPLII";
    korvex::NewGuidString(paper.labelGuid);
    return paper;
}

} // namespace app
