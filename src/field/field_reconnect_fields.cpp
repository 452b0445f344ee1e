// The reconnect panel's view of the field scene's own references.
#include "field/field_reconnect_fields.h"

#include "core/scene_interface.h"

const FieldReconnectFields* FindFieldReconnectFields(const SceneInterface* pScene) {
    return pScene != nullptr ? const_cast<SceneInterface*>(pScene)->GetReconnectFields() : nullptr;
}

FieldReconnectFields* EditFieldReconnectFields(SceneInterface* pScene) {
    return pScene != nullptr ? pScene->GetReconnectFields() : nullptr;
}
