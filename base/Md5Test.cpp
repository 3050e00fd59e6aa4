/*
 * Checks Md5 against a table of messages and expected digests, reading each digest twice to test
 * the kept result, then feeding the same message in growing pieces through the wide reader.
 */
#include "base/Md5.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace korvex;

TEST(Md5, Rfc1321TestSuite) {
    struct Case {
        const char* message;
        const char* digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cases) {
        Md5 whole;
        whole.Update(c.message, static_cast<unsigned>(std::strlen(c.message)));
        EXPECT_EQ(whole.HexDigest(), c.digest) << c.message;
        EXPECT_EQ(whole.HexDigest(), c.digest) << "second read of " << c.message;

        // The same message fed in uneven pieces.
        Md5 pieces;
        const size_t length = std::strlen(c.message);
        // Pieces of 1, 3, 7, 15, 31 and so on; the 80-byte message ends with a 23-byte piece at
        // offset 57, which fills the buffer's last 7 bytes and starts a new block.
        for (size_t at = 0, step = 1; at < length; at += step, step = step * 2 + 1) {
            pieces.Update(c.message + at, static_cast<unsigned>(std::min(step, length - at)));
        }
        EXPECT_EQ(pieces.HexDigestW(), std::wstring(c.digest, c.digest + 32));
    }
}
