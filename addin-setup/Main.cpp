// zvklocal-uninst [/Install | /Uninstall]
// Adds the add-in's extension to the user's office and records the main program for it, or
// removes the extension. Without arguments it says how the installed package is removed.
// Exit status: 0 done, 1 the registration failed or could not be tried (also when run as
// root: the add-in is added per user), 2 usage.

#include <unistd.h>

#include <iostream>

#include "addin-setup/AddinSetup.h"
#include "base/ProgramLocation.h"

namespace fs = std::filesystem;
using namespace addinsetup;

namespace {

int Usage() {
    std::cerr << "usage: zvklocal-uninst /Install | /Uninstall" << std::endl;
    return 2;
}

int Install(const SetupPaths& paths) {
    // An add-in whose main program is missing could print nothing: nothing is registered.
    if (!IsProgram(paths.mainProgram)) {
        std::cout << "program not exist: " << paths.mainProgram.string() << std::endl;
        return 1;
    }
    bool ok = RunExtensionManager({"unopkg", "add", "--force", "--suppress-license", paths.extension.string()});
    // An add-in that cannot find the main program is taken away again.
    if (ok && !RecordPrograms(AddinSettingsFile(), paths)) {
        std::cerr << "zvklocal-uninst: cannot write " << AddinSettingsFile().string() << std::endl;
        RunExtensionManager({"unopkg", "remove", kExtensionIdentifier});
        ok = false;
    }
    std::cout << (ok ? "DllRegisterServer success." : "DllRegisterServer failture.") << std::endl;
    return ok ? 0 : 1;
}

int Uninstall() {
    const bool ok = RunExtensionManager({"unopkg", "remove", kExtensionIdentifier});
    std::cout << (ok ? "DllUnregisterServer success." : "DllUnregisterServer failture.") << std::endl;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cout << RemovalInstructions() << std::flush;
        return 0;
    }
    const SetupCommand command = ParseSetupCommand(argv[1]);
    if (command == SetupCommand::Unknown) return Usage();
    // The add-in belongs to a user's office profile; root's is nobody's desktop.
    if (::geteuid() == 0) {
        std::cerr << RootRefusal() << std::flush;
        return 1;
    }

    const fs::path self = korvex::OwnExecutable();
    const SetupPaths paths = korvex::InBuildTree(self) ? BuildTreeSetupPaths(self) : InstalledSetupPaths(self);
    std::error_code error;
    if (self.empty() || !fs::is_regular_file(paths.extension, error)) {
        std::cout << "dll not exist: " << paths.extension.string() << std::endl;
        return 1;
    }
    return command == SetupCommand::Install ? Install(paths) : Uninstall();
}
