// Writes ".xls" workbooks into a folder as the xls fuzzer's starting corpus, put together
// here record by record: a compound file holding one workbook stream, in BIFF8 (UTF-16
// texts in a shared string table) and in BIFF5 (8-bit texts in a declared code page).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/common/FuzzSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian writers: each wider one calls the narrower one twice, low part first, so U32 of
// 0x12345678 pushes 78 56 34 12.
void U8(Bytes& b, uint32_t v) { b.push_back(uint8_t(v)); }
void U16(Bytes& b, uint32_t v) { U8(b, v), U8(b, v >> 8); }
void U32(Bytes& b, uint32_t v) { U16(b, v), U16(b, v >> 16); }
// The double's bit pattern is copied with memcpy and written as two 32-bit halves, the low half
// first.
void F64(Bytes& b, double d) {
    uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    U32(b, uint32_t(v)), U32(b, uint32_t(v >> 32));
}

// Each record is its type, a 16-bit length, then the body; only the low 16 bits of the size are
// written, so a body must stay under 65536 bytes.
void Record(Bytes& stream, uint16_t type, const Bytes& body) {
    U16(stream, type);
    U16(stream, uint32_t(body.size()));
    stream.insert(stream.end(), body.begin(), body.end());
}

// With version 0x0600 the body gets two more 32-bit fields and is 16 bytes long; with 0x0500 it
// ends at 8 bytes.
Bytes Bof(uint16_t version, uint16_t kind) {
    Bytes b;
    U16(b, version), U16(b, kind), U16(b, 0x0DBB), U16(b, 0x07CC);
    if (version == 0x0600) U32(b, 0), U32(b, 0x06);
    return b;
}

// BIFF8 writes the row bounds as 32-bit values, a 14-byte body against 10 bytes for BIFF5; both
// callers pass the row bound as one past the last row.
Bytes Dimension(bool biff8, uint32_t rows, uint16_t columns) {
    Bytes b;
    if (biff8) {
        U32(b, 0), U32(b, rows);
    } else {
        U16(b, 0), U16(b, rows);
    }
    U16(b, 0), U16(b, columns), U16(b, 0);
    return b;
}

// A 14-byte body: row, column, the same third field 15 the header cells carry, then the double.
Bytes Number(uint16_t row, uint16_t column, double value) {
    Bytes b;
    U16(b, row), U16(b, column), U16(b, 15);
    F64(b, value);
    return b;
}

// Twenty bytes in this record form; Biff5 writes 16-byte zero bodies instead.
Bytes Xf() {
    Bytes b(20, 0);
    b[4] = 0x01; // cell style, not locked
    return b;
}

// UTF-16LE bytes of ASCII and BMP text.
Bytes Utf16(const std::u16string& text) {
    Bytes b;
    for (char16_t c : text) U16(b, c);
    return b;
}

