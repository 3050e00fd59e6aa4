#pragma once
// Opens a page in the desktop's browser without waiting for it: xdg-open started from an
// argument vector, never through a shell. When it cannot be started or reports a failure,
// report gets the message to show, as long as the owner window still lives.

#include <functional>
#include <string>

class wxWindow;

namespace app {

void OpenInBrowser(wxWindow& owner, const std::string& target, std::function<void(const std::wstring&)> report);

} // namespace app
