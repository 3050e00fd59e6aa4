/*
 * Sets GTK's gtk-font-name setting for as long as a ToolkitFont lives, through GTK and GObject
 * functions found by name in the running program. The destructor restores the name the setting had
 * before.
 */
#include "platform/wxhost/testing/ToolkitFont.h"

#include <dlfcn.h>

namespace wxhost::testing {

ToolkitFont::ToolkitFont(const char* font) {
    settings_ = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    set_ = reinterpret_cast<void (*)(void*, const char*, ...)>(dlsym(RTLD_DEFAULT, "g_object_set"));
    auto get = reinterpret_cast<void (*)(void*, const char*, ...)>(dlsym(RTLD_DEFAULT, "g_object_get"));
    auto release = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
    if (settings_ == nullptr || set_ == nullptr || get == nullptr || release == nullptr || settings_() == nullptr)
        return;
    // g_object_get returns an allocated copy of the name, which is copied into before_ and then
    // freed. A null result leaves before_ empty.
    char* before = nullptr;
    get(settings_(), "gtk-font-name", &before, nullptr);
    if (before != nullptr) before_ = before;
    release(before);
    set_(settings_(), "gtk-font-name", font, nullptr);
    ok_ = true;
}

ToolkitFont::~ToolkitFont() {
    if (ok_) set_(settings_(), "gtk-font-name", before_.c_str(), nullptr);
}

} // namespace wxhost::testing
