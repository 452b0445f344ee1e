// OnDropListSearchChanged: keeps the drop list's search text.
#include "fieldtools/drop_list_search.h"

#include <cstring>

#include "core/object_manager.h"
#include "core/scene_interface.h"

char g_szDropListSearchText[kDropListSearchCapacity] = {};

void OnDropListSearchChanged(const char* szText) {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return;
    }
    std::memset(g_szDropListSearchText, 0, sizeof(g_szDropListSearchText));
    if (szText != nullptr) {
        std::strncpy(g_szDropListSearchText, szText, sizeof(g_szDropListSearchText) - 1);
    }
}
