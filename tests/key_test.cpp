// How the terminal pause tells where a key ends, from the bytes a terminal sends for it.

#include "platform/posix/key.h"

#include "support/rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iomanip>
#include <ios>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct WholeKey : rows::Row {
    std::string bytes;
};

class WholeKeys : public testing::TestWithParam<WholeKey> {};

// Whether its bytes arrive together, one by one or split anywhere, the key ends with its last
// byte: not before, and without waiting for more.
TEST_P(WholeKeys, EndWithTheirLastByteAndNoSooner)
{
    const std::string& bytes = GetParam().bytes;
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        EXPECT_EQ(host::key_length(bytes.substr(0, size)), std::nullopt)
            << "ended after " << size << " of " << bytes.size() << " bytes";
    }
    EXPECT_EQ(host::key_length(bytes), bytes.size());
    EXPECT_EQ(host::key_length(bytes + "q"), bytes.size()) << "took a byte of the next key";
    EXPECT_EQ(host::key_length(bytes + bytes), bytes.size()) << "a held key is one key a press";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WholeKeys,
    testing::Values(
        WholeKey{{"letter"}, "x"}, WholeKey{{"enter"}, "\r"}, WholeKey{{"ctrl_d"}, "\x04"},
        WholeKey{{"backspace"}, "\x7f"}, WholeKey{{"utf8_two_bytes_e_acute"}, "\xc3\xa9"},
        WholeKey{{"utf8_three_bytes_euro"}, "\xe2\x82\xac"},
        WholeKey{{"utf8_four_bytes_emoji"}, "\xf0\x9f\x98\x80"},
        WholeKey{{"csi_arrow_up"}, "\x1b[A"}, WholeKey{{"csi_f5"}, "\x1b[15~"},
        WholeKey{{"csi_ctrl_right"}, "\x1b[1;5C"}, WholeKey{{"csi_with_intermediate"}, "\x1b[2 q"},
        WholeKey{{"ss3_f1"}, "\x1bOP"}, WholeKey{{"ss3_keypad_enter"}, "\x1bOM"},
        WholeKey{{"linux_console_f1"}, "\x1b[[A"}, WholeKey{{"alt_x"}, "\x1bx"},
        WholeKey{{"alt_backspace"}, "\x1b\x7f"}, WholeKey{{"alt_e_acute"}, "\x1b\xc3\xa9"},
        WholeKey{{"alt_arrow_up"}, "\x1b\x1b[A"},
        // The first and last byte of each range a lead, a continuation, a sequence's
        // parameters and its final byte may come from.
        WholeKey{{"utf8_first_two_byte_lead_c2_pound_sign"}, "\xc2\xa3"},
        WholeKey{{"utf8_first_continuation_80"}, "\xc2\x80"},
        WholeKey{{"utf8_last_two_byte_lead_df"}, "\xdf\xbf"},
        WholeKey{{"utf8_first_three_byte_lead_e0_devanagari_ka"}, "\xe0\xa4\x95"},
        WholeKey{{"utf8_last_three_byte_lead_ef_replacement_character"}, "\xef\xbf\xbd"},
        WholeKey{{"utf8_last_four_byte_lead_f4_last_code_point"}, "\xf4\x8f\xbf\xbf"},
        WholeKey{{"csi_first_final_byte_at_sign"}, "\x1b[@"},
        WholeKey{{"csi_last_final_byte_tilde_insert"}, "\x1b[2~"},
        WholeKey{{"csi_last_parameter_byte_question_mark"}, "\x1b[?1~"},
        WholeKey{{"ss3_first_final_byte_space"}, "\x1bO "},
        WholeKey{{"ss3_last_final_byte_tilde"}, "\x1bO~"},
        WholeKey{{"linux_console_first_final_byte_space"}, "\x1b[[ "},
        WholeKey{{"linux_console_last_final_byte_tilde"}, "\x1b[[~"}),
    rows::Name{});

struct Bytes : rows::Row {
    std::string bytes;
    std::optional<std::size_t> length; // of the first key; none while more may follow
};

class OddBytes : public testing::TestWithParam<Bytes> {};

