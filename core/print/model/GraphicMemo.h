#pragma once
// Printer graphics kept with the element they were made for. Everything a graphic depends
// on goes into its key (the output form, the numbers, text and bytes it was drawn from, its
// place and the sheet's size), so an element drawn the same way record after record is
// drawn, reduced and serialised once per loaded label, and one whose drawing changed is
// made afresh.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

struct KeptGraphic {
    std::vector<uint8_t> bytes; // the serialised graphic
    int offsetX = 0;            // where it lies relative to the place it was asked for
    int offsetY = 0;
    int width = 0; // its size in pixels, where the form keeps one
    int height = 0;
};

class GraphicMemo {
public:
    struct Key {
        char form = 0; // which serialisation: each encoder family has its own letter
        std::span<const int64_t> numbers;
        std::wstring_view text;
        std::span<const uint8_t> bytes;
    };

    // The graphic kept under that key, or null.
    const KeptGraphic* Find(const Key& key) const;
    // Keeps the graphic, replacing the oldest one kept when all places are taken. Graphics
    // larger than kLargestKept bytes are not kept.
    void Keep(const Key& key, KeptGraphic graphic);

    // The cells of a sheet each place an element elsewhere.
    static constexpr size_t kPlaces = 8;
    static constexpr size_t kLargestKept = size_t(1) << 20;

private:
    struct Entry {
        char form = 0;
        std::vector<int64_t> numbers;
        std::wstring text;
        std::vector<uint8_t> bytes;
        KeptGraphic graphic;
    };
    std::vector<Entry> entries_;
    size_t next_ = 0;
};

} // namespace korvex
