// The scene fields of the reconnect panel, kept in a table by scene. A marker node under the scene removes
// the entry when the scene's subtree is deleted, so a later scene at the same address starts afresh.
#include "scenes/scene_reconnect_fields.h"

#include <map>

#include "scenes/scene.h"

namespace {

std::map<const KXScene*, SceneReconnectFields>& Table() {
    static std::map<const KXScene*, SceneReconnectFields> s_mapFields;
    return s_mapFields;
}

// Deleted with its parent scene; takes the scene's entry with it.
class ReconnectFieldsMarker : public TreeNode {
public:
    explicit ReconnectFieldsMarker(const KXScene* pScene) : TreeNode(0), m_pScene(pScene) {}
    ~ReconnectFieldsMarker() override { Table().erase(m_pScene); }

private:
    const KXScene* m_pScene;
};

} // namespace

const SceneReconnectFields* FindSceneReconnectFields(const KXScene* pScene) {
    auto it = Table().find(pScene);
    return it != Table().end() ? &it->second : nullptr;
}

SceneReconnectFields* EditSceneReconnectFields(KXScene* pScene) {
    if (pScene == nullptr) {
        return nullptr;
    }
    auto it = Table().find(pScene);
    if (it != Table().end()) {
        return &it->second;
    }
    SceneReconnectFields* pFields = &Table()[pScene];
    // Last among the children, so group lookups and walks meet the scene's own nodes first.
    TreeNode* pLast = pScene->GetFirstChild();
    while (pLast != nullptr && pLast->GetNextSibling() != nullptr) {
        pLast = pLast->GetNextSibling();
    }
    auto* pMarker = new ReconnectFieldsMarker(pScene);
    if (pLast != nullptr) {
        pLast->InsertAfter(pMarker);
    } else {
        pScene->AddChild(pMarker);
    }
    return pFields;
}
