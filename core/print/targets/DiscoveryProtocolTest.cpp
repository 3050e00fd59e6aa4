#include "core/print/targets/DiscoveryProtocol.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvex;

namespace {
std::vector<uint8_t> Bytes(std::span<const uint8_t> span) { return {span.begin(), span.end()}; }
} // namespace

TEST(DiscoveryProtocol, RequestIsTheServiceNameWithItsNul) {
    auto request = EncodeDiscoveryRequest();
    EXPECT_EQ(std::string(request.begin(), request.end()), std::string("ZVKPrintService\0", 16));
}

TEST(DiscoveryProtocol, OnlyA208ByteTaggedDatagramIsAReply) {
    std::vector<uint8_t> good = Bytes(EncodeDiscoveryReply("标签机", 9100));
    EXPECT_EQ(good[0], 0x10);
    EXPECT_EQ(good[3], 0x20);
    EXPECT_EQ(good[204], 0x8C);
    EXPECT_EQ(good[205], 0x23);
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> wrongTag = good;
    wrongTag[3] = 0x21;
    const std::pair<std::vector<uint8_t>, bool> cases[] = {
        {good, true}, {shorter, false}, {longer, false}, {wrongTag, false}, {Bytes(kDiscoveryWakeUp), false},
        {{}, false},
    };
    for (const auto& [datagram, valid] : cases) {
        SCOPED_TRACE(datagram.size());
        auto reply = DecodeDiscoveryReply(datagram);
        ASSERT_EQ(reply.has_value(), valid);
        if (valid) {
            EXPECT_EQ(reply->name, L"标签机");
            EXPECT_EQ(reply->port, 9100);
        }
    }
}

TEST(DiscoveryProtocol, NamesFromTheNetworkAreMadeSafe) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"Plain", L"Plain"},
        {"  padded\t", L"padded"},
        {"evil\r\n[DEFAULT]\r\nPrintPort=x", L"evil  [DEFAULT]  PrintPort=x"},
        {std::string(200, 'A'), std::wstring(200, L'A')}, // fills the field: no NUL, read to its end
        {std::string("cut\0hidden", 10), L"cut"},
        {"\xC3\x28", L""}, // not UTF-8
    };
    for (const auto& [name, expected] : cases) {
        std::string field = name;
        field.resize(kDiscoveryNameSize, '\0');
        std::vector<uint8_t> bytes(field.begin(), field.end());
        EXPECT_EQ(SafeFieldText(bytes), expected);
    }
    // A 200-byte name leaves no room past the field: the port still decodes.
    auto full = DecodeDiscoveryReply(EncodeDiscoveryReply(std::string(250, 'B'), 52000));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->name, std::wstring(200, L'B'));
    EXPECT_EQ(full->port, 52000);
}
