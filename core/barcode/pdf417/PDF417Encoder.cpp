#include "core/barcode/pdf417/PDF417Encoder.h"

#include "core/barcode/pdf417/PDF417ErrorCorrection.h"
#include "core/barcode/pdf417/PDF417Patterns.h"
#include "core/barcode/pdf417/PDF417TextTables.h"

#include <cmath>
#include <cstring>

namespace korvex {
namespace {

constexpr int kNumericRunMinimum = 13; // shorter digit runs cost less inside text
constexpr int kNumericGroupDigits = 44;
constexpr int kLongTextSegment = 5;
constexpr int kAllDigitsMinimum = 8;
// Two list entries per text byte is the most a full-length text can need without shifts.
constexpr int kTextListCapacity = 2 * kPDF417MaxTextBytes;

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

bool IsTextByte(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || b == '\t' || b == '\n' || b == '\r'; }

bool IsAscii(const uint8_t* bytes, int length) {
    for (int i = 0; i < length; ++i)
        if (bytes[i] >= 0x80) return false;
    return true;
}

// Length of the UTF-8 sequence that starts with a lead byte, 0 for a byte that can't lead.
int Utf8SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values
// beyond U+10FFFF.
bool IsUtf8(const uint8_t* bytes, int length) {
    int i = 0;
    while (i < length) {
        const int count = Utf8SequenceLength(bytes[i]);
        if (count == 0 || i + count > length) return false;
        uint32_t code = count == 1 ? bytes[i] : bytes[i] & (0x7F >> count);
        for (int k = 1; k < count; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            code = code << 6 | (bytes[i + k] & 0x3Fu);
        }
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[count] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += count;
    }
    return true;
}

// ---- Segment split -------------------------------------------------------------------

void CutByClass(const uint8_t* bytes, int start, int end, std::vector<PDF417Segment>& out) {
    int runStart = start;
    for (int i = start + 1; i <= end; ++i) {
        if (i < end && IsTextByte(bytes[i]) == IsTextByte(bytes[runStart])) continue;
        out.push_back({IsTextByte(bytes[runStart]) ? 'T' : 'B', runStart, i});
        runStart = i;
    }
}

std::vector<PDF417Segment> SplitByDigitRuns(const uint8_t* bytes, int length) {
    std::vector<PDF417Segment> out;
    int stretchStart = 0;
    int i = 0;
    while (i < length) {
        if (!IsDigit(bytes[i])) {
            ++i;
            continue;
        }
        int runEnd = i;
        while (runEnd < length && IsDigit(bytes[runEnd])) ++runEnd;
        if (runEnd - i >= kNumericRunMinimum) {
            CutByClass(bytes, stretchStart, i, out);
            out.push_back({'N', i, runEnd});
            stretchStart = runEnd;
        }
        i = runEnd;
    }
    CutByClass(bytes, stretchStart, length, out);
    return out;
}

bool IsText(const PDF417Segment& s) { return s.type == 'T'; }
bool IsSingleByte(const PDF417Segment& s) { return s.type == 'B' && s.Length() == 1; }

// Merges segments[first, last] into segments[first].
void MergeRange(std::vector<PDF417Segment>& segments, size_t first, size_t last) {
    segments[first].end = segments[last].end;
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(first + 1),
                   segments.begin() + static_cast<std::ptrdiff_t>(last + 1));
}

// Each pass below restarts after every merge. Only the merged segment and its neighbours
// can have changed, so the scan resumes just before the merged segment instead of at the
// front: the segments before it were already found not to qualify.
size_t ResumeIndex(size_t merged) { return merged == 0 ? 0 : merged - 1; }

// A lone byte between two texts travels inside the text with a byte shift.
void MergeLoneBytesIntoText(std::vector<PDF417Segment>& segments) {
    size_t i = 1;
    while (i + 1 < segments.size()) {
        const PDF417Segment& before = segments[i - 1];
        const PDF417Segment& after = segments[i + 1];
        if (IsSingleByte(segments[i]) && IsText(before) && IsText(after) && before.Length() + after.Length() >= 3) {
            MergeRange(segments, i - 1, i + 1);
            // The grown text may now complete a lone byte just before it.
            i = i >= 3 ? i - 2 : 1;
            continue;
        }
        ++i;
    }
}

bool TextMayAbsorb(const PDF417Segment& neighbour) { return IsText(neighbour) || IsSingleByte(neighbour); }

// A long text takes in neighbouring texts and lone bytes.
void LongTextAbsorbsNeighbours(std::vector<PDF417Segment>& segments) {
    size_t i = 0;
    while (i < segments.size()) {
        if (!IsText(segments[i]) || segments[i].Length() < kLongTextSegment) {
            ++i;
            continue;
        }
        size_t first = i;
        size_t last = i;
        if (i > 0 && TextMayAbsorb(segments[i - 1])) first = i - 1;
        if (i + 1 < segments.size() && TextMayAbsorb(segments[i + 1])) last = i + 1;
        if (first == last) {
            ++i;
            continue;
        }
        MergeRange(segments, first, last);
        segments[first].type = 'T';
        i = ResumeIndex(first);
    }
}

bool BytesMayAbsorb(const PDF417Segment& neighbour) {
    return neighbour.type == 'B' || (IsText(neighbour) && neighbour.Length() < kLongTextSegment);
}

// A byte run takes in neighbouring byte runs and short texts.
void BytesAbsorbNeighbours(std::vector<PDF417Segment>& segments) {
    size_t i = 0;
    while (i < segments.size()) {
        if (segments[i].type != 'B') {
            ++i;
            continue;
        }
        size_t first = i;
        size_t last = i;
        if (i > 0 && BytesMayAbsorb(segments[i - 1])) first = i - 1;
        if (i + 1 < segments.size() && BytesMayAbsorb(segments[i + 1])) last = i + 1;
        if (first == last) {
            ++i;
            continue;
        }
        MergeRange(segments, first, last);
        segments[first].type = 'B';
        i = ResumeIndex(first);
    }
}

bool AllDigits(const uint8_t* bytes, const PDF417Segment& s) {
    for (int i = s.start; i < s.end; ++i)
        if (!IsDigit(bytes[i])) return false;
    return true;
}

// ---- Text compaction -----------------------------------------------------------------

// Sub-mode values and byte shifts (kPDF417ShiftByte followed by the byte) in code order.
class TextList {
public:
    void Push(int entry) {
        if (count_ == kTextListCapacity) {
            overflow_ = true;
            return;
        }
        entries_[count_++] = static_cast<int16_t>(entry);
    }
    void PadToEven() {
        if (count_ % 2 != 0) Push(kPDF417ShiftPunctuation);
    }
    void PushShiftedByte(uint8_t byte) {
        Push(kPDF417ShiftByte);
        Push(byte);
        ++shifted_;
    }
    int Count() const { return count_; }
    int Entry(int i) const { return entries_[i]; }
    bool Overflow() const { return overflow_; }
    int CodewordsNeeded() const { return (count_ + 2 * shifted_) / 2; }

private:
    std::array<int16_t, kTextListCapacity> entries_;
    int count_ = 0;
    int shifted_ = 0;
    bool overflow_ = false;
};

int ValueIn(PDF417SubMode mode, uint8_t c) { return PDF417TextValue(mode, c); }
bool IsUpper(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(uint8_t c) { return c >= 'a' && c <= 'z'; }
bool IsMixed(uint8_t c) { return ValueIn(PDF417SubMode::Mixed, c) >= 0; }
bool IsPunctuation(uint8_t c) { return ValueIn(PDF417SubMode::Punctuation, c) >= 0; }
bool InAnyTable(uint8_t c) { return IsUpper(c) || IsLower(c) || IsMixed(c) || IsPunctuation(c); }

class TextEncoder {
public:
    TextEncoder(const uint8_t* bytes, int end, TextList& list) : bytes_(bytes), end_(end), list_(list) {}

    void Encode(int start) {
        for (int i = start; i < end_ && !list_.Overflow(); ++i) EncodeCharacter(i);
        list_.PadToEven();
    }

private:
    bool NextTwo(int i, bool (*inClass)(uint8_t)) const {
        return i + 2 < end_ && inClass(bytes_[i + 1]) && inClass(bytes_[i + 2]);
    }

    void Emit(int value) { list_.Push(value); }
    void Emit(int first, int value) {
        list_.Push(first);
        list_.Push(value);
    }
    void Emit(int first, int second, int value) {
        list_.Push(first);
        list_.Push(second);
        list_.Push(value);
    }

    void EncodeCharacter(int i) {
        const uint8_t c = bytes_[i];
        const int value = ValueIn(mode_, c);
        if (value >= 0) return Emit(value);
        if (!InAnyTable(c)) return ShiftByte(c);
        switch (mode_) {
        case PDF417SubMode::Alpha: return FromAlpha(i, c);
        case PDF417SubMode::Lower: return FromLower(i, c);
        case PDF417SubMode::Mixed: return FromMixed(i, c);
        case PDF417SubMode::Punctuation: return FromPunctuation(i);
        }
    }

    // The pad before a shift is a punctuation shift, which in punctuation means alpha.
    void ShiftByte(uint8_t c) {
        if (list_.Count() % 2 != 0) {
            list_.Push(kPDF417ShiftPunctuation);
            if (mode_ == PDF417SubMode::Punctuation) mode_ = PDF417SubMode::Alpha;
        }
        list_.PushShiftedByte(c);
    }

    // Alpha and lower reach punctuation the same way: through mixed for a run, else a shift.
    void ToPunctuation(int i, uint8_t c) {
        const int value = ValueIn(PDF417SubMode::Punctuation, c);
        if (NextTwo(i, IsPunctuation)) {
            Emit(kPDF417LatchMixedOrAlpha, kPDF417LatchPunctuation, value);
            mode_ = PDF417SubMode::Punctuation;
            return;
        }
        Emit(kPDF417ShiftPunctuation, value);
    }

    void FromAlpha(int i, uint8_t c) {
        if (IsLower(c)) {
            Emit(kPDF417LatchLowerOrShiftAlpha, ValueIn(PDF417SubMode::Lower, c));
            mode_ = PDF417SubMode::Lower;
        } else if (IsMixed(c)) {
            Emit(kPDF417LatchMixedOrAlpha, ValueIn(PDF417SubMode::Mixed, c));
            mode_ = PDF417SubMode::Mixed;
        } else {
            ToPunctuation(i, c);
        }
    }

    void FromLower(int i, uint8_t c) {
        if (IsUpper(c)) {
            const int value = ValueIn(PDF417SubMode::Alpha, c);
            if (NextTwo(i, IsUpper)) {
                // Lower has no latch to alpha: go through mixed.
                Emit(kPDF417LatchMixedOrAlpha, kPDF417LatchMixedOrAlpha, value);
                mode_ = PDF417SubMode::Alpha;
            } else {
                Emit(kPDF417LatchLowerOrShiftAlpha, value);
            }
        } else if (IsMixed(c)) {
            Emit(kPDF417LatchMixedOrAlpha, ValueIn(PDF417SubMode::Mixed, c));
            mode_ = PDF417SubMode::Mixed;
        } else {
            ToPunctuation(i, c);
        }
    }

    void FromMixed(int i, uint8_t c) {
        if (IsLower(c)) {
            Emit(kPDF417LatchLowerOrShiftAlpha, ValueIn(PDF417SubMode::Lower, c));
            mode_ = PDF417SubMode::Lower;
        } else if (IsUpper(c)) {
            Emit(kPDF417LatchMixedOrAlpha, ValueIn(PDF417SubMode::Alpha, c));
            mode_ = PDF417SubMode::Alpha;
        } else if (NextTwo(i, IsPunctuation)) {
            Emit(kPDF417LatchPunctuation, ValueIn(PDF417SubMode::Punctuation, c));
            mode_ = PDF417SubMode::Punctuation;
        } else {
            Emit(kPDF417ShiftPunctuation, ValueIn(PDF417SubMode::Punctuation, c));
        }
    }

    void FromPunctuation(int i) {
        Emit(kPDF417ShiftPunctuation); // in punctuation this value latches back to alpha
        mode_ = PDF417SubMode::Alpha;
        EncodeCharacter(i);
    }

    const uint8_t* bytes_;
    int end_;
    TextList& list_;
    PDF417SubMode mode_ = PDF417SubMode::Alpha;
};

// ---- Layout --------------------------------------------------------------------------

int LargestLevelFor(int room) {
    for (int level = kPDF417MaxErrorLevel; level > 0; --level)
        if (PDF417ErrorCodewordCount(level) <= room) return level;
    return 0;
}

int LevelForDataLength(int length) {
    if (length <= 40) return 2;
    if (length <= 160) return 3;
    if (length <= 320) return 4;
    return 5;
}

int ColumnsForAspect(int total, float aspectRatio, float rowHeightFactor) {
    float ratio = aspectRatio;
    if (ratio < 0.001f) ratio = 0.001f;
    if (ratio > 1000.0f) ratio = 1000.0f;
    const float b = 73.0f * ratio - 4.0f;
    const float radicand = 68.0f * ratio * static_cast<float>(total) * rowHeightFactor + b * b;
    const double columns = (std::sqrt(static_cast<double>(radicand)) - b) / (34.0f * ratio) + 0.5;
    if (columns < 1.0) return 1;
    if (columns > kPDF417MaxColumns) return kPDF417MaxColumns;
    return static_cast<int>(columns);
}

// Row indicators: row number, row count, column count and level spread over the three
// clusters so that any three consecutive rows carry all of them.
int LeftRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0: return base + (rows - 1) / 3;
    case 1: return base + level * 3 + (rows - 1) % 3;
    default: return base + columns - 1;
    }
}

int RightRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0: return base + columns - 1;
    case 1: return base + (rows - 1) / 3;
    default: return base + level * 3 + (rows - 1) % 3;
    }
}

} // namespace

// ---- Public --------------------------------------------------------------------------

std::vector<PDF417Segment> SplitPDF417Segments(const uint8_t* bytes, int length) {
    std::vector<PDF417Segment> segments = SplitByDigitRuns(bytes, length);
    MergeLoneBytesIntoText(segments);
    LongTextAbsorbsNeighbours(segments);
    BytesAbsorbNeighbours(segments);
    if (segments.size() == 1 && IsText(segments[0]) && segments[0].Length() >= kAllDigitsMinimum &&
        AllDigits(bytes, segments[0]))
        segments[0].type = 'N';
    return segments;
}

const wchar_t* PDF417ErrorText(int error) {
    switch (error) {
    case kPDF417NoError: return L"";
    case kPDF417TextTooLarge: return L"[PDF417] The text is too large for a symbol.";
    case kPDF417EmptyText: return L"[PDF417] The text is empty.";
    default: return L"[PDF417] The text can't be encoded.";
    }
}

bool PDF417Encoder::IsDark(int row, int bitColumn) const {
    const uint8_t byte = bitMatrix[static_cast<size_t>(row * RowBytes() + bitColumn / 8)];
    return (byte & (0x80 >> (bitColumn % 8))) != 0;
}

