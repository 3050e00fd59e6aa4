// The cell grid a BIFF workbook declares, read before FreeXL opens it: FreeXL allocates
// every sheet's rows x columns at opening, so a few kilobytes declaring the last cell of a
// sheet would cost hundreds of megabytes. The compound file is walked just far enough to
// read the workbook stream's DIMENSION records.

#include "platform/spreadsheet/BiffGrid.h"

#include <cstdint>
#include <string>

namespace spreadsheet {

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr size_t kHeaderBytes = 512;
constexpr size_t kDirectoryEntryBytes = 128;
constexpr uint16_t kDimensionRecord = 0x0200;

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
        return ReadChain(fat_, U32(&bytes_[0x30]), SIZE_MAX, directory_, false);
    }

    // The stream of the first directory entry with one of the names.
    bool ReadStream(const std::vector<std::u16string>& names, std::vector<uint8_t>& out) {
        for (size_t at = 0; at + kDirectoryEntryBytes <= directory_.size(); at += kDirectoryEntryBytes) {
            const uint8_t* entry = &directory_[at];
            if (entry[0x42] != 2) continue; // streams only
            const size_t length = U16(entry + 0x40);
            if (length < 2 || length > 64) continue;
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

} // namespace

bool BiffDeclaredCells(const std::vector<uint8_t>& file, uint64_t& cells) {
    cells = 0;
    CompoundFile compound(file);
    std::vector<uint8_t> stream;
    if (!compound.Open() || !compound.ReadStream({u"Workbook", u"Book", u"WORKBOOK", u"BOOK"}, stream)) return false;
    for (size_t at = 0; at + 4 <= stream.size();) {
        const uint16_t type = U16(&stream[at]);
        const uint16_t length = U16(&stream[at + 2]);
        if (at + 4 + length > stream.size()) break; // FreeXL judges a cut record itself
        const uint8_t* body = stream.data() + at + 4;
        if (type == kDimensionRecord && length >= 14) {
            cells += uint64_t(U32(body + 4)) * U16(body + 10); // BIFF8: last row + 1, last column + 1
        } else if (type == kDimensionRecord && length >= 10) {
            cells += uint64_t(U16(body + 2)) * U16(body + 6); // BIFF5/7
        }
        at += 4 + length;
    }
    return true;
}

} // namespace spreadsheet
