// Weak handles: empty once their object is removed, never revived by a reused slot.

#include "engine/core/handle.h"

#include "runtime_fixture.h"

namespace engine::test {
namespace {

using Handles = RuntimeTest;

TEST_F(Handles, ANullHandleIsEmpty) {
    Ref<GameObject> none;
    Ref<Recorder> fromNull(nullptr);
    EXPECT_FALSE(none);
    EXPECT_FALSE(fromNull);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_TRUE(none == nullptr);
    // An empty handle reports generation 0.
    EXPECT_EQ(none.id().generation, 0u);
}

TEST_F(Handles, AHandleReadsEmptyOnceItsObjectIsRemoved) {
    Recorder& r = make("A");
    Ref<GameObject> object(r.gameObject());
    Ref<Recorder> component(r);
    Ref<Component> base = component;
    EXPECT_EQ(object.get(), &r.gameObject());
    EXPECT_EQ(base.get(), &r);
    runtime.destroy(r.gameObject());
    // destroy only marks the object: the handles stay valid until the next frame carries out the
    // removal.
    EXPECT_TRUE(object && component && base);
    frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_TRUE(object == nullptr);
}

TEST_F(Handles, ANewObjectInAReusedSlotDoesNotReviveAnOldHandle) {
    GameObject& old = runtime.createObject("Old");
    const HandleId oldId = old.handleId();
    Ref<GameObject> oldRef(old);
    runtime.destroy(old);
    frames(1);

    // Freed slots are handed out again; keep creating until the old one comes back.
    GameObject* reuser = nullptr;
    // The bound keeps the search finite if the slot does not come back; the assertion after the
    // loop then fails before reuser is dereferenced.
    for (int i = 0; i < 64 && !reuser; ++i) {
        GameObject& fresh = runtime.createObject("Fresh" + std::to_string(i));
        if (fresh.handleId().index == oldId.index) reuser = &fresh;
    }
    ASSERT_NE(reuser, nullptr);
    // The index is the same again, so the generation is what tells the old handle from the new
    // object.
    EXPECT_NE(reuser->handleId().generation, oldId.generation);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(oldRef.get(), nullptr);
    EXPECT_FALSE(oldRef == Ref<GameObject>(reuser));
    EXPECT_TRUE(Ref<GameObject>(reuser));
}

TEST_F(Handles, HandlesCompareByIdentity) {
    Recorder& a = make("A");
    Recorder& b = make("B");
    // One handle is built from a reference and the other from a pointer; both must name the same
    // object.
    EXPECT_TRUE(Ref<Recorder>(a) == Ref<Recorder>(&a));
    EXPECT_FALSE(Ref<Recorder>(a) == Ref<Recorder>(b));
}

TEST_F(Handles, RefCastChecksTheDynamicType) {
    GameObject& o = runtime.createObject("O");
    Recorder& r = o.addComponent<Recorder>();
    Sidecar& s = o.addComponent<Sidecar>();
    Ref<Component> asComponent(r);
    Ref<Component> sideAsComponent(s);

    EXPECT_EQ(refCast<Recorder>(asComponent).get(), &r);
    EXPECT_FALSE(refCast<Sidecar>(asComponent));
    EXPECT_EQ(refCast<Sidecar>(sideAsComponent).get(), &s);
    // Succeeds because a Sidecar is also a Recorder. The cast the other way, from a plain Recorder
    // to Sidecar, gave an empty handle above.
    EXPECT_EQ(refCast<Recorder>(sideAsComponent).get(), &s);
    EXPECT_FALSE(refCast<Transform>(asComponent));
    EXPECT_FALSE(refCast<Recorder>(Ref<Component>()));

    // Removes the component alone, while its object stays. Casting a handle that has become empty
    // must give an empty handle, not fail.
    runtime.destroy(r);
    frames(1);
    EXPECT_FALSE(refCast<Recorder>(asComponent));
}

}  // namespace
}  // namespace engine::test
