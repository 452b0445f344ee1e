// The field's sky and weather by state and map area, the angle test, the weapon trails' style, the three
// raisable map objects, the chat-mode button pair and the three openers of the shared text-entry box.
#include "fieldinput/field_sky_prompts.h"

#include <cmath>
#include <numbers>

#include "characters/kx_human.h"
#include "effects/effect.h"
#include "effects/effect_billboard.h"
#include "effects/effect_swswing.h"
#include "field/field_scene.h"
#include "fieldinput/field_hunt_services.h"
#include "models/skinned_model.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/sky_state.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_text.h"
#include "world/kx_object.h"
#include "world/sky.h"
#include "world/terrain_zone.h"
#include "world/kx_weather.h"

namespace {

constexpr int32_t kTrailStyleBase = 216;
constexpr int32_t kTrailStyleNoSkill = 221;
// This bound is exclusive. The ranges below end at 100, so skills 101 to 247 are accepted and get
// value 0.
constexpr int kTrailTableSkills = 248;
constexpr uint8_t kSpecialTrailSkill = 75;
constexpr int32_t kFadedSkyType = 11;
constexpr float kWorldUnitsPerTile = 128.0f;

// The skills of trail values 1..5 (all others 0), as ranges [first, last].
struct SkillRange {
    // Both ends are inclusive: {33, 34} covers two skills, {4, 4} covers one.
    uint8_t byFirst;
    uint8_t byLast;
};
constexpr SkillRange kValue1[] = {{0, 0},   {4, 4},   {19, 19}, {24, 24}, {27, 27}, {33, 34}, {36, 36}, {43, 44},
                                  {46, 46}, {50, 51}, {53, 53}, {56, 56}, {74, 74}, {77, 77}, {90, 90}, {96, 96}};
constexpr SkillRange kValue2[] = {{16, 17}, {21, 21}, {40, 40}, {64, 64}, {66, 66},
                                  {73, 73}, {76, 76}, {81, 81}, {83, 83}, {91, 91}};
constexpr SkillRange kValue3[] = {{2, 2}, {20, 20}, {26, 26}, {32, 32}, {35, 35}, {58, 58}, {82, 82}, {84, 84}};
constexpr SkillRange kValue4[] = {{8, 8}, {18, 18}, {22, 22}};
constexpr SkillRange kValue5[] = {{1, 1},   {3, 3},   {5, 7},   {10, 10}, {13, 15}, {23, 23}, {25, 25}, {28, 31},
                                  {39, 39}, {42, 42}, {45, 45}, {47, 47}, {54, 55}, {62, 63}, {65, 65}, {67, 67},
                                  {69, 71}, {78, 80}, {85, 87}, {89, 89}, {92, 95}, {97, 100}};

// Taking the array by reference keeps its length N, so a list can grow without a separate count to
// update.
template <size_t N> bool InRanges(const SkillRange (&aRanges)[N], int32_t nSkill) {
    for (const SkillRange& r : aRanges) {
        if (nSkill >= r.byFirst && nSkill <= r.byLast) {
            return true;
        }
    }
    return false;
}

void SetWeatherActive(KXEffect* pEffect, int32_t bActive) {
    SetWeatherShown(pEffect, bActive);
}

// Sets the trails' style code and special flag: the first trail, and the second only when the first exists.
void SetTrails(SkinnedModel* pModel, int32_t nCode, const int32_t* pbSpecial) {
    if (pModel == nullptr || pModel->m_apTrails[0] == nullptr) {
        return;
    }
    for (KXEffectSWSwing* pTrail : pModel->m_apTrails) {
        if (pTrail == nullptr) {
            continue;
        }
        pTrail->m_nTexture = nCode;
        // A null pbSpecial leaves the glow flag as it was; only the style code changes.
        if (pbSpecial != nullptr) {
            pTrail->m_bHandGlow = *pbSpecial;
        }
    }
}

bool BothTrails(const SkinnedModel* pModel) {
    return pModel != nullptr && pModel->m_apTrails[0] != nullptr && pModel->m_apTrails[1] != nullptr;
}

} // namespace

// No skill stands in two lists, so the order of the tests does not affect the result. Keep it that
// way when adding a range, or the earlier list will win. Skill 34 gives 1, skill 12 is in no list
// and gives 0.
int32_t GetTrailStyleValue(int32_t nSkill) {
    if (nSkill < 0 || nSkill >= kTrailTableSkills) {
        return 0;
    }
    if (InRanges(kValue1, nSkill)) {
        return 1;
    }
    if (InRanges(kValue2, nSkill)) {
        return 2;
    }
    if (InRanges(kValue3, nSkill)) {
        return 3;
    }
    if (InRanges(kValue4, nSkill)) {
        return 4;
    }
    return InRanges(kValue5, nSkill) ? 5 : 0;
}

