#include "cwin.h"

#include "support/rows.h"
#include "support/stdout_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

const auto line = StdoutCapture::line;

const std::string refusal = line("Input error !!");

// A call on a record that already holds 'A', 50 and 40.
struct GuardCase : rows::Row {
    int width;
    int height;
    bool accepted;
    const char* report;
};

class GuardedSetData : public testing::TestWithParam<GuardCase> {};

TEST_P(GuardedSetData, TakesTheIdAndOnlyPositiveDimensions)
{
    const GuardCase& c = GetParam();
    StdoutCapture out;
    CWin win;
    win.set_data('A', 50, 40);
    ASSERT_EQ(out.take(), "");

    win.set_data('Z', c.width, c.height);
    EXPECT_EQ(out.take(), c.accepted ? "" : refusal);

    win.show_area();
    EXPECT_EQ(out.take(), line(c.report));
}

INSTANTIATE_TEST_SUITE_P(
    CWin, GuardedSetData,
    testing::Values(GuardCase{{"positive"}, 7, 3, true, "Window Z, area = 21"},
                    GuardCase{{"unit_square"}, 1, 1, true, "Window Z, area = 1"},
                    GuardCase{{"wraps_past_int_max"}, INT_MAX, 2, true, "Window Z, area = -2"},
                    GuardCase{{"int_max_squared"}, INT_MAX, INT_MAX, true, "Window Z, area = 1"},
                    GuardCase{{"zero_width"}, 0, 3, false, "Window Z, area = 2000"},
                    GuardCase{{"zero_height"}, 7, 0, false, "Window Z, area = 2000"},
                    GuardCase{{"both_zero"}, 0, 0, false, "Window Z, area = 2000"},
                    GuardCase{{"negative_width"}, -7, 3, false, "Window Z, area = 2000"},
                    GuardCase{{"negative_height"}, 7, -3, false, "Window Z, area = 2000"},
                    GuardCase{{"both_negative"}, -7, -3, false, "Window Z, area = 2000"},
                    GuardCase{{"int_min_width"}, INT_MIN, 3, false, "Window Z, area = 2000"},
                    GuardCase{{"int_min_height"}, 7, INT_MIN, false, "Window Z, area = 2000"}),
    rows::Name{});

TEST(CWin, ProgramValuesAreAcceptedSilently)
{
    StdoutCapture out;
    CWin win;

    win.set_data('A', 50, 40);
    EXPECT_EQ(out.take(), "");
    EXPECT_EQ(win.area(), 2000);
    win.show_area();
    EXPECT_EQ(out.take(), line("Window A, area = 2000"));
}

TEST(CWin, FirstCallRefusedReportsAreaZero)
{
    StdoutCapture out;
    CWin win;

    win.set_data('Q', -1, 40);
    EXPECT_EQ(out.take(), refusal);
    EXPECT_EQ(win.area(), 0);
    win.show_area();
    EXPECT_EQ(out.take(), line("Window Q, area = 0"));
}

TEST(CWin, RecordKeepsWorkingAfterRefusals)
{
    StdoutCapture out;
    CWin win;
    win.set_data('A', 50, 40);
    win.set_data('B', 0, 0);
    win.set_data('C', 9, -9);
    EXPECT_EQ(out.take(), refusal + refusal);

    win.set_data('D', 2, 3);
    EXPECT_EQ(out.take(), "");
    win.show_area();
    EXPECT_EQ(out.take(), line("Window D, area = 6"));
}

} // namespace
