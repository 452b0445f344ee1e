/*
 * Turns a server id into a character through the object manager; id 0 or a non-character node
 * gives null.
 */
#include "characters/kx_human_lookup.h"

#include "characters/kx_human.h"
#include "core/object_manager.h"

KXHuman* FindHumanByServerId(int32_t nServerId) {
    if (g_pObjectManager == nullptr || nServerId == 0) {
        return nullptr;
    }
    return dynamic_cast<KXHuman*>(g_pObjectManager->FindNodeByValue(nServerId));
}
