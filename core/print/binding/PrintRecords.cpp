#include "core/print/binding/PrintRecords.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/TextConvert.h"
#include "core/print/binding/JsonWalk.h"

namespace korvex {
namespace {

using jsonwalk::kRootDepth;
using jsonwalk::ValueKind;
using jsonwalk::Walk;
using jsonwalk::WalkEnd;
using labelfile::StyledValue;

// Hears nothing: the base of the sinks below.
struct QuietSink {
    void Begin(int, ValueKind, const char*) {}
    void End(int, const char*) {}
    void Name(int, std::string_view) {}
    void String(int, std::string_view) {}
    void Number(int, std::string_view) {}
};

// Where the items of a top-level array begin and end.
template <class Span>
struct ItemSink : QuietSink {
    ItemSink(const char* base, std::vector<Span>& spans) : base(base), spans(spans) {}
    void Begin(int depth, ValueKind kind, const char* at) {
        if (depth == kRootDepth) {
            rootKind = kind;
            rootAt = at;
        } else if (depth == kRootDepth + 1 && rootKind == ValueKind::Array) {
            if (kind != ValueKind::Object && kind != ValueKind::Null) notARecord = true;
            spans.push_back({decltype(Span::begin)(at - base), 0});
        }
    }
    void End(int depth, const char* after) {
        if (depth == kRootDepth) root = std::string_view(rootAt, size_t(after - rootAt));
        if (depth == kRootDepth + 1 && rootKind == ValueKind::Array)
            spans.back().end = decltype(Span::end)(after - base);
    }
    const char* base;
    std::vector<Span>& spans;
    ValueKind rootKind = ValueKind::Null;
    const char* rootAt = nullptr;
    std::string_view root; // the whole top-level value
    bool notARecord = false;
};

bool NameIs(std::string_view raw, std::string_view name) {
    if (raw.find('\\') == std::string_view::npos) return raw == name;
    std::string decoded;
    return jsonwalk::DecodeString(raw, &decoded) && decoded == name;
}

// The last member of a name in the root object.
struct FieldSink : QuietSink {
    explicit FieldSink(std::string_view field) : field(field) {}
    void Begin(int depth, ValueKind kind, const char*) {
        if (depth == kRootDepth) {
            inObject = kind == ValueKind::Object;
        } else if (depth == kRootDepth + 1 && named) {
            found = kind;
        }
    }
    void Name(int depth, std::string_view raw) {
        if (depth == kRootDepth && inObject) named = NameIs(raw, field);
    }
    void String(int depth, std::string_view raw) {
        if (depth == kRootDepth + 1 && named) text = raw;
    }
    std::string_view field;
    bool inObject = false;
    bool named = false; // the member read now has the name
    std::optional<ValueKind> found;
    std::string_view text;
};

// The last member of each of the names asked for in the root object: its kind, and for a
// string its text.
struct FieldsSink : QuietSink {
    struct Found {
        ValueKind kind = ValueKind::Null;
        std::string_view text;
    };
    explicit FieldsSink(std::span<const std::string> fields) : fields(fields), found(fields.size()) {}
    void Begin(int depth, ValueKind kind, const char*) {
        if (depth == kRootDepth) {
            inObject = kind == ValueKind::Object;
        } else if (depth == kRootDepth + 1 && named < fields.size()) {
            found[named] = Found{kind, {}};
        }
    }
    void Name(int depth, std::string_view raw) {
        if (depth != kRootDepth || !inObject) return;
        named = 0;
        while (named < fields.size() && !NameIs(raw, fields[named])) ++named;
    }
    void String(int depth, std::string_view raw) {
        if (depth == kRootDepth + 1 && named < fields.size()) found[named]->text = raw;
    }
    std::span<const std::string> fields;
    std::vector<std::optional<Found>> found;
    bool inObject = false;
    size_t named = SIZE_MAX; // the field the member read now has, or none
};

// The decoded start of a string token that holds every character up to maxCharacters + 1
// (or the whole string): four bytes a character at most, and a few more for a character
// cut at the end.
std::string StringStart(std::string_view raw, size_t maxCharacters) {
    std::string start;
    jsonwalk::DecodeStringStart(raw, 4 * (maxCharacters + 2), &start);
    return start;
}

bool StringLongerThan(std::string_view raw, size_t maxCharacters) {
    return Utf8CharacterCount(StringStart(raw, maxCharacters), maxCharacters) > maxCharacters;
}

// The styled writer's value of the whole text.
struct StyledSink : QuietSink {
    void Begin(int, ValueKind kind, const char*) {
        StyledValue value;
        switch (kind) {
        case ValueKind::Object:
            value = StyledValue::Object();
            break;
        case ValueKind::Array:
            value = StyledValue::Array();
            break;
        case ValueKind::True:
            value = StyledValue::Literal("true");
            break;
        case ValueKind::False:
            value = StyledValue::Literal("false");
            break;
        default:
            break; // null, or a string or number that follows
        }
        open.push_back({std::move(name), std::move(value)});
        name.clear();
    }
    void Name(int, std::string_view raw) { jsonwalk::DecodeString(raw, &name); }
    void String(int, std::string_view raw) {
        std::string text;
        jsonwalk::DecodeString(raw, &text);
        open.back().second = StyledValue::String(std::move(text));
    }
    void Number(int, std::string_view token) { open.back().second = StyledValue::Literal(jsonwalk::NumberText(token)); }
    void End(int, const char*) {
        auto [memberName, value] = std::move(open.back());
        open.pop_back();
        if (open.empty()) {
            root = std::move(value);
        } else if (open.back().second.kind() == StyledValue::Kind::Object) {
            open.back().second.Set(memberName, std::move(value));
        } else {
            open.back().second.Append(std::move(value));
        }
    }
    std::string name; // of the member whose value comes next
    std::vector<std::pair<std::string, StyledValue>> open;
    StyledValue root;
};

} // namespace

template <class Offset>
PrintRecordsError PrintRecords::ReadSpans(const std::string& text, std::vector<Span<Offset>>& spans) {
    ItemSink<Span<Offset>> sink(text.data(), spans);
    switch (Walk(std::string_view(text), sink).Run()) {
    case WalkEnd::NotJson:
        return PrintRecordsError::NotJson;
    case WalkEnd::PastLimits:
        return PrintRecordsError::PastLimits;
    case WalkEnd::Read:
        break;
    }
    if (sink.rootKind != ValueKind::Null && sink.rootKind != ValueKind::Array) return PrintRecordsError::NotAnArray;
    if (spans.empty()) return PrintRecordsError::Empty;
    if (sink.notARecord) return PrintRecordsError::NotARecord;
    return PrintRecordsError::None;
}

PrintRecordsError PrintRecords::Read(std::shared_ptr<const std::string> text, PrintRecords& out) {
    out = PrintRecords();
    if (!text) return PrintRecordsError::NotJson;
    PrintRecords read;
    const PrintRecordsError error =
        text->size() <= UINT32_MAX ? ReadSpans(*text, read.narrow_) : ReadSpans(*text, read.wide_);
    if (error != PrintRecordsError::None) return error;
    read.text_ = std::move(text);
    out = std::move(read);
    return PrintRecordsError::None;
}

std::optional<std::vector<std::string_view>> SheetRecords(std::string_view sheetText) {
    struct Span {
        uint64_t begin = 0, end = 0;
    };
    std::vector<Span> spans;
    ItemSink<Span> sink(sheetText.data(), spans);
    if (Walk(sheetText, sink).Run(jsonwalk::Trailing::Refused) != WalkEnd::Read) return std::nullopt;
    std::vector<std::string_view> records;
    if (sink.rootKind != ValueKind::Array) {
        records.push_back(sink.root);
        return records;
    }
    for (const Span& span : spans)
        records.push_back(sheetText.substr(size_t(span.begin), size_t(span.end - span.begin)));
    return records;
}

std::optional<std::string> RecordValueText(std::string_view record, std::string_view field, size_t maxCharacters,
                                           bool* cut) {
    if (cut != nullptr) *cut = false;
    FieldSink sink(field);
    Walk(record, sink).Run();
    if (!sink.found) return std::nullopt;
    switch (*sink.found) {
    case ValueKind::String: {
        const std::string start = StringStart(sink.text, maxCharacters);
        const std::string_view kept = Utf8Prefix(start, maxCharacters);
        if (cut != nullptr) *cut = kept.size() < start.size();
        return std::string(kept);
    }
    case ValueKind::True:
        return std::string("true");
    case ValueKind::False:
        return std::string("false");
    default:
        return std::nullopt;
    }
}

bool RecordHoldsLongerValue(std::string_view record, std::span<const std::string> fields, size_t maxCharacters) {
    FieldsSink sink(fields);
    if (Walk(record, sink).Run() != WalkEnd::Read) return false;
    for (const std::optional<FieldsSink::Found>& found : sink.found) {
        if (found && found->kind == ValueKind::String && StringLongerThan(found->text, maxCharacters)) return true;
    }
    return false;
}

bool SheetHoldsLongerValue(std::string_view sheetText, int cellCount, std::span<const std::string> fields,
                           size_t maxCharacters) {
    struct Span {
        uint64_t begin = 0, end = 0;
    };
    std::vector<Span> spans;
    ItemSink<Span> sink(sheetText.data(), spans);
    if (Walk(sheetText, sink).Run(jsonwalk::Trailing::Refused) != WalkEnd::Read) return false;
    if (sink.rootKind == ValueKind::Object) return RecordHoldsLongerValue(sink.root, fields, maxCharacters);
    if (sink.rootKind != ValueKind::Array || cellCount <= 1) return false;
    const size_t cells = std::min(spans.size(), size_t(cellCount));
    for (size_t i = 0; i < cells; ++i) {
        const std::string_view record = sheetText.substr(size_t(spans[i].begin), size_t(spans[i].end - spans[i].begin));
        if (RecordHoldsLongerValue(record, fields, maxCharacters)) return true;
    }
    return false;
}

std::optional<std::string> RecordValueText(std::string_view record, std::string_view field) {
    FieldSink sink(field);
    Walk(record, sink).Run();
    if (!sink.found) return std::nullopt;
    switch (*sink.found) {
    case ValueKind::String: {
        std::string text;
        jsonwalk::DecodeString(sink.text, &text);
        return text;
    }
    case ValueKind::True:
        return std::string("true");
    case ValueKind::False:
        return std::string("false");
    default:
        return std::nullopt;
    }
}

StyledValue StyledRecord(std::string_view record) {
    StyledSink sink;
    Walk(record, sink).Run();
    return std::move(sink.root);
}

} // namespace korvex
