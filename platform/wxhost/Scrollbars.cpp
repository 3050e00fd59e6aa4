#include "platform/wxhost/Scrollbars.h"

#include <dlfcn.h>
#include <wx/window.h>

#include <cstddef>

namespace wxhost {
namespace {

// The toolkit's own calls, found in the GTK the program runs on: wx holds the scrolled
// window, and GTK's headers are not needed for a single switch.
template <typename Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

void KeepScrollBarsBeside(wxWindow& window) {
    using TypeOf = size_t (*)();
    using IsA = int (*)(void*, size_t);
    using SetOverlay = void (*)(void*, int);
    static const auto scrolledWindowType = Find<TypeOf>("gtk_scrolled_window_get_type");
    static const auto isA = Find<IsA>("g_type_check_instance_is_a");
    static const auto setOverlay = Find<SetOverlay>("gtk_scrolled_window_set_overlay_scrolling");
    void* widget = window.GetHandle();
    if (widget == nullptr || scrolledWindowType == nullptr || isA == nullptr || setOverlay == nullptr) return;
    if (isA(widget, scrolledWindowType()) == 0) return;
    setOverlay(widget, 0);
}

} // namespace wxhost
