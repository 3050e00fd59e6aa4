#pragma once
// What an accepted element editor hands back to the canvas: each form's values as the
// canvas's plain result record. The canvas writes the record into the element itself
// (and limits the corner radius there).

#include "core/ui/ElementDialogs.h"
#include "designer/dialogs/Barcode2DWizardForms.h"
#include "designer/dialogs/BarcodeWizardForms.h"
#include "designer/dialogs/PictureEditorForms.h"
#include "designer/dialogs/ShapeEditorForms.h"

namespace dialogs {

korvex::LineDialogResult LineResult(const LineEditorForm& form);
korvex::ShapeDialogResult BoxResult(const BoxEditorForm& form);
korvex::ShapeDialogResult OutlineResult(const OutlineEditorForm& form);
korvex::PathDialogResult PathResult(const PathEditorForm& form);
// Takes the form's newly chosen picture, if any.
korvex::ImageDialogResult ImageResult(ImageEditorForm& form);
korvex::BarcodeDialogResult BarcodeResult(const BarcodeWizardForm& form);
// Takes the form's newly chosen logo, if any.
korvex::Barcode2DDialogResult Barcode2DResult(Barcode2DWizardForm& form);

} // namespace dialogs
