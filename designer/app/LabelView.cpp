#include "designer/app/LabelView.h"

namespace app {

LabelView::LabelView(korvex::Design& design)
    : design_(design), canvas_(std::make_unique<korvex::UICanvas>(&manager_, &design)), laidOut_(SizeOf(design)) {
    canvas_->SetWindowManager(&manager_);
    // A label's first paint draws its elements as usual and keeps their drawings after it.
    canvas_->SetRecordFreshViewsAhead(true);
    manager_.root = canvas_.get();
    manager_.paintingEnabled = false;
    canvas_->Layout();
    manager_.paintingEnabled = true;
    // After the canvas: a page change reaches the canvas first.
    design_.AddListener(this);
}

LabelView::~LabelView() {
    design_.RemoveListener(this);
    canvas_.reset();
    manager_.root = nullptr;
}

LabelView::PageSize LabelView::SizeOf(const korvex::Design& design) {
    const korvex::DPaper& page = design.Paper();
    return {page.width, page.height, page.dpi};
}

void LabelView::OnDesignChanged(const korvex::Design& design, korvex::DesignChange) {
    const PageSize size = SizeOf(design);
    if (size == laidOut_) {
        canvas_->Invalidate();
        return;
    }
    laidOut_ = size;
    manager_.SetSize(canvas_->width, canvas_->height);
}

} // namespace app
