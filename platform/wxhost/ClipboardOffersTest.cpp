/*
 * Drives ClipboardOffers through scripted step lists, one list per case, checking Offers and
 * NeedsAsk at chosen points, so each case reads as a sequence of clipboard events and
 * expectations.
 */
#include "platform/wxhost/ClipboardOffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace wxhost {
namespace {

// Steps, one a word: "Q?" asks for format Q expecting unknown, "Q+" offered, "Q-" not;
// "need" / "calm": an ask is / is not needed; "ask": one starts; "answer:<n>:<formats>"
// answers ask n with the formats offered (comma-separated); "change", "stale", "put:Q".
void RunSteps(const std::vector<std::string>& steps) {
    ClipboardOffers offers;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& s = steps[i];
        SCOPED_TRACE(std::to_string(i) + ": " + s);
        if (s == "need" || s == "calm") {
            EXPECT_EQ(offers.NeedsAsk(), s == "need");
        } else if (s == "ask") {
            offers.AskStarted();
        } else if (s == "change") {
            offers.OwnerChanged();
        } else if (s == "stale") {
            offers.Stale();
        } else if (s.rfind("put:", 0) == 0) {
            offers.Put(s.substr(4));
        } else if (s.rfind("answer:", 0) == 0) {
            // For "answer:12:Q,T" the number runs from index 7 to the next colon, giving ask 12
            // and offered {Q, T}; "answer:3:" leaves an empty list, so nothing is offered.
            const size_t colon = s.find(':', 7);
            const uint64_t ask = std::stoull(s.substr(7, colon - 7));
            std::set<std::string> offered;
            std::string list = s.substr(colon + 1);
            for (size_t at = 0; at < list.size();) {
                // A missing comma counts as the end of the list, so the last name is taken too and
                // the loop stops.
                const size_t comma = std::min(list.find(',', at), list.size());
                offered.insert(list.substr(at, comma - at));
                at = comma + 1;
            }
            offers.Answered(ask, [&offered](const std::string& f) { return offered.count(f) > 0; });
        } else {
            // The last character is the expectation and the rest is the format: "Q+" looks up Q
            // and wants true.
            const std::string format = s.substr(0, s.size() - 1);
            const char want = s.back();
            const std::optional<bool> got = offers.Offers(format);
            if (want == '?') EXPECT_EQ(got, std::nullopt);
            else EXPECT_EQ(got, std::optional<bool>(want == '+'));
        }
    }
}

// Each case starts from a fresh ClipboardOffers. In the dropped-answer case two asks start, and
// answer 1 does not match the last ask, so Q stays unknown and no ask is needed while ask 2 is
// under way; answer 2 then makes Q offered.
TEST(ClipboardOffers, OneAskAnswersEveryFormatUntilTheClipboardChangesHands) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"nothing asked about needs no ask", {"calm"}},
        {"the first look asks; the answer covers every format asked about meanwhile",
         {"Q?", "need", "ask", "T?", "calm", "answer:1:Q", "Q+", "T-", "calm"}},
        {"a format first asked after the answer asks again",
         {"Q?", "ask", "answer:1:Q", "T?", "need", "ask", "answer:2:T", "T+", "Q-"}},
        {"a change of hands forgets, and an answer asked before it only ends its ask",
         {"Q?", "ask", "answer:1:Q", "Q+", "change", "Q?", "need", "ask", "change", "answer:2:Q", "Q?", "need", "ask",
          "answer:3:", "Q-", "calm"}},
        {"an answer to an ask that is not the last one is dropped",
         {"Q?", "ask", "ask", "answer:1:Q", "Q?", "calm", "answer:2:Q", "Q+"}},
        {"this program's own copy is known at once; an ask under way then is dropped",
         {"Q?", "T?", "ask", "put:Q", "Q+", "T-", "calm", "answer:1:T", "Q+", "T-"}},
        {"stale answers stand until the next one",
         {"Q?", "ask", "answer:1:Q", "stale", "Q+", "need", "ask", "Q+", "answer:2:", "Q-", "calm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunSteps(c.steps);
    }
}

} // namespace
} // namespace wxhost
