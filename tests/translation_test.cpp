// How the terminal's pause finds its prompt's translation: which catalogues gettext's rules
// choose, what a catalogue's bytes give, and how the text is written for the terminal.

#include "platform/pause_prompt.h"
#include "platform/posix/catalogues.h"
#include "platform/posix/translation.h"
#include "support/rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

using Names = std::vector<std::string>;

// One call to host::catalogue_names and the list it must give. The lists are compared as vectors,
// so the order of the names counts as well as their presence.
struct Choice : rows::Row {
    // "C" and "POSIX" give no names whatever the language asks for; "C.UTF-8" is not one of them
    // and lets the language list through.
    const char* messages_locale;
    // A list parted by colons. When it is empty, the names come from the locale instead.
    const char* language;
    // For each language the fullest name comes first and the barest last. An empty list means that
    // there is no catalogue to look for.
    Names names;
};

class CatalogueNames : public testing::TestWithParam<Choice> {};

TEST_P(CatalogueNames, FollowGettextsRules)
{
    const Choice& row = GetParam();
    EXPECT_EQ(host::catalogue_names(row.messages_locale, row.language), row.names);
}

// The names become parts of a path, so an entry with a slash in its name or modifier, or one that
// is "..", gives nothing. A slash in the charset does no harm, because the charset is dropped:
// "de_DE./../x" gives de_DE and de. A dot after the "@" belongs to the modifier and stays. In
// "de:de_AT:de" the second entry adds only de_AT, since the de it falls back to is already listed,
// and the third adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, CatalogueNames,
    testing::Values(Choice{{"c_locale_ignores_language"}, "C", "de", {}},
                    Choice{{"posix_locale_ignores_language"}, "POSIX", "de", {}},
                    Choice{{"no_locale"}, "", "", {}},
                    Choice{{"locale_alone"}, "de_DE.UTF-8", "", {"de_DE", "de"}},
                    Choice{{"locale_without_territory"}, "de", "", {"de"}},
                    Choice{{"language_before_locale"}, "de_DE.UTF-8", "fr", {"fr"}},
                    Choice{{"language_under_c_utf8"}, "C.UTF-8", "ja", {"ja"}},
                    Choice{{"c_utf8_alone"}, "C.UTF-8", "", {"C"}},
                    Choice{
                        {"language_list_in_order"}, "C.UTF-8", "pt_BR:de", {"pt_BR", "pt", "de"}},
                    Choice{{"empty_entries_skipped"}, "C.UTF-8", "::ja:", {"ja"}},
                    Choice{{"charset_dropped"}, "C.UTF-8", "zh_CN.GB18030", {"zh_CN", "zh"}},
                    Choice{{"modifier_before_territory"},
                           "sr_RS.UTF-8@latin",
                           "",
                           {"sr_RS@latin", "sr@latin", "sr_RS", "sr"}},
                    Choice{{"bare_at_sign"}, "de_DE@", "", {"de_DE", "de"}},
                    Choice{{"parent_folder_refused"}, "C.UTF-8", "..:de", {"de"}},
                    Choice{{"path_refused"}, "C.UTF-8", "../../tmp/x:de_DE/x:de", {"de"}},
                    Choice{{"path_in_modifier_refused"}, "de_DE@/x", "", {}},
                    Choice{{"path_in_charset_is_dropped"}, "de_DE./../x", "", {"de_DE", "de"}},
                    Choice{{"no_language_before_territory"}, "C.UTF-8", "_DE", {}},
                    Choice{{"c_entry_ends_the_list"}, "de_DE.UTF-8", "C:fr", {}},
                    Choice{{"posix_entry_ends_the_list"}, "de_DE.UTF-8", "POSIX:fr", {}},
                    Choice{{"c_entry_ends_the_list_after_others"}, "C.UTF-8", "fr:C:de", {"fr"}},
                    Choice{{"c_utf8_entry_is_a_name"}, "C.UTF-8", "C.UTF-8:fr", {"C", "fr"}},
                    Choice{{"modifier_holds_what_follows_it"},
                           "C.UTF-8",
                           "de_DE@euro.UTF-8",
                           {"de_DE@euro.UTF-8", "de@euro.UTF-8", "de_DE", "de"}},
                    Choice{{"each_name_once"}, "C.UTF-8", "de:de_AT:de", {"de", "de_AT"}}),
    rows::Name{});

