#pragma once
// Starting the main program from the add-in: print mode with a print-data file, or the
// designer. Programs start from an argument vector; the child is reaped by a watcher
// thread, so no zombie stays behind while the office runs.

#include <filesystem>
#include <string>
#include <string_view>

namespace addin {

enum class StartOutcome {
    Started,
    ProgramMissing, // the main program's path names no file
    NoTempFolder,   // the temporary folder cannot be found
    NoTempFile,     // no data file could be made
    WriteFailed,    // the data could not be written (the file is removed again)
    SpawnFailed,    // the program could not be started (the file is removed again)
};

// Writes data to a new file "QZF??????.tmp" (mode 0600) in tempFolder and starts
// {program, "preview", label, that file}. When the program turns out not to be startable
// (exit status 127), the watcher removes the file, since no one else will.
StartOutcome StartPreview(const std::filesystem::path& program, const std::filesystem::path& label,
                          std::string_view data, const std::filesystem::path& tempFolder);

// Starts {program} alone.
StartOutcome StartDesigner(const std::filesystem::path& program);

// The temporary folder print mode takes hand-off files from; empty when there is none.
std::filesystem::path HandOffFolder();

} // namespace addin
