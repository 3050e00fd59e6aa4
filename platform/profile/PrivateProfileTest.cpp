/*
 * Exercises the INI-style settings functions against real files in a temporary folder, checking
 * the exact bytes written as well as the values read back. Each test starts from a file it writes
 * itself or from none, and most follow one pattern: set up content, call a read or write function,
 * then compare the return value, the value read back and often the whole file. Refused writes are
 * checked by comparing the file before and after, so they must leave it byte for byte unchanged.
 */
#include "platform/profile/PrivateProfile.h"

#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Gives every test its own temporary folder, so files written by one test never reach another.
class PrivateProfileTest : public ::testing::Test {
protected:
    std::wstring Read(const wchar_t* section, const wchar_t* key, unsigned buffer = 260) {
        std::wstring out;
        GetPrivateProfileString(section, key, L"<none>", out, buffer, file);
        return out;
    }
    TempDir temp;
    // Only a path: the file does not exist until a test writes it, which the missing-file tests
    // depend on.
    std::wstring file = korvex::PathToWide(temp / "settings.ini");
};

} // namespace

TEST_F(PrivateProfileTest, ReadsWithWindowsSemantics) {
    // Lines end in both CRLF and LF. The file opens with a UTF-8 byte-order mark before a comment,
    // and has a key above any section header. It also has a lowercase repeat of an earlier key,
    // text after a section header's ']', and a second [default] section whose keys are never
    // found.
    WriteFile(temp / "settings.ini",
              "\xEF\xBB\xBF; comment\r\n"
              "orphan=ignored\r\n"
              "[Default]\r\n"
              "  Name  =  padded value  \r\n"
              "Quoted=\"  keep inner spaces  \"\r\n"
              "Single='x'\r\n"
              "Half=\"open\n"
              "Empty=\n"
              "Chinese=\xE6\xA0\x87\xE7\xAD\xBE\n"
              "name=second copy is never read\n"
              "[Other] trailing text\n"
              "Key=other\n"
              "[default]\n"
              "Late=in a repeated section\n");
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        std::wstring value;
    } cases[] = {
        {L"Default", L"Name", L"padded value"},
        {L"DEFAULT", L"NAME", L"padded value"},
        {L"default", L"quoted", L"  keep inner spaces  "},
        {L"Default", L"Single", L"x"},
        {L"Default", L"Half", L"\"open"},
        {L"Default", L"Empty", L""},
        {L"Default", L"Chinese", L"\u6807\u7B7E"},
        {L"Other", L"Key", L"other"},
        {L"Default", L"Late", L"<none>"},
        {L"Default", L"orphan", L"<none>"},
        {L"Missing", L"Key", L"<none>"},
    };
    // Adding the names to a failure message shows which case failed.
    for (const auto& c : cases) EXPECT_EQ(Read(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST_F(PrivateProfileTest, MissingFileGivesDefaultsAndNothingElse) {
    EXPECT_EQ(Read(L"Default", L"Key"), L"<none>");
    // The vector starts non-empty, showing that the call clears it even when the file is missing.
    std::vector<std::wstring> names{L"stale"};
    EXPECT_EQ(GetPrivateProfileSectionNames(names, 25601, file), 0u);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(GetPrivateProfileInt(L"Default", L"Key", 42, file), 42);
    EXPECT_TRUE(GetPrivateProfileSection(L"Default", file).empty());
}

TEST_F(PrivateProfileTest, ReadsAreCutToTheBuffer) {
    const std::wstring longValue(300, L'v');
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"Long", longValue.c_str(), file));
    // 300 units into a 260-unit buffer: 259 come back, leaving room for the terminator, and the
    // return value counts those 259.
    EXPECT_EQ(Read(L"S", L"Long"), std::wstring(259, L'v'));
    std::wstring out;
    EXPECT_EQ(GetPrivateProfileString(L"S", L"Long", L"", out, 260, file), 259u);

    // The limit counts UTF-16 units: an astral character never gets split.
    const std::wstring astral = std::wstring(258, L'a') + L"\U0001F600";
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"Astral", astral.c_str(), file));
    // 258 'a' plus a surrogate pair is 260 units. Only 259 fit, and that would split the pair, so
    // both of its units are dropped and 258 come back. With 261 the whole 260 fit.
    EXPECT_EQ(Read(L"S", L"Astral"), std::wstring(258, L'a'));
    EXPECT_EQ(Read(L"S", L"Astral", 261), astral);
}

TEST_F(PrivateProfileTest, IntegersParseLikeWindows) {
    // B stops at the first non-digit after the blanks, C reads as hex 0x1F = 31, D holds no digits
    // so gives 0, and F, 2^32 + 1, wraps to 1 in 32 bits.
    WriteFile(temp / "settings.ini", "[N]\nA=-5\nB=  42abc\nC=0x1F\nD=text\nE=+7\nF=4294967297\n");
    struct Case {
        const wchar_t* key;
        int value;
    } cases[] = {{L"A", -5}, {L"B", 42}, {L"C", 31}, {L"D", 0}, {L"E", 7}, {L"F", 1}, {L"Missing", -1}};
    for (const auto& c : cases) EXPECT_EQ(GetPrivateProfileInt(L"N", c.key, -1, file), c.value) << c.key;
}

