#pragma once
// A clipboard in memory for the canvas' tests: one format's bytes at a time, and counts of
// how often the canvas asked, with and without waiting.

#include <map>

#include "core/ui/CanvasClipboard.h"

namespace korvex::uitest {

class FakeClipboard : public CanvasClipboard {
public:
    bool PutBytes(const std::string& format, const std::vector<uint8_t>& bytes) override {
        ++puts;
        if (!available) return false;
        content.clear();
        content[format] = bytes;
        return true;
    }
    std::optional<std::vector<uint8_t>> GetBytes(const std::string& format) override {
        ++gets;
        const auto it = content.find(format);
        if (!available || it == content.end()) return std::nullopt;
        return it->second;
    }
    bool HasFormat(const std::string& format) override {
        ++hasQueries;
        return available && content.count(format) > 0;
    }
    std::optional<bool> Offers(const std::string& format) override {
        ++offerQueries;
        if (!known) return std::nullopt;
        return available && content.count(format) > 0;
    }

    std::map<std::string, std::vector<uint8_t>> content;
    bool available = true; // false: another program holds the clipboard
    bool known = true;     // false: what the clipboard's owner offers is still being asked
    int puts = 0;
    int gets = 0;
    int hasQueries = 0;   // questions that wait for the owner
    int offerQueries = 0; // questions that do not
};

} // namespace korvex::uitest
