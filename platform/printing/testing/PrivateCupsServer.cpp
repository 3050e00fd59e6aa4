#include "platform/printing/testing/PrivateCupsServer.h"

#include <cups/cups.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "testsupport/LoopbackPort.h"
#include "testsupport/Subprocess.h"

namespace printingtest {

namespace fs = std::filesystem;

namespace {

const char* const kSchedulerPaths[] = {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"};

// A port found free may be taken by another process before the scheduler binds it; the
// scheduler then starts again on another.
constexpr int kStartAttempts = 3;
const char* const kAdminPaths[] = {"/usr/sbin/lpadmin", "/usr/local/sbin/lpadmin"};
const char* const kDriverListPaths[] = {"/usr/sbin/lpinfo", "/usr/local/sbin/lpinfo"};

std::string FindProgram(const char* const* candidates, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (access(candidates[i], X_OK) == 0) return candidates[i];
    return {};
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out.flush());
}

// Whether the process holds the socket that listens on the port of 127.0.0.1, as the
// kernel lists them (/proc/net/tcp: addresses in hexadecimal, state 0A is listening).
bool ListensOn(pid_t pid, int port) {
    char address[16];
    std::snprintf(address, sizeof address, "0100007F:%04X", unsigned(port));
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    std::vector<std::string> sockets;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        if (local == address && state == "0A") sockets.push_back("socket:[" + inode + "]");
    }
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const fs::path target = fs::read_symlink(fd.path(), error);
        if (!error && std::find(sockets.begin(), sockets.end(), target.string()) != sockets.end()) return true;
    }
    return false;
}

std::string SchedulerConfiguration(int port) {
    return "Listen 127.0.0.1:" + std::to_string(port) +
           "\nLogLevel info\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
           "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
           "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow 127.0.0.1\n  </Limit>\n</Policy>\n";
}

// A printer description whose only filter hands the document on unchanged.
std::string SinkDescription(const fs::path& filter, int widthPt, int heightPt, int dpi) {
    const std::string size = "w" + std::to_string(widthPt) + "h" + std::to_string(heightPt);
    const std::string dims = std::to_string(widthPt) + " " + std::to_string(heightPt);
    std::ostringstream ppd;
    ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        << "*LanguageEncoding: ISOLatin1\n*PCFileName: \"PAGESINK.PPD\"\n*Manufacturer: \"Test\"\n"
        << "*Product: \"(Page Sink)\"\n*ModelName: \"Page Sink\"\n*ShortNickName: \"Page Sink\"\n"
        << "*NickName: \"Page Sink\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
        << "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
        << "*TTRasterizer: Type42\n*cupsVersion: 2.4\n"
        << "*cupsFilter: \"application/pdf 0 " << filter.string() << "\"\n"
        << "*OpenUI *Resolution/Resolution: PickOne\n*DefaultResolution: " << dpi << "dpi\n"
        << "*Resolution " << dpi << "dpi/" << dpi << " dpi: \"\"\n*CloseUI: *Resolution\n"
        << "*OpenUI *PageSize/Media Size: PickOne\n*DefaultPageSize: " << size << "\n"
        << "*PageSize " << size << "/Label: \"<</PageSize[" << dims << "]>>setpagedevice\"\n*CloseUI: *PageSize\n"
        << "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: " << size << "\n"
        << "*PageRegion " << size << "/Label: \"<</PageSize[" << dims << "]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
        << "*DefaultImageableArea: " << size << "\n*ImageableArea " << size << "/Label: \"0 0 " << dims << "\"\n"
        << "*DefaultPaperDimension: " << size << "\n*PaperDimension " << size << "/Label: \"" << dims << "\"\n";
    return ppd.str();
}

} // namespace

PrivateCupsServer::PrivateCupsServer() {
    std::string pattern = (fs::temp_directory_path() / "zvk-cups-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a temporary folder";
        return;
    }
    folder_ = pattern;
    // Filters run as the scheduler's unprivileged user, who must reach them.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    if (!WriteConfiguration()) return;
    for (int attempt = 0; attempt < kStartAttempts && !started_; ++attempt) started_ = Start();
}

