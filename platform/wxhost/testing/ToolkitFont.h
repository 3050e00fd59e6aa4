#pragma once
// The toolkit's font for the rest of the process, as a user sets it for the desktop, and
// back to the one it had when this goes. The build has no toolkit headers: the functions
// are found in the running program by name.

#include <string>

namespace wxhost::testing {

class ToolkitFont {
public:
    explicit ToolkitFont(const char* font);
    ~ToolkitFont();
    ToolkitFont(const ToolkitFont&) = delete;
    ToolkitFont& operator=(const ToolkitFont&) = delete;

    // Whether the toolkit's settings could be reached and the font was set.
    bool ok() const { return ok_; }

private:
    void* (*settings_)() = nullptr;
    void (*set_)(void*, const char*, ...) = nullptr;
    std::string before_;
    bool ok_ = false;
};

} // namespace wxhost::testing
