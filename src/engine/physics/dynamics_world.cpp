#include "engine/physics/dynamics_world.h"

namespace engine {

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    noteJoined(*body, before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    noteJoined(*body, before);
}

void DynamicsWorld::noteJoined(btRigidBody& body, int movingBefore) {
    const int moving = m_nonStaticRigidBodies.size();
    body.setUserIndex2(moving > movingBefore ? moving - 1 : -1);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    const int at = body->getUserIndex2();
    body->setUserIndex2(-1);
    // Still bodies were never listed.
    if (at < 0) {
        btCollisionWorld::removeCollisionObject(body);
        return;
    }
    // A place that does not name the body (set by other code since) falls back on the search.
    if (at >= m_nonStaticRigidBodies.size() || m_nonStaticRigidBodies[at] != body) {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        return;
    }
    m_nonStaticRigidBodies.removeAtIndex(at);
    if (at < m_nonStaticRigidBodies.size()) m_nonStaticRigidBodies[at]->setUserIndex2(at);
    btCollisionWorld::removeCollisionObject(body);
}

}  // namespace engine