// A catalogue as msgfmt lays it out: a header of seven words, the originals' table and the
// translations' table (a length and an offset for each string), then the strings, each ended
// by NUL.
struct Entry {
    // The length written to the table is this string's size(), so a NUL inside it would be kept as
    // part of the text.
    std::string original;
    // May hold several plural forms parted by NUL. Such a string must be built with its length, as
    // std::string("Taste\0Tasten", 12) is, or it would end at the first NUL.
    std::string translation;
};

// Appends the word's four bytes in the order asked for, whatever the machine's own order is. 28,
// or 0x1c, becomes 1c 00 00 00 in little-endian order and 00 00 00 1c in big-endian.
void put_word(std::string& bytes, std::uint32_t word, bool big_endian)
{
    for (int i = 0; i < 4; ++i) {
        // As i goes from 0 to 3, the shift runs 24, 16, 8, 0 for big-endian, highest byte first,
        // and 0, 8, 16, 24 for little-endian.
        const int shift = big_endian ? 24 - (8 * i) : 8 * i;
        bytes += static_cast<char>((word >> static_cast<unsigned>(shift)) & 0xffU);
    }
}

// How a catalogue's header is written: the byte order of the machine that made it, and the
// format's revision.
struct MoHeader {
    // with_word patches in little-endian order, so the catalogues it patches must keep this
    // default.
    bool big_endian = false;
    // The major revision is in the upper sixteen bits, which is why the rows shift it by 16: major
    // 1 is read and major 2 is refused.
    std::uint32_t revision = 0;
};

// Builds a catalogue's bytes, with the entries in the order given rather than sorted. For the two
// entries of `german` the originals' table is at 28, the translations' at 44 and the strings start
// at 60: "Run again" at 60, "Press any key" at 70, then the translations at 84 and 102. The whole
// is 126 bytes, the last of them a NUL.
std::string catalogue(const std::vector<Entry>& entries, MoHeader made = {})
{
    const auto [big_endian, revision] = made;
    const auto count = static_cast<std::uint32_t>(entries.size());
    // Seven header words of four bytes each; the originals' table follows at once.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + (8 * count);
    // Where the next string will go, counted from the start of the file and not from the start of
    // the strings. It begins just past both tables, each of which takes eight bytes an entry.
    std::uint32_t offset = translations + (8 * count);
    std::string header;
    // The first word is the format's magic number. It is written in the same byte order as the
    // rest, and from it a reader can tell which order that is.
    for (const std::uint32_t word :
         {0x950412deU, revision, count, originals, translations, 0U, 0U}) {
        put_word(header, word, big_endian);
    }
    // Tables and strings grow side by side in one loop, which works because the offset of the
    // first string is known before any is written.
    std::string tables;
    std::string strings;
    // The originals go first because the header puts their table first. Swapping the passes would
    // leave the header pointing each table at the other's strings.
    for (const bool originals_table : {true, false}) {
        for (const Entry& entry : entries) {
            const std::string& text = originals_table ? entry.original : entry.translation;
            // The length leaves out the NUL that ends the string, as the format asks.
            put_word(tables, static_cast<std::uint32_t>(text.size()), big_endian);
            put_word(tables, offset, big_endian);
            // Adding the character '\0' appends a real NUL; adding the literal "\0" would append
            // nothing and put every later offset out by one more.
            strings += text + '\0';
            offset += static_cast<std::uint32_t>(text.size() + 1);
        }
    }
    return header + tables + strings;
}

// "Press any key" stands last, so its translation ends the file. The rows that cut bytes off the
// end rely on that, and would test another string if an entry were added after it.
const std::vector<Entry> german{
    {.original = "Run again", .translation = "Erneut ausführen"},
    {.original = "Press any key", .translation = "Drücken Sie eine Taste"}};

// A catalogue's bytes, the text to look up in them, and what must come back.
struct Lookup : rows::Row {
    std::string bytes;
    const char* original;
    // None when the text is not there, when its translation is empty, and when the bytes cannot be
    // read as a catalogue. An empty string is never the expected answer.
    std::optional<std::string> translation;
};

class FindTranslation : public testing::TestWithParam<Lookup> {};

TEST_P(FindTranslation, ReadsOnlyWhatTheCatalogueHolds)
{
    const Lookup& row = GetParam();
    EXPECT_EQ(host::find_translation(row.bytes, row.original), row.translation);
}

