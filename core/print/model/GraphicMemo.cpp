#include "core/print/model/GraphicMemo.h"

#include <algorithm>

namespace korvex {

namespace {

template <class A, class B>
bool SameItems(const A& a, const B& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

const KeptGraphic* GraphicMemo::Find(const Key& key) const {
    for (const Entry& entry : entries_) {
        if (entry.form == key.form && SameItems(entry.numbers, key.numbers) && SameItems(entry.text, key.text) &&
            SameItems(entry.bytes, key.bytes))
            return &entry.graphic;
    }
    return nullptr;
}

void GraphicMemo::Keep(const Key& key, KeptGraphic graphic) {
    if (graphic.bytes.size() + key.bytes.size() + key.text.size() * sizeof(wchar_t) > kLargestKept) return;
    if (entries_.size() < kPlaces) {
        entries_.emplace_back();
        next_ = entries_.size() - 1;
    }
    Entry& entry = entries_[next_];
    entry.form = key.form;
    entry.numbers.assign(key.numbers.begin(), key.numbers.end());
    entry.text.assign(key.text);
    entry.bytes.assign(key.bytes.begin(), key.bytes.end());
    entry.graphic = std::move(graphic);
    next_ = entries_.size() < kPlaces ? entries_.size() : (next_ + 1) % kPlaces;
}

} // namespace korvex