// A BIFF8 workbook of one sheet: a header row of shared strings and rows of numbers.
Bytes Biff8(const std::u16string& sheetName, const std::vector<std::u16string>& header, int rows) {
    Bytes globals;
    Record(globals, 0x0809, Bof(0x0600, 0x0005));
    Record(globals, 0x0042, Bytes{0xB0, 0x04}); // code page 1200: UTF-16
    Record(globals, 0x0022, Bytes{0, 0});       // 1900 dates
    for (int i = 0; i < 16; ++i) Record(globals, 0x00E0, Xf());
    // Position of the first body byte of the sheet record appended next: that record starts at
    // globals.size() and is led by its 4-byte type and length; its 32-bit field is patched once
    // the sheet's position is known.
    const size_t sheetOffsetAt = globals.size() + 4;
    Bytes sheetRecord;
    // A name over 255 characters would not fit its 8-bit length; the 1 after it says the name
    // follows as UTF-16, the same flag each shared string carries.
    U32(sheetRecord, 0), U16(sheetRecord, 0), U8(sheetRecord, uint32_t(sheetName.size())), U8(sheetRecord, 1);
    const Bytes name = Utf16(sheetName);
    sheetRecord.insert(sheetRecord.end(), name.begin(), name.end());
    Record(globals, 0x0085, sheetRecord);
    Bytes sst;
    // Both counts are header.size() because each string is stored once, and a header cell's last
    // field is its index in this order.
    U32(sst, uint32_t(header.size())), U32(sst, uint32_t(header.size()));
    for (const auto& text : header) {
        U16(sst, uint32_t(text.size())), U8(sst, 1);
        const Bytes units = Utf16(text);
        sst.insert(sst.end(), units.begin(), units.end());
    }
    Record(globals, 0x00FC, sst);
    Record(globals, 0x000A, {});

    Bytes stream = globals;
    const uint32_t sheetAt = uint32_t(stream.size());
    // Patches the placeholder little-endian; a sheet starting at byte 0x0234 writes 34 02 00 00.
    for (int i = 0; i < 4; ++i) stream[sheetOffsetAt + i] = uint8_t(sheetAt >> (8 * i));
    Record(stream, 0x0809, Bof(0x0600, 0x0010));
    // rows + 1 counts the header row: the 120 data rows written by main give a bound of 121.
    Record(stream, 0x0200, Dimension(true, uint32_t(rows + 1), uint16_t(header.size())));
    for (size_t c = 0; c < header.size(); ++c) {
        Bytes cell;
        U16(cell, 0), U16(cell, uint32_t(c)), U16(cell, 15), U32(cell, uint32_t(c));
        Record(stream, 0x00FD, cell);
    }
    for (int r = 1; r <= rows; ++r)
        for (size_t c = 0; c < header.size(); ++c) Record(stream, 0x0203, Number(uint16_t(r), uint16_t(c), r * 10.5 + c));
    Record(stream, 0x000A, {});
    return stream;
}

// A BIFF5 workbook of one sheet whose texts are 8-bit in the given code page.
Bytes Biff5(uint16_t codePage, const std::string& sheetName, const std::vector<std::string>& header, int rows) {
    Bytes globals;
    Record(globals, 0x0809, Bof(0x0500, 0x0005));
    Bytes page;
    U16(page, codePage);
    Record(globals, 0x0042, page);
    for (int i = 0; i < 16; ++i) Record(globals, 0x00E0, Bytes(16, 0));
    const size_t sheetOffsetAt = globals.size() + 4;
    Bytes sheetRecord;
    // No encoding flag here: the name's bytes go in unchanged, to be read in the declared code
    // page.
    U32(sheetRecord, 0), U16(sheetRecord, 0), U8(sheetRecord, uint32_t(sheetName.size()));
    sheetRecord.insert(sheetRecord.end(), sheetName.begin(), sheetName.end());
    Record(globals, 0x0085, sheetRecord);
    Record(globals, 0x000A, {});

    Bytes stream = globals;
    const uint32_t sheetAt = uint32_t(stream.size());
    for (int i = 0; i < 4; ++i) stream[sheetOffsetAt + i] = uint8_t(sheetAt >> (8 * i));
    Record(stream, 0x0809, Bof(0x0500, 0x0010));
    Record(stream, 0x0200, Dimension(false, uint32_t(rows + 1), uint16_t(header.size())));
    for (size_t c = 0; c < header.size(); ++c) {
        Bytes cell;
        // Header text is written inside the cell after a 16-bit byte length, since this workbook
        // has no shared-string table.
        U16(cell, 0), U16(cell, uint32_t(c)), U16(cell, 15), U16(cell, uint32_t(header[c].size()));
        cell.insert(cell.end(), header[c].begin(), header[c].end());
        Record(stream, 0x0204, cell);
    }
    for (int r = 1; r <= rows; ++r)
        for (size_t c = 0; c < header.size(); ++c) Record(stream, 0x0203, Number(uint16_t(r), uint16_t(c), r + c / 4.0));
    Record(stream, 0x000A, {});
    return stream;
}

