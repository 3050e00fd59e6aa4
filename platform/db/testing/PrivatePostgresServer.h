#pragma once
// A PostgreSQL cluster of the tests' own: initdb into a temporary folder with a password
// checked by SCRAM, started by pg_ctl on a free port of 127.0.0.1 with its socket in that
// folder, stopped and removed at the end. The server refuses to run as root, so a test
// running as root runs the cluster as "nobody" through setpriv. The system's clusters are
// never touched.

#include "platform/db/ConnectionString.h"
#include "testsupport/Subprocess.h"

#include <filesystem>
#include <string>

namespace db::testing {

class PrivatePostgresServer {
public:
    PrivatePostgresServer();
    ~PrivatePostgresServer();
    PrivatePostgresServer(const PrivatePostgresServer&) = delete;
    PrivatePostgresServer& operator=(const PrivatePostgresServer&) = delete;

    bool Running() const { return running_; }
    // Why the cluster did not start: a missing program or the server's own words.
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }
    static const char* User() { return "zvk"; }
    const std::string& Password() const { return password_; }
    static const char* Database() { return "postgres"; }
    // A connection string to the cluster through its ODBC driver as its user, the extra
    // pairs after.
    std::wstring ConnectionString(const ConnectionPairs& extra = {}) const;

    // Runs SQL through psql as the cluster's user; the result's out holds the rows
    // unaligned, without headers.
    testsupport::RunResult Psql(const std::string& sql) const;

private:
    std::vector<std::string> AsServerUser(std::vector<std::string> argv) const;
    bool Start();

    std::filesystem::path folder_;
    std::string password_;
    int port_ = 0;
    bool running_ = false;
    bool asNobody_ = false;
    std::string error_;
};

// The cluster of this test process: started on first use, stopped when the process ends.
PrivatePostgresServer& SharedPostgresServer();

} // namespace db::testing
