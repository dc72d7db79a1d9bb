// The closed-form ray against a box, held against Bullet's convex cast that it replaces.

#include <gtest/gtest.h>

#include <optional>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_box.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Sends the same rays through rayAgainstBox and through Bullet's own cast and requires the same
// answer from both: hit or miss, distance and normal. The rays are written in the box's frame and
// carried into the world by a pose, so one table serves for an upright box and a tilted one. A hit
// is given as a fraction of the way from start to end, and multiplying by the ray's length turns
// it into metres. Two further tests check an exact value on a face and the choice of child in a
// body's compound.
struct CastHit {
    float fraction;
    btVector3 normal;
};

// What the ray queries used to do for every convex shape: Bullet's test with its GJK cast.
std::optional<CastHit> bulletCast(const btBoxShape& box, const btTransform& pose,
                                  const btVector3& from, const btVector3& to) {
    btCollisionObject object;
    // The cast is needed because Bullet takes a non-const shape pointer; the shape is only read
    // here.
    object.setCollisionShape(const_cast<btBoxShape*>(&box));
    object.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform start, end;
    // Bullet takes the ends of the ray as transforms. A ray has no orientation, so both keep the
    // identity rotation and only the origins differ.
    start.setIdentity();
    start.setOrigin(from);
    end.setIdentity();
    end.setOrigin(to);
    btCollisionWorld::rayTestSingle(start, end, &object, object.getCollisionShape(), pose, result);
    if (!result.hasHit()) return std::nullopt;
    // Copies out the numbers alone, because the callback also points at the collision object,
    // which is local and gone after the return.
    return CastHit{result.m_closestHitFraction, result.m_hitNormalWorld};
}

// One ray in the box's own frame, and whether it must hit. A ray that begins deep inside the box
// counts as a miss, while one that begins in the outer 0.04 m and heads inwards counts as a hit.
struct BoxRay {
    const char* name;
    btVector3 from;
    btVector3 to;
    bool hits;
};

// A 4 x 1 x 6 m box in its own frame (the top face is y = 0.5), its edges rounded to Bullet's
// margin of 0.04 m.
const BoxRay kRays[] = {
    {"down onto the top, as a wheel", {0.3f, 1.2f, -1}, {0.3f, -0.3f, -1}, true},
    {"down, ending just short of the top", {0.3f, 1.2f, -1}, {0.3f, 0.52f, -1}, false},
    {"down, ending just past the top", {0.3f, 1.2f, -1}, {0.3f, 0.48f, -1}, true},
    {"slanted into the side", {-6, 0.1f, 0.4f}, {1, -0.2f, 1.1f}, true},
    {"slanted into the front", {0.5f, 0.3f, -9}, {-0.4f, -0.1f, 2}, true},
    {"across a top edge, 5 mm inside", {1.995f, 2, 0}, {1.995f, -2, 0}, true},
    {"past a top edge, 5 mm outside", {2.005f, 2, 0}, {2.005f, -2, 0}, false},
    {"across a top edge, 3 cm inside", {1.97f, 2, 0}, {1.97f, -2, 0}, true},
    {"into a corner", {4, 2, 5}, {0, 0, 0}, true},
    {"down through a rounded corner", {1.985f, 2, 2.985f}, {1.985f, -2, 2.985f}, true},
    {"down past a rounded corner, inside the sharp one",
     {1.995f, 2, 2.995f},
     {1.995f, -2, 2.995f},
     false},
    {"along the top, 5 mm above", {-5, 0.505f, 0}, {5, 0.505f, 0}, false},
    {"along the top, 5 mm below", {-5, 0.495f, 0}, {5, 0.495f, 0}, true},
    {"grazing the top at a shallow angle", {-5, 0.52f, 0}, {5, 0.47f, 0}, true},
    {"passing over a corner", {3, 0.6f, -4}, {1, 0.6f, -2}, false},
    {"pointing away", {0, 2, 0}, {0, 5, 0}, false},
    {"starting deep inside", {0, 0, 0}, {0, -3, 0}, false},
    {"starting inside, leaving through the top", {0.2f, 0.1f, 0}, {0.2f, 3, 0}, false},
    {"starting in the margin shell, going in", {0.2f, 0.48f, 0}, {0.2f, -1, 0}, true},
    {"starting in the margin shell, going out", {0.2f, 0.48f, 0}, {0.2f, 2, 0}, false},
    {"starting in a corner's shell, going in", {1.98f, 0.48f, 2.98f}, {0, -1, 0}, true},
    {"starting on the top, going in", {0.2f, 0.5f, 0}, {0.2f, -1, 0}, true},
};

