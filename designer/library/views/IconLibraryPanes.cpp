/*
 * Thumbnail panes that the user drags pictures or font glyphs from onto design views.
 * ThumbnailPane owns the list and a drag state: a press on the list records the item and its
 * screen point, motion past the threshold starts a drag with the mouse captured by the pane, and
 * the release asks the host whether the window under the pointer takes drops before calling the
 * subclass's Drop. CUserImageViewLocal keys each row to a picture file in the user images folder
 * and loads that file again on drop. CSysImageViewLocal keys rows to glyph outlines of the chosen
 * font family and hands a clone to the view. Rows are keyed by list index, so a refill rebuilds
 * the maps together with the list.
 */
#include "designer/library/views/IconLibraryPanes.h"

#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <cstdlib>

#include "base/FileUtil.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "designer/dialogs/views/WxText.h"
#include "designer/library/views/ThumbnailList.h"

namespace library {
namespace fs = std::filesystem;

namespace {

constexpr int kListId = 188;
constexpr int kFamilyListId = 186;
// Pixels the pointer moves with the button down before a press becomes a drag.
constexpr int kDragThreshold = 4;

} // namespace

// Integer halves: a drop at (100,80) with a 40 x 20 thing gives (80,70). With an odd width of 5,
// the offset is 2.
wxPoint CentredOn(const wxPoint& drop, int w, int h) { return wxPoint(drop.x - w / 2, drop.y - h / 2); }

ThumbnailPane::ThumbnailPane(wxWindow* parent, IconDropHost host) : wxPanel(parent, wxID_ANY), host_(std::move(host)) {
    list_ = new ThumbnailList(this, kListId, kTileSize);
    // Press and motion are bound on the list to start a drag. Motion and release are bound on the
    // pane, because the capture taken in StartDrag sends them there.
    list_->Bind(wxEVT_LEFT_DOWN, &ThumbnailPane::OnListPress, this);
    list_->Bind(wxEVT_MOTION, &ThumbnailPane::OnListMotion, this);
    Bind(wxEVT_MOTION, &ThumbnailPane::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &ThumbnailPane::OnLeftUp, this);
    // If another window takes the mouse, the drag ends with nothing dropped.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { list_->SetFocus(); });
}

void ThumbnailPane::ClearList() { list_->DeleteAllItems(); }

void ThumbnailPane::AddTile(const gfx::Bitmap& tile, const wxString& text) {
    list_->InsertItem(wxBitmap(dialogs::ToWxImage(tile)), text);
}

void ThumbnailPane::OnListPress(wxMouseEvent& event) {
    // Skip lets the list still select the item as usual.
    event.Skip();
    auto* window = static_cast<wxWindow*>(event.GetEventObject());
    // Kept in screen coordinates so later motion, from whatever window, compares against the same
    // origin. A negative hit result means the press missed every item, and OnListMotion then
    // ignores the motion.
    pressAt_ = window->ClientToScreen(event.GetPosition());
    pressed_ = list_->HitTest(list_->ScreenToClient(pressAt_));
}

void ThumbnailPane::OnListMotion(wxMouseEvent& event) {
    event.Skip();
    // No new drag while one runs, without the left button down, or after a press that hit no item.
    if (dragging_ || !event.LeftIsDown() || pressed_ < 0) return;
    auto* window = static_cast<wxWindow*>(event.GetEventObject());
    const wxPoint moved = window->ClientToScreen(event.GetPosition()) - pressAt_;
    // Both axes must stay under the threshold to remain a press. A move of (3,3) stays a press; a
    // move of (4,0) starts a drag.
    if (std::abs(moved.x) < kDragThreshold && std::abs(moved.y) < kDragThreshold) return;
    StartDrag(pressed_);
}

void ThumbnailPane::StartDrag(long item) {
    // Cleared first, so one press starts at most one drag.
    pressed_ = -1;
    // Guards against a row the list no longer has, for example after a refill.
    if (item < 0 || item >= list_->GetItemCount()) return;
    dragged_ = item;
    dragging_ = true;
    // The capture sends motion and release to the pane even outside it. The no-entry cursor shows
    // until the pointer is over a target.
    CaptureMouse();
    SetCursor(wxCursor(wxCURSOR_NO_ENTRY));
}

wxWindow* ThumbnailPane::TargetAt(const wxPoint& screen) const {
    wxWindow* window = wxFindWindowAtPoint(screen);
    // Without an isDropTarget callback, no window is a target and every release drops nothing.
    return window && host_.isDropTarget && host_.isDropTarget(window) ? window : nullptr;
}

void ThumbnailPane::OnMotion(wxMouseEvent& event) {
    if (!dragging_) {
        event.Skip();
        return;
    }
    // The arrow shows over a window the host accepts, and the no-entry cursor everywhere else.
    SetCursor(wxCursor(TargetAt(ClientToScreen(event.GetPosition())) ? wxCURSOR_ARROW : wxCURSOR_NO_ENTRY));
}

void ThumbnailPane::OnLeftUp(wxMouseEvent& event) {
    if (!dragging_) {
        event.Skip();
        return;
    }
    const wxPoint screen = ClientToScreen(event.GetPosition());
    // The item is copied before EndDrag resets dragged_ to -1. Drop then runs with the capture
    // already released.
    const long item = dragged_;
    EndDrag();
    if (wxWindow* target = TargetAt(screen)) Drop(item, target, screen);
}

void ThumbnailPane::EndDrag() {
    // Safe to call twice: both the release and the capture-lost handler end the drag.
    if (!dragging_) return;
    dragging_ = false;
    dragged_ = -1;
    SetCursor(wxNullCursor);
    // The capture may already be gone when this runs from the capture-lost event.
    if (HasCapture()) ReleaseMouse();
}

CUserImageViewLocal::CUserImageViewLocal(wxWindow* parent, korvex::ProgramPaths paths, IconDropHost host)
    : ThumbnailPane(parent, std::move(host)), paths_(std::move(paths)) {
    toolbar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    toolbar_->AddTool(kCmdAddPictures, L"添加图片", wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR),
                      L"添加图片");
    toolbar_->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar_, 0, wxEXPAND);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent&) { ChooseAndAddPictures(); }, kCmdAddPictures);
    // The pane shows no context menu.
    list_->Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
    FillList();
}

