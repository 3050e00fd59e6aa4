#pragma once
// What an element's drawing depends on, as a value: the element's class and every field of
// it, the resolution of its page, and the pictures, icon outlines and symbols it shares.
// Two equal keys draw the same; a drawing kept under a key is reused only while the
// element still gives an equal one, so no change of the element can leave it stale,
// however the change was made.
//
// Shared pictures, outlines and symbols are never changed once an element holds them
// (SharedGraphics.h, PathInfo.h), so they count by identity; the key holds them, so an
// object it names cannot be freed and its address reused by a different one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvex {

class DElement;
class DLabel;

class DrawingKey {
public:
    // Describes the element; false (and an empty key) for a class whose fields this does
    // not know, such as a subclass made elsewhere, which must then be drawn every time.
    bool Describe(const DElement& element);

    bool Empty() const { return bytes_.empty(); }
    // Bytes held, for the caller's memory count.
    size_t Bytes() const { return bytes_.capacity() + shared_.capacity() * sizeof(shared_[0]); }

    friend bool operator==(const DrawingKey& a, const DrawingKey& b) {
        return a.bytes_ == b.bytes_ && a.shared_ == b.shared_;
    }

private:
    template <class T>
    void Add(const T& value);
    void AddText(const std::wstring& text);
    void AddShared(std::shared_ptr<const void> object);
    void AddLabel(const DLabel& text);

    std::string bytes_;
    std::vector<std::shared_ptr<const void>> shared_;
};

} // namespace korvex
