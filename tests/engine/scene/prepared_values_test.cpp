// The values a kept scene document converted once: found by place, in and out of order.

#include "engine/scene/prepared_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine::test {
namespace {

// Places added in the order given (one settle after each batch), then looked up in the order
// given: each must give back the value made for it, and a place never added nothing.
struct LookupCase {
    const char* name;
    std::vector<std::vector<uint32_t>> batches;
    std::vector<uint32_t> lookups;
};

class PreparedValuesLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(PreparedValuesLookup, FindsEachSettledValueByItsPlace) {
    PreparedValues values;
    std::vector<uint32_t> added;
    for (const std::vector<uint32_t>& batch : GetParam().batches) {
        for (uint32_t place : batch) {
            values.add(place, Json(place * 10));
            added.push_back(place);
        }
        values.settle();
    }
    for (uint32_t place : GetParam().lookups) {
        const Json* found = values.find(place);
        if (std::find(added.begin(), added.end(), place) == added.end()) {
            EXPECT_EQ(found, nullptr) << place;
        } else {
            ASSERT_NE(found, nullptr) << place;
            EXPECT_EQ(*found, Json(place * 10)) << place;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreparedValuesLookup,
    ::testing::Values(LookupCase{"Empty", {}, {0, 7}},
                      LookupCase{"InTreeOrder", {{1, 4, 9}}, {1, 4, 9, 1, 4, 9}},
                      LookupCase{"OutOfOrder", {{9, 1, 4}}, {9, 4, 1, 9}},
                      LookupCase{"MissingBetween", {{2, 6}}, {1, 2, 3, 6, 7}},
                      LookupCase{"LaterBatchMergedBetween", {{2, 8}, {5, 1, 9}}, {1, 2, 5, 8, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreparedValues, AnAddedValueIsFoundOnlyOnceSettled) {
    PreparedValues values;
    values.add(3, Json("three"));
    EXPECT_EQ(values.find(3), nullptr);
    values.settle();
    ASSERT_NE(values.find(3), nullptr);
    EXPECT_EQ(*values.find(3), Json("three"));
}

TEST(PreparedValues, APlaceMadeTwiceBeforeASettleIsKeptOnce) {
    PreparedValues values;
    values.add(5, Json(1));
    values.settle();
    values.add(5, Json(1));
    values.add(2, Json(2));
    values.add(2, Json(2));
    values.settle();
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(*values.find(2), Json(2));
    EXPECT_EQ(*values.find(5), Json(1));
}

}  // namespace
}  // namespace engine::test
