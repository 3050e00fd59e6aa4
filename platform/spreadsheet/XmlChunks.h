#pragma once
// A large XML part read in pieces: the children of one container element (a sheet's rows,
// the shared strings) are handed on a few hundred kilobytes at a time, each piece holding
// whole children, so memory follows the piece and not the part.

#include "platform/spreadsheet/ZipParts.h"

#include <pugixml.hpp>

#include <functional>
#include <string_view>

namespace spreadsheet {

// The name after any namespace prefix.
inline std::string_view LocalName(const char* name) {
    const std::string_view text(name);
    const size_t colon = text.find(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

// True when the XML text declares a document type: parts of a workbook never do, and one
// that does may define entities.
bool DeclaresDocumentType(std::string_view text);

// Parses a whole small part; false with the error set for a document type or bad XML.
bool ParseSmallPart(std::string& text, const std::string& name, pugi::xml_document& document, ReadError& error);

// Calls onPiece with parsed fragments holding consecutive children of the first element
// named `container` (any prefix), until the container ends. onPiece returns false to stop.
// The container must be present; a child larger than maxChildBytes is refused.
bool StreamChildren(ZipParts::Reader& reader, std::string_view container, std::string_view child,
                    uint64_t maxChildBytes, const std::function<bool(const pugi::xml_node& fragment)>& onPiece,
                    ReadError& error);

} // namespace spreadsheet