// Works on its own copy, so the caller's bytes stay whole. The size must not exceed the string's,
// or resize would add NULs instead of cutting.
std::string cut(std::string bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Overwrites four bytes in place, so that nothing after them moves and the other offsets still
// hold. `at` counts bytes from the start of the file: 0 is the magic number, 8 the count of
// strings and 12 the offset of the originals' table.
std::string with_word(std::string bytes, std::size_t at, std::uint32_t word)
{
    std::string put;
    put_word(put, word, false);
    bytes.replace(at, 4, put);
    return bytes;
}

// A catalogue whose tables come last, after its strings, so that its last word ends the file.
std::string tables_last()
{
    std::string bytes;
    // Ten bytes: "key" and its NUL at 28 to 31, "Taste" and its NUL at 32 to 37. The tables
    // therefore begin at 38 and 46, and the file is 54 bytes long.
    const std::string strings = std::string("key") + '\0' + "Taste" + '\0';
    const std::uint32_t tables = 28 + static_cast<std::uint32_t>(strings.size());
    for (const std::uint32_t word : {0x950412deU, 0U, 1U, tables, tables + 8, 0U, 0U}) {
        put_word(bytes, word, false);
    }
    bytes += strings;
    // The one entry of each table: three bytes at 28, then five bytes at 32. The final 32 fills
    // the last four bytes of the file, so cutting a single byte leaves that word incomplete.
    for (const std::uint32_t word : {3U, 28U, 5U, 32U}) {
        put_word(bytes, word, false);
    }
    return bytes;
}

// The cuts of the 126 bytes try both sides of the end. At 125 only the last NUL is gone and the
// translation is still found; at 124 its own last byte is missing and nothing is. A count lowered
// to 1 must hide the second entry though its bytes are still there. A count of 0x10000000 would
// need a table of 2 GiB, so the search has to stop at the end of the bytes and not trust the
// count.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, FindTranslation,
    testing::Values(Lookup{{"first"}, catalogue(german), "Run again", "Erneut ausführen"},
                    Lookup{{"last"}, catalogue(german), "Press any key", "Drücken Sie eine Taste"},
                    Lookup{{"missing"}, catalogue(german), "Run", std::nullopt},
                    Lookup{
                        {"longer_original_missing"}, catalogue(german), "Run again!", std::nullopt},
                    Lookup{{"big_endian"},
                           catalogue(german, {.big_endian = true}),
                           "Run again",
                           "Erneut ausführen"},
                    Lookup{{"revision_1"},
                           catalogue(german, {.revision = 1U << 16U}),
                           "Run again",
                           "Erneut ausführen"},
                    Lookup{{"unknown_revision"},
                           catalogue(german, {.revision = 2U << 16U}),
                           "Run again",
                           std::nullopt},
                    Lookup{{"plural_forms_give_the_first"},
                           catalogue({{"key", std::string("Taste\0Tasten", 12)}}),
                           "key",
                           "Taste"},
                    Lookup{{"empty_translation"}, catalogue({{"key", ""}}), "key", std::nullopt},
                    Lookup{{"empty_catalogue"}, catalogue({}), "key", std::nullopt},
                    Lookup{{"no_catalogue"}, "", "key", std::nullopt},
                    Lookup{{"not_a_catalogue"}, std::string(64, 'x'), "key", std::nullopt},
                    Lookup{{"header_cut"}, cut(catalogue(german), 20), "Run again", std::nullopt},
                    Lookup{{"strings_cut"},
                           cut(catalogue(german), catalogue(german).size() - 5),
                           "Press any key",
                           std::nullopt},
                    Lookup{{"table_beyond_the_end"},
                           with_word(catalogue(german), 12, 0xfffffff0U),
                           "Run again",
                           std::nullopt},
                    Lookup{{"magic_one_off"},
                           with_word(catalogue(german), 0, 0x950412dfU),
                           "Run again",
                           std::nullopt},
                    Lookup{{"last_string_ends_at_the_last_byte"},
                           cut(catalogue(german), catalogue(german).size() - 1),
                           "Press any key",
                           "Drücken Sie eine Taste"},
                    Lookup{{"last_string_one_byte_past_the_end"},
                           cut(catalogue(german), catalogue(german).size() - 2),
                           "Press any key",
                           std::nullopt},
                    Lookup{{"last_word_ends_at_the_last_byte"}, tables_last(), "key", "Taste"},
                    Lookup{{"last_word_one_byte_past_the_end"},
                           cut(tables_last(), tables_last().size() - 1),
                           "key",
                           std::nullopt},
                    Lookup{{"count_says_fewer_than_the_tables_hold"},
                           with_word(catalogue(german), 8, 1),
                           "Press any key",
                           std::nullopt},
                    Lookup{{"count_says_fewer_yet_the_first_is_found"},
                           with_word(catalogue(german), 8, 1),
                           "Run again",
                           "Erneut ausführen"},
                    Lookup{{"count_beyond_the_tables"},
                           with_word(catalogue(german), 8, 0x10000000U),
                           "nothing like it",
                           std::nullopt}),
    rows::Name{});

