// KXGate: a gate, door or barrier the server places as a ground item: two swinging leaves, a sinking or
// rising panel, or a glowing floor panel; it opens and closes in 1000 ms, can be picked while attackable,
// and writes its footprint into the scene's cell-height grid so that a closed gate blocks the way.
#pragma once
#include <cstdint>

#include "core/node_ref.h"
#include "effects/effect_billboard2.h"
#include "world/kx_item.h"

// Gate states.
constexpr int32_t kGateOpen = 1;
constexpr int32_t kGateClosed = 2;
constexpr int32_t kGateAttackable = 3;
constexpr int32_t kGateOpening = 4;
constexpr int32_t kGateClosing = 5;
constexpr int32_t kGateClosingAttackable = 6;

// The floor glow of the glow gates; the gate's reference clears itself when the scene deletes it first.
class KXGateGlow : public KXEffectBillBoard2, public RefTarget {
public:
    using KXEffectBillBoard2::KXEffectBillBoard2;
};

// What SetGate takes from the definition's model number.
struct GateShape {
    int32_t nModel = 0;
    float fHingeOffset = 1.2f;
    float fHitMinusX = 1.0f, fHitPlusX = 3.0f, fHitMinusZ = 1.0f, fHitPlusZ = 3.0f;
    int16_t nKind = 0;
    bool bFloorGlow = false;
    uint32_t dwGlowColour = 0;
};
GateShape ChooseGateShape(int32_t nModel2);

class KXGate : public KXItem {
public:
    KXGate();
    ~KXGate() override;

    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int32_t HitTest() override;
    virtual void SetGate(ItemSlot item);
    virtual void SetGateState(int32_t nState);

    KXGateGlow* GetFloorGlow() const { return m_pFloorGlow.Get(); } // test seam

    NodeRef<KXGateGlow> m_pFloorGlow;
    float m_fOpening = 0.0f;
    int32_t m_nState = kGateClosed;
    uint32_t m_nStateTime = 0;
    int16_t m_nGateCode = 0;
    int32_t m_nModel = 0;
    int32_t m_nModel2 = 0;
    float m_fHingeOffset = 1.2f;
    int16_t m_bFootprintSet = 0;
    int16_t m_nGateKind = 0;
    float m_fHitMinusX = 0.0f;
    float m_fHitPlusX = 2.0f;
    float m_fHitMinusZ = 0.0f;
    float m_fHitPlusZ = 2.0f;

private:
    // True when an own character exists and the gate lies more than 33 from its cell on x or z.
    bool OutOfRange() const;
    void ClearTargetIfThis();
    int32_t DrawModels();
};
