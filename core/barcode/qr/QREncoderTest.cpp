#include "core/barcode/qr/QREncoder.h"

#include "core/barcode/qr/QRCapacityTable.h"
#include "core/barcode/qr/QRTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qrtest::DecodedSymbol;
using qrtest::DecodeSymbol;

const char* const kLevelNames[4] = {"L", "M", "Q", "H"};

// The encoder is a large fixed record; keep it off the test's stack.
std::unique_ptr<QREncoder> NewEncoder() {
  return std::make_unique<QREncoder>();
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

std::string Digits(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += static_cast<char>('0' + (i * 7 + 3) % 10);
  }
  return text;
}

std::string Alphanumerics(int count) {
  const std::string set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += set[(i * 11 + 5) % set.size()];
  }
  return text;
}

std::string Bytes(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += static_cast<char>('a' + (i * 5) % 26);
  }
  return text;
}

// Segment list as text: one letter per mode (N, A, B) followed by the length.
std::string SegmentsOf(const QREncoder& encoder) {
  std::string text;
  for (int i = 0; i < encoder.SegmentCount(); ++i) {
    const QREncoder::Segment segment = encoder.SegmentAt(i);
    text += "NAB"[static_cast<int>(segment.mode)];
    text += std::to_string(segment.length);
    text += ' ';
  }
  if (!text.empty()) {
    text.pop_back();
  }
  return text;
}

struct DecodeCase {
  const char* name;
  std::string text;
  int level;
  int version;       // requested; 0 chooses
  int mask;          // requested; -1 chooses
  int expectedVersion;  // 0: not checked
};

std::vector<DecodeCase> DecodeCases() {
  const std::string chinese = "标签打印二维码测试";
  std::vector<DecodeCase> cases = {
      {"one byte", "x", 1, 0, -1, 1},
      {"one digit", "7", 3, 0, -1, 1},
      {"numeric", "0123456789012345", 0, 0, -1, 1},
      {"alphanumeric", "HELLO WORLD", 2, 0, -1, 1},
      {"mixed", "Order 123456789012 / Lot AB-77: qty 5", 1, 0, -1, 0},
      {"digits then capitals", "123ABC", 1, 0, -1, 1},
      {"url", "https://example.com/label?id=123456&lot=AB-77", 1, 0, -1, 0},
      {"control and symbols", "tab\there, \"quotes\" {braces} ~^`|", 1, 0, -1, 0},
      {"chinese one character", "中", 3, 0, -1, 1},
      {"chinese", chinese, 1, 0, -1, 0},
      {"chinese that looks like kanji pairs", "发发发", 1, 0, -1, 0},
      {"chinese mixed", "批号AB-7788 数量12 件", 2, 0, -1, 0},
      {"latin accents", "Café Müller – 10 €", 1, 0, -1, 0},
      {"outside the basic plane", "📦 box 12", 0, 0, -1, 0},
      {"fixed version with version information", "HELLO", 1, 7, -1, 7},
      {"fixed version 40 level H", "LABEL 0001", 3, 40, -1, 40},
      {"fixed version in the middle group", "short", 0, 12, -1, 12},
      {"numeric at 40-L capacity", Digits(7089), 0, 0, -1, 40},
      {"alphanumeric at 40-L capacity", Alphanumerics(4296), 0, 0, -1, 40},
      {"bytes at 40-L capacity", Bytes(2953), 0, 0, -1, 40},
      {"numeric at 40-H capacity", Digits(3057), 3, 0, -1, 40},
      {"alphanumeric at 40-Q capacity", Alphanumerics(2420), 2, 0, -1, 40},
      {"bytes at 40-M capacity", Bytes(2331), 1, 0, -1, 40},
      // Three bytes a character: 2952 of the 2953 bytes of 40-L.
      {"chinese at 40-L capacity", Repeat("码", 984), 0, 0, -1, 40},
      {"chinese near 40-H capacity", Repeat("码", 424), 3, 0, -1, 40},
      {"mixed, long", Repeat("Lot 12345678 ABC-99 qty 7; ", 60), 2, 0, -1, 0},
  };
  for (int mask = 0; mask < 8; ++mask) {
    cases.push_back({"fixed mask", "MASK TEST 0123456789 mask", mask % 4, 0, mask, 0});
    cases.push_back({"fixed mask and version", Bytes(200), 1, 12 + mask, mask, 12 + mask});
  }
  for (int level = 0; level < 4; ++level) {
    cases.push_back({"every level", "ZVK label 2024-06-01 #42", level, 0, -1, 0});
    cases.push_back({"every level, chinese", chinese + "0123", level, 0, -1, 0});
  }
  return cases;
}

} // namespace

