/*
 * Runs a throw-away mariadbd on a temporary data folder and a free loopback port. The constructor
 * checks for the program, makes the folder, hands it to nobody when running as root, and calls
 * Start, whose result becomes running_; every failure leaves its reason in error_. The destructor
 * stops the process and deletes the folder, whether or not start-up succeeded.
 */
#include "platform/db/testing/PrivateMariaDbServer.h"

#include "testsupport/LoopbackPort.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace db::testing {

namespace {

const char* const kServer = "/usr/sbin/mariadbd";

} // namespace

PrivateMariaDbServer::PrivateMariaDbServer() {
    if (access(kServer, X_OK) != 0) {
        error_ = "MariaDB (mariadbd) is not installed";
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "zvk-maria-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "mkdtemp failed";
        return;
    }
    folder_ = pattern;
    std::error_code ignored;
    std::filesystem::create_directory(folder_ / "data", ignored);
    // mariadbd refuses to run as root, so both folders must belong to nobody before setpriv runs
    // the server as that user.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0 ||
            chown((folder_ / "data").c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            error_ = "cannot hand the server's folder to nobody";
            return;
        }
    }
    running_ = Start();
}

PrivateMariaDbServer::~PrivateMariaDbServer() {
    server_.Stop();
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool PrivateMariaDbServer::Start() {
    const auto log = folder_ / "server.log";
    // A port found free may be taken before the server binds it: try a few.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = testsupport::FreeLoopbackPort();
        // FreeLoopbackPort returns 0 when it finds no port; that attempt is spent without starting
        // anything.
        if (port_ == 0) continue;
        // --skip-grant-tables lets any user connect without a password, and --no-defaults keeps
        // the system's option files out.
        std::vector<std::string> argv = {kServer,
                                         "--no-defaults",
                                         "--datadir=" + (folder_ / "data").string(),
                                         "--socket=" + (folder_ / "socket").string(),
                                         "--pid-file=" + (folder_ / "server.pid").string(),
                                         "--bind-address=127.0.0.1",
                                         "--port=" + std::to_string(port_),
                                         "--skip-grant-tables",
                                         "--skip-log-bin",
                                         "--innodb-buffer-pool-size=16M"};
        if (geteuid() == 0) {
            argv.insert(argv.begin(), {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"});
        }
        // A program that cannot be launched at all is not retried; only a server that starts but
        // never answers is.
        if (!server_.Start(argv, log)) {
            error_ = server_.Error();
            return false;
        }
        // Ready when it accepts connections; a server that ended has said why in its log.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Polls every 50 ms for up to 60 seconds, leaving early if the process has already exited.
        while (server_.Running() && std::chrono::steady_clock::now() < deadline) {
            if (testsupport::LoopbackPortAnswers(port_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        server_.Stop();
        std::ifstream in(log);
        // Each failed attempt replaces error_, so Error shows the log of the last attempt.
        error_ = "mariadbd did not start:\n" +
                 std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return false;
}

} // namespace db::testing
