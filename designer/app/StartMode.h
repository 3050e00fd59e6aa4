#pragma once
// How the program runs, decided from its parameters before the toolkit sees them: print
// mode for "preview" (any letter case) followed by the label file and the print data file,
// the designer otherwise. Parameters are taken as they are: a leading "/" or "-" is part
// of the parameter, so "-preview" starts the designer and "/tmp/x" stays a path.

#include <string>
#include <vector>

namespace app {

enum class RunMode { Designer, Print };

struct StartMode {
    RunMode mode = RunMode::Designer;
    std::string labelPath; // print mode only
    std::string dataPath;  // print mode only
};

// params: the parameters after the program name. Parameters beyond the third, and every
// parameter in designer mode, are ignored.
StartMode ClassifyCommandLine(const std::vector<std::string>& params);

} // namespace app
