/*
 * Centres the window over its parent at once and, if its frame is not known yet, once more on the
 * first size event after it is shown with a frame.
 */
#include "platform/wxhost/FramedCentring.h"

#include <wx/toplevel.h>

#include <memory>

namespace wxhost {

void CentreOnParentWhenFramed(wxTopLevelWindow& window) {
    window.CentreOnParent();
    // Already framed: the size wx knows holds the frame.
    if (window.GetSize() != window.GetClientSize()) return;
    // Shared with the handler's copies so the second centring happens only once; the handler stays
    // bound and returns early afterwards.
    auto pending = std::make_shared<bool>(true);
    window.Bind(wxEVT_SIZE, [&window, pending](wxSizeEvent& event) {
        event.Skip();
        if (!*pending || !window.IsShown() || window.GetSize() == window.GetClientSize()) return;
        *pending = false;
        window.CentreOnParent();
    });
}

} // namespace wxhost
