#pragma once
// A canvas whose view state a test sets and reads directly: the fixtures place the page, the
// tracks and the zoom without a window, and the checks read the drag and painter state.
// Only tests use it; the program goes through the canvas' operations.

#include "core/ui/UICanvas.h"

namespace korvex::uitest {

template <class Canvas>
class CanvasProbe : public Canvas {
public:
    using Canvas::Canvas;

    using UIBaseCanvas::checkIndexListener;
    using UIBaseCanvas::dataItemNames;
    using UIBaseCanvas::dataSourceListener;
    using UIBaseCanvas::defaultFont;
    using UIBaseCanvas::defaultHAlign;
    using UIBaseCanvas::defaultInvert;
    using UIBaseCanvas::defaultVAlign;
    using UIBaseCanvas::downArrowRect;
    using UIBaseCanvas::drag;
    using UIBaseCanvas::elementPainter;
    using UIBaseCanvas::elementTool;
    using UIBaseCanvas::fitZoom;
    using UIBaseCanvas::formatPainter;
    using UIBaseCanvas::gridVisible;
    using UIBaseCanvas::hRulerRect;
    using UIBaseCanvas::hThumbRect;
    using UIBaseCanvas::hTrackRect;
    using UIBaseCanvas::leftArrowRect;
    using UIBaseCanvas::liveDragNotify;
    using UIBaseCanvas::nudgeX;
    using UIBaseCanvas::nudgeY;
    using UIBaseCanvas::offlineCatalogue;
    using UIBaseCanvas::pageRect;
    using UIBaseCanvas::pageX0;
    using UIBaseCanvas::pageX1;
    using UIBaseCanvas::pageY0;
    using UIBaseCanvas::pageY1;
    using UIBaseCanvas::painterEndedListener;
    using UIBaseCanvas::pointerInView;
    using UIBaseCanvas::pressedPart;
    using UIBaseCanvas::pressPoint;
    using UIBaseCanvas::propertiesListener;
    using UIBaseCanvas::resetListener;
    using UIBaseCanvas::rightArrowRect;
    using UIBaseCanvas::rulerSize;
    using UIBaseCanvas::rulersVisible;
    using UIBaseCanvas::selectListener;
    using UIBaseCanvas::thumbAtPress;
    using UIBaseCanvas::upArrowRect;
    using UIBaseCanvas::viewRect;
    using UIBaseCanvas::vRulerRect;
    using UIBaseCanvas::vThumbRect;
    using UIBaseCanvas::vTrackRect;
    using UIBaseCanvas::zoom;
    using UIBaseCanvas::zoomIndex;
    using UIBaseCanvas::zoomIndexAtPress;
    using UIBaseCanvas::zoomIndexMax;
    using UIBaseCanvas::zoomIndexMin;
    using UIBaseCanvas::zoomKnobRect;
    using UIBaseCanvas::zoomListener;
    using UIBaseCanvas::zoomSliderRect;
    using UIBaseCanvas::zoomSteps;
};

// The window's canvas, open to the test.
using ProbeCanvas = CanvasProbe<UICanvas>;

} // namespace korvex::uitest
