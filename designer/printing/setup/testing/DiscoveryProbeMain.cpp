// Discovery with the default settings (limited broadcast, listener on every address) inside
// a private network namespace the test made: brings up the loopback device, runs a print
// service's discovery side and prints the rows one search finds, one per line.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include "base/TextConvert.h"
#include "core/print/targets/DiscoveryProtocol.h"
#include "designer/printing/setup/NetworkSearch.h"
#include "platform/ports/UdpDatagrams.h"
#include "testsupport/Subprocess.h"

int main() {
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"ip", "link", "set", "lo", "up"}, {"ip", "route", "add", "default", "dev", "lo", "src", "127.0.0.1"}}) {
        testsupport::RunResult result = testsupport::RunProgram(command);
        if (!result.Succeeded()) {
            std::fprintf(stderr, "%s\n", result.Describe().c_str());
            return 2;
        }
    }
    ports::DatagramListener service;
    bool listening = service.Start("0.0.0.0", 52000, [](const ports::Datagram& request) {
        auto expected = korvex::EncodeDiscoveryRequest();
        if (request.bytes != std::vector<uint8_t>(expected.begin(), expected.end())) return;
        ports::SendDatagram(request.sender, 52001, korvex::EncodeDiscoveryReply("Namespace", 9100));
    });
    if (!listening) return 3;

    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<printsetup::FoundPrinter> found;
    printsetup::NetworkSearch search{printsetup::DiscoverySettings{}};
    bool started = search.StartSearch([&](const printsetup::FoundPrinter& printer, unsigned) {
        std::lock_guard lock(mutex);
        found.push_back(printer);
        arrived.notify_all();
    });
    if (!started) return 4;
    {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !found.empty(); });
    }
    search.StopSearch();
    for (const auto& printer : found) {
        std::printf("%s\t%s\t%s\n", korvex::WideToUtf8(printer.name).c_str(),
                    korvex::WideToUtf8(printer.address).c_str(), korvex::WideToUtf8(printer.port).c_str());
    }
    return 0;
}
