#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <tuple>

// What the rows of the test tables share: each is a Row, whose `name` names its test and is
// what a failure prints of it. GoogleTest finds the printer by argument-dependent lookup, which
// looks in the namespaces of a row's base classes too.
namespace rows {

struct Row {
    const char* name;
};

template <typename Case>
concept Named = std::derived_from<Case, Row>;

template <Named Case> void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

// Names each row of a table after its own name, or after both names of a pair of rows (a
// program and a case), so that a failure says which case it was.
struct Name {
    template <Named Case> std::string operator()(const testing::TestParamInfo<Case>& row) const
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
