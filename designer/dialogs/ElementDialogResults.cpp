/*
 * Copies each accepted editor form's values, field by field, into the canvas's result record for
 * that element kind. Box and outline forms share FromOutline, and the box adds its corner radius.
 * The image and 2D barcode results take the form's new picture or logo, so they need a non-const
 * form.
 */
#include "designer/dialogs/ElementDialogResults.h"

#include "platform/graphics/Bitmap.h"

namespace dialogs {
namespace {

// The five outline fields common to boxes, ellipses and diamonds; cornerRadius keeps the record's
// default.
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
    // As the tests show, the form's NewPicture is null after this, and the result's picture is
    // null when nothing was loaded.
    r.picture = form.TakeNewPicture();
    return r;
}

korvex::BarcodeDialogResult BarcodeResult(const BarcodeWizardForm& form) {
    const BarcodeSymbolSettings& s = form.settings;
    korvex::BarcodeDialogResult r;
    // Positional: the flags are listed in the order of the options fields.
    r.options = {form.printable,   form.spare,          s.showText,   s.textAbove,
                 s.autoCheckDigit, s.includeCheckDigit, s.customFont, s.printAsGraphic};
    r.narrowWidth = s.narrowWidth;
    r.symbolHeight = s.barHeight;
    r.angle = form.angle;
    r.textAlign = s.textAlign;
    r.ratio = s.ratio;
    r.symbology = s.symbology;
    r.dataSource = form.dataSourceName;
    r.content = form.content;
    r.font = s.font;
    return r;
}

korvex::Barcode2DDialogResult Barcode2DResult(Barcode2DWizardForm& form) {
    korvex::Barcode2DDialogResult r;
    // The form keeps these flags as integers; any non-zero value becomes true.
    r.printable = form.printable != 0;
    r.formatString = form.formatFlag != 0;
    r.printAsImage = form.printAsGraphic != 0;
    r.angle = form.angle;
    r.dataSource = form.dataSourceName;
    r.content = form.content;
    r.symbology = form.symbology;
    r.xFactor = form.xFactor;
    r.yFactor = form.yFactor;
    r.version = form.version;
    r.mask = form.mask;
    r.level = form.level;
    r.autoExtent = form.autoExtent != 0;
    r.logo = form.TakeNewLogo();
    return r;
}

} // namespace dialogs
