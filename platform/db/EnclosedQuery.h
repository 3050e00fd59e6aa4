#pragma once
// A query text that the program puts inside parentheses of its own ("SELECT * FROM (" text
// ") AS t ...") must stay there: a ';' outside quotes and comments would start a second
// statement (drivers split such texts and run each part, transaction control included),
// and a ')' that closes the program's parenthesis would let the rest of the text run
// outside it. Drivers and servers lex quotes, comments and backslashes differently, so the
// text is read the way each dialect the program may speak would read it, and must stay
// enclosed in every reading.

#include <string>

namespace db {

// How one dialect reads quotes and comments.
struct QueryLexicon {
    enum class Backslash {
        Plain,         // a backslash is an ordinary character
        Escapes,       // a backslash escapes the next character in a quoted string
        EscapesAfterE, // only in E'...' strings
    };
    Backslash backslash = Backslash::Plain;
    bool dollarQuotes = false;          // $tag$ ... $tag$
    bool nestedComments = false;        // /* /* */ */
    bool hashComments = false;          // # to the end of the line
    bool executableComments = false;    // /*! ... */ is read as SQL
    bool dashCommentNeedsBlank = false; // "-- " starts a comment, "--x" does not
    bool lineEndsAtCarriageReturn = false;
    bool doubleQuotedEscapes = false; // "..." strings take backslash escapes too
    bool brackets = false;            // [name]
    bool doubledBrackets = false;     // "]]" inside [name] stands for "]"
    bool backticks = false;           // `name`
};

enum class QueryShape {
    Enclosed,     // no separator and no parenthesis closed that the text did not open
    Unterminated, // a quote or comment runs to the end; the server refuses the text
    Escapes,      // a ';' or an unmatched ')' outside quotes and comments
};

QueryShape ShapeOfQuery(const std::wstring& text, const QueryLexicon& lexicon);

// Whether no dialect's reading lets the text leave its parentheses.
bool QueryStaysEnclosed(const std::wstring& text);

} // namespace db
