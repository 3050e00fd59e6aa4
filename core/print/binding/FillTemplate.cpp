#include "core/print/binding/FillTemplate.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/TextConvert.h"
#include "core/print/binding/PrintData.h"

namespace korvex {

namespace {

// White space as regular expressions know it: ASCII spaces and line ends, the no-break
// and byte-order-mark spaces, the Unicode space separators and the line and paragraph
// separators.
bool IsSpace(wchar_t c) {
    switch (c) {
    case L'\t': case L'\n': case L'\v': case L'\f': case L'\r': case L' ':
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

struct Placeholder {
    size_t at; // where it stands in the template
    size_t length;
    long long index; // -1 when the digits overflow: no value has such an index
    int id = 0;      // the same for placeholders of the same text
};

// Reads the placeholder that starts at text[at] == '{'; its length, or 0 when none does.
size_t MatchPlaceholder(std::wstring_view text, size_t at, long long& index) {
    size_t i = at + 1;
    while (i < text.size() && IsSpace(text[i])) ++i;
    const size_t digits = i;
    index = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (index >= 0) index = index > (LLONG_MAX - 9) / 10 ? -1 : index * 10 + (text[i] - L'0');
        ++i;
    }
    if (i == digits) return 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != L'}') return 0;
    return i + 1 - at;
}

std::vector<Placeholder> FindPlaceholders(std::wstring_view text) {
    std::vector<Placeholder> found;
    size_t at = text.find(L'{');
    while (at != std::wstring::npos) {
        long long index = 0;
        const size_t length = MatchPlaceholder(text, at, index);
        if (length == 0) {
            at = text.find(L'{', at + 1);
            continue;
        }
        found.push_back({at, length, index, 0});
        at = text.find(L'{', at + length);
    }
    return found;
}

// The values of a template's data value: the items of a non-empty JSON array, else the
// whole text.
std::vector<std::wstring> TemplateValues(std::string_view valueUtf8) {
    const size_t first = valueUtf8.find_first_not_of(" \t\r\n");
    Json::Value root;
    // Only a text that begins with '[' (or a comment) can be an array; plain values skip
    // the parse.
    if (first != std::string_view::npos && (valueUtf8[first] == '[' || valueUtf8[first] == '/') && ParsePrintData(valueUtf8, root) &&
        root.isArray() && !root.empty()) {
        std::vector<std::wstring> values;
        values.reserve(root.size());
        for (const Json::Value& item : root) values.push_back(Utf8ToWide(PrintValueText(item).value_or("")));
        return values;
    }
    return {Utf8ToWide(std::string(valueUtf8))};
}


const std::wstring kNoValue;

// The text filled so far, as a list of pieces: plain text, and placeholders of the
// template's own texts, each a piece of its own wherever it stands (where the template
// put it, inside a value that was filled in, or made of a value and the text beside it).
// So the first occurrence of a placeholder text is the front-most piece of that text,
// and filling it changes that piece and at most the brace-free runs on either side, but
// moves nothing else.
class FilledText {
public:
    explicit FilledText(std::map<std::wstring, int, std::less<>> placeholderIds)
        : ids_(std::move(placeholderIds)), byText_(ids_.size(), std::set<int, InListOrder>(InListOrder{&nodes_})) {
        for (const auto& [text, id] : ids_) longest_ = std::max(longest_, text.size());
    }

    size_t Size() const { return size_; }

    // The front-most piece that is a placeholder of this text, or -1.
    int FirstOf(int id) const { return byText_[size_t(id)].empty() ? -1 : *byText_[size_t(id)].begin(); }

    void Append(std::wstring_view text) {
        size_ += text.size();
        std::wstring joined;
        if (ClosesOnTheLeft(text)) {
            if (const std::optional<Mark> open = OpenBefore(-1); open && open->run + text.find(L'}') + 2 <= longest_) {
                joined = CutFrom(*open, -1);
                joined += text;
                text = joined;
            }
        }
        Split(text, [this](std::wstring_view piece, int id) {
            if (id < 0 && tail_ >= 0 && nodes_[size_t(tail_)].id < 0) {
                nodes_[size_t(tail_)].text += piece;
            } else {
                Insert(piece, id, -1);
            }
        });
    }

