/*
 * Builds a copy of a vector with one component replaced. The argument is taken by value, so the
 * caller's vector stays unchanged: WithY({1, 2, 3}, 5) returns {1, 5, 3}.
 */
#pragma once

#include "platform/engine/Vector.h"

namespace DevUtilities::Extensions {

constexpr Platform::Vector3 WithX(Platform::Vector3 v, float x) {
    return {x, v.y, v.z};
}
constexpr Platform::Vector3 WithY(Platform::Vector3 v, float y) {
    return {v.x, y, v.z};
}
constexpr Platform::Vector3 WithZ(Platform::Vector3 v, float z) {
    return {v.x, v.y, z};
}
constexpr Platform::Vector2 WithX(Platform::Vector2 v, float x) {
    return {x, v.y};
}
constexpr Platform::Vector2 WithY(Platform::Vector2 v, float y) {
    return {v.x, y};
}

}  // namespace DevUtilities::Extensions
