// The cell grid a BIFF workbook declares, read before FreeXL opens it: FreeXL allocates
// every sheet's rows x columns at opening, so a few kilobytes declaring the last cell of a
// sheet would cost hundreds of megabytes. The compound file is walked just far enough to
// read the workbook stream's DIMENSION records; a directory name, a text, a record or a
// DIMENSION record that FreeXL would read past the end of is refused on the way.

#include "platform/spreadsheet/BiffGrid.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace spreadsheet {

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr size_t kHeaderBytes = 512;
constexpr size_t kDirectoryEntryBytes = 128;
constexpr size_t kMaxNameBytes = 64;
constexpr uint16_t kBofRecord = 0x0809;
constexpr uint16_t kDimensionRecord = 0x0200;
constexpr uint16_t kSharedStringsRecord = 0x00FC;
constexpr uint16_t kSheetRecord = 0x0085;
constexpr uint16_t kLabelRecord = 0x0204;
constexpr uint16_t kRichLabelRecord = 0x00D6;
constexpr uint16_t kFormatRecord = 0x041E;
constexpr uint16_t kContinueRecord = 0x003C;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

class CompoundFile {
public:
    explicit CompoundFile(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    bool Open() {
        if (bytes_.size() < kHeaderBytes || U16(&bytes_[0x1C]) != 0xFFFE) return false;
        const uint16_t shift = U16(&bytes_[0x1E]);
        const uint16_t miniShift = U16(&bytes_[0x20]);
        if ((shift != 9 && shift != 12) || miniShift != 6) return false;
        sectorSize_ = size_t(1) << shift;
        miniSectorSize_ = size_t(1) << miniShift;
        miniCutoff_ = U32(&bytes_[0x38]);
        sectorCount_ = bytes_.size() / sectorSize_; // an upper bound on any chain's length

        // The sectors of the allocation table: 109 in the header, more in the DIFAT chain.
        std::vector<uint32_t> tableSectors;
        for (size_t i = 0; i < 109; ++i) {
            const uint32_t sector = U32(&bytes_[0x4C + 4 * i]);
            if (sector <= kLastRegularSector) tableSectors.push_back(sector);
        }
        uint32_t difat = U32(&bytes_[0x44]);
        for (size_t guard = 0; difat <= kLastRegularSector; ++guard) {
            const uint8_t* sector = Sector(difat);
            if (sector == nullptr || guard > sectorCount_) return false;
            const size_t perSector = sectorSize_ / 4 - 1;
            for (size_t i = 0; i < perSector; ++i) {
                const uint32_t entry = U32(sector + 4 * i);
                if (entry <= kLastRegularSector) tableSectors.push_back(entry);
            }
            difat = U32(sector + 4 * perSector);
        }
        if (tableSectors.size() > sectorCount_) return false;
        for (const uint32_t sectorNumber : tableSectors) {
            const uint8_t* sector = Sector(sectorNumber);
            if (sector == nullptr) return false;
            for (size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(U32(sector + 4 * i));
        }
        if (!ReadChain(fat_, U32(&bytes_[0x30]), SIZE_MAX, directory_, false)) return false;
        // A name is at most 32 UTF-16 units with its NUL. FreeXL converts each name by its
        // stated length from a copy of the entry, so a longer one would be read past it.
        for (size_t at = 0; at + kDirectoryEntryBytes <= directory_.size(); at += kDirectoryEntryBytes)
            if (U16(&directory_[at + 0x40]) > kMaxNameBytes) return false;
        return true;
    }

    // The stream of the first directory entry with one of the names.
    bool ReadStream(const std::vector<std::u16string>& names, std::vector<uint8_t>& out) {
        for (size_t at = 0; at + kDirectoryEntryBytes <= directory_.size(); at += kDirectoryEntryBytes) {
            const uint8_t* entry = &directory_[at];
            if (entry[0x42] != 2) continue; // streams only
            const size_t length = U16(entry + 0x40);
            if (length < 2) continue;
            std::u16string name;
            for (size_t i = 0; i + 1 < length / 2; ++i) name += char16_t(U16(entry + 2 * i));
            bool wanted = false;
            for (const auto& candidate : names) wanted = wanted || candidate == name;
            if (!wanted) continue;
            const uint32_t start = U32(entry + 0x74);
            const uint64_t size = U32(entry + 0x78);
            if (size >= miniCutoff_) return ReadChain(fat_, start, size_t(size), out, false);
            return ReadMiniStream(start, size_t(size), out);
        }
        return false;
    }

private:
    const uint8_t* Sector(uint32_t number) const {
        const size_t offset = (size_t(number) + 1) * sectorSize_;
        if (number > kLastRegularSector || offset + sectorSize_ > bytes_.size()) return nullptr;
        return &bytes_[offset];
    }

    // Follows a chain of regular (or, with mini, mini) sectors, stopping at size bytes.
    bool ReadChain(const std::vector<uint32_t>& table, uint32_t start, size_t size, std::vector<uint8_t>& out,
                   bool mini) {
        out.clear();
        const size_t unit = mini ? miniSectorSize_ : sectorSize_;
        const size_t limit = mini ? miniStream_.size() / miniSectorSize_ : sectorCount_;
        uint32_t sector = start;
        for (size_t steps = 0; sector != kEndOfChain && out.size() < size; ++steps) {
            if (steps > limit || sector >= table.size()) return false;
            const uint8_t* data = nullptr;
            if (mini) {
                if ((size_t(sector) + 1) * unit > miniStream_.size()) return false;
                data = &miniStream_[size_t(sector) * unit];
            } else {
                data = Sector(sector);
            }
            if (data == nullptr) return false;
            out.insert(out.end(), data, data + unit);
            sector = table[sector];
        }
        if (size != SIZE_MAX) {
            if (out.size() < size) return false;
            out.resize(size);
        }
        return true;
    }

    bool ReadMiniStream(uint32_t start, size_t size, std::vector<uint8_t>& out) {
        const uint8_t* root = directory_.size() >= kDirectoryEntryBytes ? &directory_[0] : nullptr;
        if (root == nullptr) return false;
        if (!ReadChain(fat_, U32(root + 0x74), U32(root + 0x78), miniStream_, false)) return false;
        std::vector<uint8_t> miniTableBytes;
        if (!ReadChain(fat_, U32(&bytes_[0x3C]), SIZE_MAX, miniTableBytes, false)) return false;
        std::vector<uint32_t> miniTable;
        for (size_t i = 0; i + 4 <= miniTableBytes.size(); i += 4) miniTable.push_back(U32(&miniTableBytes[i]));
        return ReadChain(miniTable, start, size, out, true);
    }

    const std::vector<uint8_t>& bytes_;
    size_t sectorSize_ = 512;
    size_t miniSectorSize_ = 64;
    uint32_t miniCutoff_ = 4096;
    size_t sectorCount_ = 0;
    std::vector<uint32_t> fat_;
    std::vector<uint8_t> directory_;
    std::vector<uint8_t> miniStream_;
};

// The bodies of a record and of the CONTINUE records after it, read as one run of bytes
// in which a text's characters start each later body with a byte of their own that says
// their width there.
class ContinuedBytes {
public:
    void Add(const uint8_t* body, size_t length) {
        if (length > 0) bodies_.push_back({body, length});
    }

    // Skips n bytes that are not characters, across bodies.
    bool Skip(uint64_t n) {
        while (n > 0) {
            if (body_ == bodies_.size()) return false;
            const uint64_t step = std::min<uint64_t>(n, bodies_[body_].second - at_);
            n -= step;
            Advance(step);
        }
        return true;
    }

    bool Byte(uint8_t& out) {
        if (body_ == bodies_.size()) return false;
        out = bodies_[body_].first[at_];
        Advance(1);
        return true;
    }

    bool Word(uint32_t& out, int bytes) {
        out = 0;
        for (int i = 0; i < bytes; ++i) {
            uint8_t b = 0;
            if (!Byte(b)) return false;
            out |= uint32_t(b) << (8 * i);
        }
        return true;
    }

    // Skips count characters of the given width (1 or 2 bytes); where they go on in the
    // next body, its first byte gives their width from there.
    bool Characters(uint32_t count, bool wide) {
        while (count > 0) {
            if (body_ == bodies_.size()) return false;
            const uint64_t room = (bodies_[body_].second - at_) / (wide ? 2 : 1);
            const uint64_t here = std::min<uint64_t>(count, room);
            Advance(here * (wide ? 2 : 1));
            count -= uint32_t(here);
            if (count == 0) break;
            if (at_ != 0) return false; // half a wide character left at the end of a body
            uint8_t flags = 0;
            if (!Byte(flags)) return false;
            wide = (flags & 0x01) != 0;
        }
        return true;
    }

private:
    void Advance(uint64_t n) {
        at_ += size_t(n);
        if (at_ == bodies_[body_].second) ++body_, at_ = 0;
    }

    std::vector<std::pair<const uint8_t*, size_t>> bodies_;
    size_t body_ = 0;
    size_t at_ = 0;
};

// Whether every string of a shared string table lies within the table and its
// continuations: FreeXL copies a string by its stated length, so one that claims more
// characters than the records hold would be copied from beyond them.
bool SharedStringsFit(ContinuedBytes table) {
    uint32_t total = 0, unique = 0;
    if (!table.Word(total, 4) || !table.Word(unique, 4)) return false;
    for (uint32_t i = 0; i < unique; ++i) {
        uint32_t characters = 0, runs = 0, extension = 0;
        uint8_t flags = 0;
        if (!table.Word(characters, 2) || !table.Byte(flags)) return false;
        if ((flags & 0x08) && !table.Word(runs, 2)) return false;
        if ((flags & 0x04) && !table.Word(extension, 4)) return false;
        if (!table.Characters(characters, flags & 0x01) || !table.Skip(uint64_t(runs) * 4 + extension)) return false;
    }
    return true;
}

// Whether the one text of a sheet, label or number-format record lies within the record:
// FreeXL copies it by its stated length. BIFF8 texts have a byte after the count that
// gives the width of their characters; earlier versions have one-byte characters.
bool RecordTextFits(uint16_t type, const uint8_t* body, size_t length, bool biff8) {
    size_t at = 0;           // where the character count is
    bool shortCount = false; // a one-byte count
    switch (type) {
    case kSheetRecord: at = 6, shortCount = true; break;
    case kLabelRecord:
    case kRichLabelRecord: at = 6; break;
    case kFormatRecord: at = 2, shortCount = !biff8; break;
    default: return true;
    }
    const size_t countBytes = shortCount ? 1 : 2;
    if (at + countBytes + (biff8 ? 1 : 0) > length) return false;
    const size_t characters = shortCount ? body[at] : U16(body + at);
    at += countBytes;
    size_t width = 1;
    if (biff8) width = (body[at++] & 0x01) ? 2 : 1;
    return at + characters * width <= length;
}

} // namespace

bool BiffDeclaredCells(const std::vector<uint8_t>& file, uint64_t& cells) {
    cells = 0;
    CompoundFile compound(file);
    std::vector<uint8_t> stream;
    if (!compound.Open() || !compound.ReadStream({u"Workbook", u"Book", u"WORKBOOK", u"BOOK"}, stream)) return false;
    // The workbook's BOF record says BIFF8 (version 0x0600) or an earlier layout.
    const bool biff8 = stream.size() >= 6 && U16(&stream[0]) == kBofRecord && U16(&stream[4]) == 0x0600;
    for (size_t at = 0; at + 4 <= stream.size();) {
        const uint16_t type = U16(&stream[at]);
        const uint16_t length = U16(&stream[at + 2]);
        // FreeXL reads a record cut off by the end of the stream as if it were whole.
        if (at + 4 + length > stream.size()) return false;
        const uint8_t* body = stream.data() + at + 4;
        if (!RecordTextFits(type, body, length, biff8)) return false;
        if (type == kSharedStringsRecord) {
            ContinuedBytes table;
            table.Add(body, length);
            for (size_t next = at + 4 + length; next + 4 <= stream.size() && U16(&stream[next]) == kContinueRecord;) {
                const uint16_t more = U16(&stream[next + 2]);
                if (next + 4 + more > stream.size()) break;
                table.Add(stream.data() + next + 4, more);
                next += 4 + more;
            }
            if (!SharedStringsFit(table)) return false;
        }
        if (type == kDimensionRecord) {
            // FreeXL reads the layout of the workbook's version, whatever the record's length.
            if (length < (biff8 ? 14 : 10)) return false;
            if (biff8) {
                cells += uint64_t(U32(body + 4)) * U16(body + 10); // last row + 1, last column + 1
            } else {
                cells += uint64_t(U16(body + 2)) * U16(body + 6);
            }
        }
        at += 4 + length;
    }
    return true;
}

} // namespace spreadsheet