TEST(QREncoder, DecodedTextAndLevelMatchTheContent) {
  auto encoder = NewEncoder();
  for (const DecodeCase& c : DecodeCases()) {
    SCOPED_TRACE(std::string(c.name) + " level " + kLevelNames[c.level] + " version " + std::to_string(c.version) +
                 " mask " + std::to_string(c.mask));
    ASSERT_TRUE(encoder->EncodeData(c.level, c.version, false, c.mask, c.text));
    EXPECT_EQ(encoder->SymbolSize(), 4 * encoder->Version() + 17);
    if (c.expectedVersion != 0) {
      EXPECT_EQ(encoder->Version(), c.expectedVersion);
    }
    if (c.mask >= 0) {
      EXPECT_EQ(encoder->Mask(), c.mask);
    }
    const DecodedSymbol decoded = DecodeSymbol(*encoder);
    ASSERT_TRUE(decoded.valid);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.ecLevel, kLevelNames[c.level]);
  }
}

// Every version at every level, so that each version's alignment pattern positions,
// version information and block structure are read back.
TEST(QREncoder, EveryVersionDecodes) {
  auto encoder = NewEncoder();
  for (int version = 1; version <= 40; ++version) {
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE("version " + std::to_string(version) + " level " + kLevelNames[level]);
      // Fill about half the data capacity so that data runs through most of the symbol.
      const int bytes = QRCapacity::kByte[level][version - 1] / 2 + 1;
      const std::string text = Bytes(bytes);
      ASSERT_TRUE(encoder->EncodeData(level, version, false, -1, text));
      ASSERT_EQ(encoder->Version(), version);
      const DecodedSymbol decoded = DecodeSymbol(*encoder);
      ASSERT_TRUE(decoded.valid);
      EXPECT_EQ(decoded.text, text);
      EXPECT_EQ(decoded.ecLevel, kLevelNames[level]);
    }
  }
}

// UTF-8 goes in byte mode without a character-set designator: readers recognise UTF-8
// by itself, and some pass a designator on into the scanned text.
TEST(QREncoder, SendsUtf8AsPlainBytes) {
  auto encoder = NewEncoder();
  ASSERT_TRUE(encoder->EncodeData(1, 0, false, -1, std::string("中文")));
  const DecodedSymbol decoded = DecodeSymbol(*encoder);
  EXPECT_FALSE(decoded.hasEci);
  EXPECT_EQ(decoded.text, "中文");
}

// For every level, mode and version, content of exactly the listed capacity gets that
// version and one character more gets the next one.
TEST(QREncoder, ChoosesTheSmallestVersionThatHoldsTheText) {
  struct ModeTable {
    const char* name;
    const int (*capacity)[40];
    std::string (*make)(int);
  };
  const ModeTable modes[] = {
      {"numeric", QRCapacity::kNumeric, Digits},
      {"alphanumeric", QRCapacity::kAlphanumeric, Alphanumerics},
      {"byte", QRCapacity::kByte, Bytes},
  };
  auto encoder = NewEncoder();
  for (const ModeTable& mode : modes) {
    for (int level = 0; level < 4; ++level) {
      for (int version = 1; version <= 40; ++version) {
        SCOPED_TRACE(std::string(mode.name) + " level " + kLevelNames[level] + " version " + std::to_string(version));
        const int capacity = mode.capacity[level][version - 1];
        ASSERT_TRUE(encoder->EncodeData(level, 0, false, 0, mode.make(capacity)));
        EXPECT_EQ(encoder->Version(), version);
        const bool grows = encoder->EncodeData(level, 0, false, 0, mode.make(capacity + 1));
        if (version < 40) {
          ASSERT_TRUE(grows);
          EXPECT_EQ(encoder->Version(), version + 1);
        } else {
          EXPECT_FALSE(grows);
          EXPECT_EQ(encoder->LastFailure(), QREncoder::Failure::TooLong);
        }
      }
    }
  }
}

