// KXHuman::UpdateAmbientEffects: the per-kind recipes. Timed recipes pace themselves by the character's
// spawn times; the per-frame ones (J, K, S, T, U) spawn every drawn frame.
#include "characters/kx_human_ambient.h"

#include <cmath>
#include <new>

#include "characters/kx_human.h"
#include "characters/kx_human_light.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/scene_interface.h"
#include "effects/effect_billboard.h"
#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "effects/skill_spchange.h"
#include "effects/fx3d_kinds.h"
#include "field/field_scene.h"
#include "field/field_sky_state.h"
#include "models/skinned_model.h"
#include "scenes/scene.h"

namespace {

constexpr float kPi = 3.14159265f;

// One spark's recipe values.
struct Spark {
    int32_t nTexture = 0;
    int32_t nLifeTime = 0;
    // These four go unchanged to the billboard constructor as its third to sixth arguments.
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    // Also copies the spawn point into the billboard's m_vBase; without it that member keeps what
    // the constructor gave it.
    bool bStart = false;
    bool bAdditive = true;
    // Gates fRise: while this is false the rise value is ignored, even if it is set.
    bool bRise = false;
    float fRise = 0.0f;
    uint32_t dwColour = 0; // 0: stays white
    int32_t nFade = -1;    // -1: the billboard's own
};

// Builds one billboard from the recipe and hands it to the scene's effect group, keeping no
// pointer. With no scene, no group or no memory the spark is dropped quietly. A timed caller has
// already stamped its timer by then, so nothing is retried before the next interval.
void AddSpark(const Spark& s, const Vector3& vAt) {
    TreeNode* pGroup = g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
    if (pGroup == nullptr) {
        return;
    }
    auto* p = new (std::nothrow) KXEffectBillBoard(s.nTexture, s.nLifeTime, s.a, s.b, s.c, s.d, 1, 80);
    if (p == nullptr) {
        return;
    }
    p->m_vPosition = vAt;
    if (s.bStart) {
        p->m_vBase = vAt;
    }
    p->m_nBlendMode = s.bAdditive ? 1 : 0;
    if (s.bRise) {
        p->m_nMotion = 1;
        p->m_fMoveY = s.fRise;
    }
    // Zero is a real mode here and overrides the billboard's own; only a negative value leaves it
    // alone.
    if (s.nFade >= 0) {
        p->m_nColorMode = s.nFade;
    }
    if (s.dwColour != 0) {
        p->SetColor(s.dwColour);
    }
    pGroup->AddChild(p);
}

// Random step from -5 to 4 times k, given a non-negative signed CoreRand: k = 0.05 gives -0.25 to
// 0.20. Each call draws a new number.
float Jitter(float k) {
    return float(CoreRand() % 10 - 5) * k;
}

// Works on a copy, so the anchor passed in stays where it is. x and z get separate draws and the
// height is kept.
Vector3 JitterXZ(Vector3 v, float k) {
    v.x += Jitter(k);
    v.z += Jitter(k);
    return v;
}

// Moves an attached effect onto a point, raised by fRaise, and advances it one frame.
void Follow(TreeNode* pNode, const Vector3& vAt, float fRaise) {
    auto* pEffect = dynamic_cast<KXEffect*>(pNode);
    if (pEffect == nullptr) {
        return;
    }
    // The position is set before the update so that the effect advances from this frame's point,
    // not the last one.
    pEffect->m_vPosition = Vector3{vAt.x, vAt.y + fRaise, vAt.z};
    pEffect->FrameUpdate(0);
}

// Timer of "every > N ms": false while now - last is N or less, else stamps now.
bool Due(uint32_t& rLast, uint32_t uNow, uint32_t uEvery) {
    if (uNow - rLast <= uEvery) {
        return false;
    }
    rLast = uNow;
    return true;
}

// Null unless the current scene both reports the field id and really is a KXFieldScene, so callers
// need just one null test.
KXFieldScene* CurrentField() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

} // namespace