// The catalogue that msgfmt made of po/de.po holds the prompt as po/de.po translates it.
TEST(BuiltCatalogue, HoldsThePrompt)
{
    std::ifstream file(DEMO_GERMAN_CATALOGUE, std::ios::binary);
    // The empty braces make the iterator that marks the end of the stream, so the whole file is
    // read, NULs included.
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // A file that could not be opened also reads as empty. Stopping here shows its path, where the
    // lookup below would only report a missing translation.
    ASSERT_FALSE(bytes.empty()) << DEMO_GERMAN_CATALOGUE;
    EXPECT_EQ(host::find_translation(bytes, host::pause_prompt), DEMO_GERMAN_PROMPT);
}

// A text in UTF-8, the character set to write it in, and the bytes that must come out.
struct Conversion : rows::Row {
    const char* codeset;
    std::string text;
    // None when the character set lacks a character, when the text holds a control character, or
    // when it is not well-formed UTF-8. An empty text is no failure: it gives an empty string.
    std::optional<std::string> bytes;
};

class InCharset : public testing::TestWithParam<Conversion> {};

TEST_P(InCharset, GivesTheTerminalsBytesOrNothing)
{
    const Conversion& row = GetParam();
    EXPECT_EQ(host::in_charset(row.text, row.codeset), row.bytes);
}

