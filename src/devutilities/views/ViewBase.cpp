/*
 * Destroys the whole owning object, not just this one component.
 */
#include "devutilities/views/ViewBase.h"

#include "platform/engine/GameObject.h"

namespace DevUtilities::MVVM {

void ViewBase<void>::DestroyInstance() {
    Platform::GameObject::Destroy(Owner());
}

}  // namespace DevUtilities::MVVM