TEST_F(PrivateProfileTest, WritesKeepTheRestOfTheFile) {
    WriteFile(temp / "settings.ini", "; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
    // The section and key match without regard to case, but the file keeps its existing spelling
    // "x".
    ASSERT_TRUE(WritePrivateProfileString(L"a", L"X", L"10", file));   // replaces, keeps spelling
    ASSERT_TRUE(WritePrivateProfileString(L"A", L"z", L"3", file));    // appended to section A
    ASSERT_TRUE(WritePrivateProfileString(L"C", L"w", L"4", file));    // new section at the end
    ASSERT_TRUE(WritePrivateProfileString(L"B", L"y", nullptr, file)); // deletes a key
    // Every line of the rewritten file ends in CRLF. z goes after A's last key and before the
    // blank line, and deleting B's only key leaves its header in place.
    EXPECT_EQ(ReadFile(temp / "settings.ini"), "; keep me\r\n[A]\r\nx=10\r\nz=3\r\n\r\n[B]\r\n[C]\r\nw=4\r\n");

    // A null key removes the [B] header together with anything under it.
    ASSERT_TRUE(WritePrivateProfileString(L"B", nullptr, nullptr, file)); // deletes a section
    std::vector<std::wstring> names;
    GetPrivateProfileSectionNames(names, 25601, file);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"C"}));
    const auto entries = GetPrivateProfileSection(L"A", file);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (std::pair<std::wstring, std::wstring>{L"z", L"3"}));
}

TEST_F(PrivateProfileTest, RefusesTextThatWouldInjectLines) {
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"k", L"v", file));
    const std::string before = ReadFile(temp / "settings.ini");
    // Each refused call would otherwise add a line, an '=' or a ']' that changes how the file
    // parses.
    EXPECT_FALSE(WritePrivateProfileString(L"S", L"k", L"v\n[DEFAULT]\nPort=evil", file));
    EXPECT_FALSE(WritePrivateProfileString(L"S", L"k=x", L"v", file));
    EXPECT_FALSE(WritePrivateProfileString(L"S]x", L"k", L"v", file));
    EXPECT_FALSE(WritePrivateProfileString(L"", L"k", L"v", file));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, L"k", L"v", file));
    EXPECT_EQ(ReadFile(temp / "settings.ini"), before);
}

TEST_F(PrivateProfileTest, SectionsAreWrittenWholeOrNotAtAll) {
    WriteFile(temp / "settings.ini", "; keep me\n[A]\nx=1\ny=2\n\n[B]\nz=3\n");
    // An existing section's keys are replaced where it stands; a new one goes at the end.
    ASSERT_TRUE(WritePrivateProfileSection(L"a", {{L"Type", L"NETWORK"}, {L" Port ", L"9100"}}, file));
    ASSERT_TRUE(WritePrivateProfileSection(L"C", {{L"k", L"\"quoted\""}}, file));
    EXPECT_EQ(ReadFile(temp / "settings.ini"),
              "; keep me\r\n[A]\r\nType=NETWORK\r\nPort=9100\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=\"quoted\"\r\n");
    // The quotes are stored as given but stripped when read back.
    EXPECT_EQ(Read(L"C", L"k"), L"quoted");

    const std::string before = ReadFile(temp / "settings.ini");
    // Every refused section begins with an acceptable entry, so a partial write would show up in
    // the file comparison.
    const struct {
        const wchar_t* section;
        std::vector<std::pair<std::wstring, std::wstring>> entries;
    } refused[] = {
        {L"D", {{L"Type", L"NETWORK"}, {L"Name", L"line\nbreak"}, {L"Port", L"1"}}},
        {L"D", {{L"Type", L"USB"}, {L"k=x", L"v"}}},
        {L"D", {{L"Type", L"USB"}, {L"", L"v"}}},
        {L"D]x", {{L"Type", L"USB"}}},
        {L"", {{L"Type", L"USB"}}},
        {L"A", {{L"Type", L"USB"}, {L"[x", L"v"}}},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(WritePrivateProfileSection(c.section, c.entries, file)) << korvex::WideToUtf8(c.section);
        EXPECT_EQ(ReadFile(temp / "settings.ini"), before) << korvex::WideToUtf8(c.section);
    }
    // A missing folder makes the single rewrite fail.
    EXPECT_FALSE(WritePrivateProfileSection(L"S", {{L"k", L"v"}}, korvex::PathToWide(temp / "missing/x.ini")));
}