void PDF417Encoder::PaintCode() {
    error = kPDF417NoError;
    codewordCount = 0;
    bitMatrix.clear();
    if (!text) {
        error = kPDF417EmptyText;
        return;
    }
    const int length = textLength < 0 ? static_cast<int>(std::strlen(text)) : textLength;
    if (length > kPDF417MaxTextBytes) {
        error = kPDF417TextTooLarge;
        return;
    }
    if (length == 0) {
        error = kPDF417EmptyText;
        return;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    textLength = length;
    writePosition = 1; // the length descriptor goes in front once the size is known
    if (!BuildCodewords(SplitPDF417Segments(bytes, length))) {
        error = kPDF417TextTooLarge;
        return;
    }
    ChooseLayout();
}

bool PDF417Encoder::Fits(int codewordsNeeded) const {
    return writePosition + codewordsNeeded <= kPDF417MaxDataCodewords;
}

bool PDF417Encoder::Write(int codeword) {
    if (!Fits(1)) return false;
    codewords[static_cast<size_t>(writePosition++)] = codeword;
    return true;
}

bool PDF417Encoder::BuildCodewords(const std::vector<PDF417Segment>& segments) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    // Readers guess the character set of bytes above 0x7F and often guess wrong: name
    // UTF-8 when the text is UTF-8. Other bytes go out unlabelled, as binary data.
    if (!IsAscii(bytes, textLength) && IsUtf8(bytes, textLength)) {
        if (!Write(kPDF417CharacterSet) || !Write(kPDF417CharacterSetUtf8)) return false;
    }
    for (size_t s = 0; s < segments.size(); ++s) {
        const PDF417Segment& segment = segments[s];
        bool written = false;
        switch (segment.type) {
        case 'T':
            // Text is the mode every symbol starts in.
            written = (s == 0 || Write(kPDF417LatchText)) && TextCompaction(bytes, segment.start, segment.end);
            break;
        case 'N':
            written = Write(kPDF417LatchNumeric) && NumericCompaction(bytes, segment.start, segment.end);
            break;
        default:
            written = Write(segment.Length() % 6 == 0 ? kPDF417LatchByteSix : kPDF417LatchByte) &&
                      ByteCompaction(bytes, segment.start, segment.end);
            break;
        }
        if (!written) return false;
    }
    return true;
}

