/*
 * Backs the line, rectangle, ellipse and diamond editors. Each form copies the element's drawing
 * attributes into its values at construction, loads them into its inputs, reads the inputs back in
 * Accept and writes the values out in ApplyTo. The three outline shapes share OutlineValues and
 * OutlineInputs, and two templates move the five shared fields between an element and the values.
 * A field added on one side must also be added to both templates and to Load and Read.
 */
#include "designer/dialogs/ShapeEditorForms.h"

#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Line.h"
#include "designer/dialogs/ControlIds.h"

namespace dialogs {

const DialogLook kLineEditorLook{kDialogLine, L"直线", L"直线对象", L"定义直线对象的内容和样式。"};
const DialogLook kBoxEditorLook{kDialogBox, L"矩形向导", L"矩形对象", L"定义矩形对象的内容和样式。"};
const DialogLook kEllipseEditorLook{kDialogEllipse, L"椭圆", L"椭圆对象", L"定义椭圆对象的内容和样式。"};
const DialogLook kDiamondEditorLook{kDialogDiamond, L"菱形", L"菱形对象", L"定义菱形对象的内容和样式。"};

LineEditorForm::LineEditorForm(const korvex::DLine& line)
    : thickness(line.thickness), colour(line.colour), lineStyle(line.lineStyle) {
    thicknessInput.Load(thickness);
    colourButton.Load(colour);
    penStyle.Load(lineStyle);
}

void LineEditorForm::Accept() {
    thickness = thicknessInput.Read();
    // The automatic entry shows black; a line stored with -1 would draw as white, so the
    // entry stores the black it shows.
    colour = colourButton.IsAutomatic() ? colourButton.ShownColour() : colourButton.Value();
    lineStyle = penStyle.Read();
}

void LineEditorForm::ApplyTo(korvex::DLine& line) const {
    line.thickness = thickness;
    line.colour = colour;
    line.lineStyle = lineStyle;
}

void OutlineInputs::Load(const OutlineValues& values) {
    // The angle passes through the spin's clamp, so an element angle outside -360..360 comes back
    // from Read at the nearest bound.
    rotation.SetPosition(values.angle);
    thickness.Load(values.thickness);
    border.Load(values.borderColour);
    fill.Load(values.fillColour);
    penStyle.Load(values.lineStyle);
}

void OutlineInputs::Read(OutlineValues& values) {
    values.angle = rotation.ReadPosition();
    values.thickness = thickness.Read();
    values.borderColour = border.Value();
    values.fillColour = fill.Value();
    values.lineStyle = penStyle.Read();
}

namespace {

template <typename Shape>
OutlineValues CopyOutline(const Shape& shape) {
    // The brace order must match the field order of OutlineValues: angle, thickness, border
    // colour, fill colour, line style.
    return {shape.angle, shape.thickness, shape.borderColour, shape.fillColour, shape.lineStyle};
}

template <typename Shape>
void WriteOutline(const OutlineValues& values, Shape& shape) {
    shape.angle = values.angle;
    shape.thickness = values.thickness;
    shape.borderColour = values.borderColour;
    shape.fillColour = values.fillColour;
    shape.lineStyle = values.lineStyle;
}

} // namespace

BoxEditorForm::BoxEditorForm(const korvex::DBox& box) : values(CopyOutline(box)), cornerRadius(box.cornerRadius) {
    inputs.Load(values);
    radiusInput.Load(cornerRadius);
}

void BoxEditorForm::Accept() {
    inputs.Read(values);
    cornerRadius = radiusInput.Read();
}

void BoxEditorForm::ApplyTo(korvex::DBox& box) const {
    WriteOutline(values, box);
    // The radius is written through SetCornerRadius rather than the field, so the box applies its
    // own limit to it.
    box.SetCornerRadius(cornerRadius);
}

OutlineEditorForm::OutlineEditorForm(const korvex::DEllipse& ellipse) : values(CopyOutline(ellipse)) {
    inputs.Load(values);
}
OutlineEditorForm::OutlineEditorForm(const korvex::DDiamond& diamond) : values(CopyOutline(diamond)) {
    inputs.Load(values);
}

void OutlineEditorForm::Accept() { inputs.Read(values); }
void OutlineEditorForm::ApplyTo(korvex::DEllipse& ellipse) const { WriteOutline(values, ellipse); }
void OutlineEditorForm::ApplyTo(korvex::DDiamond& diamond) const { WriteOutline(values, diamond); }

} // namespace dialogs
