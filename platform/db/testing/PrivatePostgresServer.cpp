/*
 * Runs a throw-away PostgreSQL 15 cluster: initdb with a random password and scram-sha-256
 * authentication into a temporary folder, then pg_ctl on a free loopback port. When the process
 * runs as root, AsServerUser wraps every server command so it runs as nobody. ConnectionString and
 * Psql reuse the stored port, user, database and password, so they give working results only once
 * Start has succeeded. The destructor stops the cluster immediately and removes the folder.
 */
#include "platform/db/testing/PrivatePostgresServer.h"

#include "base/TextConvert.h"
#include "platform/db/testing/OdbcDrivers.h"
#include "testsupport/LoopbackPort.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

namespace db::testing {

namespace {

// Each program path is built by appending its name to this folder.
const char* const kBin = "/usr/lib/postgresql/15/bin/";

std::string RandomPassword() {
    std::random_device random;
    // 56 letters; the alphabet leaves out l, o, I, O, 0 and 1.
    static const char letters[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string password = "Pw-";
    // sizeof counts the terminating null, hence the minus one; the result is "Pw-" plus 20
    // letters, 23 characters in all.
    for (int i = 0; i < 20; ++i) password += letters[random() % (sizeof letters - 1)];
    return password;
}

} // namespace

PrivatePostgresServer::PrivatePostgresServer() : password_(RandomPassword()) {
    if (access((std::string(kBin) + "initdb").c_str(), X_OK) != 0) {
        error_ = "PostgreSQL 15 (initdb) is not installed";
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "zvk-pg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "mkdtemp failed";
        return;
    }
    folder_ = pattern;
    // Only the top folder is handed to nobody; initdb, run as nobody, creates data inside it.
    asNobody_ = geteuid() == 0;
    if (asNobody_) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            error_ = "cannot hand the cluster's folder to nobody";
            return;
        }
    }
    running_ = Start();
}

PrivatePostgresServer::~PrivatePostgresServer() {
    // pg_ctl is called only if the cluster came up; immediate mode does not wait for clients to
    // leave.
    if (running_) {
        testsupport::RunProgram(AsServerUser(
            {std::string(kBin) + "pg_ctl", "-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"}));
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

// Prefixes the command with setpriv when running as root, and otherwise returns it unchanged.
std::vector<std::string> PrivatePostgresServer::AsServerUser(std::vector<std::string> argv) const {
    if (!asNobody_) return argv;
    std::vector<std::string> wrapped = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

bool PrivatePostgresServer::Start() {
    const auto passwordFile = folder_ / "password";
    {
        // The stream closes at the end of this block, so the password is on disk before the
        // permissions change and initdb reads it.
        std::ofstream out(passwordFile);
        out << password_ << "\n";
    }
    std::filesystem::permissions(passwordFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (asNobody_) {
        const passwd* nobody = getpwnam("nobody");
        if (chown(passwordFile.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            error_ = "cannot hand the password file to nobody";
            return false;
        }
    }
    testsupport::RunOptions quiet;
    // Each server command sees HOME inside the temporary folder and a UTF-8 C locale.
    quiet.environment = {{"HOME", folder_.string()}, {"LC_ALL", "C.UTF-8"}};
    const auto init = testsupport::RunProgram(
        AsServerUser({std::string(kBin) + "initdb", "-D", (folder_ / "data").string(), "-U", User(),
                      "--pwfile=" + passwordFile.string(), "--auth=scram-sha-256", "-E", "UTF8", "--no-locale"}),
        quiet);
    // The password file is deleted right after initdb, whether or not initdb succeeded.
    std::filesystem::remove(passwordFile);
    if (!init.Succeeded()) {
        error_ = "initdb: " + init.Describe();
        return false;
    }
    // A port found free may be taken before the server binds it: try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = testsupport::FreeLoopbackPort();
        if (port_ == 0) continue;
        // -w -t 60 makes pg_ctl wait up to 60 seconds for the server to come up; -k puts its Unix
        // socket in the temporary folder.
        const auto start = testsupport::RunProgram(
            AsServerUser({std::string(kBin) + "pg_ctl", "-D", (folder_ / "data").string(), "-l",
                          (folder_ / "server.log").string(), "-w", "-t", "60", "-o",
                          "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_.string(),
                          "start"}),
            quiet);
        if (start.Succeeded()) return true;
        std::ifstream log(folder_ / "server.log");
        // Each failed attempt replaces error_ with pg_ctl's account and the server log.
        error_ = "pg_ctl: " + start.Describe() + "\n" +
                 std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    return false;
}

std::wstring PrivatePostgresServer::ConnectionString(const ConnectionPairs& extra) const {
    ConnectionPairs pairs{{L"Driver", korvex::Utf8ToWide(PostgresDriver().string())},
                          {L"Server", L"127.0.0.1"},
                          {L"Port", std::to_wstring(port_)},
                          {L"Database", korvex::Utf8ToWide(Database())},
                          {L"UID", korvex::Utf8ToWide(User())},
                          {L"PWD", korvex::Utf8ToWide(password_)}};
    // Extra pairs follow the base ones in the built string.
    pairs.insert(pairs.end(), extra.begin(), extra.end());
    return BuildConnectionString(pairs);
}

testsupport::RunResult PrivatePostgresServer::Psql(const std::string& sql) const {
    testsupport::RunOptions options;
    options.environment = {{"PGPASSWORD", password_}, {"PGCLIENTENCODING", "UTF8"}};
    options.input = sql;
    // -X skips psqlrc, -A and -t print bare values one row per line, and ON_ERROR_STOP=1 makes a
    // failing statement fail the whole run.
    return testsupport::RunProgram({"psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                                    std::to_string(port_), "-U", User(), "-d", Database()},
                                   options);
}

PrivatePostgresServer& SharedPostgresServer() {
    // A function-local static: built on the first call, shared by every caller, and destroyed at
    // program exit.
    static PrivatePostgresServer server;
    return server;
}

} // namespace db::testing