    // Fills the placeholder piece with the value.
    void Replace(int node, std::wstring_view value) {
        Node& filled = nodes_[size_t(node)];
        byText_[size_t(filled.id)].erase(node);
        size_ = size_ - filled.View().size() + value.size();
        // The runs beside the placeholder join the value only where the value leaves a
        // brace open towards them, and only as far as a placeholder can reach.
        std::optional<Mark> open, close;
        if (value.find_first_of(L"{}") == std::wstring_view::npos) {
            // A value without braces joins both sides into one placeholder, or neither.
            if (IsInterior(value)) close = CloseAfter(node);
            if (close) open = OpenBefore(node);
            if (!open || open->run + value.size() + close->run + 2 > longest_) {
                open.reset();
                close.reset();
            }
        } else {
            if (ClosesOnTheLeft(value)) open = OpenBefore(node);
            if (open && open->run + value.find(L'}') + 2 > longest_) open.reset();
            if (OpensOnTheRight(value)) close = CloseAfter(node);
            if (close && value.size() - value.rfind(L'{') + close->run + 1 > longest_) close.reset();
        }

        std::wstring joined;
        if (open) joined = CutFrom(*open, node);
        joined += value;
        if (close) joined += CutTo(*close, node);
        Split(joined, [this, node](std::wstring_view piece, int id) { Insert(piece, id, node); });
        Unlink(node);
    }

    std::wstring Text() const {
        std::wstring text;
        text.reserve(size_);
        for (int n = head_; n >= 0; n = nodes_[size_t(n)].next) text += nodes_[size_t(n)].View();
        return text;
    }

private:
    struct Node {
        std::wstring text;
        size_t start = 0; // text before this was cut off
        int id = -1;      // placeholder text, or -1 for plain text
        uint64_t label = 0;
        int prev = -1;
        int next = -1;
        std::wstring_view View() const { return std::wstring_view(text).substr(start); }
    };

    // Labels grow along the list, so comparing them orders pieces without walking it.
    struct InListOrder {
        const std::vector<Node>* nodes;
        bool operator()(int a, int b) const { return (*nodes)[size_t(a)].label < (*nodes)[size_t(b)].label; }
    };

    // A brace in a piece and the number of digits and white space between it and the point
    // it was looked for from.
    struct Mark {
        int node;
        size_t offset; // within the node's View()
        size_t run;
    };

    static bool IsInterior(std::wstring_view text) {
        return std::all_of(text.begin(), text.end(), [](wchar_t c) { return IsDigit(c) || IsSpace(c); });
    }
    // The text's first brace closes one opened before it, with nothing but digits and
    // white space in between.
    static bool ClosesOnTheLeft(std::wstring_view text) {
        const size_t brace = text.find_first_of(L"{}");
        return brace != std::wstring_view::npos && text[brace] == L'}' && IsInterior(text.substr(0, brace));
    }
    static bool OpensOnTheRight(std::wstring_view text) {
        const size_t brace = text.find_last_of(L"{}");
        return brace != std::wstring_view::npos && text[brace] == L'{' && IsInterior(text.substr(brace + 1));
    }