bool PDF417Encoder::TextCompaction(const uint8_t* bytes, int start, int end) {
    TextList list;
    TextEncoder(bytes, end, list).Encode(start);
    if (list.Overflow() || !Fits(list.CodewordsNeeded())) return false;
    for (int i = 0; i < list.Count(); i += 2) {
        if (list.Entry(i) == kPDF417ShiftByte) {
            Write(kPDF417ShiftByte);
            Write(list.Entry(i + 1));
        } else {
            Write(30 * list.Entry(i) + list.Entry(i + 1));
        }
    }
    return true;
}

bool PDF417Encoder::NumericCompaction(const uint8_t* bytes, int start, int end) {
    const int digits = end - start;
    const int rest = digits % kNumericGroupDigits;
    const int needed = digits / kNumericGroupDigits * 15 + (rest > 0 ? rest / 3 + 1 : 0);
    if (!Fits(needed)) return false;
    for (int groupStart = start; groupStart < end; groupStart += kNumericGroupDigits) {
        const int groupEnd = groupStart + kNumericGroupDigits < end ? groupStart + kNumericGroupDigits : end;
        WriteNumericGroup(bytes + groupStart, groupEnd - groupStart);
    }
    return true;
}

// A group of up to 44 digits is the number "1" followed by the digits, written in base 900
// as digits / 3 + 1 codewords.
void PDF417Encoder::WriteNumericGroup(const uint8_t* digits, int count) {
    // The number in base 10^9 limbs, most significant first: 45 decimal digits fit in five.
    constexpr uint64_t kLimbBase = 1000000000;
    std::array<uint64_t, 5> limbs{};
    const int total = count + 1;
    int limbCount = 0;
    int inLimb = total % 9 == 0 ? 9 : total % 9;
    uint64_t limb = 0;
    for (int i = 0; i < total; ++i) {
        limb = limb * 10 + (i == 0 ? 1u : static_cast<uint64_t>(digits[i - 1] - '0'));
        if (--inLimb == 0) {
            limbs[static_cast<size_t>(limbCount++)] = limb;
            limb = 0;
            inLimb = 9;
        }
    }
    const int codewordCount = count / 3 + 1;
    std::array<int, 15> base900{};
    for (int c = codewordCount - 1; c >= 0; --c) {
        uint64_t remainder = 0;
        for (int i = 0; i < limbCount; ++i) {
            const uint64_t value = remainder * kLimbBase + limbs[static_cast<size_t>(i)];
            limbs[static_cast<size_t>(i)] = value / 900;
            remainder = value % 900;
        }
        base900[static_cast<size_t>(c)] = static_cast<int>(remainder);
    }
    for (int c = 0; c < codewordCount; ++c) Write(base900[static_cast<size_t>(c)]);
}