// A character set not known by name still takes plain ASCII, so KOI8-R gives "Press a key" but not
// "é"; an empty name gives nothing even for ASCII. Controls are refused in whichever set, also
// when UTF-8 spells them in two bytes, as \xc2\x9b does. Some literals are split because a hex
// escape takes every hex digit after it: unsplit, "\xfc" followed by "cken" would read as one
// escape, \xfcc.
INSTANTIATE_TEST_SUITE_P(
    Charsets, InCharset,
    testing::Values(
        Conversion{{"utf8_as_it_is"}, "UTF-8", "Drücken 続行 😀", "Drücken 続行 😀"},
        Conversion{{"utf8_spelled_utf8"}, "utf8", "Drücken", "Drücken"},
        Conversion{{"latin1"},
                   "ISO-8859-1",
                   "Drücken ¤ ÿ",
                   "Dr\xfc"
                   "cken \xa4 \xff"},
        Conversion{{"latin1_spelled_by_the_bsds"}, "ISO8859-1", "für", "f\xfcr"},
        Conversion{{"latin1_lacks_the_euro"}, "ISO-8859-1", "5 €", std::nullopt},
        Conversion{
            {"latin1_lacks_a_typographic_apostrophe"}, "ISO-8859-1", "qu’écrit", std::nullopt},
        Conversion{{"latin1_lacks_cyrillic"}, "ISO-8859-1", "Нажмите", std::nullopt},
        Conversion{{"latin9"},
                   "ISO-8859-15",
                   "für 5 € Œuvre",
                   "f\xfcr 5 \xa4 \xbc"
                   "uvre"},
        Conversion{{"latin9_lacks_the_currency_sign"}, "ISO-8859-15", "¤", std::nullopt},
        Conversion{{"latin9_lacks_one_half"}, "ISO-8859-15", "½", std::nullopt},
        Conversion{{"latin9_keeps_latin1s_others"}, "ISO-8859-15", "ÿ é", "\xff \xe9"},
        Conversion{{"ascii_in_glibcs_c_locale"}, "ANSI_X3.4-1968", "Press", "Press"},
        Conversion{{"ascii_lacks_umlauts"}, "ANSI_X3.4-1968", "Drücken", std::nullopt},
        Conversion{{"ascii_spelled_by_the_bsds"}, "US-ASCII", "key", "key"},
        Conversion{{"ascii_spelled_by_musl"}, "ASCII", "ü", std::nullopt},
        Conversion{{"another_charset"}, "KOI8-R", "Нажмите", std::nullopt},
        Conversion{{"latin1_spelled_in_lower_case"}, "iso-8859-1", "für", "f\xfcr"},
        Conversion{{"latin9_spelled_in_lower_case"}, "iso8859-15", "5 €", "5 \xa4"},
        Conversion{{"latin1_last_byte_ff"}, "ISO-8859-1", "ÿ", "\xff"},
        Conversion{{"latin1_lacks_u0100"}, "ISO-8859-1", "Ā", std::nullopt},
        Conversion{{"latin1_first_after_c1_a0"}, "ISO-8859-1", "\xc2\xa0", "\xa0"},
        Conversion{{"another_charset_shows_ascii"}, "KOI8-R", "Press a key", "Press a key"},
        Conversion{{"another_charset_takes_no_latin1"}, "KOI8-R", "é", std::nullopt},
        Conversion{{"another_charset_spelled_otherwise"}, "eucJP", "key . . . ", "key . . . "},
        Conversion{{"escape"}, "UTF-8", "\x1b]0;title\x07", std::nullopt},
        Conversion{{"bell"}, "UTF-8", "key\x07", std::nullopt},
        Conversion{{"tab"}, "UTF-8", "key\t", std::nullopt},
        Conversion{{"last_c0_control"}, "UTF-8", "\x1f", std::nullopt},
        Conversion{{"first_after_c0"}, "UTF-8", " ", " "},
        Conversion{{"delete"}, "UTF-8", "\x7f", std::nullopt},
        Conversion{{"last_before_delete"}, "UTF-8", "~", "~"},
        Conversion{{"c1_csi"},
                   "ISO-8859-1",
                   "\xc2\x9b"
                   "2J",
                   std::nullopt},
        Conversion{{"last_c1_control"}, "UTF-8", "\xc2\x9f", std::nullopt},
        Conversion{{"control_in_another_charset"}, "KOI8-R", "\x1b[2J", std::nullopt},
        Conversion{{"no_charset"}, "", "key", std::nullopt}, Conversion{{"empty"}, "UTF-8", "", ""},
        Conversion{{"stray_continuation"}, "UTF-8", "\x80", std::nullopt},
        Conversion{{"cut_short"}, "UTF-8", "\xe2\x82", std::nullopt},
        Conversion{{"cut_by_ascii"}, "UTF-8", "\xc3x", std::nullopt},
        Conversion{{"overlong_two_bytes"}, "UTF-8", "\xc0\xaf", std::nullopt},
        Conversion{{"overlong_three_bytes"}, "UTF-8", "\xe0\x80\xaf", std::nullopt},
        Conversion{{"overlong_four_bytes"}, "UTF-8", "\xf0\x8f\xbf\xbf", std::nullopt},
        Conversion{{"surrogate"}, "UTF-8", "\xed\xa0\x80", std::nullopt},
        Conversion{{"beyond_unicode"}, "UTF-8", "\xf4\x90\x80\x80", std::nullopt},
        Conversion{{"last_code_point"}, "UTF-8", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        Conversion{{"lowest_two_byte_a_c1_control"}, "UTF-8", "\xc2\x80", std::nullopt},
        Conversion{{"first_two_byte_past_c1"}, "UTF-8", "\xc2\xa0", "\xc2\xa0"},
        Conversion{{"highest_three_byte"}, "UTF-8", "\xef\xbf\xbd", "\xef\xbf\xbd"},
        Conversion{{"ill_formed_even_for_latin1"}, "ISO-8859-1", "\xfc", std::nullopt}),
    rows::Name{});

// The translation as the environment asks for it, from catalogues that the test hands out by
// their paths, counting how often each is asked for.
class Translated : public testing::Test {
protected:
    // Asks for "Run again" with a reader that answers from the map below instead of the disk. The
    // paths it is given are relative, such as "fr/LC_MESSAGES/windemo.mo".
    std::string translate(const host::MessageLocale& locale)
    {
        return host::translated("Run again", locale, "windemo", [this](const std::string& path) {
            // Counted before the search, so that a path with no catalogue is recorded as well.
            ++asked_for[path];
            const auto found = catalogues.find(path);
            // The second branch is spelled as an optional because nullopt and a plain string have
            // no common type for the conditional to take.
            return found == catalogues.end() ? std::nullopt
                                             : std::optional<std::string>(found->second);
        });
    }

    // Ordered by path, so it tells which catalogues were asked for and how often, but not in what
    // order.
    [[nodiscard]] const std::map<std::string, int>& asked() const { return asked_for; }

private:
    std::map<std::string, std::string> catalogues{
        {"de/LC_MESSAGES/windemo.mo", catalogue(german)},
        {"fr/LC_MESSAGES/windemo.mo",
         catalogue({{.original = "Run again", .translation = "Recommencer"}})},
        {"ru/LC_MESSAGES/windemo.mo",
         catalogue({{.original = "Run again", .translation = "Ещё раз"}})}};
    // GoogleTest makes a new fixture for each test, so the counts start from nothing every time.
    std::map<std::string, int> asked_for;
};

TEST_F(Translated, FromTheFirstCatalogueThatHasTheText)
{
    EXPECT_EQ(translate({.messages = "C.UTF-8", .language = "xx:fr:de", .codeset = "UTF-8"}),
              "Recommencer");
    // "xx" has no catalogue and is passed over, "fr" has the text, and "de" must be absent because
    // the search ends at the first find.
    EXPECT_EQ(asked(), (std::map<std::string, int>{{"xx/LC_MESSAGES/windemo.mo", 1},
                                                   {"fr/LC_MESSAGES/windemo.mo", 1}}));
}

TEST_F(Translated, InTheTerminalsCharacterSetOrNotAtAll)
{
    EXPECT_EQ(translate({.messages = "de_DE.ISO-8859-1", .language = "", .codeset = "ISO-8859-1"}),
              "Erneut ausf\xfchren");
    // The Russian catalogue has the text, but Latin-1 has no Cyrillic, so the original comes back
    // instead of a damaged translation.
    EXPECT_EQ(translate({.messages = "C.UTF-8", .language = "ru", .codeset = "ISO-8859-1"}),
              "Run again");
}

TEST_F(Translated, AsksForEachCatalogueOnceHoweverOftenLanguageNamesIt)
{
    std::string language;
    for (int i = 0; i < 10000; ++i) {
        // The list ends in a colon, and so in an empty entry, which must be skipped like any
        // other.
        language += "xx:";
    }
    EXPECT_EQ(translate({.messages = "C.UTF-8", .language = language, .codeset = "UTF-8"}),
              "Run again");
    EXPECT_EQ(asked(), (std::map<std::string, int>{{"xx/LC_MESSAGES/windemo.mo", 1}}));
}

TEST_F(Translated, NotUnderTheCLocale)
{
    EXPECT_EQ(translate({.messages = "C", .language = "de", .codeset = "UTF-8"}), "Run again");
    EXPECT_TRUE(asked().empty());
}

// A program's path, the way from its folder to the catalogues, and the folder that must result.
struct Where : rows::Row {
    const char* program;
    const char* from_programs;
    // `top` is what remains after the leading ".." steps, and `below` the folders to go down from
    // there. None when no such split can be made.
    std::optional<host::CatalogueFolder> folder;
};

class CatalogueFolder : public testing::TestWithParam<Where> {};

TEST_P(CatalogueFolder, StartsAboveTheProgramsFolderAndLeadsDown)
{
    const Where& row = GetParam();
    EXPECT_EQ(host::catalogue_folder(row.program, row.from_programs), row.folder);
}

// For "/usr/bin/areademo" and "../share/locale" the program's folder is /usr/bin; one step up
// gives the top, /usr, and share and locale are left to go down. A ".." after a folder name is
// refused, so `below` never holds one in these rows. A program in the root has nothing above it,
// and a relative or empty program path gives no place to start from.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CatalogueFolder,
    testing::Values(Where{{"installed"},
                          "/usr/bin/areademo",
                          "../share/locale",
                          host::CatalogueFolder{.top = "/usr", .below = {"share", "locale"}}},
                    Where{
                        {"two_folders_up"},
                        "/opt/windemo/games/bin/areademo",
                        "../../share/locale",
                        host::CatalogueFolder{.top = "/opt/windemo", .below = {"share", "locale"}}},
                    Where{{"doubled_slashes"},
                          "/usr//bin/areademo",
                          "../share/locale",
                          host::CatalogueFolder{.top = "/usr", .below = {"share", "locale"}}},
                    Where{{"top_is_the_root"},
                          "/bin/areademo",
                          "../share/locale",
                          host::CatalogueFolder{.top = "/", .below = {"share", "locale"}}},
                    Where{{"nothing_above_the_root"}, "/areademo", "../share/locale", std::nullopt},
                    Where{{"program_beside_them"},
                          "/usr/bin/areademo",
                          "locale",
                          host::CatalogueFolder{.top = "/usr/bin", .below = {"locale"}}},
                    Where{{"up_after_down"}, "/usr/bin/areademo", "share/../locale", std::nullopt},
                    Where{{"relative_program"}, "bin/areademo", "../share/locale", std::nullopt},
                    Where{{"no_program"}, "", "../share/locale", std::nullopt}),
    rows::Name{});