TEST(QREncoder, RequestedVersionIsKeptOrExtended) {
  struct Case {
    int requested;
    bool autoExtent;
    bool succeeds;
    int version;
  };
  // 40 bytes need version 3 at level L (capacity 32 for version 2, 53 for version 3).
  const std::string text = Bytes(40);
  const Case cases[] = {
      {0, false, true, 3},
      {5, false, true, 5},
      {3, false, true, 3},
      {2, false, false, 0},
      {2, true, true, 3},
      {1, true, true, 3},
      {40, false, true, 40},
  };
  auto encoder = NewEncoder();
  for (const Case& c : cases) {
    SCOPED_TRACE("requested " + std::to_string(c.requested) + (c.autoExtent ? " auto" : " fixed"));
    ASSERT_EQ(encoder->EncodeData(0, c.requested, c.autoExtent, -1, text), c.succeeds);
    if (c.succeeds) {
      EXPECT_EQ(encoder->Version(), c.version);
      EXPECT_EQ(DecodeSymbol(*encoder).text, text);
    } else {
      EXPECT_EQ(encoder->LastFailure(), QREncoder::Failure::VersionTooSmall);
      EXPECT_EQ(encoder->FailureMessage(), L"[QRCode] The text does not fit version 2; it needs version 3 at level L.");
    }
  }
}

TEST(QREncoder, RefusesTextItCannotEncodeWithAMessage) {
  struct Case {
    const char* name;
    std::string text;
    int level;
    int version;
    QREncoder::Failure failure;
    std::wstring message;
  };
  const Case cases[] = {
      {"empty", "", 1, 0, QREncoder::Failure::EmptyText, L"[QRCode] The text is empty."},
      {"one byte over 40-L", Bytes(2954), 0, 0, QREncoder::Failure::TooLong,
       L"[QRCode] The text is too long: a QR Code at level L holds at most 2956 bytes of data."},
      {"one byte over 40-H", Bytes(1274), 3, 0, QREncoder::Failure::TooLong,
       L"[QRCode] The text is too long: it needs 1277 bytes of data and a QR Code at level H holds at most 1276."},
      {"over 40-M with a fixed version", Bytes(2332), 1, 20, QREncoder::Failure::TooLong,
       L"[QRCode] The text is too long: it needs 2335 bytes of data and a QR Code at level M holds at most 2334."},
      {"longer than the data stream", Bytes(3000), 0, 0, QREncoder::Failure::TooLong,
       L"[QRCode] The text is too long: a QR Code at level L holds at most 2956 bytes of data."},
      {"longer than any symbol", Digits(7090), 0, 0, QREncoder::Failure::TooLong,
       L"[QRCode] The text is too long: a QR Code at level L holds at most 2956 bytes of data."},
      {"level out of range", "A", 4, 0, QREncoder::Failure::InvalidArgument,
       L"[QRCode] The error-correction level, version or mask is out of range."},
      {"version out of range", "A", 0, 41, QREncoder::Failure::InvalidArgument,
       L"[QRCode] The error-correction level, version or mask is out of range."},
  };
  auto encoder = NewEncoder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(encoder->EncodeData(c.level, c.version, true, -1, c.text));
    EXPECT_EQ(encoder->LastFailure(), c.failure);
    EXPECT_EQ(encoder->FailureMessage(), c.message);
  }
  EXPECT_FALSE(encoder->EncodeData(0, 0, false, 8, std::string("A")));
  EXPECT_FALSE(encoder->EncodeData(0, 0, false, -2, std::string("A")));
  ASSERT_TRUE(encoder->EncodeData(0, 0, false, -1, std::string("A")));
  EXPECT_EQ(encoder->FailureMessage(), L"");
}

