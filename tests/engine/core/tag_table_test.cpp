// Object tags: names kept once per runtime, read back as the strings they were set to.

#include "engine/core/tag_table.h"

#include "runtime_fixture.h"

namespace engine::test {
namespace {

// The address of a name is kept across 1000 insertions, so the table must store its strings where
// growth doesn't move them; otherwise references from nameOf would dangle. "Player" is put
// together at run time for the second lookup, so it has to be matched by its characters and not by
// its address.
TEST(TagTable, GivesOneIdPerNameAndKeepsNamesInPlaceAsItGrows) {
    TagTable tags;
    EXPECT_EQ(tags.nameOf(TagTable::untagged), "Untagged");
    EXPECT_EQ(tags.idOf("Untagged"), TagTable::untagged);
    const uint32_t player = tags.idOf("Player");
    const std::string* kept = &tags.nameOf(player);
    for (int i = 0; i < 1000; ++i)
        (void)tags.idOf("Tag" + std::to_string(i));
    EXPECT_EQ(tags.idOf(std::string("Play") + "er"), player);
    EXPECT_EQ(&tags.nameOf(player), kept);
    EXPECT_EQ(*kept, "Player");
    EXPECT_NE(tags.idOf(""), player);
}

using Tags = RuntimeTest;

// a and b share one tag at first, and giving b another must not change a's.
TEST_F(Tags, EachObjectReadsTheTagItWasGiven) {
    GameObject& a = runtime.createObject("A");
    GameObject& b = runtime.createObject("B");
    EXPECT_EQ(a.tag(), "Untagged");
    a.setTag("Player");
    b.setTag("Player");
    b.setTag("Water");
    struct Case {
        const GameObject* object;
        const char* asked;
        bool same;
    };
    // Comparison is exact and case-sensitive: "water" does not match "Water". The tag b had
    // before, "Player", no longer matches either.
    const Case cases[] = {{&a, "Player", true},  {&a, "Water", false}, {&b, "Water", true},
                          {&b, "Player", false}, {&b, "water", false}, {&a, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->name() + " " + c.asked);
        EXPECT_EQ(c.object->compareTag(c.asked), c.same);
    }
    EXPECT_EQ(a.tag(), "Player");
    EXPECT_EQ(b.tag(), "Water");
}

}  // namespace
}  // namespace engine::test
