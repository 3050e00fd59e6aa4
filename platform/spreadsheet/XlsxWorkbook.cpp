// ".xlsx" workbooks: the package relationships lead to the workbook part, whose sheets and
// relationships give each sheet's part; the shared strings and the styles (only to tell
// date formats) are read once, when the first sheet is read.

#include "platform/spreadsheet/XlsxWorkbook.h"

#include "platform/spreadsheet/XmlChunks.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

namespace spreadsheet {

namespace {

// Sets both fields of the error and returns false, so a caller can fail in one statement with
// "return Fail(...)".
bool Fail(ReadError& error, Fault fault, std::string detail) {
    error.fault = fault;
    error.detail = std::move(detail);
    return false;
}

// An empty tail always matches. Relationship types are matched by their tail, so any URI before
// "/officeDocument" or "/worksheet" is accepted.
bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A part name from a relationship target, relative to the folder of the part that holds
// the relationship; "." and ".." resolved, a leading "/" meaning the package root.
std::string ResolveTarget(const std::string& sourcePart, const std::string& target) {
    // Example: from "xl/workbook.xml", target "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml". From "xl/worksheets/sheet1.xml", "../media/a.png" becomes
    // "xl/worksheets/../media/a.png" and then "xl/media/a.png". From the package root "" the
    // target is used as it stands.
    std::string path = target;
    if (!path.empty() && path[0] == '/') {
        path.erase(0, 1);
    } else {
        const size_t slash = sourcePart.rfind('/');
        path = (slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1)) + path;
    }
    std::vector<std::string> segments;
    size_t start = 0;
    // The loop runs while start <= size, so the segment after the last slash is also taken. Empty
    // segments from "//" or a trailing slash are dropped, and ".." at the root is ignored rather
    // than refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    // The segments are joined with no leading or trailing slash.
    for (const std::string& segment : segments) out += (out.empty() ? "" : "/") + segment;
    return out;
}

// Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name of the package
// root gives "_rels/.rels".
std::string RelationshipsPart(const std::string& part) {
    const size_t slash = part.rfind('/');
    if (slash == std::string::npos) return "_rels/" + part + ".rels";
    return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

struct Relationship {
    std::string type;
    std::string target; // the resolved part name
};

// Fills out, keyed by relationship Id; an Id that appears twice keeps its last entry. Nothing is
// added unless the part was read and parsed.
bool ReadRelationships(ZipParts& zip, const std::string& sourcePart, std::map<std::string, Relationship>& out,
                       ReadError& error) {
    const std::string name = RelationshipsPart(sourcePart);
    std::string text;
    if (!zip.ReadWhole(name, text, error)) return false;
    pugi::xml_document document;
    if (!ParseSmallPart(text, name, document, error)) return false;
    for (const pugi::xml_node node : document.document_element().children()) {
        // The match ignores any namespace prefix on the element.
        if (LocalName(node.name()) != "Relationship") continue;
        // External targets name no part in the package, so they are left out of the map.
        if (std::strcmp(node.attribute("TargetMode").as_string(), "External") == 0) continue;
        out[node.attribute("Id").as_string()] = {node.attribute("Type").as_string(),
                                                 ResolveTarget(sourcePart, node.attribute("Target").as_string())};
    }
    return true;
}

// Returns the first attribute whose name ends in ":id", whatever its prefix. When there is none it
// returns an empty attribute, whose string is "", so the lookup in the relationships finds
// nothing.
pugi::xml_attribute RelationshipId(const pugi::xml_node& node) {
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (EndsWith(attribute.name(), ":id")) return attribute;
    }
    return {};
}

// A missing attribute reads as "", so it counts as false.
bool IsTrue(const pugi::xml_attribute& attribute) {
    const std::string_view value = attribute.as_string();
    return value == "1" || value == "true";
}

// Which parts of a date a number format shows: bit 1 the date, bit 2 the time.
int DateParts(std::string_view code) {
    int parts = 0;
    bool inQuote = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (inQuote) {
            // Inside quotes every character is literal text until the closing quote, so "day"
            // written in quotes sets no bit.
            inQuote = c != '"';
            continue;
        }
        if (c == ';') break; // the first section decides
        if (c == '"') {
            inQuote = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            // The skipped character cannot set a bit. At the end of the code this moves i past the
            // end, and the loop stops.
            ++i; // the next character is literal
        } else if (c == '[') {
            // Colours and locales are skipped; elapsed [h], [m], [s] are time.
            const size_t close = code.find(']', i);
            // A '[' with no ']' ends the scan, keeping the parts found so far.
            if (close == std::string_view::npos) break;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // Only brackets made up entirely of h, m and s letters, such as "[h]" or "[mm]", count
            // as time. "[Red]" adds nothing.
            if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 's' || inside[0] == 'S' ||
                                    inside[0] == 'm' || inside[0] == 'M') &&
                inside.find_first_not_of("hHmMsS") == std::string_view::npos) {
                parts |= 2;
            }
            i = close;
        } else {
            switch (c) {
            case 'y': case 'Y': case 'd': case 'D': parts |= 1; break;
            case 'h': case 'H': case 's': case 'S': parts |= 2; break;
            // 'm' counts as a date only when nothing has been seen before it. Once a date or time
            // letter has set a bit, 'm' leaves the bits unchanged.
            case 'm': case 'M': if (parts == 0) parts = 1; break;
            default: break;
            }
        }
    }
    return parts;
}

