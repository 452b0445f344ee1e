// KXObjectContainer: the scene node that holds one terrain tile's placed objects, its effects and its
// lights. Only the members others read are declared here; the map object list builds the rest.
#pragma once
#include <cstdint>

#include "core/tree_node.h"

class KXGround;
class KXLight;
class KXObject;

constexpr int kContainerMaxLights = 6;
constexpr int kContainerMaxObjects = 4096;

class KXObjectContainer : public TreeNode {
public:
    explicit KXObjectContainer(KXGround* pGround = nullptr) : m_pGround(pGround) {}

    KXGround* m_pGround = nullptr; // not owned
    int32_t m_nLightCount = 0;
    KXLight* m_apLights[kContainerMaxLights] = {};
    TreeNode* m_pEffectGroup = nullptr;
    int32_t m_nObjectCount = 0;
    KXObject* m_apObjects[kContainerMaxObjects] = {};
};