// Picks exactly one row; the first match wins, so narrow tests must stay above broad ones. Kind 30
// shows it: mesh 0 to 2 gives RecipeF, mesh 4 gives RecipeG, and other meshes drop through to
// RecipeL. It only reads state.
AmbientRow ChooseAmbientRow(const KXHuman& h) {
    const int32_t k = h.m_nModelClass;
    const int32_t nMesh = h.m_asPart[0];
    const int32_t nTexture = h.m_asPart[1];
    // Stands first so that m_bAffect31 can replace a kind's usual row. It needs a glow in slot 0;
    // without one, even kinds 36 and 37 go on to the tests below.
    if (h.m_apAuraA[0] != nullptr && (k == 36 || k == 37 || h.m_bAffect31 != 0)) {
        return AmbientRow::FollowGlows;
    }
    if (k == 32) {
        return AmbientRow::Kind32;
    }
    if (k == 34 || k == 23 || (k == 21 && nMesh == 10)) {
        return AmbientRow::FollowTwo;
    }
    if (k == 16 && nMesh == 6) {
        return AmbientRow::RecipeD;
    }
    if (k == 16 && nMesh == 0 && nTexture == 1) {
        return AmbientRow::RecipeE;
    }
    if (k == 30 && nMesh >= 0 && nMesh <= 2) {
        return AmbientRow::RecipeF;
    }
    if ((k == 30 && nMesh == 4) || (k == 38 && h.m_asPart[4] == 14 && h.m_cTeam == 0)) {
        return AmbientRow::RecipeG;
    }
    // Must precede the scale test for RecipeL: a large kind 25 with mesh 3 and texture 8 would
    // match both, and gets this one.
    if (k == 25 && ((nMesh == 3 && nTexture == 8) || nMesh == 12)) {
        return AmbientRow::RecipeH;
    }
    if (k == 28 && nMesh == 2) {
        return AmbientRow::RecipeI;
    }
    if (k == 22 || k == 27) {
        return AmbientRow::RecipeJ;
    }
    if (k == 18 && h.m_nMotion == 5) {
        return AmbientRow::RecipeK;
    }
    // Kind 30 is a catch-all here, relying on the two earlier kind 30 tests having taken meshes 0
    // to 2 and 4.
    if ((k == 25 && nMesh == 3 && h.m_fScale > 1.1751f) || k == 30) {
        return AmbientRow::RecipeL;
    }
    if (k == 21 && nMesh == 4) {
        return AmbientRow::RecipeM;
    }
    if (k == 29 && nMesh == 1) {
        return AmbientRow::FollowOne;
    }
    if (k == 38 && h.m_cTeam > 0) {
        return AmbientRow::FollowBack;
    }
    // Depends on a global that RecipeU writes below, so one character's update can alter the row
    // chosen for another.
    if (k == 33 && nMesh == 1 && g_nMapZoneKind == 2) {
        return AmbientRow::ZoneGlow;
    }
    if (k == 16 && nMesh == 7) {
        return AmbientRow::RecipeQ;
    }
    if (k == 39) {
        return AmbientRow::Follow39;
    }
    if (k == 56 && nMesh == 0) {
        return AmbientRow::RecipeS;
    }
    if (k == 66 && h.m_bInvisible == 0) {
        return AmbientRow::RecipeT;
    }
    if (k == 67) {
        return AmbientRow::RecipeU;
    }
    // Tested after the kind rows, so the head item has an effect only on characters that no
    // earlier test claimed.
    if (h.m_sHeadItem == 4161 || h.m_sHeadItem == 4162) {
        return AmbientRow::RecipeX;
    }
    // The default for everyone else; its case checks the mount itself and usually has nothing to
    // do when there is none.
    return AmbientRow::MountSparkle;
}