bool PDF417Encoder::ByteCompaction(const uint8_t* bytes, int start, int end) {
    const int count = end - start;
    if (!Fits(count - count / 6)) return false;
    int i = start;
    for (; i + 6 <= end; i += 6) {
        uint64_t value = 0;
        for (int k = 0; k < 6; ++k) value = value << 8 | bytes[i + k];
        int group[5];
        for (int k = 4; k >= 0; --k) {
            group[k] = static_cast<int>(value % 900);
            value /= 900;
        }
        for (int k = 0; k < 5; ++k) Write(group[k]);
    }
    for (; i < end; ++i) Write(bytes[i]);
    return true;
}

void PDF417Encoder::ChooseLayout() {
    const int length = writePosition;
    int level = LevelForDataLength(length);
    const int largest = LargestLevelFor(kPDF417MaxCodewords - length);
    if (level > largest) level = largest;
    const int total = length + PDF417ErrorCodewordCount(level);

    int columns = ColumnsForAspect(total, aspectRatio, rowHeightFactor);
    int rows = (total - 1) / columns + 1;
    if (rows < kPDF417MinRows) rows = kPDF417MinRows;
    if (rows > kPDF417MaxRows) {
        rows = kPDF417MaxRows;
        columns = (total - 1) / kPDF417MaxRows + 1;
    }
    if (rows * columns > kPDF417MaxCodewords) {
        // Both hold exactly the largest codeword count.
        if (columns < 22) {
            columns = 16;
            rows = 58;
        } else {
            columns = 29;
            rows = 32;
        }
    }
    // The level grows into whatever room the rectangle leaves.
    FinishSymbol(columns, rows, LargestLevelFor(rows * columns - length));
}

