/*
 * Builds the "对话框" demonstration menu over one set of sample elements. DemoSamples builds a page
 * with a line, box, ellipse, diamond, image, path and two barcodes, and sets their look in its
 * constructor. OpenDemoDialog and OpenBarcodeDemoDialog each show one editor or wizard modally on
 * a sample, and only after wxID_OK copy the form's result back into that sample. AddDialogDemoMenu
 * adds one entry per dialog, then a busy dialog, the two barcode wizards and the wizard demos.
 * Every handler shares one DemoSamples, so edits made in one dialog are seen the next time it
 * opens.
 */
#include "testsupport/demos/views/DialogDemo.h"

#include <wx/menu.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "base/Rounding.h"
#include "designer/dialogs/ElementDialogResults.h"
#include "designer/dialogs/views/Barcode2DWizards.h"
#include "designer/dialogs/views/BarcodeWizards.h"
#include "designer/dialogs/views/DataItemDlg.h"
#include "designer/dialogs/views/FileNameDlg.h"
#include "designer/dialogs/views/LoadingDlg.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/ShapeEditors.h"
#include "testsupport/demos/views/WizardDemo.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "platform/graphics/Bitmap.h"

namespace dialogs {

// The menu is looked up by its title, so each call on the same frame returns the same menu. A
// frame without a menu bar gets one first.
wxMenu* DialogsDemoMenu(wxFrame* frame) {
    wxMenuBar* bar = frame->GetMenuBar();
    if (bar == nullptr) {
        bar = new wxMenuBar;
        frame->SetMenuBar(bar);
    }
    // FindMenu returns wxNOT_FOUND or an index into the bar, and only a found index is turned into
    // a menu.
    const int index = bar->FindMenu(L"对话框");
    if (index != wxNOT_FOUND) return bar->GetMenu(static_cast<size_t>(index));
    auto* menu = new wxMenu;
    bar->Append(menu, L"对话框");
    return menu;
}

// The order of this table fixes the menu ids: entry i gets kFirstMenuId + i, and the handler maps
// an id back to an entry by subtracting kFirstMenuId. Entries from index 8 onward would land on
// the busy dialog's id, and from index 50 onward on the wizard ids.
const DemoDialog kDemoDialogs[8] = {DemoDialog::Line,  DemoDialog::Box,  DemoDialog::Ellipse,  DemoDialog::Diamond,
                                    DemoDialog::Image, DemoDialog::Path, DemoDialog::DataItem, DemoDialog::FileName};

// The switch covers every enumerator, and the final return gives an empty label for any value
// outside the enum.
const wchar_t* DemoDialogName(DemoDialog which) {
    switch (which) {
    case DemoDialog::Line:
        return L"直线...";
    case DemoDialog::Box:
        return L"矩形...";
    case DemoDialog::Ellipse:
        return L"椭圆...";
    case DemoDialog::Diamond:
        return L"菱形...";
    case DemoDialog::Image:
        return L"图片...";
    case DemoDialog::Path:
        return L"符号...";
    case DemoDialog::DataItem:
        return L"数据源列表...";
    case DemoDialog::FileName:
        return L"名称...";
    }
    return L"";
}

namespace {

const korvex::POINT kFrom{200, 300};
const korvex::POINT kTo{2200, 1300}; // 20.00 × 10.00 mm

// A small picture of two colours for the image sample.
korvex::SharedPicture SamplePicture() {
    // Builds a 40 x 30 bitmap whose left 20 columns take one colour and whose right 20 take
    // another, so the editor's preview shows two halves.
    auto picture = std::make_shared<gfx::Bitmap>(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            picture->SetPixel(x, y, x < 20 ? gfx::Color(255, 40, 90, 200) : gfx::Color(255, 240, 200, 40));
    }
    return picture;
}

// Window pixels at 96 per inch to 0.01 mm.
int32_t ScreenPixelsToLength(int pixels) { return static_cast<int32_t>(korvex::RoundHalfAway(pixels * 2540.0 / 96.0)); }

} // namespace

// paper is declared first in DemoSamples, so it is built before the elements that take its address
// here. Reordering the members would pass the address of an unbuilt page.
DemoSamples::DemoSamples()
    : line(&paper, &kFrom, &kTo), box(&paper, &kFrom, &kTo), ellipse(&paper, &kFrom, &kTo),
      diamond(&paper, &kFrom, &kTo), image(&paper, &kFrom),
      path(&paper, &kFrom), names{L"编号", L"名称", L"Number", L"Name", L"照片"}, pickedName(L"Na"),
      fileName(L"方案"), namesInUse{L"方案", L"默认"}, barcode(&paper), code2D(&paper) {
    line.thickness = 20;
    box.cornerRadius = 300;
    box.fillColour = -1;
    box.lineStyle = 1;
    ellipse.angle = 90;
    ellipse.fillColour = 0xC0FFC0;
    diamond.lineStyle = 3;
    image.width = 1000;
    image.height = 750;
    image.dataField = L"照片";
    image.bitmap = SamplePicture();
    path.fillColour = 0x804000;
    path.backColour = -1;
    barcode.symbology = L"Code 128";
    barcode.content = L"ZVK-0001";
    barcode.narrowWidth = 2;
    barcode.barHeight = 1000;
    barcode.showText = 1;
    // Encode is called only after symbology, content, widths and text are all set, so it works
    // from the final values.
    barcode.Encode();
    code2D.SetParameters(L"ZVKLocal", L"QR Code", 3, 3, 0, -1, 1, true);
}

// A cancelled wizard returns at once and leaves the sample as it was. Only an OK result is copied
// into the barcode or 2D code.
int OpenBarcodeDemoDialog(BarcodeDemo which, DemoSamples& s, wxWindow* parent) {
    if (which == BarcodeDemo::Barcode) {
        CBarcodeWizard dialog(&s.names, &s.barcode, parent);
        const int result = dialog.ShowModal();
        if (result != wxID_OK) return result;
        const korvex::BarcodeDialogResult r = BarcodeResult(dialog.Form());
        s.barcode.angle = r.angle;
        s.barcode.dataField = r.dataSource;
        s.barcode.printAsGraphic = r.options[7];
        s.barcode.SetParameters(r.content.c_str(), r.symbology.c_str(), r.narrowWidth, r.symbolHeight, r.textAlign,
                                r.ratio, r.options[4] != 0, r.options[2] != 0, r.options[3] != 0, r.options[5] != 0,
                                r.options[6] != 0, &r.font);
        return result;
    }
    CBarcode2DWizard dialog(&s.names, &s.code2D, parent);
    const int result = dialog.ShowModal();
    if (result != wxID_OK) return result;
    // r is not const, so its logo can be moved out below.
    korvex::Barcode2DDialogResult r = Barcode2DResult(dialog.Form());
    s.code2D.angle = r.angle;
    s.code2D.dataField = r.dataSource;
    s.code2D.templateFlag = r.formatString ? 1 : 0;
    s.code2D.printAsGraphic = r.printAsImage ? 1 : 0;
    // The logo is replaced only when the result carries one, so a result without a logo keeps the
    // sample's current logo.
    if (r.logo) s.code2D.logo = std::move(r.logo);
    s.code2D.SetParameters(r.content.c_str(), r.symbology.c_str(), r.xFactor, r.yFactor, r.version, r.mask, r.level,
                           r.autoExtent);
    return result;
}

// Every case follows the same pattern: build the editor on the sample, show it modally, and on
// wxID_OK apply the form to that same sample.
int OpenDemoDialog(DemoDialog which, DemoSamples& s, wxWindow* parent) {
    switch (which) {
    case DemoDialog::Line: {
        CLineEditor dialog(&s.line, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) dialog.Form().ApplyTo(s.line);
        return result;
    }
    case DemoDialog::Box: {
        CBoxEditor dialog(&s.box, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) dialog.Form().ApplyTo(s.box);
        return result;
    }
    case DemoDialog::Ellipse: {
        CEllipseEditor dialog(&s.ellipse, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) dialog.Form().ApplyTo(s.ellipse);
        return result;
    }
    case DemoDialog::Diamond: {
        CDiamondEditor dialog(&s.diamond, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) dialog.Form().ApplyTo(s.diamond);
        return result;
    }
    case DemoDialog::Image: {
        CImageEditor dialog(&s.names, &s.image, parent);
        int result = dialog.ShowModal();
        // Pixel sizes from the form become 0.01 mm at 96 pixels per inch. For example, 96 px gives
        // 2540 and 48 px gives 1270, rounded half away from zero.
        if (result == wxID_OK) dialog.Form().ApplyTo(s.image, ScreenPixelsToLength);
        return result;
    }
    case DemoDialog::Path: {
        CPathEditor dialog(&s.path, parent);
        int result = dialog.ShowModal();
        if (result == wxID_OK) dialog.Form().ApplyTo(s.path);
        return result;
    }
    case DemoDialog::DataItem: {
        CDataItemDlg dialog(&s.names, s.pickedName);
        int result = dialog.ShowModal();
        if (result == wxID_OK) s.pickedName = dialog.Form().Result();
        return result;
    }
    case DemoDialog::FileName: {
        CFileNameDlg dialog(parent);
        dialog.Form().name = s.fileName;
        // The form gets the sample's names in use before ShowModal, so they are in place while the
        // dialog runs.
        dialog.Form().namesInUse.insert(s.namesInUse.begin(), s.namesInUse.end());
        int result = dialog.ShowModal();
        if (result == wxID_OK) s.fileName = dialog.Form().name;
        return result;
    }
    }
    // Reached only for a value outside the enum, and reported as a cancel.
    return wxID_CANCEL;
}

namespace {

// The ids used are base + 0 to 7 for the dialogs, + 8 for the busy dialog, from + 50 for the
// wizard demos, and + 60 and + 61 for the barcode wizards. All of them sit above wxID_HIGHEST.
constexpr int kFirstMenuId = wxID_HIGHEST + 900;

} // namespace

void AddDialogDemoMenu(wxFrame* frame) {
    // The object is static because InstallFeedback keeps its address, and a local would go out of
    // scope when this function returns.
    static WxFeedback feedback;
    InstallFeedback(&feedback);

    // The handler holds the samples, so they live as long as the frame.
    auto samples = std::make_shared<DemoSamples>();
    wxMenu* menu = DialogsDemoMenu(frame);
    for (size_t i = 0; i < std::size(kDemoDialogs); ++i)
        menu->Append(kFirstMenuId + int(i), DemoDialogName(kDemoDialogs[i]));
    // A single handler is bound to the whole id range of the table. It captures the shared_ptr,
    // which keeps the samples alive as long as the binding exists.
    frame->Bind(
        wxEVT_MENU,
        [frame, samples](wxCommandEvent& event) {
            OpenDemoDialog(kDemoDialogs[event.GetId() - kFirstMenuId], *samples, frame);
        },
        kFirstMenuId, kFirstMenuId + int(std::size(kDemoDialogs)) - 1);

    // The busy dialog over a task that takes two seconds.
    const int busyId = kFirstMenuId + int(std::size(kDemoDialogs));
    menu->AppendSeparator();
    menu->Append(busyId, L"忙碌对话框");
    frame->Bind(
        wxEVT_MENU,
        [](wxCommandEvent&) {
            // The task sleeps for two seconds and returns 0. The nullptr is the void* argument
            // handed to that task.
            CLoadingDlg busy(
                [](void*) {
                    std::this_thread::sleep_for(std::chrono::seconds(2));
                    return 0u;
                },
                nullptr, L"正在加载打印机列表...");
            busy.DoModal();
        },
        busyId);

    // The barcode wizards, on ids of their own past the busy dialog's.
    menu->AppendSeparator();
    const struct {
        int id;
        BarcodeDemo which;
        const wchar_t* label;
    } barcodeItems[] = {{kFirstMenuId + 60, BarcodeDemo::Barcode, L"一维码..."},
                        {kFirstMenuId + 61, BarcodeDemo::Barcode2D, L"二维码..."}};
    for (const auto& item : barcodeItems) {
        menu->Append(item.id, item.label);
        // which is copied into a local so the lambda captures the value, not a reference into the
        // loop's array.
        const BarcodeDemo which = item.which;
        frame->Bind(
            wxEVT_MENU, [frame, samples, which](wxCommandEvent&) { OpenBarcodeDemoDialog(which, *samples, frame); },
            item.id);
    }
    // The wizard demo ids start at + 50, after the busy dialog's + 8 and before the barcode
    // wizards at + 60.
    AddWizardDemoEntries(menu, frame, kFirstMenuId + 50);
}

} // namespace dialogs
