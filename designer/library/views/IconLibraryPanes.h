#pragma once
// The icon library panes: "我的图标" (CUserImageViewLocal, thumbnails of the pictures in
// UserImages, more added with the toolbar button) and "预置图标" (CSysImageViewLocal, the
// glyphs of the icon fonts in SysFonts). A thumbnail dragged onto a design view is handed
// to that view as a picture or an outline at the pointer's screen position.

#include <wx/panel.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "core/model/settings/ProgramPaths.h"
#include "designer/library/IconLibrary.h"
#include "designer/library/LabelLibrary.h"

class wxChoice;
class wxToolBar;

namespace library {

class ThumbnailList;

inline constexpr int kCmdAddPictures = 145;

// Where a drag may end.
struct IconDropHost {
    // True when the window under the pointer is a design view.
    std::function<bool(wxWindow* window)> isDropTarget;
    // The view takes what it is given; screen is the pointer's screen position.
    std::function<void(wxWindow* target, std::unique_ptr<gfx::Bitmap> picture, wxPoint screen)> dropImage;
    std::function<void(wxWindow* target, std::unique_ptr<gfx::GraphicsPath> outline, wxPoint screen)> dropGlyph;
};

// A list of 60 x 60 thumbnails, laid out to the pane's width, that the user drags from.
class ThumbnailPane : public wxPanel {
public:
    ThumbnailPane(wxWindow* parent, IconDropHost host);
    ThumbnailList* List() const { return list_; }
    bool Dragging() const { return dragging_; }

protected:
    void ClearList();
    void AddTile(const gfx::Bitmap& tile, const wxString& text);
    // The dragged item was released over target.
    virtual void Drop(long item, wxWindow* target, wxPoint screen) = 0;

    IconDropHost host_;
    ThumbnailList* list_ = nullptr;

private:
    void OnListPress(wxMouseEvent& event);
    void OnListMotion(wxMouseEvent& event);
    void StartDrag(long item);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void EndDrag();
    wxWindow* TargetAt(const wxPoint& screen) const;

    bool dragging_ = false;
    long dragged_ = -1;
    long pressed_ = -1; // the item under the last press, until a drag starts
    wxPoint pressAt_;
};

class CUserImageViewLocal : public ThumbnailPane {
public:
    CUserImageViewLocal(wxWindow* parent, korvex::ProgramPaths paths, IconDropHost host);

    void FillList();
    // Copies the files into UserImages under unused names and refills the list.
    void AddPictures(const std::vector<std::filesystem::path>& files);
    // The file dialog, then AddPictures.
    void ChooseAndAddPictures();

private:
    void Drop(long item, wxWindow* target, wxPoint screen) override;

    korvex::ProgramPaths paths_;
    wxToolBar* toolbar_ = nullptr;
    std::map<long, std::filesystem::path> files_;
    InstalledFeedback feedback_;
};

class CSysImageViewLocal : public ThumbnailPane {
public:
    CSysImageViewLocal(wxWindow* parent, korvex::ProgramPaths paths, IconDropHost host);

    void LoadFonts();
    void ShowFamily(int family);
    wxChoice* Families() const { return families_; }

private:
    void Drop(long item, wxWindow* target, wxPoint screen) override;

    korvex::ProgramPaths paths_;
    wxChoice* families_ = nullptr;
    IconFonts fonts_;
    std::map<long, std::shared_ptr<const gfx::GraphicsPath>> outlines_;
};

// The top-left corner that centres a w x h thing on a drop point.
wxPoint CentredOn(const wxPoint& drop, int w, int h);

} // namespace library
