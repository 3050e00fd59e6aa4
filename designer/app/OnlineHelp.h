#pragma once
// What 在线帮助 opens: the address set as "HelpUrl" in the settings file when there is one,
// else the user guide installed with the program; or, when neither can be opened, the
// message that tells the user why. Both are handed to the desktop's browser through
// xdg-open, started with an argument vector.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct HelpChoice {
    enum class Kind { kAddress, kGuide, kMessage };
    Kind kind = Kind::kMessage;
    std::string target;   // the address, or the guide's full path (UTF-8)
    std::wstring message; // for kMessage
};

// helpAddress: the "HelpUrl" value (empty when none is set); guide: where the user guide
// should lie.
HelpChoice ChooseHelp(const std::wstring& helpAddress, const std::filesystem::path& guide);

// The program and its arguments that open the target in the desktop's browser.
std::vector<std::string> BrowserCommand(const std::string& target);

// What the user is told when the browser could not be started or reported a failure
// (status: its exit status, or -1 when it could not be started).
std::wstring BrowserFailedMessage(const std::string& target, int status);

} // namespace app