// A compound file of 512-byte sectors: the allocation table, the directory, then the
// stream, which is made at least 4096 bytes long so that it lives in regular sectors.
Bytes CompoundFile(const std::u16string& streamName, Bytes stream) {
    const uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD, kNone = 0xFFFFFFFF;
    const uint32_t size = uint32_t(stream.size());
    // Pads the stream to whole sectors while size keeps the unpadded length for the directory
    // entry; a 5000-byte stream becomes 5120 bytes, 10 sectors.
    if (stream.size() % 512) stream.resize(stream.size() + 512 - stream.size() % 512, 0);
    const uint32_t streamSectors = uint32_t(stream.size() / 512);

    Bytes header;
    for (uint8_t b : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}) U8(header, b);
    header.resize(24, 0);
    U16(header, 0x003E), U16(header, 0x0003), U16(header, 0xFFFE), U16(header, 9), U16(header, 6);
    header.resize(44, 0);
    U32(header, 1);    // allocation-table sectors
    U32(header, 1);    // first directory sector
    U32(header, 0);
    U32(header, 4096); // mini stream cutoff
    U32(header, kEnd), U32(header, 0), U32(header, kEnd), U32(header, 0);
    U32(header, 0); // the table is sector 0
    while (header.size() < 512) U32(header, kFree);

    Bytes fat;
    U32(fat, kFatSector), U32(fat, kEnd);
    // The stream's sectors start at 2, and each points to the next; entry 1 ends the one-sector
    // directory chain. One 512-byte table holds 128 entries, two of them taken, so a stream may
    // span at most 126 sectors.
    for (uint32_t i = 0; i < streamSectors; ++i) U32(fat, i + 1 < streamSectors ? 3 + i : kEnd);
    while (fat.size() < 512) U32(fat, kFree);

    // Each entry is 128 bytes: the UTF-16 name padded to 64 bytes, its byte length with terminator
    // (u"Book" gives 10), type, a byte of 1, two links set to kNone and the child link, then start
    // sector and size at byte 116.
    auto entry = [&](Bytes& dir, const std::u16string& name, uint8_t type, uint32_t child, uint32_t start,
                     uint32_t length) {
        Bytes e = Utf16(name);
        e.resize(64, 0);
        U16(e, name.empty() ? 0 : uint32_t(2 * (name.size() + 1)));
        U8(e, type), U8(e, 1);
        U32(e, kNone), U32(e, kNone), U32(e, child);
        e.resize(116, 0);
        U32(e, start), U32(e, length), U32(e, 0);
        dir.insert(dir.end(), e.begin(), e.end());
    };
    Bytes dir;
    // The root points at entry 1, the stream, which starts in sector 2 right after the directory;
    // the two blank entries fill the sector to 4 * 128 = 512 bytes.
    entry(dir, u"Root Entry", 5, 1, kEnd, 0);
    entry(dir, streamName, 2, kNone, 2, size);
    entry(dir, u"", 0, kNone, 0, 0);
    entry(dir, u"", 0, kNone, 0, 0);

    // Header, table and directory take 512 bytes each, so sector n begins at byte 512 * (n + 1)
    // and the stream at byte 1536.
    Bytes file = header;
    file.insert(file.end(), fat.begin(), fat.end());
    file.insert(file.end(), dir.begin(), dir.end());
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    fuzztest::WriteSeed(folder, "biff8.xls", CompoundFile(u"Workbook", Biff8(u"数据", {u"名称", u"code", u"价格"}, 120)));
    // "名称" in GBK, "code" in ASCII.
    fuzztest::WriteSeed(folder, "biff5-gbk.xls",
                        CompoundFile(u"Book", Biff5(936, "Sheet1", {"\xC3\xFB\xB3\xC6", "code"}, 300)));
    // A header byte above 0x7F, so the reader must go through the declared code page 1252.
    fuzztest::WriteSeed(folder, "biff5-latin.xls",
                        CompoundFile(u"Book", Biff5(1252, "Feuille", {"caf\xE9", "code"}, 300)));
    return 0;
}