struct Owned : rows::Row {
    // The file type bits go in along with the permissions, as stat gives them.
    mode_t mode;
    uid_t owner;
    // Excuses write permission for the group only; it changes nothing about the owner or about
    // write permission for others.
    bool group_holds_user_alone;
    bool trusted;
};

class IsTrusted : public testing::TestWithParam<Owned> {};

// The user on whose behalf the checks are made. The account texts further down spell the same
// number out, so the two must change together.
constexpr uid_t user = 1000;

TEST_P(IsTrusted, OnlyWhatNobodyButRootAndTheUserCouldWrite)
{
    const Owned& row = GetParam();
    EXPECT_EQ(host::is_trusted(row.mode, row.owner, user, row.group_holds_user_alone), row.trusted);
}

// Root's folder with mode 01777 is refused even with the group excused: the sticky bit does not
// make up for others being able to write. Mode 0775 is refused or accepted by the group flag
// alone, and root's own file with 0664 is refused without that flag.
INSTANTIATE_TEST_SUITE_P(
    Owners, IsTrusted,
    testing::Values(Owned{{"roots"}, S_IFDIR | 0755, 0, false, true},
                    Owned{{"the_users"}, S_IFDIR | 0700, user, false, true},
                    Owned{{"another_users"}, S_IFDIR | 0755, user + 1, false, false},
                    Owned{{"world_writable"}, S_IFDIR | 0757, user, false, false},
                    Owned{{"world_writable_with_sticky_bit"}, S_IFDIR | 01777, 0, true, false},
                    Owned{{"group_writable"}, S_IFDIR | 0775, user, false, false},
                    Owned{{"group_writable_by_the_users_group"}, S_IFDIR | 0775, user, true, true},
                    Owned{{"group_writable_of_roots"}, S_IFREG | 0664, 0, false, false},
                    Owned{{"read_only_file"}, S_IFREG | 0444, user, false, true}),
    rows::Name{});

