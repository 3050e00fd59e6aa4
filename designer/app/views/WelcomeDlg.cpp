/*
 * Shows a borderless welcome window that stays on top, at the picture's 400×480 size, with text
 * lines drawn once onto a PNG picture taken from the resource table. Painting only clears to white
 * and draws that picture. A one-shot timer closes the window after kCloseAfterMs, whether it was
 * shown modally or not.
 */
#include "designer/app/views/WelcomeDlg.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>

#include "core/model/resources/ResourceTable.h"
#include "designer/app/AboutInfo.h"

namespace app {
namespace {

constexpr unsigned kWelcomePicture = 439;
const wxSize kPictureSize(400, 480);

} // namespace

// Yields an empty bitmap, which is not IsOk(), when the resource is missing or is not a readable
// PNG.
wxBitmap LoadBitmapResource(unsigned id) {
    const korvex::ResourceEntry* entry = korvex::FindResource("bitmap", id);
    if (entry == nullptr) return wxBitmap();
    wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream in(entry->data, entry->size);
    wxImage image;
    if (!image.LoadFile(in, wxBITMAP_TYPE_PNG)) return wxBitmap();
    return wxBitmap(image);
}

CWelcomeDlg::CWelcomeDlg()
    : wxDialog(nullptr, wxID_ANY, wxString::FromUTF8("栎印通"), wxDefaultPosition, kPictureSize,
               wxBORDER_NONE | wxSTAY_ON_TOP),
      timer_(this) {
    // The buffered paint DC used below needs this paint background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Sized by a sizer: without one a borderless dialog is mapped at its smallest size.
    auto* area = new wxBoxSizer(wxVERTICAL);
    // A spacer of the picture's size gives the sizer the whole area to fit.
    area->Add(kPictureSize.GetWidth(), kPictureSize.GetHeight());
    SetSizerAndFit(area);
    picture_ = LoadBitmapResource(kWelcomePicture);
    // The lines are drawn into the bitmap here once, so each paint only copies it.
    if (picture_.IsOk()) DrawLines();
    CentreOnScreen();
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        // The white clear is all that shows when the picture failed to load.
        dc.Clear();
        if (picture_.IsOk()) dc.DrawBitmap(picture_, 0, 0);
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        // EndModal is called when shown with ShowModal, since Close alone would not end the modal
        // loop.
        if (IsModal()) EndModal(wxID_OK);
        else Close();
    });
    // The timer starts also when the picture is missing.
    timer_.StartOnce(kCloseAfterMs);
}

void CWelcomeDlg::DrawLines() {
    wxMemoryDC dc(picture_);
    wxFont font(wxFontInfo(wxSize(0, 14)).FaceName(wxString::FromUTF8("宋体")));
    dc.SetFont(font);
    dc.SetTextForeground(wxColour(38, 38, 38));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const WelcomeLine& line : WelcomeLines(BuildVersion(), CurrentLocalYear())) {
        const wxString text(line.text);
        int x = line.x;
        // A centred line starts at half the spare width, so a 120-pixel text on a 400-pixel
        // picture starts at x = 140.
        if (line.centred) x = (picture_.GetWidth() - dc.GetTextExtent(text).GetWidth()) / 2;
        dc.DrawText(text, x, line.y);
    }
    // The picture is deselected so that the drawn text is in picture_ before it is painted.
    dc.SelectObject(wxNullBitmap);
}

} // namespace app
