// The field-scene fields of the reconnect panel, kept in a table by scene. A marker node under the scene removes
// the entry when the scene's subtree is deleted, so a later scene at the same address starts afresh.
#include "field/field_reconnect_fields.h"

#include <map>

#include "core/scene_interface.h"

namespace {

std::map<const SceneInterface*, FieldReconnectFields>& Table() {
    static std::map<const SceneInterface*, FieldReconnectFields> s_mapFields;
    return s_mapFields;
}

// Deleted with its parent scene; takes the scene's entry with it.
class FieldReconnectMarker : public TreeNode {
public:
    explicit FieldReconnectMarker(const SceneInterface* pScene) : TreeNode(0), m_pScene(pScene) {}
    ~FieldReconnectMarker() override { Table().erase(m_pScene); }

private:
    const SceneInterface* m_pScene;
};

} // namespace

const FieldReconnectFields* FindFieldReconnectFields(const SceneInterface* pScene) {
    auto it = Table().find(pScene);
    return it != Table().end() ? &it->second : nullptr;
}

FieldReconnectFields* EditFieldReconnectFields(SceneInterface* pScene) {
    if (pScene == nullptr) {
        return nullptr;
    }
    auto it = Table().find(pScene);
    if (it != Table().end()) {
        return &it->second;
    }
    FieldReconnectFields* pFields = &Table()[pScene];
    // Last among the children, so group lookups and walks meet the scene's own nodes first.
    TreeNode* pLast = pScene->GetFirstChild();
    while (pLast != nullptr && pLast->GetNextSibling() != nullptr) {
        pLast = pLast->GetNextSibling();
    }
    auto* pMarker = new FieldReconnectMarker(pScene);
    if (pLast != nullptr) {
        pLast->InsertAfter(pMarker);
    } else {
        pScene->AddChild(pMarker);
    }
    return pFields;
}
