/*
 * Reads the children of one container element out of a zipped XML part without parsing the whole
 * part. Text is appended in 256 KiB blocks from a ZipParts::Reader, and the container's open tag
 * is found by scanning. Each buffered run that ends at the last complete child close tag is parsed
 * as a pugixml fragment and handed to onPiece. The prefix found on the open tag is reused for the
 * close tags. ParseSmallPart instead parses a part whole; it refuses a document type declaration,
 * while streaming refuses one only before the container.
 */
#include "platform/spreadsheet/XmlChunks.h"

#include <cctype>

namespace spreadsheet {

namespace {

constexpr size_t kBlockBytes = 256u << 10;
// parse_ws_pcdata_single keeps whitespace-only text when it is an element's only child, so a <t>
// holding a single space keeps it.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

bool Fail(ReadError& error, Fault fault, std::string detail) {
    error.fault = fault;
    error.detail = std::move(detail);
    return false;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsPrefixChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }

struct OpenTag {
    size_t start = 0;   // the '<'
    size_t end = 0;     // just past the '>'
    bool selfClosed = false;
    std::string prefix; // with its ':' when there is one
};

// Finds the end of the tag that starts at `start`, skipping quoted attribute values.
bool FindTagEnd(const std::string& text, size_t start, size_t& end) {
    // A '>' inside a quoted attribute value does not end the tag. If the buffer ends first, the
    // result is false.
    char quote = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            end = i + 1;
            return true;
        }
    }
    return false;
}

// The open tag of the element `name` with any prefix; false while the text is too short.
bool FindOpenTag(const std::string& text, std::string_view name, OpenTag& tag) {
    // Example: for "sheetData" in "<x:sheetData>", the name is found and followed by '>', so the
    // ':' before it gives prefix "x:". The '<' before that marks the tag start.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t after = at + name.size();
        // A name at the very end of the buffer cannot be judged yet, so the caller reads more.
        if (after >= text.size()) return false;
        const char next = text[after];
        // Rejects longer names that merely begin with `name`.
        if (next != '>' && next != '/' && !IsSpace(next)) continue;
        size_t start = at;
        if (start > 0 && text[start - 1] == ':') {
            size_t p = start - 1;
            while (p > 0 && IsPrefixChar(text[p - 1])) --p;
            // A ':' with no prefix characters before it does not make a prefixed name.
            if (p == start - 1) continue;
            tag.prefix = text.substr(p, start - p);
            start = p;
        } else {
            tag.prefix.clear();
        }
        // Rejects names that merely end in `name`, and attribute or text matches.
        if (start == 0 || text[start - 1] != '<') continue;
        tag.start = start - 1;
        if (!FindTagEnd(text, after, tag.end)) return false;
        // tag.end - 2 is the character before '>', which is '/' for "<sheetData/>".
        tag.selfClosed = text[tag.end - 2] == '/';
        return true;
    }
    return false;
}

// Just past the last complete close tag `closeTag` (such as "</row") in text; 0 when none.
size_t LastCloseEnd(const std::string& text, const std::string& closeTag) {
    // Scans backward from the last occurrence. "</row >" counts, with spaces before '>'. "</rows>"
    // does not, since the next non-space character must be '>'. 0 can mean none because a close
    // tag cannot end at 0.
    for (size_t at = text.rfind(closeTag); at != std::string::npos; at = at == 0 ? std::string::npos : text.rfind(closeTag, at - 1)) {
        size_t i = at + closeTag.size();
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i < text.size() && text[i] == '>') return i + 1;
    }
    return 0;
}

bool ParsePiece(std::string& text, size_t length, const std::string& partName,
                const std::function<bool(const pugi::xml_node&)>& onPiece, bool& stop, ReadError& error) {
    pugi::xml_document piece;
    // Parsing in place writes into the first `length` bytes of text, so callers erase or abandon
    // those bytes afterwards. Fragment mode accepts several top-level children.
    const pugi::xml_parse_result parsed =
        piece.load_buffer_inplace(text.data(), length, kParseOptions | pugi::parse_fragment, pugi::encoding_utf8);
    if (!parsed) return Fail(error, Fault::Damaged, partName);
    // The fragment dies when this function returns, so onPiece must not keep its nodes.
    stop = !onPiece(piece);
    return true;
}

} // namespace

bool DeclaresDocumentType(std::string_view text) { return text.find("<!DOCTYPE") != std::string_view::npos; }

bool ParseSmallPart(std::string& text, const std::string& name, pugi::xml_document& document, ReadError& error) {
    if (DeclaresDocumentType(text)) return Fail(error, Fault::DocumentType, name);
    // The parse is in place, so text must outlive document.
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed) return Fail(error, Fault::Damaged, name);
    return true;
}

bool StreamChildren(ZipParts::Reader& reader, std::string_view container, std::string_view child,
                    uint64_t maxChildBytes, const std::function<bool(const pugi::xml_node& fragment)>& onPiece,
                    ReadError& error) {
    const std::string partName(container);
    std::string text;
    bool eof = false;
    OpenTag tag;
    // The prolog and the root's start up to the container's open tag.
    while (!FindOpenTag(text, container, tag)) {
        if (eof) return Fail(error, Fault::Damaged, partName);
        if (text.size() > maxChildBytes) return Fail(error, Fault::PartTooLarge, partName);
        // Appends block by block until the open tag is complete. A prolog larger than
        // maxChildBytes is refused.
        if (!reader.Append(text, kBlockBytes, eof, error)) return false;
    }
    if (DeclaresDocumentType(std::string_view(text).substr(0, tag.start))) return Fail(error, Fault::DocumentType, partName);
    // A self-closed container has no children, so onPiece is never called.
    if (tag.selfClosed) return true;
    // Drops the prolog and open tag, so the buffer begins at the first child.
    text.erase(0, tag.end);

    const std::string closeContainer = "</" + tag.prefix + std::string(container);
    const std::string closeChild = "</" + tag.prefix + std::string(child);
    size_t searchFrom = 0;
    bool stop = false;
    for (;;) {
        const size_t end = text.find(closeContainer, searchFrom);
        // At 0 nothing is left to parse, and the result is true without a call. Otherwise the
        // remaining children form the last piece.
        if (end != std::string::npos) return end == 0 || ParsePiece(text, end, partName, onPiece, stop, error);
        // Cutting after the last complete child keeps whole children in each piece. A partial
        // child is carried over to join the next block.
        const size_t cut = LastCloseEnd(text, closeChild);
        if (cut > 0) {
            if (!ParsePiece(text, cut, partName, onPiece, stop, error)) return false;
            if (stop) return true;
            text.erase(0, cut);
        }
        // End of input with no container close is damage.
        if (eof) return Fail(error, Fault::Damaged, partName);
        // After a cut, the buffer holds at most one unfinished child, so this limits the size of a
        // single child.
        if (text.size() > maxChildBytes) return Fail(error, Fault::PartTooLarge, partName);
        // The search restarts just before the old end, so a close tag split across two blocks is
        // still found.
        searchFrom = text.size() >= closeContainer.size() ? text.size() - closeContainer.size() : 0;
        if (!reader.Append(text, kBlockBytes, eof, error)) return false;
    }
}

} // namespace spreadsheet
