/*
 * Holds set_data to a rule with two halves: the identifier is taken on every call, the dimensions
 * only when both are above zero. A refused call must print one error line and leave the earlier
 * dimensions in place, which the tests see through the area reported afterwards. Output is taken
 * after each step, so the refusal and the later report are compared separately.
 */
#include "cwin.h"

#include "support/rows.h"
#include "support/stdout_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

const auto line = StdoutCapture::line;

// The whole output of one refused call; two refusals in a row must give it twice.
const std::string refusal = line("Input error !!");

// A call on a record that already holds 'A', 50 and 40.
// A call of set_data with these dimensions, and what comes of it.
struct Guarded {
    int width;
    int height;
    bool accepted;
    const char* report;
};

struct GuardCase : rows::Row {
    Guarded call;
};

class GuardedSetData : public testing::TestWithParam<GuardCase> {};

TEST_P(GuardedSetData, TakesTheIdAndOnlyPositiveDimensions)
{
    const Guarded& c = GetParam().call;
    StdoutCapture out;
    CWin win;
    // Known dimensions to fall back on: 50 by 40 gives the 2000 that each refused row expects, now
    // under the identifier Z.
    win.set_data('A', 50, 40);
    ASSERT_EQ(out.take(), "");

    win.set_data('Z', c.width, c.height);
    EXPECT_EQ(out.take(), c.accepted ? "" : refusal);

    win.show_area();
    EXPECT_EQ(out.take(), line(c.report));
}

// A refusal must drop both dimensions together: for 7 and -3, keeping just the new width would
// report 7 * 40 = 280 instead of 2000. The pair -7 and -3 has the positive product 21 and is still
// refused, so checking the sign of the area is not enough. INT_MAX by 2 is accepted although its
// area wraps to -2.
INSTANTIATE_TEST_SUITE_P(
    CWin, GuardedSetData,
    testing::Values(
        GuardCase{{"positive"},
                  {.width = 7, .height = 3, .accepted = true, .report = "Window Z, area = 21"}},
        GuardCase{{"unit_square"},
                  {.width = 1, .height = 1, .accepted = true, .report = "Window Z, area = 1"}},
        GuardCase{
            {"wraps_past_int_max"},
            {.width = INT_MAX, .height = 2, .accepted = true, .report = "Window Z, area = -2"}},
        GuardCase{{"int_max_squared"},
                  {.width = INT_MAX,
                   .height = INT_MAX,
                   .accepted = true,
                   .report = "Window Z, area = 1"}},
        GuardCase{{"zero_width"},
                  {.width = 0, .height = 3, .accepted = false, .report = "Window Z, area = 2000"}},
        GuardCase{{"zero_height"},
                  {.width = 7, .height = 0, .accepted = false, .report = "Window Z, area = 2000"}},
        GuardCase{{"both_zero"},
                  {.width = 0, .height = 0, .accepted = false, .report = "Window Z, area = 2000"}},
        GuardCase{{"negative_width"},
                  {.width = -7, .height = 3, .accepted = false, .report = "Window Z, area = 2000"}},
        GuardCase{{"negative_height"},
                  {.width = 7, .height = -3, .accepted = false, .report = "Window Z, area = 2000"}},
        GuardCase{
            {"both_negative"},
            {.width = -7, .height = -3, .accepted = false, .report = "Window Z, area = 2000"}},
        GuardCase{
            {"int_min_width"},
            {.width = INT_MIN, .height = 3, .accepted = false, .report = "Window Z, area = 2000"}},
        GuardCase{
            {"int_min_height"},
            {.width = 7, .height = INT_MIN, .accepted = false, .report = "Window Z, area = 2000"}}),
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

// With no accepted call before it, a refusal has no earlier dimensions to keep: the area stays 0
// while the identifier still becomes Q.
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

// A refusal must not block later calls: after two of them, 2 by 3 is accepted silently and reports
// 6.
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
