/*
 * Checks the window record through area() and through the text that show_area() prints. One shared
 * body runs over a table of cases, and three single tests cover the state before any set_data,
 * repeated reports and overwriting. Each test starts its StdoutCapture before it creates the
 * record, so text written by construction or by set_data would show up in the comparison.
 */
#include "cwin.h"

#include "support/rows.h"
#include "support/stdout_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

const auto line = StdoutCapture::line;

struct StoredCase : rows::Row {
    char id;
    int width;
    int height;
    int area;
    const char* report;
};

class StoredValues : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredValues, AreStoredUncheckedAndReported)
{
    const StoredCase& c = GetParam();
    StdoutCapture out;
    CWin win;

    win.set_data(c.id, c.width, c.height);
    EXPECT_EQ(out.take(), "") << "set_data writes nothing";

    EXPECT_EQ(win.area(), c.area);
    win.show_area();
    EXPECT_EQ(out.take(), line(c.report));
}

// The W rows fix the wrap modulo 2^32. INT_MAX * 2 is 4294967294, which is 2^32 - 2 and so reads
// as -2; 65536 * 65536 is exactly 2^32 and leaves 0. The L row stays just inside the range: 46340
// squared fits in an int, while 46341 squared is 2147488281 and would not.
INSTANTIATE_TEST_SUITE_P(
    CWin, StoredValues,
    testing::Values(
        StoredCase{{"program_values"}, 'B', 90, 80, 7200, "Window B, area = 7200"},
        StoredCase{{"unit_square"}, 'u', 1, 1, 1, "Window u, area = 1"},
        StoredCase{{"zero_width"}, 'B', 0, 80, 0, "Window B, area = 0"},
        StoredCase{{"zero_height"}, 'B', 90, 0, 0, "Window B, area = 0"},
        StoredCase{{"negative_width"}, 'B', -90, 80, -7200, "Window B, area = -7200"},
        StoredCase{{"negative_height"}, 'B', 90, -80, -7200, "Window B, area = -7200"},
        StoredCase{{"both_negative"}, 'B', -90, -80, 7200, "Window B, area = 7200"},
        StoredCase{{"digit_identifier"}, '7', 2, 3, 6, "Window 7, area = 6"},
        StoredCase{{"largest_exact_product"},
                   'L',
                   46340,
                   46340,
                   2147395600,
                   "Window L, area = 2147395600"},
        StoredCase{{"wraps_past_int_max"}, 'W', INT_MAX, 2, -2, "Window W, area = -2"},
        StoredCase{{"wraps_to_zero"}, 'W', 65536, 65536, 0, "Window W, area = 0"},
        StoredCase{
            {"int_min_times_minus_one"}, 'W', INT_MIN, -1, INT_MIN, "Window W, area = -2147483648"},
        StoredCase{{"int_min_squared"}, 'W', INT_MIN, INT_MIN, 0, "Window W, area = 0"},
        StoredCase{{"int_max_squared"}, 'W', INT_MAX, INT_MAX, 1, "Window W, area = 1"}),
    rows::Name{});

TEST(CWin, StartsAtZeroBeforeAnySetData)
{
    StdoutCapture out;
    const CWin win;

    EXPECT_EQ(win.area(), 0);
    win.show_area();
    // The initial identifier is a NUL, which the stream writes as a real byte. It is appended as a
    // char because a literal holding it would be cut off there when turned into a string.
    EXPECT_EQ(out.take(), line(std::string("Window ") + '\0' + ", area = 0"));
}

TEST(CWin, ReportsTheSameLineEachTime)
{
    StdoutCapture out;
    CWin win;
    win.set_data('B', 90, 80);

    win.show_area();
    win.show_area();
    EXPECT_EQ(out.take(), line("Window B, area = 7200") + line("Window B, area = 7200"));
    EXPECT_EQ(win.area(), 7200);
}

TEST(CWin, LaterSetDataReplacesAllThreeValues)
{
    StdoutCapture out;
    CWin win;
    win.set_data('B', 90, 80);
    win.set_data('C', -3, 5);

    win.show_area();
    EXPECT_EQ(out.take(), line("Window C, area = -15"));
}

} // namespace
