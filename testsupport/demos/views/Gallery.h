#pragma once
// The dialog gallery: every dialog of the designer that the demonstration program opens,
// registered once by name. The program's "对话框" menu is made from it, and
// `zvk_ui_demo --dialog <name>` opens one entry on its own (`--list` prints the names).

#include <functional>
#include <string>
#include <vector>

class wxFrame;

namespace demos {

struct GalleryEntry {
    std::string name;      // for the command line: ASCII, no spaces
    std::wstring caption;  // the menu entry
    // Opens the dialog modally over the frame and shows what came of it after OK.
    std::function<void(wxFrame* frame)> open;
    // The element dialogs and wizards keep the menu entries (and ids) their own menu maker
    // gives them; the gallery adds the others.
    bool ownMenuEntry = false;
};

// Every registered dialog, in the menu's order.
const std::vector<GalleryEntry>& GalleryEntries();

// The entry of that name, or nullptr.
const GalleryEntry* FindGalleryEntry(const std::string& name);

// The frame's "对话框" menu with every registered dialog; the frame keeps the samples the
// dialogs open on for its lifetime.
void AddGalleryMenu(wxFrame* frame);

} // namespace demos
