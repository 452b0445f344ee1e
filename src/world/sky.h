// KXSky: the scene's sky (the part the render device reads: the sky type that picks the clear colour); the
// scene keeps it (SceneInterface::GetSky).
#pragma once
#include <cstdint>

#include "core/tree_node.h"

class KXSky : public TreeNode {
public:
    KXSky();
    ~KXSky() override;

    // 0 to 9, 10 to 19 while fading.
    int32_t m_nSkyType = 0;
    // Effect texture the reflective objects mirror (the sky's own pick comes with the sky).
    int32_t m_nTargetTexture = 0;
};
