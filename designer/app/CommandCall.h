#pragma once
// What a command's handler is given: the active label, the frame's own actions and the
// values the formatting toolbar holds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "designer/app/TabClose.h"

namespace app {

class CZVKLocalDoc;

// What the formatting toolbar holds when a command runs; an empty member is a control the
// frame lacks, and the command then uses the documented fallback.
struct ToolbarInputs {
    std::optional<std::wstring> fontFace;
    std::wstring sizeText;
    std::optional<int32_t> fontColour;
    std::optional<int32_t> backColour;
    std::optional<int32_t> lineColour;
    std::optional<int32_t> fillColour;
    int penWidthIndex = -1;
    int penStyleIndex = -1;
};

// What the frame does for its commands: dialogs, documents, its own windows.
class FrameActions {
public:
    virtual ~FrameActions() = default;
    virtual bool NewLabel() = 0;
    virtual void OpenLabelFile() = 0;
    virtual void CloseActive() = 0;
    virtual void CloseGroup(TabGroup group) = 0;
    virtual void ExitProgram() = 0;
    virtual void SaveActiveAs() = 0;
    virtual void PrintSample() = 0;
    virtual void ShowPrintLog() = 0;
    virtual void ShowDataSources() = 0;
    virtual void ShowDataSets() = 0;
    virtual void ShowPrintSettings() = 0;
    virtual void ShowSettings() = 0;
    virtual void ShowAbout() = 0;
    virtual void ShowOnlineHelp() = 0;
    // Draws the frame in the look of this id (205-219).
    virtual void OnApplicationLook(int id) = 0;
    virtual void ToggleStatusBar() = 0;
    // A toolbar or docking pane, by the view menu's command.
    virtual void ToggleWindow(int viewId) = 0;
    virtual void ShowTextToolMenu() = 0;
    // A further window on the active label; the list of open label windows.
    virtual void NewWindow() = 0;
    virtual void ShowWindowList() = 0;
    // The modeless window that customises the toolbars.
    virtual void CustomiseToolbars() = 0;
};

struct CommandCall {
    CZVKLocalDoc* document = nullptr; // the active label; set for every label command
    FrameActions* frame = nullptr;    // none outside the frame: frame actions are skipped
    ToolbarInputs toolbar;
};

using CommandRun = std::function<void(CommandCall&)>;

} // namespace app
