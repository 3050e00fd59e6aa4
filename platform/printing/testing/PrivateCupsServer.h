#pragma once
// A print scheduler of the tests' own: cupsd started on a free port of 127.0.0.1 with its
// configuration, spool, state and log folders in a temporary folder, stopped and removed
// again at the end. Queues print into files through a pass-through filter, so a test
// finds exactly the document its job carried. The cases of one test process share one
// scheduler (SharedCupsServer) and keep apart by the names of their queues; processes
// running side by side each have their own folder and port.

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

    bool Running() const { return started_ && scheduler_.Pid() > 0; }
    // Why the scheduler did not start, or why the last queue could not be added.
    const std::string& Error() const { return error_; }
    // "127.0.0.1:port", as the print system's clients take it.
    std::string Address() const;
    const std::filesystem::path& Folder() const { return folder_; }

    // Adds an enabled queue whose device is the file output. Its media is widthPt x
    // heightPt points with no unprintable margins, its resolution dpi. False with Error()
    // set when the queue could not be added.
    bool AddFileQueue(const std::string& name, const std::filesystem::path& output, int widthPt = 288,
                      int heightPt = 432, int dpi = 203);

    // The first driver the scheduler offers (as "lpinfo -m" lists them) whose description
    // holds text, compared without regard to case: its name for AddQueue. Empty with
    // Error() set when there is none.
    std::string FindModel(const std::string& text);

    // Adds an enabled queue on a device URI (socket://127.0.0.1:port ...) with one of the
    // scheduler's drivers. False with Error() set when the queue could not be added.
    bool AddQueue(const std::string& name, const std::string& deviceUri, const std::string& model);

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
    bool started_ = false;
    std::string error_;
};

// The scheduler of this test process: started on first use, stopped when the process ends.
PrivateCupsServer& SharedCupsServer();

// Points the print-system client of this thread at a server for the object's life, then
// back at the one it used before.
class UseCupsServer {
public:
    explicit UseCupsServer(const std::string& address);
    ~UseCupsServer();
    UseCupsServer(const UseCupsServer&) = delete;
    UseCupsServer& operator=(const UseCupsServer&) = delete;

private:
    std::string previous_;
};

} // namespace printingtest