// Skill 75 is in no list, so its code is 216 + 0 = 216; skill 5 has value 5 and gives 221, the
// same code as bytes 248 to 255.
int32_t GetPlayerTrailStyleCode(uint8_t bySkill) {
    return bySkill < kTrailTableSkills ? kTrailStyleBase + GetTrailStyleValue(bySkill) : kTrailStyleNoSkill;
}

int32_t AdjustSkyState(int32_t nState, int32_t nTileX, int32_t nTileY, int32_t nAreaKind) {
    // The result 0 makes SetSkyState return before it touches the weather, so on these two tiles
    // the effects stay as they were.
    if ((nTileX == 26 || nTileX == 30) && nTileY == 12) {
        return 0;
    }
    // This rule comes before the tile rectangle and wins over it: state 2 with area kind 3 gives 1
    // even on tile (28,22).
    if ((nState == 2 || nState == 3) && (nAreaKind == 3 || nAreaKind == 4)) {
        return 1;
    }
    // Inside the rectangle state 1 becomes 3 and any other state becomes 2, including 0, so snow
    // is shown here even when no weather was asked for.
    if (nTileX >= 27 && nTileX <= 30 && nTileY >= 21 && nTileY <= 24) {
        return nState == 1 ? 3 : 2;
    }
    return nState;
}

bool IsPhysicalFxAttackSkill(int16_t sSkill) {
    return sSkill == -1 || sSkill == 151 || sSkill == 152 || sSkill == 153;
}

bool IsAngleWithinQuarterPi(float fA, float fB) {
    constexpr float kPi = std::numbers::pi_v<float>;
    float d = std::fabs(fA - fB);
    if (d > kPi) {
        d = 2.0f * kPi - d;
    }
    return d <= 0.7853982f;
}

void KXFieldScene::SetSkyState(int32_t nState) {
    // The global keeps the state that was asked for, not the adjusted one shown below.
    g_nSkyState = nState;
    // Without an own character the tile stays (-1,-1), which matches no tile rule, so only the
    // area kind can change the state.
    int32_t nTileX = -1;
    int32_t nTileY = -1;
    if (m_pMyHuman != nullptr) {
        nTileX = static_cast<int32_t>(m_pMyHuman->m_fX / kWorldUnitsPerTile);
        nTileY = static_cast<int32_t>(m_pMyHuman->m_fZ / kWorldUnitsPerTile);
    }
    const int32_t nShown = AdjustSkyState(nState, nTileX, nTileY, g_nTerrainZone);
    if (nShown < 1 || nShown > 3) {
        return;
    }
    // State 1 shows rain, 2 shows the first snow effect, 3 shows rain and both snow effects. Each
    // effect is set on every pass through here, so those of the previous state are switched off.
    SetWeatherActive(m_pRain, nShown == 1 || nShown == 3 ? 1 : 0);
    SetWeatherActive(m_pSnow, nShown >= 2 ? 1 : 0);
    SetWeatherActive(m_pSnow2, nShown == 3 ? 1 : 0);
    if (m_pSky != nullptr) {
        m_pSky->SetSkyType(kFadedSkyType);
    }
}

void KXFieldScene::SetWeaponTrailStyle(KXHuman* pHuman, uint8_t bySkill) {
    if (pHuman == nullptr) {
        return;
    }
    SkinnedModel* pModel = pHuman->m_pModel;
    const int32_t nId = pHuman->m_nId;
    if (nId >= 1 && nId <= 999) {
        // For ids 1 to 999 the flag is passed with either value, so an attack with another skill
        // also clears the glow left by skill 75.
        const int32_t bSpecial = bySkill == kSpecialTrailSkill ? 1 : 0;
        SetTrails(pModel, GetPlayerTrailStyleCode(bySkill), &bSpecial);
        return;
    }
    const int32_t nLook = pHuman->m_sFaceCode; // the first look word
    // Other characters take their style from the music track, not from the skill. A track without
    // a case leaves the trails unchanged.
    switch (g_nFieldMusicTrack) {
    case 2:
        SetTrails(pModel, 222, nullptr);
        break;
    case 3:
    case 6:
    case 8:
        SetTrails(pModel, 221, nullptr);
        break;
    case 4:
        SetTrails(pModel, 223, nullptr);
        break;
    case 5:
    case 7:
        SetTrails(pModel, 224, nullptr);
        // The look codes refine the style only when both trails exist. Look 287 with two trails
        // ends at 226; with one trail it stays at 224.
        if (BothTrails(pModel)) {
            if (nLook == 287) {
                SetTrails(pModel, 226, nullptr);
            } else if (nLook == 283) {
                SetTrails(pModel, 227, nullptr);
            } else if (nLook == 175) {
                SetTrails(pModel, 228, nullptr);
            }
        }
        break;
    case 9:
        SetTrails(pModel, 225, nullptr);
        if (BothTrails(pModel) && nLook == 175) {
            SetTrails(pModel, 228, nullptr);
        }
        break;
    default:
        break;
    }
}

