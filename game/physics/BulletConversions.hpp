#pragma once
// Conversions between glm and the physics library's math types. Only the physics sources include this.

#include "physics/PhysicsTypes.hpp"

#include <LinearMath/btTransform.h>

namespace mirefell {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btVector3 toBt(const glm::dvec3& v) {
    return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(const PhysicsPose& pose) {
    return btTransform(toBt(pose.rotation), toBt(pose.position));
}

inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline PhysicsPose toPose(const btTransform& t) {
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

} // namespace mirefell
