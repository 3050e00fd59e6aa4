/*
 * Computes an MD5 digest piece by piece: Update counts input bits and collects bytes in a 64-byte
 * buffer, calling Transform on each full block. Finalize pads to 56 bytes modulo 64, appends the
 * 8-byte bit count and encodes the four state words little-endian. HexDigest finalizes once and
 * reuses the digest until the next Update clears the flag.
 */
#include "Md5.h"

#include <cstring>

namespace korvex {
namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Callers pass only shifts from kShift, all between 4 and 23, so neither shift reaches 32.
uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void EncodeLittleEndian(const uint32_t* words, uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[4 * i] = static_cast<uint8_t>(words[i]);
        bytes[4 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
        bytes[4 * i + 2] = static_cast<uint8_t>(words[i] >> 16);
        bytes[4 * i + 3] = static_cast<uint8_t>(words[i] >> 24);
    }
}

} // namespace

void Md5::Transform(const uint8_t block[64]) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // Each group of 16 steps has its own mixing function and message word order; step 17 reads
        // word (85+1)%16 = 6 and step 33 reads (99+5)%16 = 8.
        if (i < 16) { f = (b & c) | (~b & d); g = i; }
        else if (i < 32) { f = (d & b) | (~d & c); g = (5 * i + 1) % 16; }
        else if (i < 48) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
        else { f = c ^ (b | ~d); g = (7 * i) % 16; }
        const uint32_t next = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::Update(const void* data, unsigned length) {
    finalized_ = false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The number of bytes already buffered: the byte count modulo 64, taken from the low bit-count
    // word before this input is added.
    unsigned index = (bitCount_[0] >> 3) & 0x3F;
    const uint32_t addedBits = static_cast<uint32_t>(length) << 3;
    bitCount_[0] += addedBits;
    // A wrap of the low word carries into the high one, and length>>29 adds the bits of length<<3
    // that fell off its top.
    if (bitCount_[0] < addedBits) ++bitCount_[1];
    bitCount_[1] += static_cast<uint32_t>(length) >> 29;

    const unsigned room = 64 - index;
    unsigned i = 0;
    if (length >= room) {
        std::memcpy(buffer_ + index, bytes, room);
        Transform(buffer_);
        // Example: with 10 bytes buffered and 100 added, 54 fill the buffer and are transformed,
        // no whole block follows since 54+63 is not below 100, and the last 46 go to the buffer
        // start.
        for (i = room; i + 63 < length; i += 64) Transform(bytes + i);
        index = 0;
    }
    if (length > i) std::memcpy(buffer_ + index, bytes + i, length - i);
}

void Md5::Finalize() {
    uint8_t bits[8];
    // Encoded before padding because the Update calls below add to the count.
    EncodeLittleEndian(bitCount_, bits, 2);
    const unsigned index = (bitCount_[0] >> 3) & 0x3F;
    // Brings the buffered bytes to 56 so the 8 count bytes end a block: index 10 pads 46 bytes,
    // index 56 pads 64.
    const unsigned padLength = index < 56 ? 56 - index : 120 - index;
    static const uint8_t padding[64] = {0x80};
    // Keep the chaining state so that a second digest of the same input is identical.
    Update(padding, padLength);
    Update(bits, 8);
    EncodeLittleEndian(state_, digest_, 4);
    finalized_ = true;
}

std::string Md5::HexDigest() {
    if (!finalized_) Finalize();
    return BytesToHexUpper(digest_);
}

std::wstring Md5::HexDigestW() {
    const std::string hex = HexDigest();
    return std::wstring(hex.begin(), hex.end());
}

std::string BytesToHexUpper(const uint8_t bytes[16]) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace korvex