// Names are trimmed before the leading-'[' or ';' check, which is why "\t;x" is refused like ";x".
TEST_F(PrivateProfileTest, NamesReadBackAsWrittenOrAreRefused) {
    const std::string before = "[Settings]\r\nA=1\r\n";
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        bool written;
        std::string file;           // the whole file afterwards
        const wchar_t* readSection; // read back under these names
        const wchar_t* readKey;
    } cases[] = {
        // Keys that would come back as a section header or a comment.
        {L"Settings", L"[Settings]", false, before, L"Settings", L"[Settings]"},
        {L"Settings", L"  [x", false, before, L"Settings", L"[x"},
        {L"Settings", L";x", false, before, L"Settings", L";x"},
        {L"Settings", L"\t;x", false, before, L"Settings", L";x"},
        // The same characters later in a key are plain text.
        {L"Settings", L"x;y", true, before + "x;y=v\r\n", L"Settings", L"x;y"},
        {L"Settings", L"x[0]", true, before + "x[0]=v\r\n", L"Settings", L"x[0]"},
        // Names are trimmed when stored and when looked up.
        {L" Bar ", L" k ", true, before + "[Bar]\r\nk=v\r\n", L" Bar ", L" k "},
        {L" Bar ", L" k ", true, before + "[Bar]\r\nk=v\r\n", L"Bar", L"k"},
        {L"Settings\t", L" a", true, "[Settings]\r\nA=v\r\n", L" settings", L"A"},
    };
    for (const Case& c : cases) {
        WriteFile(temp / "settings.ini", before);
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, L"v", file), c.written) << c.key;
        EXPECT_EQ(ReadFile(temp / "settings.ini"), c.file) << c.key;
        EXPECT_EQ(Read(c.readSection, c.readKey), c.written ? L"v" : L"<none>") << c.key;
        // A reads 1 unless the case rewrote it. The "Settings\t" / " a" case does, because both
        // names are trimmed and then match without regard to case.
        EXPECT_EQ(Read(L"Settings", L"A"), c.file.find("A=v") == std::string::npos ? L"1" : L"v") << c.key;
        std::vector<std::wstring> names;
        GetPrivateProfileSectionNames(names, 25601, file);
        EXPECT_EQ(names.front(), L"Settings") << c.key;
        // Exactly one case list adds [Bar], so the section count is 2 only there.
        EXPECT_EQ(names.size(), c.file.find("[Bar]") == std::string::npos ? 1u : 2u) << c.key;
    }

    // A second write under an untrimmed section name finds the section it made.
    WriteFile(temp / "settings.ini", before);
    // " Bar ", "k " and " k" all trim to the same section and key. So the second write replaces
    // the first, the third deletes it, and m joins the same [Bar].
    ASSERT_TRUE(WritePrivateProfileString(L" Bar ", L"k", L"2", file));
    ASSERT_TRUE(WritePrivateProfileString(L" Bar ", L"k ", L"3", file));
    ASSERT_TRUE(WritePrivateProfileString(L" Bar ", L" k", nullptr, file));
    ASSERT_TRUE(WritePrivateProfileString(L"Bar ", L"m", L"4", file));
    EXPECT_EQ(ReadFile(temp / "settings.ini"), before + "[Bar]\r\nm=4\r\n");
    ASSERT_TRUE(WritePrivateProfileString(L" Bar", nullptr, nullptr, file));
    EXPECT_EQ(ReadFile(temp / "settings.ini"), before);
}

TEST_F(PrivateProfileTest, SectionNamesStopWhenTheBufferIsFull) {
    WriteFile(temp / "settings.ini", "[One]\n[Two]\n[Three]\n");
    std::vector<std::wstring> names;
    // "One", "Two" and "Three", each with its NUL, take 4 + 4 + 6 = 14 characters.
    EXPECT_EQ(GetPrivateProfileSectionNames(names, 25601, file), 14u);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"One", L"Two", L"Three"}));
    // Adding "Three" would bring the total to 14, past the buffer of 10, so the list stops at 8.
    EXPECT_EQ(GetPrivateProfileSectionNames(names, 10, file), 8u);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"One", L"Two"}));
}

TEST_F(PrivateProfileTest, UnwritableFolderFails) {
    EXPECT_FALSE(WritePrivateProfileString(L"S", L"k", L"v", korvex::PathToWide(temp / "missing/x.ini")));
}

// Reads treat the folder as a missing file, and the failed write leaves the folder where it was.
TEST_F(PrivateProfileTest, AFolderInThePlaceOfTheFileReadsAsMissingAndRefusesWrites) {
    std::filesystem::create_directory(temp / "settings.ini");
    EXPECT_EQ(Read(L"Default", L"Key"), L"<none>");
    EXPECT_EQ(GetPrivateProfileInt(L"Default", L"Key", 42, file), 42);
    EXPECT_FALSE(WritePrivateProfileString(L"S", L"k", L"v", file));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "settings.ini"));
}
