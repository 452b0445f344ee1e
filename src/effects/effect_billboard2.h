// KXEffectBillBoard2: a billboard effect node (the part the scene switch creates). The meaning of the
// seven construction values belongs to the effect code; they are kept as given.
#pragma once
#include "core/tree_node.h"

#include <cstdint>

class KXEffectBillBoard2 : public TreeNode {
public:
    KXEffectBillBoard2(int32_t nArg0, int32_t nArg1, float fArg2, float fArg3, float fArg4, float fArg5, int32_t nArg6);
    ~KXEffectBillBoard2() override;

    int32_t m_nShown = 0; // the first flag word: 1 = shown
    float m_afPosition[3] = {};
    int32_t m_anArgs[2];
    float m_afArgs[4];
    int32_t m_nArg6;
};
