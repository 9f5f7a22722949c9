#pragma once
#include <gtest/gtest.h>

#include <string>

namespace eng::test {

/// Name generator for INSTANTIATE_TEST_SUITE_P: each row's `name` field,
/// so a failure names its row.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return info.param.name;
    }
};

}  // namespace eng::test
