#pragma once
// A printer that takes every byte at once: a FIFO with a thread reading it, which counts the
// ZPL II labels that arrived whole and when each arrived: a label is a format that prints
// (holds "^PQ") up to its "^XZ"; set-up formats before the labels do not count. The reader
// holds the FIFO open for writing too, so it sees no end when a writer goes (or is
// killed); Drain then reads what the writer left in the pipe.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace previewtest {

class FifoPrinter {
public:
    using Clock = std::chrono::steady_clock;

    // Makes the FIFO at path; Ready() says whether it could.
    explicit FifoPrinter(const std::filesystem::path& path) {
        if (mkfifo(path.c_str(), 0600) == 0) fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
    }
    ~FifoPrinter() {
        Stop();
        if (fd_ >= 0) close(fd_);
    }
    FifoPrinter(const FifoPrinter&) = delete;
    FifoPrinter& operator=(const FifoPrinter&) = delete;

    bool Ready() const { return fd_ >= 0; }

    // Starts reading on a thread of its own.
    void Start() {
        if (fd_ < 0 || reader_.joinable()) return;
        stop_ = false;
        reader_ = std::thread([this] {
            pollfd entry{fd_, POLLIN, 0};
            while (!stop_) {
                if (poll(&entry, 1, 50) > 0) ReadAvailable();
            }
        });
    }
    // Ends the thread, then reads what is left in the pipe.
    void Drain() {
        Stop();
        if (fd_ >= 0) ReadAvailable();
    }

    size_t Bytes() const { return bytes_; }
    size_t Labels() const { return labels_; }
    // When each whole label arrived, in order.
    std::vector<Clock::time_point> Arrivals() const {
        std::lock_guard guard(lock_);
        return arrivals_;
    }

private:
    void Stop() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
    }
    void ReadAvailable() {
        char chunk[65536];
        for (ssize_t n; (n = read(fd_, chunk, sizeof chunk)) > 0;) {
            bytes_ += static_cast<size_t>(n);
            const auto now = Clock::now();
            std::lock_guard guard(lock_);
            for (char c : std::string_view(chunk, static_cast<size_t>(n))) {
                // Commands across chunk ends: the last two characters seen are kept.
                if (tail_[0] == '^' && tail_[1] == 'P' && c == 'Q') prints_ = true;
                if (tail_[0] == '^' && tail_[1] == 'X' && c == 'Z') {
                    if (prints_) {
                        arrivals_.push_back(now);
                        ++labels_;
                    }
                    prints_ = false;
                }
                tail_[0] = tail_[1];
                tail_[1] = c;
            }
        }
    }

    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> bytes_{0};
    std::atomic<size_t> labels_{0};
    char tail_[2] = {0, 0};
    bool prints_ = false; // the format under way holds "^PQ"
    mutable std::mutex lock_;
    std::vector<Clock::time_point> arrivals_;
    std::thread reader_;
};

} // namespace previewtest