// Used for format ids that have no numFmts entry. The ranges map to date only (1) or time only
// (2), and 22 maps to both (3).
int BuiltInDateParts(unsigned id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58)) return 1;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47)) return 2;
    if (id == 22) return 3;
    return 0;
}

// Decodes the "_xHHHH_" escapes of characters XML cannot carry.
void AppendUnescaped(std::string& out, std::string_view text) {
    // Fast path: text with no "_x" is appended unchanged.
    size_t at = text.find("_x");
    if (at == std::string_view::npos) {
        out += text;
        return;
    }
    size_t from = 0;
    // Example: "a_x000D_b" finds "_x" at 1 and reads the hex "000D" as 13. It appends "a", then
    // character 13, then sets from to 8 and appends the rest, "b".
    for (; at != std::string_view::npos; at = text.find("_x", at + 1)) {
        // A real escape needs all seven characters "_xHHHH_". Any shorter or unterminated "_x"
        // stays literal, and the search goes on from the next character.
        if (at + 7 > text.size() || text[at + 6] != '_') continue;
        unsigned code = 0;
        const auto parsed = std::from_chars(text.data() + at + 2, text.data() + at + 6, code, 16);
        // All four characters must be hex digits, or the text is kept as it is.
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + at + 6) continue;
        out.append(text.substr(from, at - from));
        // Four hex digits give at most 0xFFFF, so one to three UTF-8 bytes are always enough.
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
        from = at + 7;
        // With the loop's +1, the search resumes after the closing '_', so that underscore cannot
        // start another escape.
        at += 6;
    }
    out.append(text.substr(from));
}

// The text of a string item: its own <t>, or the <t> of each rich run; phonetic runs left out.
std::string StringItemText(const pugi::xml_node& item) {
    std::string text;
    // Only <t> and <r> children are read, so phonetic runs and run properties add no text.
    for (const pugi::xml_node part : item.children()) {
        const std::string_view name = LocalName(part.name());
        if (name == "t") {
            AppendUnescaped(text, part.text().get());
        } else if (name == "r") {
            for (const pugi::xml_node run : part.children()) {
                if (LocalName(run.name()) == "t") AppendUnescaped(text, run.text().get());
            }
        }
    }
    return text;
}

bool ParseUnsigned(std::string_view text, uint64_t& value) {
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // Needs the whole text to be digits. Empty text, a sign, or a value that overflows uint64_t
    // makes it return false.
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() && !text.empty();
}

bool ParseNumber(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() && !text.empty();
}

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" or "HH:MM:SS" with optional fractions and zone.
bool ParseIsoDate(std::string_view text, DateTime& out) {
    // The result is reset first, so hasDate and hasTime start false and only the parts actually
    // parsed set them.
    out = DateTime();
    auto number = [&](size_t at, size_t digits, int& value) {
        if (at + digits > text.size()) return false;
        value = 0;
        for (size_t i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    size_t timeAt = std::string_view::npos;
    // A date is detected by its dashes at positions 4 and 7. Text longer than 10 characters
    // without 'T' after the date keeps only the date.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        if (!number(0, 4, out.year) || !number(5, 2, out.month) || !number(8, 2, out.day)) return false;
        out.hasDate = true;
        if (text.size() > 10 && text[10] == 'T') timeAt = 11;
    } else {
        // Anything without a leading date is read as a time. Empty text or text shorter than 8
        // characters then fails.
        timeAt = 0;
    }
    if (timeAt != std::string_view::npos) {
        if (timeAt + 8 > text.size() || text[timeAt + 2] != ':' || text[timeAt + 5] != ':') return false;
        if (!number(timeAt, 2, out.hour) || !number(timeAt + 3, 2, out.minute) || !number(timeAt + 6, 2, out.second)) {
            return false;
        }
        out.hasTime = true;
    }
    return true;
}

} // namespace