// Runs one row's recipe, then the held-weapon effects, which do not depend on the row. The anchors
// are read as they stand, so they need to be current before this call. A removed character neither
// spawns nor advances anything.
void KXHuman::UpdateAmbientEffects() {
    if (IsRemoved()) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    const float s = m_fScale;
    const Vector3* A = m_aAnchors;
    const int32_t k = m_nModelClass;

    switch (ChooseAmbientRow(*this)) {
    case AmbientRow::FollowGlows: {
        // Slot i sits on anchor kAnchors[i], raised by kRaise[i] times the scale: slot 5 goes to
        // anchor 2, lifted by 0.3 * s. The two tables must keep the same order and length.
        static const int kAnchors[7] = {8, 9, 1, 6, 7, 2, 3};
        static const float kRaise[7] = {0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 0.3f, 0.3f};
        for (int i = 0; i < 7; ++i) {
            Follow(m_apAuraA[i], A[kAnchors[i]], kRaise[i] * s);
        }
        break;
    }
    case AmbientRow::Kind32:
        if (m_asPart[0] == 2) {
            for (int i = 0; i < 6; ++i) {
                Follow(m_apAuraA[i], A[i], 0.5f * s);
            }
        } else if (m_asPart[0] == 1 && m_asPart[1] == 0 && Due(m_dwAmbientSpawnTime, uNow, 500)) {
            // Due comes last in the condition above, so the timer is stamped only for mesh 1 with
            // texture 0. At scale 1 the first three values are 1.1, 1.3 and 1.1.
            Spark sp{119, 3000, s + 0.1f, s + 0.3f, s + 0.1f, 0.0001f};
            sp.bStart = true;
            sp.bAdditive = false;
            sp.nFade = 3;
            for (int i = 0; i < 6; ++i) {
                AddSpark(sp, A[i]);
            }
        }
        break;
    case AmbientRow::FollowTwo:
        Follow(m_apAuraA[0], A[0], 0.0f);
        Follow(m_apAuraA[1], A[1], 0.0f);
        break;
    case AmbientRow::RecipeD:
        if (Due(m_dwAmbientSpawnTime, uNow, 300)) {
            const Spark sp{0, 2500, 1.5f * s, 1.5f * s, 1.5f * s, 0.001f, false, true, false, 0.0f, 0xFF00AA66};
            for (int i = 1; i <= 7; ++i) {
                AddSpark(sp, JitterXZ(A[i], 0.05f));
            }
        }
        break;
    case AmbientRow::RecipeE:
        if (Due(m_dwAmbientSpawnTime, uNow, 300)) {
            const Spark sp{0, 2500, 0.1f * s, 0.1f * s, 0.1f * s, 0.001f, false, true, false, 0.0f, 0xFFAAAAAA};
            AddSpark(sp, JitterXZ(A[0], 0.05f));
        }
        // Outside the timer on purpose: the attached effects must move every frame, while the
        // spark is spawned only at intervals.
        Follow(m_apAuraB[1], A[8], 0.0f);
        Follow(m_apAuraB[2], A[9], 0.0f);
        break;
    case AmbientRow::RecipeF:
        if (Due(m_dwAmbientSpawnTime, uNow, 300)) {
            const Spark sp{0, 2500, 0.005f * s, 0.005f * s, 0.005f * s, 0.001f, false, true, false, 0.0f, 0xFFAAAAAA};
            AddSpark(sp, JitterXZ(A[0], 0.05f));
        }
        break;
    case AmbientRow::RecipeG:
        if (Due(m_dwAmbientSpawnTime, uNow, 100)) {
            // Two rows of the chooser share this recipe: kind 38 uses anchors 2 and 3, kind 30
            // uses anchors 1 and 2.
            const int nFirst = k == 38 ? 2 : 1;
            for (int i = 0; i < 2; ++i) {
                const Spark sp{0, 1500 + 400 * i, 0.1f, 0.1f, 0.1f, 0.001f, false, true, false, 0.0f, 0xFFFF6666};
                AddSpark(sp, JitterXZ(A[i + nFirst], 0.05f));
            }
        }
        break;
    case AmbientRow::RecipeH:
        // Uses the second timer, so this pace is independent of recipes that stamp
        // m_dwAmbientSpawnTime.
        if (Due(m_dwAmbientSpawnTime2, uNow, 1000)) {
            for (int i = 0; i < 2; ++i) {
                const float r = float(CoreRand() % 3);
                // Zero for the first spark, which stays centred; the second shifts by 0, 0.3 or
                // 0.6, outwards on x and z and down by the same amount.
                const float e = 0.3f * float(i) * r;
                Spark sp{89, 2400 + 600 * i, 0.1f * r + 1.2f * s, s + 0.3f, 0.1f * r + 1.2f * s, 0.0005f};
                sp.bStart = true;
                sp.bAdditive = false;
                sp.bRise = true;
                sp.fRise = -2.0f;
                AddSpark(sp, Vector3{m_fX + e, m_fHeight + 1.6f * s - e, m_fZ + e});
            }
            const int32_t q = CoreRand() % 3;
            // The ground group belongs to KXScene, hence the cast. If it is missing, only the
            // ground shade is skipped; the two sparks are already out.
            auto* pScene = dynamic_cast<KXScene*>(g_pCurrentScene);
            if (pScene != nullptr && pScene->m_pGroundEffectGroup != nullptr) {
                auto* pShade = new (std::nothrow) KXShade(2, 89, 1.0f);
                if (pShade != nullptr) {
                    pShade->m_nFadeMode = 0;
                    pShade->m_nLifeTime = 3000;
                    // q is 0, 1 or 2, turning the texture by 0, 30 or 60 degrees; the same q also
                    // shifts the shade by 0, 0.2 or 0.4 on both axes.
                    pShade->m_fTextureAngle = float(q) * kPi / 6.0f;
                    pShade->SetColor(0xCCCCCCCC);
                    // Subtracting pi flips both signs, so the offset is -0.5 cos(yaw) on x and
                    // +0.5 sin(yaw) on z. Yaw 0 with q = 0 puts the shade 0.5 towards negative x.
                    pShade->SetPosition(m_fX + std::cos(m_fYaw - kPi) * 0.5f + 0.2f * float(q),
                                        m_fZ - std::sin(m_fYaw - kPi) * 0.5f + 0.2f * float(q));
                    pScene->m_pGroundEffectGroup->AddChild(pShade);
                }
            }
        }
        break;
    case AmbientRow::RecipeI:
        if (Due(m_dwAmbientSpawnTime, uNow, 1000)) {
            for (int i = 0; i < 6; ++i) {
                const float r = float(CoreRand() % 5);
                // r runs from 0 to 4, so at scale 1 the size lies between 0.2 and 0.6, drawn
                // afresh for each of the six sparks.
                const float fSize = 0.1f * r + 0.2f * s;
                Spark sp{0, 1500 + 400 * i, fSize, fSize, fSize, 0.001f};
                sp.bAdditive = false;
                sp.dwColour = 0xFF00FF00;
                // Even sparks start one unit above the character's height, odd ones at anchor 0,
                // three of each.
                AddSpark(sp, i % 2 == 0 ? Vector3{m_fX, m_fHeight + 1.0f, m_fZ} : A[0]);
            }
        }
        break;
    case AmbientRow::RecipeJ: {
        // No timer guards this row, so the number of sparks grows with the frame rate. One draw
        // drives all three sizes: r = 4 gives 0.05, 0.13 and 0.05.
        const float r = float(CoreRand() % 5);
        Spark sp{0, 1500, 0.01f * r + 0.01f, 0.03f * r + 0.01f, 0.01f * r + 0.01f, 0.0001f};
        sp.bStart = true;
        sp.bRise = true;
        sp.fRise = -1.0f;
        sp.dwColour = k == 27 ? 0xFFFFDD88 : 0xFFFFFFCC;
        AddSpark(sp, JitterXZ(A[0], 0.02f));
        break;
    }
    case AmbientRow::RecipeK:
        for (int i = 0; i < 2; ++i) {
            const Spark sp{0, 1500 + 400 * i, 0.1f, 0.1f, 0.1f, 0.001f, false, true, false, 0.0f, 0xFFFF6666};
            AddSpark(sp, JitterXZ(A[i], 0.05f));
        }
        break;
    case AmbientRow::RecipeL:
        if (Due(m_dwAmbientSpawnTime, uNow, 100)) {
            const uint32_t dwColour = k == 30 ? 0xFF66FF66 : 0xFFFF6666;
            for (int i = 0; i < 2; ++i) {
                const Spark sp{0, 1500 + 400 * i, 0.1f, 0.1f, 0.1f, 0.001f, false, true, false, 0.0f, dwColour};
                AddSpark(sp, JitterXZ(A[i + 1], 0.05f));
            }
        }
        break;
    case AmbientRow::RecipeM:
        if (Due(m_dwAmbientSpawnTime, uNow, 100)) {
            for (int i = 0; i < 2; ++i) {
                // i selects the lifetime (1500 or 1900) and j the anchor (1 or 2), so each firing
                // adds four sparks.
                for (int j = 0; j < 2; ++j) {
                    const Spark sp{0, 1500 + 400 * i, 0.1f, 0.1f, 0.1f, 0.001f, false, true, false, 0.0f, 0xFFFFAA66};
                    AddSpark(sp, JitterXZ(A[j + 1], 0.05f));
                }
            }
        }
        break;
    case AmbientRow::FollowOne:
        Follow(m_apAuraA[0], A[0], 0.0f);
        break;
    case AmbientRow::FollowBack:
        // Slot and anchor share an index here, and slot 0 is left untouched.
        for (int i = 1; i <= 6; ++i) {
            Follow(m_apAuraA[i], A[i], 0.0f);
        }
        break;
    case AmbientRow::ZoneGlow:
        for (int i = 0; i < 7; ++i) {
            // Follow copes with null, but SetColor is called on the slot first, so this test is
            // needed.
            if (m_apAuraA[i] != nullptr) {
                m_apAuraA[i]->SetColor(0xFFFF5500);
                Follow(m_apAuraA[i], A[i], 0.3f * s);
            }
        }
        break;
    case AmbientRow::RecipeQ:
        if (Due(m_dwAmbientSpawnTime, uNow, 100)) {
            for (int i = 0; i < 2; ++i) {
                const Spark sp{0, 1500 + 400 * i, 0.1f, 0.1f, 0.1f, 0.001f, false, true, false, 0.0f, 0xFFFF8800};
                AddSpark(sp, JitterXZ(Vector3{m_fX, m_fHeight + 0.2f, m_fZ}, 0.05f));
            }
        }
        break;
    case AmbientRow::Follow39: {
        static const int kAnchors[4] = {6, 7, 2, 3};
        for (int i = 0; i < 4; ++i) {
            Follow(m_apAuraA[i], A[kAnchors[i]], 0.0f);
        }
        break;
    }
    case AmbientRow::RecipeS: {
        KXSkillMagicShield* pShield = m_apShield[4];
        // The flag lets this block run once until it is cleared; otherwise the shield's height
        // would be drawn again every frame. The offset lies between 0 and -0.49.
        if (pShield != nullptr && m_bAffect32 == 0) {
            // For this kind the status byte records that the step ran; the next affect update clears it.
            m_bAffect32 = 1;
            pShield->m_dwDuration = 3000;
            pShield->m_fHeightOffset = -float(CoreRand() % 50) / 100.0f;
            pShield->SetColor(0xFFFFFFFF);
        }
        const float r = float(CoreRand() % 5);
        Spark sp{0, 1500, 0.4f * r + 0.2f, 0.7f * r + 0.9f, 0.5f * r + 0.5f, 0.0001f};
        sp.bStart = true;
        sp.bRise = true;
        sp.fRise = -3.0f;
        sp.dwColour = 0xFFFF7777;
        Vector3 v = A[0];
        v.x += float(CoreRand() % 40 - 5) * 0.02f;
        v.z += Jitter(0.02f);
        AddSpark(sp, v);
        break;
    }
    case AmbientRow::RecipeT: {
        // Scatters a point around an anchor by -0.06 to 0.04 on x and -0.40 to 0.38 on z, in world
        // axes, so the wide side does not turn with the character.
        auto Around = [&](int nAnchor, float fLift) {
            Vector3 v = A[nAnchor];
            v.x += float(CoreRand() % 6 - 3) * 0.02f;
            v.y += fLift;
            v.z += float(CoreRand() % 40 - 20) * 0.02f;
            return v;
        };
        auto Make = [](int32_t nLife, float a, float b, float c, float fRise, uint32_t dwColour) {
            Spark sp{0, nLife, a, b, c, 0.0001f};
            sp.bStart = true;
            sp.bRise = true;
            sp.fRise = fRise;
            sp.dwColour = dwColour;
            return sp;
        };
        {
            // The point is drawn into a local before r because C++ does not fix the order in which
            // arguments are evaluated; this keeps the sequence of random draws the same on every
            // build.
            const Vector3 v = Around(8, 0.6f);
            const float r = float(CoreRand() % 20);
            AddSpark(Make(500, 0.4f, 0.1f * r + 0.004f, 0.01f * r, 0.9f, 0xFFAAAACC), v);
        }
        {
            const Vector3 v = Around(8, 0.6f);
            const float r = float(CoreRand() % 20);
            AddSpark(Make(500, 0.3f, 0.1f * r + 0.003f, 0.01f * r + 0.09f, 0.5f, 0xFF9999AA), v);
        }
        AddSpark(Make(500, 1.5f, 1.5f, 0.45f, 0.5f, 0xFF1111AA), Around(8, 0.6f));
        for (int nAnchor = 9; nAnchor <= 10; ++nAnchor) {
            const Vector3 v = Around(nAnchor, 0.0f);
            const float r = float(CoreRand() % 20);
            AddSpark(Make(700, 0.01f * r + 0.1f, 0.1f * r + 0.001f, 0.01f * r + 0.03f, -0.5f, 0xFFFFAAAA), v);
        }
        break;
    }
    case AmbientRow::RecipeU: {
        KXFieldScene* pField = CurrentField();
        // Done on every frame, ahead of the timer, while the sky and zone values below are
        // refreshed only when it fires.
        if (pField != nullptr) {
            pField->m_bLightBlackout = 1;
            NoteSceneLightFlash(pField, uNow);
        }
        if (Due(m_dwAmbientSpawnTime, uNow, 100)) {
            if (pField != nullptr) {
                pField->m_nSkyOverride = kFlashSkyOverride;
            }
            // These are globals, written even when there is no field scene, and nothing in this
            // function restores them.
            g_nSkyState = kFlashSkyState;
            g_nMapZoneKind = kFlashZoneKind;
            Spark sp{56, 500, 0.1f, 0.1f, 0.1f, 0.0f};
            // Zero counts as an explicit mode in AddSpark, unlike the default of -1.
            sp.nFade = 0;
            sp.dwColour = 0xFF0088FF;
            AddSpark(sp, A[8]);
            AddSpark(sp, A[9]);
        }
        Vector3 v = A[10];
        v.x += float(CoreRand() % 6 - 3) * 0.02f;
        v.z += float(CoreRand() % 40 - 20) * 0.02f;
        const float r = float(CoreRand() % 20);
        Spark sp{0, 1500, 0.01f * r + 0.02f, 0.1f * r + 0.02f, 0.01f * r + 0.06f, 0.0001f};
        sp.bStart = true;
        sp.bRise = true;
        sp.fRise = -0.5f;
        sp.dwColour = 0xFFAAAAFF;
        AddSpark(sp, v);
        break;
    }
    case AmbientRow::RecipeX:
        // The kind-0 wing is made and dropped at once: its construction leaves its skin mesh in the group.
        if (LeaveWingGhostWhenDue(this, &m_dwAmbientSpawnTime)) {
            // The group is looked up before the wing is created, so no wing is allocated without a
            // parent to take it.
            TreeNode* pGroup = g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
            if (pGroup != nullptr) {
                if (auto* pWing = new (std::nothrow) KXSkillSpChangeWing(m_fX, m_fHeight, m_fZ, 1, this)) {
                    pGroup->AddChild(pWing);
                }
            }
        }
        break;
    case AmbientRow::MountSparkle:
        if (m_pMountModel != nullptr && m_nMountModelType == 31 && m_asMountPart[0] == 8) {
            m_pMountModel->m_bSparkle = 1;
        }
        break;
    }

    // Sits after the switch so that it applies on top of whichever row ran.
    if (m_bAffect27 != 0 && m_pModel != nullptr) {
        // The left holder's effect follows the left hand (anchor 6), the right holder's the right (7).
        static const int kHolderAnchor[2] = {7, 6};
        for (int i = 0; i < 2; ++i) {
            TreeNode* pHolder = m_pModel->m_apWeaponFx[i];
            // Only the holder's first child is moved and advanced; an empty holder is skipped.
            if (pHolder != nullptr && pHolder->GetFirstChild() != nullptr) {
                Follow(pHolder->GetFirstChild(), A[kHolderAnchor[i]], 0.0f);
            }
        }
    }
}
