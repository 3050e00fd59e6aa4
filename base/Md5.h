#pragma once
// RFC 1321 MD5, used to sign web-service requests. Not for security.

#include <cstdint>
#include <string>

namespace korvex {

class Md5 {
public:
    void Update(const void* data, unsigned length);
    // Finalizes once; later calls without Update return the same digest.
    std::string HexDigest();
    std::wstring HexDigestW();

private:
    void Transform(const uint8_t block[64]);
    void Finalize();

    uint32_t state_[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    uint32_t bitCount_[2] = {0, 0}; // low word first
    uint8_t buffer_[64] = {};
    uint8_t digest_[16] = {};
    bool finalized_ = false;
};

// 16 bytes as 32 upper-case hexadecimal characters, high nibble first.
std::string BytesToHexUpper(const uint8_t bytes[16]);

} // namespace korvex