// Opening only reads the structure. Styles and shared strings wait for the first ReadSheet.
bool XlsxWorkbook::OpenFile(const std::filesystem::path& path, ReadError& error) {
    return zip_.OpenFile(path, limits_, error) && ReadStructure(error);
}

bool XlsxWorkbook::OpenBytes(const void* data, size_t size, ReadError& error) {
    // OpenBytes refuses oversized input here, before the zip is opened.
    if (size > limits_.maxFileBytes) return Fail(error, Fault::FileTooLarge, std::to_string(size));
    return zip_.OpenBytes(data, size, limits_, error) && ReadStructure(error);
}

// Follows the package relationships to the workbook part, then the workbook's own relationships to
// the shared strings, styles and sheet parts. It then lists the worksheets in workbook order.
// Sheet indexes given to ReadSheet count worksheets only.
bool XlsxWorkbook::ReadStructure(ReadError& error) {
    std::map<std::string, Relationship> packageRelationships;
    if (!ReadRelationships(zip_, "", packageRelationships, error)) return false;
    std::string workbookPart;
    // The map iterates in Id order, so when several officeDocument relationships exist, the one
    // with the greatest Id wins.
    for (const auto& [id, relationship] : packageRelationships) {
        if (EndsWith(relationship.type, "/officeDocument")) workbookPart = relationship.target;
    }
    if (workbookPart.empty()) return Fail(error, Fault::Damaged, "_rels/.rels");

    std::map<std::string, Relationship> relationships;
    if (!ReadRelationships(zip_, workbookPart, relationships, error)) return false;
    for (const auto& [id, relationship] : relationships) {
        if (EndsWith(relationship.type, "/sharedStrings")) sharedStringsPart_ = relationship.target;
        if (EndsWith(relationship.type, "/styles")) stylesPart_ = relationship.target;
    }
    // Both parts are checked at open against their own byte limits, though their contents are read
    // only on the first ReadSheet.
    if (!sharedStringsPart_.empty() && !zip_.CheckPart(sharedStringsPart_, limits_.maxPartBytes, error)) return false;
    if (!stylesPart_.empty() && !zip_.CheckPart(stylesPart_, limits_.maxSmallPartBytes, error)) return false;

    std::string text;
    if (!zip_.ReadWhole(workbookPart, text, error)) return false;
    pugi::xml_document document;
    if (!ParseSmallPart(text, workbookPart, document, error)) return false;
    const pugi::xml_node root = document.document_element();
    for (const pugi::xml_node node : root.children()) {
        const std::string_view name = LocalName(node.name());
        // The date1904 flag is later passed to SerialToDateTime for every date cell.
        if (name == "workbookPr") date1904_ = IsTrue(node.attribute("date1904"));
        if (name != "sheets") continue;
        for (const pugi::xml_node sheet : node.children()) {
            if (LocalName(sheet.name()) != "sheet") continue;
            const auto found = relationships.find(RelationshipId(sheet).as_string());
            // A sheet whose id has no relationship is damage. A relationship of another type is
            // merely skipped.
            if (found == relationships.end()) return Fail(error, Fault::Damaged, workbookPart);
            // Chart and dialog sheets hold no cells.
            if (!EndsWith(found->second.type, "/worksheet")) continue;
            if (!zip_.CheckPart(found->second.target, limits_.maxPartBytes, error)) return false;
            // Checked before adding. With maxSheets 2, for example, the third worksheet fails the
            // open.
            if (sheetParts_.size() == limits_.maxSheets) return Fail(error, Fault::TooManySheets, std::to_string(limits_.maxSheets));
            // sheetNames_ and sheetParts_ grow together, one entry per kept worksheet.
            sheetNames_.push_back(sheet.attribute("name").as_string());
            sheetParts_.push_back(found->second.target);
        }
    }
    return true;
}

// Builds styleDateParts_, indexed by a cell's "s" attribute. A custom numFmts entry overrides the
// built-in meaning of its id. Example: an xf with numFmtId 14 and no custom entry gives 1. One
// pointing at a custom "h:mm" gives 2.
bool XlsxWorkbook::ReadStyles(ReadError& error) {
    if (stylesPart_.empty()) return true;
    std::string text;
    if (!zip_.ReadWhole(stylesPart_, text, error)) return false;
    pugi::xml_document document;
    if (!ParseSmallPart(text, stylesPart_, document, error)) return false;
    std::map<unsigned, int> customParts;
    const pugi::xml_node root = document.document_element();
    for (const pugi::xml_node node : root.children()) {
        const std::string_view name = LocalName(node.name());
        // The customParts map is filled only from numFmts met before cellXfs in the styles part.
        if (name == "numFmts") {
            for (const pugi::xml_node format : node.children()) {
                customParts[format.attribute("numFmtId").as_uint()] = DateParts(format.attribute("formatCode").as_string());
            }
        } else if (name == "cellXfs") {
            for (const pugi::xml_node xf : node.children()) {
                if (LocalName(xf.name()) != "xf") continue;
                const unsigned id = xf.attribute("numFmtId").as_uint();
                const auto custom = customParts.find(id);
                // Pushed in xf order, so position n matches a cell style s="n".
                styleDateParts_.push_back(uint8_t(custom != customParts.end() ? custom->second : BuiltInDateParts(id)));
            }
        }
    }
    return true;
}

