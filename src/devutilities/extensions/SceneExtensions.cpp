/*
 * Changes an object's layer or returns its transform to the local defaults. Both work directly on
 * the object passed in.
 */
#include "devutilities/extensions/SceneExtensions.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace DevUtilities::Extensions {

void SetLayer(Platform::GameObject& object, int layerIndex, bool includeChilds) {
    // Checked before either branch, so a bad index such as 32 throws with no object in the
    // hierarchy changed.
    if (layerIndex < 0 || layerIndex >= Platform::LAYER_COUNT) {
        throw std::out_of_range("Layer " + std::to_string(layerIndex) + " is outside 0..31");
    }
    if (includeChilds) {
        object.SetLayerRecursively(layerIndex);
    } else {
        object.SetLayer(layerIndex);
    }
}

void Reset(Platform::Transform& transform) {
    // All three values are relative to the parent, so a child ends up at its parent's origin, not
    // the world's.
    transform.SetLocalPosition(Platform::Vector3{0.0F, 0.0F, 0.0F});
    transform.SetLocalRotation(Platform::Quaternion::Identity());
    transform.SetLocalScale(Platform::Vector3{1.0F, 1.0F, 1.0F});
}

void ResetTransform(Platform::GameObject& object) {
    Reset(object.GetTransform());
}

}  // namespace DevUtilities::Extensions
