/*
 * Test helpers that create a TLS certificate with openssl and run the Python catalogue server as a
 * child process for the lifetime of a CatalogueServer object. RunTool starts every program; it
 * either waits for the exit status or, given a pid pointer, returns at once. The constructor
 * writes the mode file before the server starts and then polls for the port file the server
 * writes. Tests change the answers through SetMode and read the request log through LastRequest.
 */
#pragma once
// The stand-in catalogue service for tests: a self-signed certificate made with openssl
// and the Python server of this folder on 127.0.0.1, stopped with its object. The server
// logs each request (see catalogue_server.py) and answers as its mode file says.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Declared for posix_spawnp, so the child gets this process's environment.
extern char** environ;

namespace catalogtest {

namespace fs = std::filesystem;

inline std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes text, then limits the file to owner read and write unless other perms are given.
inline void WriteFile(const fs::path& file, const std::string& text, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(file, perms);
}

// Runs a program by argument vector (never a shell) and waits for it; true when it
// exited with 0. Output goes to log.
inline bool RunTool(const std::vector<std::string>& argv, const fs::path& log, pid_t* started = nullptr) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads from /dev/null, and its stdout and stderr both append to log, so the output
    // of successive runs accumulates.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // posix_spawnp searches PATH, so argv[0] can be a bare name such as "openssl".
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // With started set, the caller owns the child and must reap it; the return value then only
    // says the spawn worked.
    if (started != nullptr) {
        *started = pid;
        return true;
    }
    int status = 0;
    // Retried whenever a signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Makes a self-signed certificate for the names in san.
inline void MakeCertificate(const fs::path& dir, const std::string& name, const std::string& san) {
    // The key and certificate land in dir as name.key and name.pem, the names the server's --cert
    // and --key arguments use, and the certificate is valid for one day. On failure the openssl
    // log is printed.
    ASSERT_TRUE(RunTool({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                         "-nodes", "-days", "1", "-subj", "/CN=" + name, "-addext", "subjectAltName=" + san,
                         "-keyout", (dir / (name + ".key")).string(), "-out", (dir / (name + ".pem")).string()},
                        dir / "openssl.log"))
        << Slurp(dir / "openssl.log");
}

// One stand-in service on 127.0.0.1, stopped with the object.
class CatalogueServer {
public:
    CatalogueServer(const fs::path& dir, const std::string& certName, bool plain) : dir_(dir) {
        // An old port file would be read as the new server's port, so it is removed before the
        // start.
        fs::remove(PortFile());
        // The mode file holds "ok" before the server first reads it.
        SetMode("ok");
        std::vector<std::string> argv{"python3", CATALOGUE_TEST_SERVER, "--port-file", PortFile().string(),
                                      "--mode-file", (dir / "mode").string(), "--log", Log().string(),
                                      "--secret-file", (dir / "secret").string()};
        if (plain) {
            argv.push_back("--plain");
        } else {
            argv.insert(argv.end(), {"--cert", (dir / (certName + ".pem")).string(), "--key",
                                     (dir / (certName + ".key")).string()});
        }
        if (!RunTool(argv, dir / "server.out", &pid_)) return;
        // Waits up to 500 × 20 ms, about 10 s, for the port file. A server that exits first is
        // reaped and leaves port at 0.
        for (int i = 0; i < 500 && !fs::exists(PortFile()); ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // port stays 0 when no port file appeared in time.
        if (fs::exists(PortFile())) port = uint16_t(std::stoi(Slurp(PortFile())));
    }
    ~CatalogueServer() {
        // pid_ is -1 when the start failed or when the server had already exited and was reaped.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Allows up to 100 × 20 ms, about 2 s, for a clean exit before SIGKILL.
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // Not copyable, so only one object stops and reaps the child.
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    void SetMode(const std::string& mode) { WriteFile(dir_ / "mode", mode); }
    fs::path Log() const { return dir_ / "requests.log"; }
    std::string LastRequest() const {
        std::string all = Slurp(Log());
        if (all.empty()) return {};
        // Drops the log's final newline so that rfind finds the end of the line before the last
        // one. The result is the last line, e.g. "b" for "a\nb\n", or the whole text when there is
        // only one line.
        all.pop_back();
        size_t newline = all.rfind('\n');
        return all.substr(newline == std::string::npos ? 0 : newline + 1);
    }
    std::string Server() const { return Slurp(dir_ / "server.out"); }

    uint16_t port = 0;

private:
    fs::path PortFile() const { return dir_ / "port"; }
    fs::path dir_;
    pid_t pid_ = -1;
};

} // namespace catalogtest
