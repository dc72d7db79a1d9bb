#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world, except that a moving body leaves its list of moving bodies
// without a search from the list's start: each body keeps its place in that list in its
// second user index, and leaves it as Bullet's own removal does (the last body takes its
// place), so the list's order, and what each step does with it, stays Bullet's.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    [[nodiscard]] const btAlignedObjectArray<btRigidBody*>& movingBodies() const {
        return m_nonStaticRigidBodies;
    }

  private:
    void noteJoined(btRigidBody& body, int movingBefore);
};

}  // namespace engine
