// The own character's gains: a new experience total and CP value become floating texts over the character
// and lines in the system list; the stored values and the status panel follow at once.
#include "fieldinput/field_gain_texts.h"

#include <cstring>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "field/field_hunt_stats.h"
#include "field/field_scene.h"
#include "fieldinput/field_chat_messages.h"
#include "render/render_device.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "world/kx_font3.h"

namespace {

// Turns new totals into differences against the values kept in the object manager, stores the
// totals, then shows the differences. ShowGainTexts does the comparing and storing, and ShowGain
// draws one gain as a floating text and a list line. The differences must be taken before the
// stored values are overwritten, or both would come out as zero.
constexpr uint32_t kGainColour = 0xFFFF8866;
constexpr uint32_t kLineColour = 0xFFCCAAFF;
constexpr uint32_t kLineBackground = 0x77777777;
// The score record's place in the own character's record.
constexpr size_t kRecordScoreOffset = 92;

// The floating text arrives already formatted, while nLineText is a string id that ShowGain
// formats itself with the same number.
struct GainText {
    const char* szFloating;
    float fScale;
    uint32_t uLifetimeMs;
    int nLineText;
};

void ShowGain(KXFieldScene& rScene, KXHuman& rOwn, const GainText& g, int32_t nValue) {
    int nX = 0;
    int nY = 0;
    // The anchor lies one unit above the character's height. When the projection yields no screen
    // point, the list line is skipped along with the floating text.
    if (WorldToScreen(rOwn.m_fX, rOwn.m_fHeight + 1.0f, rOwn.m_fZ, &nX, &nY) == 0) {
        return;
    }
    if (rScene.m_pTextGroup != nullptr) {
        rScene.m_pTextGroup->AddChild(new KXFont3(g.szFloating, nX, nY + int32_t(80.0f * g_fUIScaleY), kGainColour,
                                                  g.fScale, 0, 1, g.uLifetimeMs, 0, 1));
    }
    SListBox* pSystem = rScene.m_pControlContainer != nullptr
                            ? dynamic_cast<SListBox*>(rScene.m_pControlContainer->FindControl(chatmsg::kSystemListId))
                            : nullptr;
    // The hide flag silences only the list line; the floating text has already been added.
    if (rScene.m_bHideExpLines != 0 || pSystem == nullptr) {
        return;
    }
    char szLine[128];
    FormatStringById(szLine, sizeof(szLine), g.nLineText, "%d", nValue);
    pSystem->AddItem(new SListBoxItem(szLine, kLineColour, 0.0f, 0.0f, 300.0f, 16.0f, 0, kLineBackground, 1, 0));
}

} // namespace

void ShowGainTexts(KXFieldScene* pScene, int64_t nExperienceTotal, int32_t nCp) {
    if (pScene == nullptr || g_pObjectManager == nullptr) {
        return;
    }
    CharacterRecord& rRecord = g_pObjectManager->m_OwnCharacter;
    // Unsigned arithmetic: a wild total from the server must not overflow.
    const auto nGain = int64_t(uint64_t(nExperienceTotal) - uint64_t(rRecord.m_nShownAmount));
    // Positive when the CP fell: a stored 1000 and a new 970 give 30.
    const auto nLoss = int32_t(uint32_t(g_pObjectManager->m_nEnterWorldValue) - uint32_t(nCp));
    if (nGain == 0 && nLoss == 0) {
        return;
    }
    rRecord.m_nShownAmount = nExperienceTotal;
    g_pObjectManager->m_nEnterWorldValue = nCp;
    KXHuman* pOwn = pScene->m_pMyHuman;
    if (pOwn != nullptr) {
        std::memcpy(&pOwn->m_Score, reinterpret_cast<const uint8_t*>(&rRecord) + kRecordScoreOffset,
                    sizeof(pOwn->m_Score));
    }
    pScene->RefreshStatusPanel(0);
    // Runs before the check for the character, so the statistics receive the difference even when
    // there is nobody to draw over.
    HuntStatsAddKill(0, nGain);
    if (pOwn == nullptr) {
        return;
    }
    // A fallen total is stored and counted but shows no text.
    if (nGain >= 0) {
        char szText[64];
        FormatStringById(szText, sizeof(szText), 1945, "Exp +%d", int32_t(uint32_t(uint64_t(nGain))));
        ShowGain(*pScene, *pOwn, GainText{szText, 0.5f, 1200, 148}, int32_t(uint32_t(uint64_t(nGain))));
    }
    // A rise in CP changes the stored value without a text.
    if (nLoss > 0) {
        char szText[64];
        FormatDataText(szText, sizeof(szText), nullptr, "Cp -%d", nLoss);
        ShowGain(*pScene, *pOwn, GainText{szText, 1.0f, 1500, 305}, nLoss);
    }
}
