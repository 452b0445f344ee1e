// KXSky: the scene's sky (the part the render device reads: the sky type that picks the clear colour).
#pragma once
#include <cstdint>

#include "core/tree_node.h"

class KXScene;

class KXSky : public TreeNode {
public:
    KXSky();
    ~KXSky() override;

    // 0 to 9, 10 to 19 while fading.
    int32_t m_nSkyType = 0;
};

// The sky of a scene; null for scenes without one.
KXSky* GetSceneSky(const KXScene* pScene);
// The scene keeps the reference; null removes it.
void SetSceneSky(const KXScene* pScene, KXSky* pSky);
