#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

// What the rows of the test tables share: each has a `name`, which names its test and is what
// a failure prints of it. A test file brings the printer in with `using rows::PrintTo;` in the
// namespace of its rows, where GoogleTest looks for it.
namespace rows {

template <typename Row>
concept Named = requires(const Row& row)
{
    {
        row.name
        } -> std::convertible_to<std::string_view>;
};

template <Named Row> void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// Names each row of a table after its own name, or after both names of a pair of rows (a
// program and a case), so that a failure says which case it was.
struct Name {
    template <Named Row> std::string operator()(const testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }

    template <Named First, Named Second>
    std::string operator()(const testing::TestParamInfo<std::tuple<First, Second>>& row) const
    {
        return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
    }
};

} // namespace rows
