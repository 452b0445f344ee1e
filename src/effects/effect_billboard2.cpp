// KXEffectBillBoard2: keeps its construction values.
#include "effects/effect_billboard2.h"

KXEffectBillBoard2::KXEffectBillBoard2(int32_t nArg0, int32_t nArg1, float fArg2, float fArg3, float fArg4, float fArg5,
                                       int32_t nArg6)
    : TreeNode(0), m_anArgs{nArg0, nArg1}, m_afArgs{fArg2, fArg3, fArg4, fArg5}, m_nArg6(nArg6) {}

KXEffectBillBoard2::~KXEffectBillBoard2() = default;