// Streams the <si> items of <sst>, so a large table is never parsed whole. Each item may take up
// to maxRowBytes. A cap is checked after each push: with maxSharedStrings 2, the third string
// stops the stream.
bool XlsxWorkbook::ReadSharedStrings(ReadError& error) {
    if (sharedStringsPart_.empty()) return true;
    std::unique_ptr<ZipParts::Reader> reader;
    if (!zip_.Open(sharedStringsPart_, limits_.maxPartBytes, reader, error)) return false;
    uint64_t bytes = 0;
    bool overCap = false;
    const bool read = StreamChildren(
        *reader, "sst", "si", limits_.maxRowBytes,
        [&](const pugi::xml_node& piece) {
            for (const pugi::xml_node item : piece.children()) {
                if (LocalName(item.name()) != "si") continue;
                sharedStrings_.push_back(StringItemText(item));
                bytes += sharedStrings_.back().size();
                if (sharedStrings_.size() > limits_.maxSharedStrings || bytes > limits_.maxSharedStringBytes) {
                    overCap = true;
                    // Returning false stops StreamChildren, which still returns true. The overCap
                    // flag is what tells a cap apart from a clean end.
                    return false;
                }
            }
            return true;
        },
        error);
    if (!read) return false;
    // On this or any other failure, stringsRead_ stays false. The next ReadSheet then clears the
    // vectors and reads both parts again.
    if (overCap) return Fail(error, Fault::TooManyStrings, sharedStringsPart_);
    return true;
}

bool XlsxWorkbook::ReadSheet(size_t sheet, const RowSink& sink, ReadError& error) {
    // Any index past the worksheets counted at open fails as Damaged.
    if (sheet >= sheetParts_.size()) return Fail(error, Fault::Damaged, "sheet");
    if (!stringsRead_) {
        // Cleared first, so a retry after a failed read does not append to partial results.
        sharedStrings_.clear();
        styleDateParts_.clear();
        if (!ReadStyles(error) || !ReadSharedStrings(error)) return false;
        stringsRead_ = true;
    }
    std::unique_ptr<ZipParts::Reader> reader;
    if (!zip_.Open(sheetParts_[sheet], limits_.maxPartBytes, reader, error)) return false;

    const std::string& part = sheetParts_[sheet];
    int64_t lastRow = -1;
    uint64_t cells = 0;
    // The callback can only return false, so its own faults go here. A stop caused by fail leaves
    // read true, which is why pieceError is checked afterwards.
    ReadError pieceError;
    auto fail = [&](Fault fault) {
        pieceError.fault = fault;
        pieceError.detail = part;
        return false;
    };
    const bool read = StreamChildren(
        *reader, "sheetData", "row", limits_.maxRowBytes,
        [&](const pugi::xml_node& piece) {
            for (const pugi::xml_node rowNode : piece.children()) {
                if (LocalName(rowNode.name()) != "row") continue;
                Row row;
                if (const pugi::xml_attribute r = rowNode.attribute("r")) {
                    uint64_t number = 0;
                    // Row numbers run from 1 to 1048576 and are stored 0-based. For example, r="5"
                    // gives index 4.
                    if (!ParseUnsigned(r.as_string(), number) || number == 0 || number > 1048576) return fail(Fault::Damaged);
                    row.index = uint32_t(number - 1);
                } else {
                    // A row without r follows the previous one, so the first such row in a sheet
                    // gets index 0.
                    row.index = uint32_t(lastRow + 1);
                }
                // Rows must strictly increase. A repeated or backward row is damage, as is an
                // implicit row reaching 1048576.
                if (int64_t(row.index) <= lastRow || row.index >= 1048576) return fail(Fault::Damaged);
                lastRow = row.index;
                int64_t lastColumn = -1;
                for (const pugi::xml_node cellNode : rowNode.children()) {
                    if (LocalName(cellNode.name()) != "c") continue;
                    // The count runs over the whole sheet and includes empty cells that are
                    // dropped later.
                    if (++cells > limits_.maxCells) return fail(Fault::TooManyCells);
                    CellAt at;
                    if (const pugi::xml_attribute r = cellNode.attribute("r")) {
                        uint32_t column = 0, rowOfCell = 0;
                        // The reference's row must match this row's index; a cell reference
                        // pointing at another row is damage.
                        if (!ParseCellReference(r.as_string(), column, rowOfCell) || rowOfCell != row.index) {
                            return fail(Fault::Damaged);
                        }
                        at.column = column;
                    } else {
                        at.column = uint32_t(lastColumn + 1);
                    }
                    // Columns must strictly increase and stay below 16384.
                    if (int64_t(at.column) <= lastColumn || at.column >= 16384) return fail(Fault::Damaged);
                    lastColumn = at.column;
                    if (!ReadCell(cellNode, at.cell)) return fail(Fault::Damaged);
                    // Empty cells are not kept, but they still advance lastColumn, so a following
                    // cell without r takes the next column.
                    if (at.cell.kind != CellKind::Empty) row.cells.push_back(std::move(at));
                }
                // Rows with no kept cells never reach the sink, so the sink can see gaps between
                // indexes.
                if (row.cells.empty()) continue;
                // When the sink returns false, the stream stops and ReadSheet returns true.
                if (!sink(std::move(row))) return false;
            }
            return true;
        },
        error);
    if (!read) return false;
    if (pieceError) {
        error = pieceError;
        return false;
    }
    return true;
}