void CUserImageViewLocal::FillList() {
    // Freeze and Thaw bracket the refill, so the list redraws once.
    list_->Freeze();
    ClearList();
    files_.clear();
    for (const fs::path& file : ListPictures(paths_.UserImagesFolder())) {
        // Rows are keyed by the item count before the tile is added. This relies on tiles being
        // appended in order.
        const long item = list_->GetItemCount();
        files_[item] = file;
        const std::unique_ptr<gfx::Bitmap> picture = LoadPicture(file);
        AddTile(*MakeThumbnail(picture.get()), dialogs::ToWx(korvex::PathToWide(file.filename())));
    }
    list_->Thaw();
}

void CUserImageViewLocal::AddPictures(const std::vector<fs::path>& files) {
    const fs::path folder = paths_.UserImagesFolder();
    std::error_code error;
    // The folder is created only when missing. The error_code overload keeps is_directory from
    // throwing.
    if (!fs::is_directory(folder, error)) korvex::CreateDirectoryChain(korvex::PathToWide(folder).c_str());
    // The list is refilled only when at least one picture was added.
    if (library::AddPictures(files, folder, feedback_) > 0) FillList();
}

void CUserImageViewLocal::ChooseAndAddPictures() {
    wxFileDialog dialog(this, wxEmptyString, wxEmptyString, wxEmptyString,
                        L"图片(*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif",
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    std::vector<fs::path> files;
    for (const wxString& path : chosen) files.push_back(korvex::WideToPath(dialogs::FromWx(path)));
    AddPictures(files);
}

void CUserImageViewLocal::Drop(long item, wxWindow* target, wxPoint screen) {
    const auto it = files_.find(item);
    // Nothing happens for a row with no file or when the host has no dropImage callback.
    if (it == files_.end() || !host_.dropImage) return;
    // A file that vanished or cannot be decoded inserts nothing.
    std::unique_ptr<gfx::Bitmap> picture = LoadPicture(it->second);
    if (!picture) return;
    host_.dropImage(target, std::move(picture), screen);
}

CSysImageViewLocal::CSysImageViewLocal(wxWindow* parent, korvex::ProgramPaths paths, IconDropHost host)
    : ThumbnailPane(parent, std::move(host)), paths_(std::move(paths)) {
    families_ = new wxChoice(this, kFamilyListId);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(families_, 0, wxEXPAND);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    // Choosing a family moves focus back to the list and shows that family's glyphs.
    families_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        list_->SetFocus();
        ShowFamily(families_->GetSelection());
    });
    LoadFonts();
}

void CSysImageViewLocal::LoadFonts() {
    families_->Clear();
    fonts_.Load(paths_.SysFontsFolder());
    for (const std::wstring& name : fonts_.FamilyNames()) families_->Append(dialogs::ToWx(name));
    // With no families, nothing is selected and the list is refilled with family -1.
    if (families_->GetCount() == 0) {
        ShowFamily(-1);
        return;
    }
    families_->SetSelection(0);
    ShowFamily(0);
}

void CSysImageViewLocal::ShowFamily(int family) {
    list_->Freeze();
    ClearList();
    outlines_.clear();
    for (const GlyphTile& glyph : fonts_.Glyphs(family)) {
        // The outline is shared per row. Drop hands out a clone, so the view gets its own copy and
        // the pane keeps the original.
        outlines_[list_->GetItemCount()] = glyph.outline;
        // The tile's caption is the glyph's number.
        AddTile(*MakeGlyphTile(*glyph.outline), wxString::Format("%d", glyph.number));
    }
    list_->Thaw();
}

void CSysImageViewLocal::Drop(long item, wxWindow* target, wxPoint screen) {
    const auto it = outlines_.find(item);
    // Nothing is dropped for an unknown row or when the host has no dropGlyph callback.
    if (it == outlines_.end() || !host_.dropGlyph) return;
    host_.dropGlyph(target, it->second->Clone(), screen);
}

} // namespace library
