#include "designer/app/views/AboutDlg.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <algorithm>

#include "core/model/resources/ResourceTable.h"
#include "designer/app/AboutInfo.h"

namespace app {
namespace {

// The page's pictures, from the program's resources into the memory file system, once.
void ProvidePictures() {
    static bool provided = false;
    if (provided) return;
    provided = true;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    for (const auto& [id, name] : {std::pair{kAboutLogoPicture, kAboutLogoName}, {kAboutClosePicture, kAboutCloseName}}) {
        const korvex::ResourceEntry* entry = korvex::FindResource("bitmap", id);
        if (entry != nullptr) wxMemoryFSHandler::AddFileWithMimeType(name, entry->data, entry->size, "image/png");
    }
}

} // namespace

CZVKAbout::CZVKAbout(int, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("关于栎印通"), wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE) {
    ProvidePictures();
    page_ = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_NEVER);
    page_->SetBorders(0);
    page_->SetPage(wxString::FromUTF8(AboutPage(AboutVersionText(BuildVersion()), CurrentLocalYear())));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(page_, 1, wxEXPAND);
    SetSizer(column);
    FitToPage();
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) EndModal(wxID_CANCEL);
        else if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) EndModal(wxID_OK);
        else event.Skip();
    });
    CentreOnParent();

    page_->Bind(wxEVT_HTML_LINK_CLICKED, [this](wxHtmlLinkEvent& event) {
        const wxString target = event.GetLinkInfo().GetHref();
        if (target == wxS("zvk:ok")) EndModal(wxID_OK);
        else if (target == wxS("zvk:close")) EndModal(wxID_CANCEL);
    });
    page_->Bind(wxEVT_LEFT_DOWN, &CZVKAbout::OnLeftDown, this);
    page_->Bind(wxEVT_MOTION, &CZVKAbout::OnMotion, this);
    page_->Bind(wxEVT_LEFT_UP, &CZVKAbout::OnLeftUp, this);
    page_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
    // No text selection and no context menu on the page.
    page_->Bind(wxEVT_LEFT_DCLICK, [](wxMouseEvent&) {});
    page_->Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
    page_->Bind(wxEVT_RIGHT_DCLICK, [](wxMouseEvent&) {});
}

void CZVKAbout::FitToPage() {
    wxHtmlContainerCell* page = page_->GetInternalRepresentation();
    int width = FromDIP(kPageWidth);
    if (page == nullptr) {
        SetClientSize(width, width);
        return;
    }
    // The page's words in the usual width, wider when a line does not fit beside a margin
    // (a large font), and as tall as the text then runs, with the margin below it.
    const int margin = FromDIP(kMargin);
    page->Layout(width);
    width = std::max(width, page->GetMaxTotalWidth() + 2 * margin);
    page->Layout(width);
    SetClientSize(width, page->GetHeight() + margin);
}

void CZVKAbout::OnLeftDown(wxMouseEvent& event) {
    const wxPoint screen = page_->ClientToScreen(event.GetPosition());
    // The box's place as the display server has it: the toolkit's own record of a top-level
    // window's place can stay at 0,0 when the window manager takes the window late. The box
    // has no frame, so its client area starts at its top left.
    const wxRect window(ClientToScreen(wxPoint(0, 0)), GetSize());
    const wxPoint page = page_->CalcUnscrolledPosition(event.GetPosition());
    const wxHtmlCell* root = page_->GetInternalRepresentation();
    const wxHtmlCell* cell = root != nullptr ? root->FindCellByPos(page.x, page.y) : nullptr;
    const bool onLink = cell != nullptr && cell->GetLink(page.x - cell->GetAbsPos().x, page.y - cell->GetAbsPos().y);
    if (onLink || screen.y - window.GetTop() > kDragBand || screen.x < window.GetLeft() ||
        screen.x > window.GetRight()) {
        event.Skip(); // links, also the close mark in the band, work as links
        return;
    }
    dragging_ = true;
    pressScreen_ = screen;
    windowAtPress_ = window.GetTopLeft();
    page_->CaptureMouse();
}

void CZVKAbout::OnMotion(wxMouseEvent& event) {
    if (!dragging_) {
        if (!event.LeftIsDown()) event.Skip();
        return;
    }
    FollowPointer(event);
}

void CZVKAbout::FollowPointer(const wxMouseEvent& event) {
    const wxPoint screen = page_->ClientToScreen(event.GetPosition());
    Move(windowAtPress_ + (screen - pressScreen_));
}

void CZVKAbout::OnLeftUp(wxMouseEvent& event) {
    if (!dragging_) {
        event.Skip();
        return;
    }
    // The toolkit drops motion that arrived while the program was busy, so the release
    // also places the box: it ends where the button was let go.
    FollowPointer(event);
    dragging_ = false;
    if (page_->HasCapture()) page_->ReleaseMouse();
}

} // namespace app
