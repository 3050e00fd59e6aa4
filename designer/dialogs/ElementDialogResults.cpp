#include "designer/dialogs/ElementDialogResults.h"

#include "platform/graphics/Bitmap.h"

namespace dialogs {
namespace {

korvex::ShapeDialogResult FromOutline(const OutlineValues& values) {
    korvex::ShapeDialogResult r;
    r.angle = values.angle;
    r.thickness = values.thickness;
    r.borderColour = values.borderColour;
    r.fillColour = values.fillColour;
    r.lineStyle = values.lineStyle;
    return r;
}

} // namespace

korvex::LineDialogResult LineResult(const LineEditorForm& form) {
    return {.thickness = form.thickness, .colour = form.colour, .lineStyle = form.lineStyle};
}

korvex::ShapeDialogResult BoxResult(const BoxEditorForm& form) {
    korvex::ShapeDialogResult r = FromOutline(form.values);
    r.cornerRadius = form.cornerRadius;
    return r;
}

korvex::ShapeDialogResult OutlineResult(const OutlineEditorForm& form) { return FromOutline(form.values); }

korvex::PathDialogResult PathResult(const PathEditorForm& form) {
    return {.angle = form.angle, .fillColour = form.drawingColour, .backColour = form.backgroundColour};
}

korvex::ImageDialogResult ImageResult(ImageEditorForm& form) {
    korvex::ImageDialogResult r;
    r.dataSource = form.dataSourceName;
    r.angle = form.angle;
    r.picture = form.TakeNewPicture();
    return r;
}

} // namespace dialogs