PrivateCupsServer::~PrivateCupsServer() {
    Stop();
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string PrivateCupsServer::Address() const { return "127.0.0.1:" + std::to_string(port_); }

bool PrivateCupsServer::WriteConfiguration() {
    for (const char* sub : {"conf", "conf/ppd", "spool", "spool/tmp", "cache", "state", "log", "filter", "out"})
        fs::create_directories(folder_ / sub);
    const std::string root = folder_.string();
    std::ostringstream files;
    files << "FileDevice Yes\n";
    // As root the scheduler insists on running jobs as an unprivileged user.
    if (geteuid() == 0) files << "User lp\nGroup lp\nSystemGroup root\n";
    files << "ServerRoot " << root << "/conf\nRequestRoot " << root << "/spool\nTempDir " << root << "/spool/tmp\n"
          << "CacheDir " << root << "/cache\nStateDir " << root << "/state\n"
          << "Printcap " << root << "/state/printcap\nAccessLog " << root << "/log/access_log\n"
          << "ErrorLog " << root << "/log/error_log\nPageLog " << root << "/log/page_log\n";
    const fs::path filter = folder_ / "filter" / "passthrough";
    const bool written = WriteText(folder_ / "conf" / "cups-files.conf", files.str()) &&
                         WriteText(filter, "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n");
    if (!written) {
        error_ = "cannot write the scheduler's configuration";
        return false;
    }
    fs::permissions(filter, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return true;
}

bool PrivateCupsServer::Start() {
    const std::string cupsd = FindProgram(kSchedulerPaths, std::size(kSchedulerPaths));
    if (cupsd.empty()) {
        error_ = "cupsd is not installed (Debian package cups-daemon)";
        return false;
    }
    port_ = testsupport::FreeLoopbackPort();
    if (port_ == 0) {
        error_ = "no free port on 127.0.0.1";
        return false;
    }
    const std::string conf = (folder_ / "conf").string();
    if (!WriteText(conf + "/cupsd.conf", SchedulerConfiguration(port_))) {
        error_ = "cannot write the scheduler's configuration";
        return false;
    }
    if (!scheduler_.Start({cupsd, "-f", "-c", conf + "/cupsd.conf", "-s", conf + "/cups-files.conf"},
                          folder_ / "log" / "output")) {
        error_ = scheduler_.Error();
        return false;
    }
    const auto begun = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < begun + std::chrono::seconds(20)) {
        if (!scheduler_.Running()) {
            error_ = "cupsd stopped at once; its log:\n" + Log();
            return false;
        }
        if (testsupport::LoopbackPortAnswers(port_)) {
            if (ListensOn(scheduler_.Pid(), port_)) {
                error_.clear();
                return true;
            }
            // Another process answers there: once the scheduler has had time to bind, the
            // port is taken.
            if (std::chrono::steady_clock::now() > begun + std::chrono::seconds(5)) {
                error_ = "another process took port " + std::to_string(port_);
                Stop();
                return false;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = "cupsd did not answer on " + Address() + "; its log:\n" + Log();
    Stop();
    return false;
}

void PrivateCupsServer::Stop() { scheduler_.Stop(); }

bool PrivateCupsServer::AddFileQueue(const std::string& name, const fs::path& output, int widthPt, int heightPt,
                                     int dpi) {
    if (!Running()) return false;
    const std::string lpadmin = FindProgram(kAdminPaths, std::size(kAdminPaths));
    if (lpadmin.empty()) {
        error_ = "lpadmin is not installed (Debian package cups-client)";
        return false;
    }
    const fs::path ppd = folder_ / "out" / (name + ".ppd");
    if (!WriteText(ppd, SinkDescription(folder_ / "filter" / "passthrough", widthPt, heightPt, dpi))) {
        error_ = "cannot write the printer description";
        return false;
    }
    const testsupport::RunResult run = testsupport::RunProgram(
        {lpadmin, "-h", Address(), "-p", name, "-v", "file://" + output.string(), "-E", "-P", ppd.string()});
    if (!run.Succeeded()) {
        error_ = "lpadmin " + run.Describe() + "; scheduler log:\n" + Log();
        return false;
    }
    return true;
}

std::string PrivateCupsServer::FindModel(const std::string& text) {
    if (!Running()) return {};
    const std::string lpinfo = FindProgram(kDriverListPaths, std::size(kDriverListPaths));
    if (lpinfo.empty()) {
        error_ = "lpinfo is not installed (Debian package cups-client)";
        return {};
    }
    const testsupport::RunResult run = testsupport::RunProgram({lpinfo, "-h", Address(), "-m"});
    if (!run.Succeeded()) {
        error_ = "lpinfo " + run.Describe();
        return {};
    }
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    // Each line: the driver's name, a space, its description.
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && lower(line.substr(space + 1)).find(lower(text)) != std::string::npos)
            return line.substr(0, space);
    }
    error_ = "the scheduler offers no driver for " + text + " (lpinfo -m):\n" + run.out;
    return {};
}

bool PrivateCupsServer::AddQueue(const std::string& name, const std::string& deviceUri, const std::string& model) {
    if (!Running()) return false;
    const std::string lpadmin = FindProgram(kAdminPaths, std::size(kAdminPaths));
    if (lpadmin.empty()) {
        error_ = "lpadmin is not installed (Debian package cups-client)";
        return false;
    }
    const testsupport::RunResult run =
        testsupport::RunProgram({lpadmin, "-h", Address(), "-p", name, "-v", deviceUri, "-E", "-m", model});
    if (!run.Succeeded()) {
        error_ = "lpadmin " + run.Describe() + "; scheduler log:\n" + Log();
        return false;
    }
    return true;
}

bool PrivateCupsServer::WaitUntilIdle(const std::string& queue, int seconds) {
    UseCupsServer use(Address());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(count, jobs);
        if (count == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string PrivateCupsServer::Log() const {
    std::ostringstream text;
    for (const char* name : {"output", "error_log"}) {
        std::ifstream in(folder_ / "log" / name, std::ios::binary);
        if (in) text << in.rdbuf();
    }
    return text.str();
}

PrivateCupsServer& SharedCupsServer() {
    // Destroyed when the process ends, which stops the scheduler and removes its folder.
    static PrivateCupsServer server;
    return server;
}

UseCupsServer::UseCupsServer(const std::string& address) : previous_(cupsServer()) { cupsSetServer(address.c_str()); }

UseCupsServer::~UseCupsServer() { cupsSetServer(previous_.c_str()); }

} // namespace printingtest