bool XlsxWorkbook::ReadCell(const pugi::xml_node& node, Cell& cell) const {
    // If several <v> or <is> children appear, the last one of each is used. Returning true without
    // setting kind leaves the cell empty, and ReadSheet drops it.
    const std::string_view type = node.attribute("t").as_string();
    pugi::xml_node value;
    pugi::xml_node inlineString;
    for (const pugi::xml_node child : node.children()) {
        const std::string_view name = LocalName(child.name());
        if (name == "v") value = child;
        if (name == "is") inlineString = child;
    }
    if (type == "inlineStr") {
        // An inline string without <is> is an empty cell, not damage.
        if (!inlineString) return true;
        cell.kind = CellKind::Text;
        cell.text = StringItemText(inlineString);
        return true;
    }
    if (!value) return true; // a formatted empty cell, or a formula without a cached value
    const std::string_view text = value.text().get();
    if (type.empty() || type == "n") {
        // An empty <v> on a number cell is treated as empty.
        if (text.empty()) return true;
        if (!ParseNumber(text, cell.number)) return false;
        cell.kind = CellKind::Number;
        const uint64_t style = node.attribute("s").as_ullong();
        // A missing s reads as 0, the first cell format. An index beyond the formats read gives 0,
        // so the cell stays a plain number.
        const int parts = style < styleDateParts_.size() ? styleDateParts_[style] : 0;
        // If SerialToDateTime returns false, the cell stays a Number. Otherwise the format's bits
        // decide the parts shown; for example, "h:mm" keeps only the time.
        if (parts != 0 && SerialToDateTime(cell.number, date1904_, cell.dateTime)) {
            cell.kind = CellKind::DateTime;
            cell.dateTime.hasDate = (parts & 1) != 0;
            cell.dateTime.hasTime = (parts & 2) != 0;
        }
        return true;
    }
    if (type == "s") {
        uint64_t index = 0;
        // The index must point inside sharedStrings_.
        if (!ParseUnsigned(text, index) || index >= sharedStrings_.size()) return false;
        cell.kind = CellKind::Text;
        cell.text = sharedStrings_[index];
        return true;
    }
    if (type == "str") {
        cell.kind = CellKind::Text;
        // Formula string results carry the same "_xHHHH_" escapes as string items.
        AppendUnescaped(cell.text, text);
        return true;
    }
    if (type == "b") {
        // Only "0" and "1" are accepted; "true" is damage.
        if (text != "0" && text != "1") return false;
        cell.kind = CellKind::Boolean;
        cell.boolean = text == "1";
        return true;
    }
    if (type == "e") {
        cell.kind = CellKind::Error;
        // Error values such as a division error are kept as their text.
        cell.text = text;
        return true;
    }
    if (type == "d") {
        if (text.empty()) return true;
        // hasDate and hasTime come from ParseIsoDate, not from the cell's style.
        if (!ParseIsoDate(text, cell.dateTime)) return false;
        cell.kind = CellKind::DateTime;
        return true;
    }
    // Any other t value is damage.
    return false;
}

} // namespace spreadsheet
