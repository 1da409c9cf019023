// Each program run as a script would run it: standard input not a terminal, with the faults
// its surroundings can hand it. The report comes out intact wherever it can be written,
// standard error stays empty, and the status is 0.

#include "fixtures.h"
#include "process.h"
#include "support/rows.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace e2e {
namespace {

// Thousands of arguments, together holding every byte an argument can hold.
std::vector<std::string> many_arguments()
{
    std::vector<std::string> args;
    // Argument i is i % 40 + 1 bytes long, from 1 to 40, which makes 102,500 bytes in all. The
    // first bytes step by 41, which shares no factor with 255, so the first 255 arguments already
    // begin with 255 different bytes.
    for (int i = 0; i < 5000; ++i) {
        std::string arg;
        for (int j = 0; j <= i % 40; ++j) {
            // The remainder is 0 to 254, so the byte is 1 to 255 and never 0, which would end the
            // argument early. For example, i = 1 starts at 42 and goes on to 43.
            arg += static_cast<char>(1 + ((i * 41 + j) % 255));
        }
        args.push_back(arg);
    }
    return args;
}

// The streams and the rest that the program is started with.
struct Surrounding {
    Launch launch;
    bool output_readable = true; // whether the report can reach a place the test can read
};

// In a row's initializer the first inner braces fill the base, with the name, and the next ones
// fill the surrounding.
struct Surroundings : rows::Row {
    Surrounding surrounding;
};

// run() passes this on as the whole environment, so nothing of the test's own environment reaches
// the program.
const std::vector<std::string> plain_env{"PATH=/usr/bin:/bin", "LANG=C"};

// Most rows change one thing from the first, which has /dev/null as input and a pipe as output.
// Rows that leave out input and output get the same two from Launch's defaults. A new row whose
// output is closed, full or without a reader must set output_readable to false, since run() leaves
// the text empty for it.
std::vector<Surroundings> surroundings()
{
    return {
        {{"stdin_dev_null"},
         {.launch =
              {.args = {}, .env = plain_env, .input = Input::dev_null, .output = Output::pipe}}},
        {{"stdin_closed"},
         {.launch =
              {.args = {}, .env = plain_env, .input = Input::closed, .output = Output::pipe}}},
        {{"stdin_file"},
         {.launch = {.args = {}, .env = plain_env, .input = Input::file, .output = Output::pipe}}},
        {{"stdin_pipe_left_unread"},
         {.launch = {.args = {},
                     .env = plain_env,
                     .input = Input::pipe_with_data,
                     .output = Output::pipe}}},
        {{"stdout_file"},
         {.launch =
              {.args = {}, .env = plain_env, .input = Input::dev_null, .output = Output::file}}},
        {{"stdout_closed"},
         {.launch =
              {.args = {}, .env = plain_env, .input = Input::dev_null, .output = Output::closed},
          .output_readable = false}},
        {{"stdout_dev_full"},
         {.launch =
              {.args = {}, .env = plain_env, .input = Input::dev_null, .output = Output::dev_full},
          .output_readable = false}},
        {{"stdout_reader_gone"},
         {.launch = {.args = {},
                     .env = plain_env,
                     .input = Input::dev_null,
                     .output = Output::broken_pipe},
          .output_readable = false}},
        {{"stdin_and_stdout_closed"},
         {.launch =
              {.args = {}, .env = plain_env, .input = Input::closed, .output = Output::closed},
          .output_readable = false}},
        {{"empty_environment"},
         {.launch = {.args = {}, .env = {}, .input = Input::dev_null, .output = Output::pipe}}},
        {{"usual_options"},
         {.launch = {.args = {"--help", "-h", "/?", "--version"}, .env = plain_env}}},
        {{"thousands_of_arguments"}, {.launch = {.args = many_arguments(), .env = plain_env}}},
    };
}

class Surrounded : public testing::TestWithParam<std::tuple<Program, Surroundings>> {};

TEST_P(Surrounded, ReportsAndExitsZero)
{
    const auto& [program, row] = GetParam();
    const Surrounding& surrounding = row.surrounding;

    const Result result = run(program, surrounding.launch);

    if (surrounding.output_readable) {
        EXPECT_EQ(result.out, program.report + "\n");
    }
    // These hold for unwritable output too. With the reader gone, SIGPIPE at its default action
    // would end the program by a signal, and the status check would fail.
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(exited_with_zero(result.status));
    if (surrounding.launch.input == Input::pipe_with_data) {
        // The whole text is compared, so even one byte read shows: "yped ahead" would be left.
        EXPECT_EQ(result.unread_input, typed_ahead) << "the program read its standard input";
    }
}

// Each program meets each surrounding: with the 12 rows above, two programs make 24 tests.
INSTANTIATE_TEST_SUITE_P(Programs, Surrounded,
                         testing::Combine(testing::ValuesIn(programs()),
                                          testing::ValuesIn(surroundings())),
                         rows::Name{});

class Host : public testing::TestWithParam<Program> {};

TEST_P(Host, NeverStartsAPauseProgramFromPath)
{
    const Program& program = GetParam();
    const PauseTrap trap;

    // The trap's variable is the only one the program gets, so no other PATH can hide the trap.
    const Result result = run(program, {.args = {}, .env = {trap.path_variable()}});

    EXPECT_EQ(result.out, program.report + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(exited_with_zero(result.status));
    // Asked after run() has returned, when the program has ended and can start nothing more
    // itself.
    EXPECT_FALSE(trap.sprung());
}

INSTANTIATE_TEST_SUITE_P(Programs, Host, testing::ValuesIn(programs()), rows::Name{});

} // namespace
} // namespace e2e