// Segments after both merging passes, and the stream length, for one version group.
TEST(QREncoder, SegmentsTheTextIntoModes) {
  struct Case {
    std::string text;
    int group;
    const char* segments;
    int bits;
  };
  const Case cases[] = {
      {"HELLO WORLD", 0, "A11", 74},
      {"0123456789", 0, "N10", 48},
      // 24 + 30 bits apart, 46 bits as one alphanumeric segment.
      {"123ABC", 0, "A6", 46},
      // A long run of digits stays numeric inside alphanumeric text.
      {"ABC1234567890123DEF", 0, "A3 N13 A3", 30 + 58 + 30},
      // One Chinese character: three bytes in byte mode. Read as Shift JIS, E4 B8 would
      // pass for a Kanji pair.
      {"中", 0, "B3", 36},
      // E5 8F 91 E5 8F 91 would pass for three Kanji pairs.
      {"发发", 0, "B6", 60},
      {"发发发", 1, "B9", 92},
      // Short digit and capital runs between lower-case letters are cheaper as bytes.
      {"a1b", 0, "B3", 36},
      {"abc1DEF", 0, "B7", 68},
      {"abcdef123456789012", 0, "B6 N12", 60 + 54},
      // A digit between bytes and capitals joins the capitals ...
      {"abcdef1GHIJKLMNOP", 0, "B6 A11", 60 + 74},
      // ... while a capital between bytes and digits joins the bytes.
      {"abcdefG123", 0, "B7 N3", 68 + 24},
      {"lot 12345678901234567890 ok", 2, "B4 N20 B3", 52 + 85 + 44},
  };
  auto encoder = NewEncoder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " group " + std::to_string(c.group));
    ASSERT_TRUE(encoder->EncodeData(1, 0, false, -1, c.text));
    ASSERT_TRUE(encoder->EncodeSegments(reinterpret_cast<const uint8_t*>(c.text.data()),
                                        static_cast<int>(c.text.size()), c.group));
    EXPECT_EQ(SegmentsOf(*encoder), c.segments);
    EXPECT_EQ(encoder->StreamBits(), c.bits);
  }
}

// A stream that fills the data codewords exactly gets neither terminator nor padding.
// At 1-L seven capitals and eleven small letters take 52 + 100 = 152 bits, all 19 data
// codewords; the bytes start on a codeword boundary (bit 64).
TEST(QREncoder, FullStreamGetsNoTerminatorOrPadding) {
  auto encoder = NewEncoder();
  const std::string full = "ABCDEFGabcdefghijk";
  ASSERT_TRUE(encoder->EncodeData(0, 0, false, -1, full));
  ASSERT_EQ(encoder->Version(), 1);
  ASSERT_EQ(encoder->StreamBits(), 152);
  EXPECT_EQ(encoder->Codewords()[17], 'j');
  EXPECT_EQ(encoder->Codewords()[18], 'k');
  EXPECT_EQ(DecodeSymbol(*encoder).text, full);

  // One byte fewer leaves room for the terminator and its bit padding only ...
  ASSERT_TRUE(encoder->EncodeData(0, 0, false, -1, std::string("ABCDEFGabcdefghij")));
  EXPECT_EQ(encoder->Codewords()[17], 'j');
  EXPECT_EQ(encoder->Codewords()[18], 0x00);
  // ... two fewer add one pad codeword.
  ASSERT_TRUE(encoder->EncodeData(0, 0, false, -1, std::string("ABCDEFGabcdefghi")));
  EXPECT_EQ(encoder->Codewords()[17], 0x00);
  EXPECT_EQ(encoder->Codewords()[18], 0xEC);
}

// The worked example of the standard's annex: "01234567" at 1-M, mask 2.
TEST(QREncoder, MatchesTheStandardsWorkedExample) {
  auto encoder = NewEncoder();
  ASSERT_TRUE(encoder->EncodeData(1, 1, false, 2, std::string("01234567")));
  const uint8_t expected[26] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                                0x11, 0xEC, 0x11, 0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(encoder->Codewords()[i], expected[i]) << "codeword " << i;
  }
}
