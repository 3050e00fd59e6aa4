#pragma once
// The dialogs of this folder on sample elements, for the demonstration window: a menu
// "对话框" with one entry per dialog; each opens its dialog modally on a sample and, after
// OK, writes the result back into that sample.

#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"

namespace dialogs {

// The frame's "对话框" menu, made (with the menu bar) when missing; every demo entry of the
// program's windows goes there.
wxMenu* DialogsDemoMenu(wxFrame* frame);

enum class DemoDialog { Line, Box, Ellipse, Diamond, Image, Path, DataItem, FileName };
extern const DemoDialog kDemoDialogs[8];
const wchar_t* DemoDialogName(DemoDialog which);

// The sample page, its elements and the data-item names the dialogs open on.
struct DemoSamples {
    DemoSamples();

    korvex::DPaper paper;
    korvex::DLine line;
    korvex::DBox box;
    korvex::DEllipse ellipse;
    korvex::DDiamond diamond;
    korvex::DImage image;
    korvex::DPath path;
    std::vector<std::wstring> names;
    std::wstring pickedName;
    std::wstring fileName;
    std::vector<std::wstring> namesInUse;
    korvex::DBarcode barcode;
    korvex::DBarcode2D code2D;
};

// Opens one dialog on the samples and returns how it ended (wxID_OK or wxID_CANCEL).
int OpenDemoDialog(DemoDialog which, DemoSamples& samples, wxWindow* parent);

// The barcode wizards on the samples; after OK the sample takes the result.
enum class BarcodeDemo { Barcode, Barcode2D };
int OpenBarcodeDemoDialog(BarcodeDemo which, DemoSamples& samples, wxWindow* parent);

// Adds the menu to the frame; the frame keeps the samples for its lifetime.
void AddDialogDemoMenu(wxFrame* frame);

} // namespace dialogs
