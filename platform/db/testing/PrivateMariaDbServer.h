#pragma once
// A MariaDB server of the tests' own: mariadbd on an empty data folder in a temporary
// folder, on a free port of 127.0.0.1, without grant tables (any user name connects, with
// no password), stopped and removed at the end. The server refuses to run as root, so a
// test running as root runs it as "nobody" through setpriv. The system's servers are never
// touched.

#include "testsupport/Subprocess.h"

#include <filesystem>
#include <string>

namespace db::testing {

class PrivateMariaDbServer {
public:
    PrivateMariaDbServer();
    ~PrivateMariaDbServer();
    PrivateMariaDbServer(const PrivateMariaDbServer&) = delete;
    PrivateMariaDbServer& operator=(const PrivateMariaDbServer&) = delete;

    bool Running() const { return running_; }
    // Why the server did not start: a missing program or the server's own words.
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }

private:
    bool Start();

    std::filesystem::path folder_;
    testsupport::BackgroundProgram server_;
    int port_ = 0;
    bool running_ = false;
    std::string error_;
};

} // namespace db::testing
