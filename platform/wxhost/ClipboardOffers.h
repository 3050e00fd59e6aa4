#pragma once
// What the clipboard offers, as learnt without waiting for its owner. The formats asked
// about are remembered, and one ask of the owner answers all of them; the answer is kept
// until the clipboard changes hands, and an answer to an ask made before that only ends
// the ask. Where no word of the changes comes, answers go stale instead: they stand until
// the next answer.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace wxhost {

class ClipboardOffers {
public:
    // Whether the format is offered, by the last answer; nothing when no answer covered it
    // yet. The format is remembered, so the next answer covers it.
    std::optional<bool> Offers(const std::string& format);
    // An ask should start: the answer is stale or lacks a remembered format, and no ask is
    // under way.
    bool NeedsAsk() const;
    // An ask starts: its number.
    uint64_t AskStarted();
    // The answer to the ask with that number: whether each remembered format is offered.
    void Answered(uint64_t ask, const std::function<bool(const std::string&)>& offered);
    // The clipboard changed hands: what was known is forgotten.
    void OwnerChanged();
    // The answers may be out of date: they stand until the next answer.
    void Stale();
    // This program put the format, and only it, on the clipboard.
    void Put(const std::string& format);

private:
    std::set<std::string> formats_;
    std::map<std::string, bool> known_;
    bool fresh_ = false;  // known_ answers for the present owner
    bool asking_ = false;
    uint64_t ask_ = 0;         // the number of the last ask started
    uint64_t owner_ = 0;       // counts the changes of hands
    uint64_t askedOwner_ = 0;  // owner_ when the last ask started
};

} // namespace wxhost