TEST(RayBoxTest, AgreesWithBulletsCastOnATableOfRays) {
    // Half sizes, margin included, so the inner box reaches 1.96, 0.46 and 2.96. Down through x =
    // 1.985, z = 2.985 a ray passes 0.035 m from the inner corner, which is within 0.04, and hits.
    // At 1.995, 2.995 the distance is 0.049 m and it misses, although a sharp corner would be met.
    btBoxShape box(btVector3(2, 0.5f, 3));
    const btTransform poses[] = {
        btTransform::getIdentity(),
        btTransform(btQuaternion(btVector3(0.3f, 1, -0.2f).normalized(), 0.7f),
                    btVector3(12, -3, 40)),
    };
    for (const btTransform& pose : poses) {
        for (const BoxRay& ray : kRays) {
            SCOPED_TRACE(ray.name);
            // Both ends go through the same pose as the box, so the expected result does not
            // depend on the pose.
            const btVector3 from = pose * ray.from;
            const btVector3 to = pose * ray.to;
            const std::optional<BoxRayHit> exact = rayAgainstBox(box, pose, from, to);
            const std::optional<CastHit> cast = bulletCast(box, pose, from, to);
            // Each side is held against the table as well as against the other, so a mistake
            // shared by both would still show.
            ASSERT_EQ(bool(exact), ray.hits);
            ASSERT_EQ(bool(cast), ray.hits);
            // A miss has no distance or normal to compare.
            if (!exact) continue;
            // Bullet's cast stops within 1 mm of the surface.
            const float length = (to - from).length();
            EXPECT_NEAR(exact->fraction * length, cast->fraction * length, 1.5e-3f);
            EXPECT_NEAR(exact->normal.length(), 1, 1e-5f);
            // A dot product of 0.9999 allows about 0.8 degrees between the two normals.
            EXPECT_GT(exact->normal.dot(cast->normal), 0.9999f);
        }
    }
}

TEST(RayBoxTest, IsExactOnTheFaces) {
    btBoxShape box(btVector3(2, 0.5f, 3));
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(1, 2, 3));
    const btVector3 from = pose * btVector3(0.7f, 3, -1.1f);
    const btVector3 to = pose * btVector3(0.7f, -1, -1.1f);
    const std::optional<BoxRayHit> hit = rayAgainstBox(box, pose, from, to);
    ASSERT_TRUE(hit);
    // In the box's frame the ray runs from y = 3 down to -1, 4 m in all, and meets the top at 0.5
    // after 2.5 m: a fraction of 0.625.
    EXPECT_FLOAT_EQ(hit->fraction, 2.5f / 4);
    const btVector3 up = pose.getBasis() * btVector3(0, 1, 0);
    EXPECT_NEAR(hit->normal.distance(up), 0, 1e-6f);
}

// Boxes inside a body's compound beside a ball (Bullet's own test): the hit names the child
// that was met first.
TEST(RayBoxTest, NamesTheBoxInABodyThatTheRayMeetsFirst) {
    log().setEcho(false);
    Runtime runtime;
    runtime.setFrameLength(0.02f);
    GameObject& cart = runtime.createObject("Cart");
    cart.transform().setPosition({0, 1, 0});
    // Kinematic, so that gravity does not shift the cart during the frame and the distances below
    // stay exact.
    cart.addComponent<Rigidbody>().isKinematic = true;
    GameObject& low = runtime.createObject("Low", &cart.transform());
    low.addComponent<BoxCollider>().setSize({2, 1, 2});
    GameObject& high = runtime.createObject("High", &cart.transform());
    high.transform().setLocalPosition({0, 2, 0});
    auto& highBox = high.addComponent<BoxCollider>();
    highBox.setSize({1, 1, 1});
    // The ball belongs to High too, so a hit on it carries that name. In the world its centre is
    // at y = 8, Low spans 0.5 to 1.5 and High 2.5 to 3.5.
    high.addComponent<SphereCollider>().setCenter({0, 5, 0});
    // One step puts the finished compound into the world before the rays are sent.
    runtime.frame();
    const struct {
        Vec3 origin;
        Vec3 direction;
        const char* object;
        float distance;
        Vec3 normal;
    } cases[] = {
        {{0, 10, 0}, {0, -1, 0}, "High", 1.5f, {0, 1, 0}},
        {{0.45f, 10, 0.45f}, {0, -1, 0}, "High", 6.5f, {0, 1, 0}},
        {{0.8f, 10, 0}, {0, -1, 0}, "Low", 8.5f, {0, 1, 0}},
        {{0, 3, -5}, {0, 0, 1}, "High", 4.5f, {0, 0, -1}},
        {{0, 1, 5}, {0, 0, -1}, "Low", 4, {0, 0, 1}},
    };
    // From y = 10 the first ray meets the ball's top at 8.5, after 1.5 m. The second, 0.64 m off
    // the axis, passes the ball and meets High at 3.5, after 6.5 m. The third, at x = 0.8, passes
    // High as well and meets Low at 1.5, after 8.5 m.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        auto hit = runtime.physics().raycast(c.origin, c.direction, 100);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), c.object);
        // Whichever child is hit, the body reported is the one on the cart.
        EXPECT_EQ(hit->rigidbody, cart.getComponent<Rigidbody>());
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3f);
    }
    log().setEcho(true);
}

}  // namespace
}  // namespace engine
