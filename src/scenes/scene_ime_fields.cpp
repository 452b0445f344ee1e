// The scene's input-method texts, kept in a table by scene. A marker node under the scene removes the
// entry when the scene's subtree is deleted, so a later scene at the same address starts afresh.
#include "scenes/scene_ime_fields.h"

#include <map>

#include "scenes/scene.h"

namespace {

std::map<const KXScene*, SceneImeFields>& Table() {
    static std::map<const KXScene*, SceneImeFields> s_mapFields;
    return s_mapFields;
}

class SceneImeFieldsMarker : public TreeNode {
public:
    explicit SceneImeFieldsMarker(const KXScene* pScene) : TreeNode(0), m_pScene(pScene) {}
    ~SceneImeFieldsMarker() override { Table().erase(m_pScene); }

private:
    const KXScene* m_pScene;
};

} // namespace

const SceneImeFields* FindSceneImeFields(const KXScene* pScene) {
    auto it = Table().find(pScene);
    return it != Table().end() ? &it->second : nullptr;
}

SceneImeFields* EditSceneImeFields(KXScene* pScene) {
    if (pScene == nullptr) {
        return nullptr;
    }
    auto it = Table().find(pScene);
    if (it != Table().end()) {
        return &it->second;
    }
    SceneImeFields* pFields = &Table()[pScene];
    // Last among the children, so group lookups and walks meet the scene's own nodes first.
    TreeNode* pLast = pScene->GetFirstChild();
    while (pLast != nullptr && pLast->GetNextSibling() != nullptr) {
        pLast = pLast->GetNextSibling();
    }
    auto* pMarker = new SceneImeFieldsMarker(pScene);
    if (pLast != nullptr) {
        pLast->InsertAfter(pMarker);
    } else {
        pScene->AddChild(pMarker);
    }
    return pFields;
}
