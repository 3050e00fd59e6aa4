/*
 * Keeps the formats asked about and the last answer for them, with numbered asks and an owner
 * counter deciding which answers still count.
 */
#include "platform/wxhost/ClipboardOffers.h"

#include <algorithm>

namespace wxhost {

std::optional<bool> ClipboardOffers::Offers(const std::string& format) {
    formats_.insert(format);
    const auto it = known_.find(format);
    if (it == known_.end()) return std::nullopt;
    return it->second;
}

bool ClipboardOffers::NeedsAsk() const {
    if (asking_) return false;
    // A stale answer needs a new ask once any format is remembered; a fresh one needs it only for
    // formats it does not cover.
    if (!fresh_) return !formats_.empty();
    return std::any_of(formats_.begin(), formats_.end(), [this](const std::string& f) { return !known_.count(f); });
}

uint64_t ClipboardOffers::AskStarted() {
    asking_ = true;
    askedOwner_ = owner_;
    return ++ask_;
}

void ClipboardOffers::Answered(uint64_t ask, const std::function<bool(const std::string&)>& offered) {
    if (ask != ask_) return;
    asking_ = false;
    // The ask ends even when the clipboard changed hands since it began, but its answer is then
    // dropped.
    if (askedOwner_ != owner_) return;
    for (const std::string& format : formats_) known_[format] = offered(format);
    fresh_ = true;
}

void ClipboardOffers::OwnerChanged() {
    ++owner_;
    known_.clear();
    fresh_ = false;
}

void ClipboardOffers::Stale() { fresh_ = false; }

void ClipboardOffers::Put(const std::string& format) {
    ++owner_;
    formats_.insert(format);
    // Put also counts as a change of hands, so an ask under way is dropped, and every other
    // remembered format reads as not offered.
    for (const std::string& f : formats_) known_[f] = f == format;
    fresh_ = true;
}

} // namespace wxhost
