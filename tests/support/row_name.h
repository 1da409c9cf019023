#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each row of a test table after the row's own `name`, so that a failure says which
// case it was.
struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }
};
