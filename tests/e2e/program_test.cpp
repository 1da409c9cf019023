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
    for (int i = 0; i < 5000; ++i) {
        std::string arg;
        for (int j = 0; j <= i % 40; ++j) {
            arg += static_cast<char>(1 + (i * 41 + j) % 255);
        }
        args.push_back(arg);
    }
    return args;
}

struct Surroundings : rows::Row {
    Launch launch;
    bool output_readable; // whether the report can reach a place the test can read
};

const std::vector<std::string> plain_env{"PATH=/usr/bin:/bin", "LANG=C"};

std::vector<Surroundings> surroundings()
{
    return {
        {{"stdin_dev_null"}, {{}, plain_env, Input::dev_null, Output::pipe}, true},
        {{"stdin_closed"}, {{}, plain_env, Input::closed, Output::pipe}, true},
        {{"stdin_file"}, {{}, plain_env, Input::file, Output::pipe}, true},
        {{"stdin_pipe_left_unread"}, {{}, plain_env, Input::pipe_with_data, Output::pipe}, true},
        {{"stdout_file"}, {{}, plain_env, Input::dev_null, Output::file}, true},
        {{"stdout_closed"}, {{}, plain_env, Input::dev_null, Output::closed}, false},
        {{"stdout_dev_full"}, {{}, plain_env, Input::dev_null, Output::dev_full}, false},
        {{"stdout_reader_gone"}, {{}, plain_env, Input::dev_null, Output::broken_pipe}, false},
        {{"stdin_and_stdout_closed"}, {{}, plain_env, Input::closed, Output::closed}, false},
        {{"empty_environment"}, {{}, {}, Input::dev_null, Output::pipe}, true},
        {{"usual_options"}, {{"--help", "-h", "/?", "--version"}, plain_env}, true},
        {{"thousands_of_arguments"}, {many_arguments(), plain_env}, true},
    };
}

class Surrounded : public testing::TestWithParam<std::tuple<Program, Surroundings>> {};

TEST_P(Surrounded, ReportsAndExitsZero)
{
    const auto& [program, surrounding] = GetParam();

    const Result result = run(program, surrounding.launch);

    if (surrounding.output_readable) {
        EXPECT_EQ(result.out, program.report + "\n");
    }
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(exited_with_zero(result.status));
    if (surrounding.launch.input == Input::pipe_with_data) {
        EXPECT_EQ(result.unread_input, typed_ahead) << "the program read its standard input";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, Surrounded,
                         testing::Combine(testing::ValuesIn(programs()),
                                          testing::ValuesIn(surroundings())),
                         rows::Name{});

class Host : public testing::TestWithParam<Program> {};

TEST_P(Host, NeverStartsAPauseProgramFromPath)
{
    const Program& program = GetParam();
    const PauseTrap trap;

    const Result result = run(program, {{}, {trap.path_variable()}});

    EXPECT_EQ(result.out, program.report + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(exited_with_zero(result.status));
    EXPECT_FALSE(trap.sprung());
}

INSTANTIATE_TEST_SUITE_P(Programs, Host, testing::ValuesIn(programs()), rows::Name{});

} // namespace
} // namespace e2e