TEST_P(OddBytes, EndAKeyWhereItCanGoNoFurther)
{
    EXPECT_EQ(host::key_length(GetParam().bytes), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OddBytes,
    testing::Values(Bytes{{"nothing_yet"}, "", std::nullopt},
                    Bytes{{"lone_escape"}, "\x1b", std::nullopt},
                    Bytes{{"escape_bracket_may_be_alt_bracket"}, "\x1b[", std::nullopt},
                    Bytes{{"escape_o_may_be_alt_o"}, "\x1bO", std::nullopt},
                    Bytes{{"sequence_still_in_its_parameters"}, "\x1b[1;5", std::nullopt},
                    Bytes{{"stray_continuation_byte"}, "\xa9", 1},
                    Bytes{{"stray_continuation_bytes"}, "\xa9\xa9", 1},
                    Bytes{{"overlong_lead_c0"}, "\xc0\x80", 1},
                    Bytes{{"byte_utf8_never_uses"}, "\xff", 1},
                    Bytes{{"lead_cut_short_by_ascii"}, "\xc3q", 1},
                    Bytes{{"three_byte_lead_cut_short"}, "\xe2\x82q", 2},
                    Bytes{{"sequence_cut_short_by_a_control"}, "\x1b[1\x03", 3},
                    Bytes{{"ss3_cut_short_by_an_escape"}, "\x1bO\x1b", 2},
                    Bytes{{"linux_console_key_cut_short_by_a_character"}, "\x1b[[\xc3\xa9", 3},
                    Bytes{{"alt_with_a_cut_short_character"}, "\x1b\xc3q", 2},
                    // The bytes just outside each range.
                    Bytes{{"lead_c1_utf8_never_uses"}, "\xc1\x80", 1},
                    Bytes{{"lead_f5_utf8_never_uses"}, "\xf5\x80\x80\x80", 1},
                    Bytes{{"lead_cut_short_by_7f_below_the_continuations"}, "\xc3\x7f", 1},
                    Bytes{{"lead_cut_short_by_c0_above_the_continuations"}, "\xc3\xc0", 1},
                    Bytes{{"csi_cut_short_by_1f_below_the_parameters"}, "\x1b[\x1f", 2},
                    Bytes{{"csi_cut_short_by_del_above_the_final_bytes"}, "\x1b[1\x7f", 3},
                    Bytes{{"ss3_cut_short_by_1f"}, "\x1bO\x1f", 2},
                    Bytes{{"ss3_cut_short_by_del"}, "\x1bO\x7f", 2},
                    Bytes{{"linux_console_key_cut_short_by_del"}, "\x1b[[\x7f", 3}),
    rows::Name{});

class Presses : public testing::TestWithParam<Bytes> {};

TEST_P(Presses, TakeTheKeyThatCutTheirFirstKeyShortAsWell)
{
    EXPECT_EQ(host::press_length(GetParam().bytes), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Presses,
    testing::Values(
        Bytes{{"nothing_yet"}, "", std::nullopt}, Bytes{{"lone_escape"}, "\x1b", std::nullopt},
        Bytes{{"whole_key"}, "x", 1}, Bytes{{"whole_key_then_more"}, "\x1b[Aq", 3},
        Bytes{{"stray_continuation_bytes"}, "\xa9\xa9", 1},
        Bytes{{"sequence_cut_short_by_a_control"}, "\x1b[1\x03", 4},
        Bytes{{"character_cut_short_by_a_letter"}, "\xc3qz", 2},
        Bytes{{"sequence_cut_short_by_an_arrow"}, "\x1b[1;\x1b[A", 7},
        Bytes{{"sequence_cut_short_by_an_arrow_then_more"}, "\x1b[1;\x1b[Aq", 7},
        Bytes{{"sequence_cut_short_by_an_arrow_not_yet_whole"}, "\x1b[1;\x1b[", std::nullopt},
        Bytes{{"escape_bracket_cut_short_by_an_arrow"}, "\x1b[\x1b[A", 5},
        Bytes{{"character_cut_short_by_an_arrow"}, "\xc3\x1b[A", 4},
        Bytes{{"character_cut_short_by_a_character"}, "\xe2\x82\xc3\xa9q", 4},
        Bytes{{"alt_with_a_cut_short_character_then_arrow"}, "\x1b\xc3\x1b[A", 5},
        Bytes{{"ss3_cut_short_by_an_arrow"}, "\x1bO\x1b[A", 5},
        Bytes{{"linux_console_key_cut_short_by_a_character"}, "\x1b[[\xc3\xa9", 5},
        Bytes{{"each_key_cut_short_by_the_next"}, "\x1b[1\xc3\x1b[\xe2\x82\xacq", 9}),
    rows::Name{});

std::string hex(std::string_view bytes)
{
    std::ostringstream out;
    for (const char byte : bytes) {
        out << ' ' << std::hex << std::setw(2) << std::setfill('0')
            << static_cast<unsigned>(static_cast<unsigned char>(byte));
    }
    return out.str();
}

// The pause reads one byte at a time and stops at the first answer, so the answers for the
// prefixes of any input must agree: nothing until the press is whole, then its length, which
// no byte after it changes and which never reaches past what was read.
TEST(Presses, ReadOneByteAtATimeEndAtTheirLastByteWhateverFollows)
{
    // Bytes that begin, go on with, cut short or end keys, and a few ordinary ones.
    constexpr std::string_view alphabet{"\x1b"
                                        "[O1;5 ~Aq\r"
                                        "\x03\x7f\xc3\xa9\xe2\x82\xac\xf0\x9f\xc0\xff"};
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(20261222); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> size(0, 16);
    for (int sample = 0; sample < 50'000; ++sample) {
        std::string bytes(size(random), '\0');
        for (char& byte : bytes) {
            byte = alphabet[pick(random)];
        }
        std::optional<std::size_t> press;
        for (std::size_t read = 0; read <= bytes.size(); ++read) {
            const std::optional<std::size_t> answer = host::press_length(bytes.substr(0, read));
            if (!press && answer) {
                ASSERT_EQ(*answer, read) << "a press that does not end with its last byte:"
                                         << hex(bytes.substr(0, read));
                press = answer;
            }
            ASSERT_EQ(answer, press) << "the answer changed after" << hex(bytes.substr(0, read));
        }
    }
}

} // namespace
