/*
 * Produces a repeatable stream of print-data texts from one seed. Next builds either a lone value
 * or an array of records by recursive descent through Object, Array and Value, with whitespace and
 * comments from Gap and Space between the parts. It may then append trailing bytes and corrupt the
 * result with Damage. All randomness comes from the one Mersenne Twister member, so the same seed
 * gives the same texts on the same standard library. Names lists the member names that Name draws
 * from, for tests that look values up.
 */
#pragma once
// Print-data texts made from a seed: arrays of records with member names and values of
// every kind the JSON library reads (escapes, non-ASCII and invalid UTF-8, raw control
// characters, numbers of every shape, nested arrays and objects, repeated names), spaced
// and commented the ways it allows; some texts are then damaged a byte or two. For
// comparing the compact form with the library's reading.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace treedata {

class PrintDataGenerator {
public:
    explicit PrintDataGenerator(uint32_t seed) : rng_(seed) {}

    // One text; about one in four is damaged.
    std::string Next() {
        // About one text in five begins with the three bytes shown, before any space.
        std::string text = Chance(20) ? "\xEF\xBB\xBF" : "";
        text += Gap();
        // In 8 texts of 100 the top level is a lone value instead of an array, which ReadTree
        // reports as NotAnArray unless it is null.
        if (Chance(8)) {
            text += Value(2);
        } else {
            text += '[';
            // Usually zero to six records; one text in ten allows up to forty.
            const int records = Pick(0, Chance(10) ? 40 : 6);
            for (int i = 0; i < records; ++i) {
                if (i) text += "," + Gap();
                text += Chance(12) ? "null" : Chance(3) ? Value(2) : Object(2);
            }
            if (records && Chance(10)) text += ",";
            text += Gap() + "]";
        }
        if (Chance(10)) text += Pick({" ", "\n", " // end", " /* end */", " junk", " ]", "\"open", "/*/"});
        // Three texts in a hundred get two more bytes after the end, the first a zero byte, so
        // reading by length and reading up to the first zero see different texts.
        if (Chance(3)) text += std::string("\0x", 2);
        if (Chance(20)) Damage(text);
        return text;
    }

    // Member names the texts use, for looking values up.
    static const std::vector<std::string>& Names() {
        static const std::vector<std::string> names = {"name", "code",     "qty", "名称", "a\"b",
                                                       "",     "n\\u0041", "nA",  "x"};
        return names;
    }

private:
    // Pick(0, 99) has 100 equally likely results, so Chance(20) is true for 20 of them.
    bool Chance(int percent) { return Pick(0, 99) < percent; }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    template <size_t N>
    std::string Pick(const char* const (&options)[N]) {
        return options[Pick(0, int(N) - 1)];
    }

    std::string Gap() {
        // Eighty-five times in a hundred the gap holds no comment: it is empty or one space, with
        // equal odds.
        if (!Chance(15)) return Chance(50) ? "" : " ";
        return Pick({"\n  ", "\t", "\r\n", " /* c */ ", "/**/", "// line\n", " //\r", "/* \"[{ */"});
    }

    std::string Space() { return Pick({"", " ", "\t", "\r\n"}); }

    std::string Name() {
        // Most names come from the fixed list that Names also holds; the rest are random strings,
        // which may contain any of the escapes.
        if (Chance(70)) return "\"" + Pick({"name", "code", "qty", "名称", "a\\\"b", "", "n\\u0041", "nA", "x"}) + "\"";
        return String();
    }

    std::string String() {
        std::string text = "\"";
        const int parts = Pick(0, 5);
        for (int i = 0; i < parts; ++i) {
            text += Pick({"abc",
                          "中文",
                          "\\n",
                          "\\t",
                          "\\\"",
                          "\\\\",
                          "\\/",
                          "\\b\\f\\r",
                          "\\u0041",
                          "\\u00e9",
                          "\\u4e2d",
                          "\\uD83D\\uDE00",
                          "\\uD800\\u0041",
                          "\\uDC00",
                          "\\u0000",
                          "\x01",
                          "\t",
                          "\n",
                          "\x7f",
                          "\xff\xfe",
                          "\xC3",
                          "\xE4\xB8",
                          "{\\\"a\\\":1}",
                          "[1,2]",
                          "/*",
                          "//",
                          " ",
                          "'"});
        }
        return text + "\"";
    }

    std::string Number() {
        return Pick({"0",
                     "-0",
                     "7",
                     "-12",
                     "007",
                     "1.5",
                     "-0.25",
                     "1.",
                     "+5",
                     "-",
                     "1e5",
                     "1E+2",
                     "2.5e-3",
                     "1e400",
                     "1e-400",
                     "0.1",
                     "0.30000000000000004",
                     "123456789012345678",
                     "9223372036854775807",
                     "9223372036854775808",
                     "-9223372036854775808",
                     "-9223372036854775809",
                     "18446744073709551615",
                     "18446744073709551616",
                     "99999999999999999999999",
                     "1e",
                     "-.",
                     "1.e3",
                     "3.14159265358979323846"});
    }

    std::string Value(int depth) {
        // Past depth 5 only cases 0 to 4 can be drawn, all of them scalars, so nesting ends there.
        // Next starts at depth 2, and each Object or Array adds one.
        switch (Pick(0, depth > 5 ? 4 : 7)) {
        case 0:
        case 1:
            return String();
        case 2:
            return Number();
        case 3:
            return Pick({"true", "false", "null"});
        case 4:
            return Chance(50) ? String() : Number();
        case 5:
        case 6:
            return Object(depth + 1);
        default:
            return Array(depth + 1);
        }
    }

    std::string Object(int depth) {
        std::string text = "{" + Gap();
        const int members = Pick(0, 5);
        for (int i = 0; i < members; ++i) {
            if (i) text += "," + Gap();
            // The library takes no comment between a name and its colon.
            text += Name() + (Chance(5) ? Gap() : Space()) + ":" + Gap() + Value(depth) + Gap();
        }
        // Sometimes ends with a trailing comma, or with a comment followed by a stray word.
        if (members && Chance(10)) text += ",";
        if (members && Chance(5)) text += " /**/ x ";
        return text + "}";
    }

    std::string Array(int depth) {
        // A comment before the first item's place: an empty array so refused.
        std::string text = "[" + (Chance(90) ? Space() : Gap());
        const int items = Pick(0, 4);
        for (int i = 0; i < items; ++i) {
            if (i) text += "," + Gap();
            text += Value(depth);
        }
        if (items && Chance(10)) text += ",";
        // Before the closing bracket a comment appears in one array in five, whitespace otherwise.
        return text + (Chance(80) ? Space() : Gap()) + "]";
    }

    void Damage(std::string& text) {
        // An empty text is left as it is, since the position below is drawn from its length.
        if (text.empty()) return;
        const size_t at = size_t(Pick(0, int(text.size()) - 1));
        switch (Pick(0, 3)) {
        case 0:
            text.erase(at, 1);
            break;
        case 1:
            // The literal's fifteen bytes, indices 0 to 14, include its explicit zero and its
            // terminating zero, so a zero byte is chosen two times in fifteen.
            text.insert(at, 1, "{}[],:\"\\/ 0-a\0"[Pick(0, 14)]);
            break;
        case 2:
            text[at] = "{}[],:\"\\/ 0-a\0"[Pick(0, 14)];
            break;
        default:
            // Truncates at the drawn position; at 0 this empties the text.
            text.resize(at);
            break;
        }
    }

    // Seeded once in the constructor; every draw in the class advances it.
    std::mt19937 rng_;
};

} // namespace treedata
