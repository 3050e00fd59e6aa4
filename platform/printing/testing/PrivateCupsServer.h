#pragma once
// A print scheduler of the tests' own: cupsd started on a free port of 127.0.0.1 with its
// configuration, spool, state and log folders in a temporary folder, stopped and removed
// again at the end. Queues print into files through a pass-through filter, so a test
// finds exactly the document its job carried.

#include <filesystem>
#include <string>

#include "testsupport/Subprocess.h"

namespace printingtest {

class PrivateCupsServer {
public:
    // Starts the scheduler and waits until it answers; Error() says why it did not.
    PrivateCupsServer();
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    bool Running() const { return scheduler_.Pid() > 0 && error_.empty(); }
    const std::string& Error() const { return error_; }
    // "127.0.0.1:port", as the print system's clients take it.
    std::string Address() const;
    const std::filesystem::path& Folder() const { return folder_; }

    // Adds an enabled queue whose device is the file output. Its media is widthPt x
    // heightPt points with no unprintable margins, its resolution dpi. False with Error()
    // set when the queue could not be added.
    bool AddFileQueue(const std::string& name, const std::filesystem::path& output, int widthPt = 288,
                      int heightPt = 432, int dpi = 203);

    // Waits (up to the time-limit) until the queue has no job that is not finished.
    bool WaitUntilIdle(const std::string& queue, int seconds = 20);

    // The scheduler's log, for messages of failed tests.
    std::string Log() const;

private:
    bool WriteConfiguration();
    bool Start();
    void Stop();

    std::filesystem::path folder_;
    int port_ = 0;
    testsupport::BackgroundProgram scheduler_;
    std::string error_;
};

// Points the print-system client of this thread at a server for the object's life.
class UseCupsServer {
public:
    explicit UseCupsServer(const std::string& address);
    ~UseCupsServer();
    UseCupsServer(const UseCupsServer&) = delete;
    UseCupsServer& operator=(const UseCupsServer&) = delete;
};

} // namespace printingtest
