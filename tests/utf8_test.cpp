// The one reading of UTF-8 that the keys and the prompt's translation share: the edges of each
// lead byte, of the continuation bytes, of each length's least code point, of the surrogates and
// of Unicode's last code point.

#include "platform/posix/utf8.h"

#include "support/rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace {

using Decoded = std::optional<std::pair<char32_t, std::size_t>>;

// The inner braces of each row fill the Row base, and the values after them fill these members in
// order, so reordering the members breaks the rows.
struct Edge : rows::Row {
    // Built from a plain literal, which ends at the first NUL; a row with a zero byte in it would
    // need an explicit length.
    std::string bytes;
    Decoded decoded;
};

class Decode : public testing::TestWithParam<Edge> {};

TEST_P(Decode, TakesWellFormedCharactersOnly)
{
    const Edge& row = GetParam();
    // Compares code point and length together, so a right character with a wrong byte count still
    // fails.
    EXPECT_EQ(host::utf8::decode(row.bytes), row.decoded);
}

// Equals only an empty optional, so these rows fail if any character at all comes back.
constexpr Decoded ill_formed = std::nullopt;

// The parameter types turn the rows' int literals into exactly the pair that Decoded holds.
Decoded of(char32_t point, std::size_t length)
{
    return std::pair{point, length};
}

// Overlong rows carry a value that a shorter form holds: e0 9f bf would give 0x1f << 6 | 0x3f =
// 0x7ff, which df bf already encodes in two bytes. One step on, e0 a0 80 gives 0x800, the least
// that needs three. Likewise f4 90 80 80 would give 0x110000, one past the last code point. In the
// final row the x ends the \xa9 escape because it is no hex digit; a letter from a to f there
// would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Edges, Decode,
    testing::Values(Edge{{"empty"}, "", ill_formed}, Edge{{"last_ascii_7f"}, "\x7f", of(0x7f, 1)},
                    Edge{{"first_continuation_80_alone"}, "\x80", ill_formed},
                    Edge{{"lead_c1_never_used"}, "\xc1\xbf", ill_formed},
                    Edge{{"overlong_c0_80"}, "\xc0\x80", ill_formed},
                    Edge{{"first_two_byte_lead_c2"}, "\xc2\x80", of(0x80, 2)},
                    Edge{{"last_two_byte_lead_df"}, "\xdf\xbf", of(0x7ff, 2)},
                    Edge{{"first_three_byte_lead_e0"}, "\xe0\xa0\x80", of(0x800, 3)},
                    Edge{{"overlong_e0_9f_bf"}, "\xe0\x9f\xbf", ill_formed},
                    Edge{{"last_three_byte_lead_ef"}, "\xef\xbf\xbf", of(0xffff, 3)},
                    Edge{{"before_the_surrogates_ed_9f_bf"}, "\xed\x9f\xbf", of(0xd7ff, 3)},
                    Edge{{"first_surrogate_ed_a0_80"}, "\xed\xa0\x80", ill_formed},
                    Edge{{"last_surrogate_ed_bf_bf"}, "\xed\xbf\xbf", ill_formed},
                    Edge{{"after_the_surrogates_ee_80_80"}, "\xee\x80\x80", of(0xe000, 3)},
                    Edge{{"first_four_byte_lead_f0"}, "\xf0\x90\x80\x80", of(0x10000, 4)},
                    Edge{{"overlong_f0_8f_bf_bf"}, "\xf0\x8f\xbf\xbf", ill_formed},
                    Edge{{"last_code_point_f4_8f_bf_bf"}, "\xf4\x8f\xbf\xbf", of(0x10ffff, 4)},
                    Edge{{"beyond_unicode_f4_90_80_80"}, "\xf4\x90\x80\x80", ill_formed},
                    Edge{{"lead_f5_never_used"}, "\xf5\x80\x80\x80", ill_formed},
                    Edge{{"last_continuation_bf"}, "\xc3\xbf", of(0xff, 2)},
                    Edge{{"c0_is_no_continuation"}, "\xc3\xc0", ill_formed},
                    Edge{{"ascii_is_no_continuation"}, "\xc3\x7f", ill_formed},
                    Edge{{"cut_short"}, "\xe2\x82", ill_formed},
                    Edge{{"only_the_first_character"}, "\xc3\xa9x", of(0xe9, 2)}),
    rows::Name{});

struct Lead : rows::Row {
    // Unsigned, so that values from 0x80 up fit in the braces without narrowing.
    unsigned char byte;
    std::size_t length;
};

class AnnouncedLength : public testing::TestWithParam<Lead> {};

// What the keys go by: a byte that no well-formed character begins with announces no more.
TEST_P(AnnouncedLength, IsTheLeadBytesOwn)
{
    const Lead& row = GetParam();
    EXPECT_EQ(host::utf8::announced_length(row.byte), row.length);
}

// The bit pattern alone does not decide: c1 looks like a two-byte lead and f5 like a four-byte
// one, yet both announce 1, as do bare continuation bytes. No row expects 0.
INSTANTIATE_TEST_SUITE_P(
    Leads, AnnouncedLength,
    testing::Values(Lead{{"ascii_7f"}, 0x7f, 1}, Lead{{"continuation_80"}, 0x80, 1},
                    Lead{{"continuation_bf"}, 0xbf, 1}, Lead{{"never_used_c1"}, 0xc1, 1},
                    Lead{{"two_bytes_c2"}, 0xc2, 2}, Lead{{"two_bytes_df"}, 0xdf, 2},
                    Lead{{"three_bytes_e0"}, 0xe0, 3}, Lead{{"three_bytes_ef"}, 0xef, 3},
                    Lead{{"four_bytes_f0"}, 0xf0, 4}, Lead{{"four_bytes_f4"}, 0xf4, 4},
                    Lead{{"never_used_f5"}, 0xf5, 1}, Lead{{"never_used_ff"}, 0xff, 1}),
    rows::Name{});

} // namespace
