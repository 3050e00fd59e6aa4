// zvklocal-uninst /Install | /Uninstall
// Adds the add-in's extension (beside this program) to the user's office, or removes it.
// Exit status: 0 done, 1 the registration failed or could not be tried, 2 usage.

#include <cstdio>
#include <iostream>

#include "addin-setup/AddinSetup.h"

namespace fs = std::filesystem;
using namespace addinsetup;

namespace {

int Usage() {
    std::cerr << "usage: zvklocal-uninst /Install | /Uninstall" << std::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const SetupCommand command = ParseSetupCommand(argv[1]);
    if (command == SetupCommand::Unknown) return Usage();

    const fs::path folder = OwnFolder();
    const fs::path extension = folder / kExtensionFile;
    std::error_code error;
    if (folder.empty() || !fs::is_regular_file(extension, error)) {
        std::cout << "dll not exist: " << extension.string() << std::endl;
        return 1;
    }

    if (command == SetupCommand::Install) {
        bool ok = RunExtensionManager({"unopkg", "add", "--force", "--suppress-license", extension.string()});
        // An add-in that cannot find the main program is taken away again.
        if (ok && !RecordProgramPath(AddinSettingsFile(), folder / kMainProgram)) {
            std::cerr << "zvklocal-uninst: cannot write " << AddinSettingsFile().string() << std::endl;
            RunExtensionManager({"unopkg", "remove", kExtensionIdentifier});
            ok = false;
        }
        std::cout << (ok ? "DllRegisterServer success." : "DllRegisterServer failture.") << std::endl;
        return ok ? 0 : 1;
    }
    const bool ok = RunExtensionManager({"unopkg", "remove", kExtensionIdentifier});
    std::cout << (ok ? "DllUnregisterServer success." : "DllUnregisterServer failture.") << std::endl;
    return ok ? 0 : 1;
}
