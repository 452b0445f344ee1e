// The scene fields the camera reads, kept in a table by scene. A marker node under the scene removes the
// entry when the scene's subtree is deleted, so a later scene at the same address starts afresh.
#include "scenes/scene_view_fields.h"

#include <map>

#include "scenes/scene.h"

namespace {

std::map<const KXScene*, SceneViewFields>& Table() {
    static std::map<const KXScene*, SceneViewFields> s_mapFields;
    return s_mapFields;
}

// Deleted with its parent scene; takes the scene's entry with it.
class SceneFieldsMarker : public TreeNode {
public:
    explicit SceneFieldsMarker(const KXScene* pScene) : TreeNode(0), m_pScene(pScene) {}
    ~SceneFieldsMarker() override { Table().erase(m_pScene); }

private:
    const KXScene* m_pScene;
};

} // namespace

const SceneViewFields* FindSceneViewFields(const KXScene* pScene) {
    auto it = Table().find(pScene);
    return it != Table().end() ? &it->second : nullptr;
}

SceneViewFields* EditSceneViewFields(KXScene* pScene) {
    if (pScene == nullptr) {
        return nullptr;
    }
    auto it = Table().find(pScene);
    if (it != Table().end()) {
        return &it->second;
    }
    SceneViewFields* pFields = &Table()[pScene];
    // Last among the children, so group lookups and walks meet the scene's own nodes first.
    TreeNode* pLast = pScene->GetFirstChild();
    while (pLast != nullptr && pLast->GetNextSibling() != nullptr) {
        pLast = pLast->GetNextSibling();
    }
    SceneFieldsMarker* pMarker = new SceneFieldsMarker(pScene);
    if (pLast != nullptr) {
        pLast->InsertAfter(pMarker);
    } else {
        pScene->AddChild(pMarker);
    }
    return pFields;
}

KXHuman* GetSceneOwnCharacter(const KXScene* pScene) {
    const SceneViewFields* pFields = FindSceneViewFields(pScene);
    return pFields != nullptr ? pFields->m_pMyHuman : nullptr;
}

float GetSceneTerrainHeight(const KXScene* pScene, float fX, float fZ) {
    const SceneViewFields* pFields = FindSceneViewFields(pScene);
    return pFields != nullptr && pFields->m_pGround != nullptr ? pFields->m_pGround->GetTerrainHeight(fX, fZ)
                                                               : kNoTerrainHeight;
}

int32_t GetSceneWaterHeight(const KXScene* pScene, float fX, float fZ, float fHeight, float* pfWaterHeight) {
    const SceneViewFields* pFields = FindSceneViewFields(pScene);
    return pFields != nullptr && pFields->m_pGround != nullptr
               ? pFields->m_pGround->GetWaterHeight(fX, fZ, fHeight, pfWaterHeight)
               : 0;
}