void KXFieldScene::SetSpecialObjectsRaised(int32_t bRaised) {
    KXObject* pObject = m_pBeaconObject.Get();
    KXEffectBillBoard* pA = m_pBeaconBillboardA.Get();
    KXEffectBillBoard* pB = m_pBeaconBillboardB.Get();
    // The three parts move together or not at all, so a missing one cannot leave the others at a
    // different height. Values of bRaised other than 0 and 1 change nothing.
    if (pObject == nullptr || pA == nullptr || pB == nullptr) {
        return;
    }
    if (bRaised == 1) {
        pObject->m_fHeight = -8.3f;
        pA->m_vPosition.y = -4.73f;
        pB->m_vPosition.y = -7.8f;
    } else if (bRaised == 0) {
        pObject->m_fHeight = -20.0f;
        pA->m_vPosition.y = -20.0f;
        pB->m_vPosition.y = -20.0f;
    }
}

void KXFieldScene::ToggleChatModePair(int32_t nValue) {
    // The value is only stored. The buttons flip from their own selected state, so nValue does not
    // decide which of them ends up selected.
    m_bChatMode65679 = static_cast<uint8_t>(nValue);
    if (m_pControlContainer == nullptr) {
        return;
    }
    auto* pMode = dynamic_cast<SButton*>(m_pControlContainer->FindControl(65679));
    auto* pOther = dynamic_cast<SButton*>(m_pControlContainer->FindControl(65675));
    if (pMode != nullptr) {
        pMode->SetSelected(pMode->m_bSelected != 0 ? 0 : 1);
        if (pOther != nullptr) {
            // This reads the state after the flip above, so the second button becomes the opposite
            // of the first.
            pOther->SetSelected(pMode->m_bSelected != 0 ? 0 : 1);
        }
        pMode->Refresh();
    }
    if (pOther != nullptr) {
        pOther->Refresh();
    }
}

bool KXFieldScene::OpenInputPrompt(int32_t nCode, int32_t nPromptText, int32_t nLongest) {
    if (m_pControlContainer == nullptr) {
        return false;
    }
    auto* pPrompt = dynamic_cast<SText*>(m_pControlContainer->FindControl(65888));
    auto* pEdit = dynamic_cast<SEditableText*>(m_pControlContainer->FindControl(65889));
    // Both controls are checked before anything is changed, so a false return leaves the pending
    // code, the focus and the panels as they were.
    if (pPrompt == nullptr || pEdit == nullptr) {
        return false;
    }
    m_nPendingInputCode = nCode;
    pPrompt->SetText(GetStringById(nPromptText, ""), 0);
    m_pControlContainer->SetFocus(pEdit);
    if (SControl* pPanel = m_pControlContainer->FindControl(65885)) {
        pPanel->SetVisible(1);
    }
    if (SControl* p574 = m_pControlContainer->FindControl(574)) {
        p574->SetVisible(1);
    }
    // The box is shared by several prompts, so the length limit and the password flag are set on
    // each opening; otherwise those of the previous use would remain.
    pEdit->m_nMaxLength = nLongest;
    pEdit->m_bPassword = 0;
    return true;
}

void KXFieldScene::PromptInput8() {
    OpenInputPrompt(8, 363, 20);
}

void KXFieldScene::PromptInput11() {
    OpenInputPrompt(11, 405, 12);
}

void KXFieldScene::PromptPlayerShopText() {
    // A true result also proves that m_pControlContainer is not null, which the call inside relies
    // on.
    if (OpenInputPrompt(3, 141, 20)) {
        if (SControl* p = m_pControlContainer->FindControl(90113)) {
            p->SetVisible(0);
        }
    }
}
