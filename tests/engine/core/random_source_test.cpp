// The runtime's random numbers: one stream per runtime, the same in every run.

#include <vector>

#include "engine/core/random_source.h"
#include "runtime_fixture.h"

namespace engine::test {
namespace {

std::vector<float> draws(Runtime& runtime, int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.push_back(RandomSource::of(runtime).range(-1, 1));
    return out;
}

class RandomSourceTest : public RuntimeTest {};

TEST_F(RandomSourceTest, EveryRuntimeStartsTheSameStreamAndKeepsItsOwn) {
    const std::vector<float> first = draws(runtime, 8);
    Random fresh(RandomSource::kSeed);
    for (float value : first)
        EXPECT_EQ(value, fresh.range(-1, 1));

    Runtime other;
    EXPECT_EQ(draws(other, 8), first);
    // Drawing from one leaves the other's stream where it was.
    EXPECT_EQ(draws(runtime, 4), draws(other, 4));
}

TEST_F(RandomSourceTest, ReseedingStartsAgainFromTheNewSeed) {
    RandomSource::reseed(runtime, 7);
    const std::vector<float> first = draws(runtime, 5);
    RandomSource::reseed(runtime, 7);
    EXPECT_EQ(draws(runtime, 5), first);
    Random seven(7);
    EXPECT_EQ(first.front(), seven.range(-1, 1));
}

}  // namespace
}  // namespace engine::test
