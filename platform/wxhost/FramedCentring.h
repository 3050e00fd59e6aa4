#pragma once
// Centring a window over its parent as the user sees it, frame and title included. wx
// centres a window by its size with the window manager's frame, which it learns only once
// the window is shown; until the first window of a run that is not maximised has been
// shown, it takes the frame as empty, and a window centred then sits lower by the title's
// height. This centres the window now and once more when its frame becomes known.

class wxTopLevelWindow;

namespace wxhost {

void CentreOnParentWhenFramed(wxTopLevelWindow& window);

} // namespace wxhost