// Each of the eight bytes where Latin-9 differs from Latin-1: the character Latin-9 has there,
// and Latin-1's, which Latin-9 lacks.
struct Difference : rows::Row {
    const char* latin9;
    const char* latin1;
    char byte;
};

class Latin9 : public testing::TestWithParam<Difference> {};

// Checks both characters against both sets. For the byte a4, "€" must give it in Latin-9 and
// nothing in Latin-1, while "¤" must give nothing in Latin-9 and that byte in Latin-1.
TEST_P(Latin9, HasItsOwnEightCharactersWhereLatin1HasOthers)
{
    const Difference& row = GetParam();
    const std::string byte(1, row.byte);
    EXPECT_EQ(host::in_charset(row.latin9, "ISO-8859-15"), byte);
    EXPECT_EQ(host::in_charset(row.latin1, "ISO-8859-15"), std::nullopt);
    EXPECT_EQ(host::in_charset(row.latin9, "ISO-8859-1"), std::nullopt);
    EXPECT_EQ(host::in_charset(row.latin1, "ISO-8859-1"), byte);
}

INSTANTIATE_TEST_SUITE_P(Differences, Latin9,
                         testing::Values(Difference{{"euro_a4"}, "€", "¤", '\xa4'},
                                         Difference{{"s_caron_a6"}, "Š", "¦", '\xa6'},
                                         Difference{{"small_s_caron_a8"}, "š", "¨", '\xa8'},
                                         Difference{{"z_caron_b4"}, "Ž", "´", '\xb4'},
                                         Difference{{"small_z_caron_b8"}, "ž", "¸", '\xb8'},
                                         Difference{{"oe_ligature_bc"}, "Œ", "¼", '\xbc'},
                                         Difference{{"small_oe_ligature_bd"}, "œ", "½", '\xbd'},
                                         Difference{{"y_diaeresis_be"}, "Ÿ", "¾", '\xbe'}),
                         rows::Name{});

// A catalogue of a given size in a folder of the test's own, as the programs read it.
struct Sized : rows::Row {
    std::size_t size;
    bool read;
};

class CatalogueSize : public testing::TestWithParam<Sized> {};

