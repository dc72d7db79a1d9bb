/*
 * Keeps the parent and child links and derives world placement from local values. Nothing in world
 * space is cached: each world read walks up the parents, so a moved parent shows in its children
 * at once. A parent's move does not count as a change of its children, so a cache of world values
 * has to follow the ancestors' counts as well.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

Transform::~Transform() {
    // Called while the members still exist, so the watcher can read the local placement one last
    // time.
    if (watcher_) watcher_->placementGone(*this);
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::setParent(Transform* parent) {
    // Refusing itself and its own descendants keeps the hierarchy free of cycles, on which root()
    // and isChildOf() would loop forever.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    unlink();
    parent_ = parent;
    // unlink() has already counted one change, so a new parent counts two. This one lets the
    // watcher see the new parent_.
    changed();
    if (parent_) parent_->children_.push_back(this);
    // Comes last, when the links in both directions are complete, since it can run game callbacks.
    runtime().reparented(gameObject());
}

void Transform::unlink() {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
    changed();
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    changed();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    // Solves parent x local = world for local; normalizing keeps rounding errors from building up.
    localRotation_ = normalized(parent_ ? inverse(parent_->rotation()) * world : world);
    changed();
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations in between: under a parent scaled (2, 1, 1), a
    // child turned 90 degrees about z still reads (2, 1, 1), though its y axis is the stretched
    // one.
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (5, 0, 0), the
    // point (1, 0, 0) becomes (7, 0, 0).
    Vec3 p = localRotation_ * scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse order, outermost parent first.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 unrotated = inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to 0 has no inverse; it gives 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::lookAt(Vec3 worldTarget) {
    // A target at the transform's own position gives the identity world rotation, because
    // lookRotation returns identity for a zero direction.
    setRotation(lookRotation(worldTarget - position()));
}

}  // namespace engine
