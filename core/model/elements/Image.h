#pragma once
// A picture stretched into its box, fixed or supplied per record through a data-source
// name. Copies of the element share the picture.

#include <string>

#include "core/model/elements/Element.h"
#include "core/model/elements/SharedGraphics.h"

namespace korvex {

class DImage : public DElement {
public:
    explicit DImage(DPaper* paper);
    DImage(DPaper* paper, const POINT* at);
    DImage(const DImage& source) = default;
    DImage(const DImage& source, int32_t newId);
    ~DImage() override;

    void GetBounds(RECT* out) const override;
    void SetBounds(const RECT* bounds) override;
    void Draw(gfx::Graphics* graphics, bool selected, float scale) override;

    // False for a null name or the current one.
    bool SetDataField(const wchar_t* name);

    int32_t width = 0;
    int32_t height = 0;
    std::wstring dataField;
    SharedPicture bitmap;

protected:
    const std::wstring* BoundField() const override { return &dataField; }
};

} // namespace korvex