// Writes a real catalogue padded to the row's size, reads it back through host::read_catalogue,
// and looks a text up in whatever was read.
TEST_P(CatalogueSize, IsAtMostOneMebibyte)
{
    const Sized& row = GetParam();
    // mkdtemp needs the six X's at the end and writes the chosen letters over them, so this has to
    // be a string that can be changed, and it holds the real path only after the call.
    std::string folder =
        (std::filesystem::temp_directory_path() / "catalogue-size-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::filesystem::path messages = std::filesystem::path(folder) / "de" / "LC_MESSAGES";
    std::filesystem::create_directories(messages);
    // create_directories leaves the permissions to the umask, which may let the group write.
    // Setting them here keeps the result from depending on who runs the test; mkdtemp already
    // makes its folder for the owner alone.
    std::filesystem::permissions(std::filesystem::path(folder) / "de",
                                 std::filesystem::perms::owner_all);
    std::filesystem::permissions(messages, std::filesystem::perms::owner_all);
    std::string bytes = catalogue(german);
    // The padding goes after the strings, where no offset points, so the catalogue stays readable
    // at its new size.
    bytes.resize(row.size, '\0');
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read.
    std::ofstream(messages / "windemo.mo", std::ios::binary) << bytes;

    const auto read =
        host::read_catalogue({.top = folder, .below = {}}, "de/LC_MESSAGES/windemo.mo");
    // Removed before the assertions, since a failing ASSERT leaves the function at once and would
    // leave the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(read.has_value(), row.read);
    if (read) {
        EXPECT_EQ(host::find_translation(*read, "Run again"), "Erneut ausführen");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limit, CatalogueSize,
    testing::Values(Sized{{"one_mebibyte"}, std::size_t{1} << 20U, true},
                    Sized{{"one_byte_more"}, (std::size_t{1} << 20U) + 1, false}),
    rows::Name{});

// The text of a group file and of an account file, in the form of /etc/group and /etc/passwd, and
// whether the group holds the user and nobody else.
struct Membership : rows::Row {
    const char* groups;
    const char* accounts;
    bool alone;
};

class GroupHoldsUserAlone : public testing::TestWithParam<Membership> {};

constexpr gid_t users_group = 1000;

TEST_P(GroupHoldsUserAlone, AsTheSystemsFilesSay)
{
    const Membership& row = GetParam();
    EXPECT_EQ(host::group_holds_user_alone(row.groups, row.accounts, users_group, user), row.alone);
}

constexpr const char* ann =
    "root:x:0:0:root:/root:/bin/sh\nann:x:1000:1000:Ann:/home/ann:/bin/sh\n";

// A user is in the group either by being listed in its line or by having it as the account's own
// group, the fourth field, and both have to be looked at. An account with group 1000 spoils the
// answer though the group's line lists nobody, and a user whose own group is 100 still counts when
// listed. A group with nobody in it gives false, as the user must be there too. The id "10x0" must
// not be read as 10 or 1000.
INSTANTIATE_TEST_SUITE_P(
    Files, GroupHoldsUserAlone,
    testing::Values(
        Membership{{"users_own_group"}, "root:x:0:\nann:x:1000:\n", ann, true},
        Membership{{"listed_as_its_member_too"}, "ann:x:1000:ann\n", ann, true},
        Membership{{"another_listed"}, "ann:x:1000:ann,bob\n", ann, false},
        Membership{{"only_another_listed"}, "ann:x:1000:bob\n", ann, false},
        Membership{{"another_account_has_it_as_its_own"},
                   "ann:x:1000:\n",
                   "ann:x:1000:1000::/:/bin/sh\nbob:x:1001:1000::/:/bin/sh\n",
                   false},
        Membership{{"listed_alone_though_not_its_own_group"},
                   "ann:x:1000:ann\n",
                   "ann:x:1000:100::/:/bin/sh\n",
                   true},
        Membership{{"nobody_in_it"}, "ann:x:1000:\n", "ann:x:1000:100::/:/bin/sh\n", false},
        Membership{{"user_unknown"}, "ann:x:1000:\n", "root:x:0:0::/:/bin/sh\n", false},
        Membership{{"no_files"}, "", "", false},
        Membership{{"last_line_unended"}, "ann:x:1000:", "ann:x:1000:1000::/:/bin/sh", true},
        Membership{{"id_not_a_number"}, "ann:x:1000:\n", "ann:x:1000:10x0::/:/bin/sh\n", false}),
    rows::Name{});

} // namespace