void PDF417Encoder::FinishSymbol(int columns, int rows, int level) {
    codeColumns = columns;
    codeRows = rows;
    errorLevel = level;
    const int dataEnd = rows * columns - PDF417ErrorCodewordCount(level);
    while (writePosition < dataEnd) codewords[static_cast<size_t>(writePosition++)] = kPDF417LatchText;
    codewords[0] = writePosition;
    PDF417AppendErrorCorrection(codewords.data(), writePosition, level);
    codewordCount = rows * columns;
    BuildBitmap();
}

void PDF417Encoder::WriteModules(int row, int& column, uint32_t modules, int width) {
    uint8_t* rowStart = &bitMatrix[static_cast<size_t>(row * RowBytes())];
    for (int m = width - 1; m >= 0; --m, ++column)
        if ((modules >> m) & 1u) rowStart[column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
}

void PDF417Encoder::BuildBitmap() {
    bitColumns = kPDF417CodewordModules * codeColumns + 69;
    bitMatrix.assign(static_cast<size_t>(RowBytes() * codeRows), 0);
    for (int row = 0; row < codeRows; ++row) {
        const int cluster = row % 3;
        int column = 0;
        WriteModules(row, column, kPDF417StartModules, kPDF417StartWidth);
        WriteModules(row, column,
                     PDF417CodewordModules(cluster, LeftRowIndicator(row, codeRows, codeColumns, errorLevel)),
                     kPDF417CodewordModules);
        for (int c = 0; c < codeColumns; ++c)
            WriteModules(row, column, PDF417CodewordModules(cluster, codewords[static_cast<size_t>(row * codeColumns + c)]),
                         kPDF417CodewordModules);
        WriteModules(row, column,
                     PDF417CodewordModules(cluster, RightRowIndicator(row, codeRows, codeColumns, errorLevel)),
                     kPDF417CodewordModules);
        WriteModules(row, column, kPDF417StopModules, kPDF417StopWidth);
    }
}

} // namespace korvex
