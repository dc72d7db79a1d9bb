// The dynamics world lets bodies go without searching for them, and must leave Bullet's
// lists exactly as Bullet's own removal would: their order is the order each step works in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/dynamics_world.h"

namespace engine::test {
namespace {

// Bullet's own world, its list of moving bodies in view.
class ReferenceWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Opens up a protected list of the base class. DynamicsWorld answers to the same method name,
    // which lets Rig read either world with the same code.
    [[nodiscard]] const btAlignedObjectArray<btRigidBody*>& movingBodies() const {
        return m_nonStaticRigidBodies;
    }
};

// Dynamic bodies get mass 1, the other two mass 0, which Bullet marks as static. The kinematic
// flag is added beside that mark and does not replace it.
enum class Kind { Dynamic, Kinematic, Still };

// A world of either kind with its own bodies; body i carries i as its user index.
template <class World>
struct Rig {
    // The world keeps pointers to the dispatcher, broadphase, solver and configuration, so these
    // are declared before it. Bodies are created here but join the world only when a script says
    // so.
    explicit Rig(const std::vector<Kind>& kinds)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        for (size_t i = 0; i < kinds.size(); ++i) {
            const float mass = kinds[i] == Kind::Dynamic ? 1.0f : 0.0f;
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape);
            auto body = std::make_unique<btRigidBody>(info);
            if (kinds[i] == Kind::Kinematic)
                body->setCollisionFlags(body->getCollisionFlags() |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setUserIndex(int(i));
            bodies.push_back(std::move(body));
        }
    }
    // The bodies are declared after the world and so are freed before it; they must leave it here,
    // or the world would be left with dangling pointers. Going from the end keeps the index valid
    // as the list shrinks.
    ~Rig() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    // Writes the list as user indices in list order, so that two worlds with different body
    // objects can be compared and a failure can be read directly.
    [[nodiscard]] std::string moving() const {
        std::string out;
        for (int i = 0; i < world.movingBodies().size(); ++i)
            out += std::to_string(world.movingBodies()[i]->getUserIndex()) + " ";
        return out;
    }
    [[nodiscard]] std::string objects() const {
        std::string out;
        for (int i = 0; i < world.getNumCollisionObjects(); ++i)
            out += std::to_string(world.getCollisionObjectArray()[i]->getUserIndex()) + " ";
        return out;
    }

    // Shared by the bodies, which hold it by pointer, so it is declared first and outlives them.
    btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// '+' adds a body (with its groups when followed by 'g'), '-' removes it by removeRigidBody,
// 'x' by removeCollisionObject; the digit names the body.
struct Script {
    const char* name;
    std::vector<Kind> kinds;
    // One digit names a body, so a script can use ten at most. A body must be in the world when it
    // is removed and out of it when it is added.
    const char* steps;
};

template <class World>
void play(Rig<World>& rig, char op, char group, size_t which) {
    btRigidBody* body = rig.bodies[which].get();
    if (op == '+' && group == 'g')
        rig.world.addRigidBody(body, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    else if (op == '+')
        rig.world.addRigidBody(body);
    else if (op == '-')
        rig.world.removeRigidBody(body);
    else
        rig.world.removeCollisionObject(body);
}

// Plays each script into both worlds and compares their lists after each operation. Bullet fills a
// gap with the last entry: in the script from the middle, 0 1 2 3 4 becomes 0 1 4 3 when 2 leaves
// and 0 3 4 when 1 leaves. Closing up the gap instead would keep the same members but in another
// order, and would fail here.
TEST(DynamicsWorldTest, BodiesLeaveBulletsListsAsBulletsOwnRemovalLeavesThem) {
    constexpr Kind D = Kind::Dynamic, K = Kind::Kinematic, S = Kind::Still;
    const Script scripts[] = {
        {"in joining order", {D, D, D, D, D}, "+0 +1 +2 +3 +4 -0 -1 -2 -3 -4"},
        {"last first", {D, D, D, D, D}, "+0 +1 +2 +3 +4 -4 -3 -2 -1 -0"},
        {"from the middle, then back", {D, D, D, D, D}, "+0 +1 +2 +3 +4 -2 -1 +2 +1 -4 -0 -2"},
        {"with groups", {D, D, D, D}, "+0g +1g +2g +3g -1 -0 +1g -3 -2 -1"},
        {"mixed kinds", {D, K, S, D, K, D}, "+0 +1 +2 +3 +4 +5 -1 -0 -2 +0 -5 -4 -3 -0"},
        {"as collision objects", {D, D, K, D}, "+0 +1 +2 +3 x1 x2 -0 +1 x3 x1"},
        {"the only one", {D}, "+0 -0 +0 x0 +0g -0"},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        Rig<DynamicsWorld> ours(script.kinds);
        Rig<ReferenceWorld> bullets(script.kinds);
        const std::string steps = script.steps;
        for (size_t at = 0; at < steps.size(); ++at) {
            if (steps[at] == ' ') continue;
            const char op = steps[at];
            const size_t which = size_t(steps[at + 1] - '0');
            // The last operation has nothing after its digit, so the read must not go past the end
            // of the string.
            const char group = at + 2 < steps.size() ? steps[at + 2] : ' ';
            play(ours, op, group, which);
            play(bullets, op, group, which);
            SCOPED_TRACE(steps.substr(0, at + 2));
            // Stops at the first difference, since later operations would only carry it on. The
            // trace above shows the script up to this point.
            ASSERT_EQ(ours.moving(), bullets.moving());
            ASSERT_EQ(ours.objects(), bullets.objects());
            // Moves to the operation's last character, and the loop's own increment then goes on
            // to the space after it.
            at += group == 'g' ? 2 : 1;
        }
    }
}

}  // namespace
}  // namespace engine::test