    // The '{' before the start of node `next` (-1: the end of the text) with only digits and
    // white space after it, no more than a placeholder holds.
    std::optional<Mark> OpenBefore(int next) const {
        size_t run = 0;
        for (int n = next < 0 ? tail_ : nodes_[size_t(next)].prev; n >= 0; n = nodes_[size_t(n)].prev) {
            const Node& node = nodes_[size_t(n)];
            if (node.id >= 0) return std::nullopt; // a placeholder ends in '}'
            const std::wstring_view text = node.View();
            for (size_t i = text.size(); i-- > 0;) {
                if (text[i] == L'{') return Mark{n, i, run};
                if (!IsDigit(text[i]) && !IsSpace(text[i])) return std::nullopt;
                if (++run > longest_) return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // The '}' after the end of node `prev` with only digits and white space before it. The
    // filled text ends where the template's next placeholder begins: nothing closes there.
    std::optional<Mark> CloseAfter(int prev) const {
        size_t run = 0;
        for (int n = nodes_[size_t(prev)].next; n >= 0; n = nodes_[size_t(n)].next) {
            const Node& node = nodes_[size_t(n)];
            if (node.id >= 0) return std::nullopt; // a placeholder starts with '{'
            const std::wstring_view text = node.View();
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == L'}') return Mark{n, i, run};
                if (!IsDigit(text[i]) && !IsSpace(text[i])) return std::nullopt;
                if (++run > longest_) return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Takes the text from the mark up to the start of node `next` (-1: the end) out of the
    // plain pieces that hold it.
    std::wstring CutFrom(const Mark& mark, int next) {
        std::wstring cut(nodes_[size_t(mark.node)].View().substr(mark.offset));
        Node& first = nodes_[size_t(mark.node)];
        first.text.resize(first.start + mark.offset);
        int n = first.next;
        if (first.View().empty()) Unlink(mark.node);
        while (n != next) {
            const int following = nodes_[size_t(n)].next;
            cut += nodes_[size_t(n)].View();
            Unlink(n);
            n = following;
        }
        return cut;
    }

    // Takes the text after node `prev` up to the mark, the brace included.
    std::wstring CutTo(const Mark& mark, int prev) {
        std::wstring cut;
        int n = nodes_[size_t(prev)].next;
        while (n != mark.node) {
            const int following = nodes_[size_t(n)].next;
            cut += nodes_[size_t(n)].View();
            Unlink(n);
            n = following;
        }
        Node& last = nodes_[size_t(n)];
        cut += last.View().substr(0, mark.offset + 1);
        last.start += mark.offset + 1;
        if (last.View().empty()) Unlink(n);
        return cut;
    }

    int IdOf(std::wstring_view text) const {
        if (text.size() > longest_) return -1;
        const auto found = ids_.find(text);
        return found == ids_.end() ? -1 : found->second;
    }

    // Hands the text to emit in order as plain runs and placeholders of the template.
    template <class Emit>
    void Split(std::wstring_view text, Emit emit) const {
        size_t plain = 0;
        size_t open = text.find(L'{');
        while (open != std::wstring_view::npos) {
            const size_t brace = text.find_first_of(L"{}", open + 1);
            if (brace == std::wstring_view::npos) break;
            if (text[brace] == L'{') {
                open = brace;
                continue;
            }
            if (const int id = IdOf(text.substr(open, brace + 1 - open)); id >= 0) {
                if (open > plain) emit(text.substr(plain, open - plain), -1);
                emit(text.substr(open, brace + 1 - open), id);
                plain = brace + 1;
            }
            open = text.find(L'{', brace + 1);
        }
        if (plain < text.size()) emit(text.substr(plain), -1);
    }

    // A new piece before node `next` (-1: at the end).
    void Insert(std::wstring_view text, int id, int next) {
        Node piece;
        piece.text = text;
        piece.id = id;
        int node = 0;
        if (unused_.empty()) {
            node = int(nodes_.size());
            nodes_.push_back(std::move(piece));
        } else {
            node = unused_.back();
            unused_.pop_back();
            nodes_[size_t(node)] = std::move(piece);
        }
        const int prev = next < 0 ? tail_ : nodes_[size_t(next)].prev;
        nodes_[size_t(node)].prev = prev;
        nodes_[size_t(node)].next = next;
        (prev < 0 ? head_ : nodes_[size_t(prev)].next) = node;
        (next < 0 ? tail_ : nodes_[size_t(next)].prev) = node;
        Label(node);
        if (id < 0) return;
        // Pieces added at the end come after every other piece of their text.
        std::set<int, InListOrder>& same = byText_[size_t(id)];
        if (next < 0) same.insert(same.end(), node);
        else same.insert(node);
    }

    void Unlink(int node) {
        const Node& gone = nodes_[size_t(node)];
        (gone.prev < 0 ? head_ : nodes_[size_t(gone.prev)].next) = gone.next;
        (gone.next < 0 ? tail_ : nodes_[size_t(gone.next)].prev) = gone.prev;
        unused_.push_back(node);
    }

    // A label between the neighbours' labels; when they leave no room, the labels of the
    // smallest surrounding range that is sparse enough are spread out evenly first (list
    // labelling with amortised logarithmic cost).
    void Label(int node) {
        constexpr uint64_t kTop = uint64_t(1) << 62;
        constexpr uint64_t kStep = uint64_t(1) << 32; // room left after a piece at the end
        for (;;) {
            const int prev = nodes_[size_t(node)].prev, next = nodes_[size_t(node)].next;
            const uint64_t low = prev < 0 ? 0 : nodes_[size_t(prev)].label;
            const uint64_t high = next < 0 ? kTop : nodes_[size_t(next)].label;
            if (high - low >= 2) {
                nodes_[size_t(node)].label = low + std::min((high - low) / 2, kStep);
                return;
            }
            Spread(prev >= 0 ? prev : next, node);
        }
    }

    void Spread(int around, int skip) {
        double limit = 1; // (5/3)^bits: the range may hold fewer pieces than this
        for (int bits = 1; bits < 62; ++bits) {
            limit *= 5.0 / 3.0;
            const uint64_t width = uint64_t(1) << bits;
            const uint64_t low = nodes_[size_t(around)].label & ~(width - 1);
            int first = around;
            for (int n = Prev(first, skip); n >= 0 && nodes_[size_t(n)].label >= low; n = Prev(n, skip)) first = n;
            size_t count = 0;
            for (int n = first; n >= 0 && nodes_[size_t(n)].label < low + width; n = Next(n, skip)) ++count;
            // A density below (5/6)^bits, counting the piece to come.
            if (double(count + 1) >= limit) continue;
            const uint64_t spacing = width / (count + 1);
            uint64_t label = low;
            for (int n = first; count-- > 0; n = Next(n, skip)) nodes_[size_t(n)].label = label += spacing;
            return;
        }
    }

    // Neighbours, passing over the piece being labelled.
    int Prev(int n, int skip) const {
        n = nodes_[size_t(n)].prev;
        return n == skip ? nodes_[size_t(n)].prev : n;
    }
    int Next(int n, int skip) const {
        n = nodes_[size_t(n)].next;
        return n == skip ? nodes_[size_t(n)].next : n;
    }

    std::map<std::wstring, int, std::less<>> ids_;
    size_t longest_ = 0;
    std::vector<Node> nodes_;
    std::vector<int> unused_; // nodes taken out of the list, for reuse
    std::vector<std::set<int, InListOrder>> byText_;
    int head_ = -1;
    int tail_ = -1;
    size_t size_ = 0;
};

} // namespace

// One pass over the template's placeholders. Each placeholder in turn fills the first
// occurrence of its text: one in the text filled so far (inside a value filled in before,
// or one that a value made with the text beside it), or else itself.
bool FillTemplate(const std::wstring& templateText, std::string_view valueUtf8, std::wstring& out) {
    std::vector<Placeholder> placeholders = FindPlaceholders(templateText);
    if (placeholders.empty()) {
        out = templateText;
        return false;
    }
    const std::vector<std::wstring> values = TemplateValues(valueUtf8);
    const std::wstring_view text(templateText);
    std::map<std::wstring, int, std::less<>> ids;
    for (Placeholder& placeholder : placeholders) {
        const std::wstring_view own = text.substr(placeholder.at, placeholder.length);
        auto known = ids.find(own);
        if (known == ids.end()) known = ids.emplace(own, int(ids.size())).first;
        placeholder.id = known->second;
    }

    FilledText filled(std::move(ids));
    filled.Append(text.substr(0, placeholders.front().at));
    for (size_t i = 0; i < placeholders.size(); ++i) {
        const Placeholder& placeholder = placeholders[i];
        const bool hasValue =
            placeholder.index >= 0 && static_cast<unsigned long long>(placeholder.index) < values.size();
        const std::wstring& value = hasValue ? values[size_t(placeholder.index)] : kNoValue;
        // The whole text: what is filled, and the template from this placeholder on.
        const size_t length = filled.Size() + (text.size() - placeholder.at);
        const bool fits = length - placeholder.length + value.size() <= kMaxFilledLength;
        const std::wstring_view own = text.substr(placeholder.at, placeholder.length);
        if (const int earlier = filled.FirstOf(placeholder.id); earlier >= 0) {
            filled.Replace(earlier, fits ? value : kNoValue);
            filled.Append(own);
        } else {
            filled.Append(fits ? value : kNoValue);
        }
        const size_t end = placeholder.at + placeholder.length;
        const size_t next = i + 1 < placeholders.size() ? placeholders[i + 1].at : text.size();
        filled.Append(text.substr(end, next - end));
    }
    out = filled.Text();
    return true;
}

std::wstring FillTemplate(const std::wstring& templateText, std::string_view valueUtf8) {
    std::wstring out;
    FillTemplate(templateText, valueUtf8, out);
    return out;
}

} // namespace korvex
