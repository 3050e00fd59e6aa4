#pragma once
// LabelView: one view of an open label. It has its own widget manager and design canvas on
// the document's design, so zoom, scrolling, rulers, grid and the drawing tool belong to the
// view while the page, the elements, the selection and the history are the label's. A change
// to the design made through another view repaints this one; a page of another size or
// resolution is laid out again, as a resize would.

#include <cstdint>
#include <memory>

#include "core/model/design/Design.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"

namespace app {

class LabelView : private korvex::DesignListener {
public:
    // design: borrowed; it outlives the view.
    explicit LabelView(korvex::Design& design);
    ~LabelView() override;
    LabelView(const LabelView&) = delete;
    LabelView& operator=(const LabelView&) = delete;

    korvex::UIManager& Manager() { return manager_; }
    korvex::UICanvas& Canvas() { return *canvas_; }
    const korvex::UICanvas& Canvas() const { return *canvas_; }

private:
    struct PageSize {
        int32_t width = 0, height = 0, dpi = 0;
        friend bool operator==(const PageSize&, const PageSize&) = default;
    };
    static PageSize SizeOf(const korvex::Design& design);
    void OnDesignChanged(const korvex::Design& design, korvex::DesignChange change) override;

    korvex::Design& design_;
    korvex::UIManager manager_{nullptr};
    // Destroyed before the manager.
    std::unique_ptr<korvex::UICanvas> canvas_;
    PageSize laidOut_;
};

} // namespace app
