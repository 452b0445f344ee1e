// KXHuman's labels filled from its data: DrawNamePlate (the name plate refresh), the chat bubble, the
// minimap dot, the title colour and the guild emblem.
#include "characters/kx_human_labels.h"

#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_flatten.h"
#include "models/skinned_model.h"
#include "packs/language.h"
#include "packs/settings.h"
#include "render/render_device.h"
#include "rules/character_record.h"
#include "rules/model_kinds.h"
#include "rules/safe_format.h"
#include "rules/small_rules.h"
#include "social/title_colour.h"
#include "ui/s_control_container.h"

namespace {

constexpr int32_t kNoPicture = -2;
constexpr int32_t kPanelSpriteKind = 4;
constexpr uint32_t kSecondNameColour = 0xFFCCCCCC;
constexpr size_t kScoreOffsetInRecord = 92;
// DrawNamePlate copies a whole HumanScore to this offset of the own character's record. The check
// stops the build if the score block grows past the record's end, where that copy would overwrite
// whatever follows.
static_assert(kScoreOffsetInRecord + sizeof(HumanScore) <= sizeof(CharacterRecord));

// The scene id is compared before the cast, and the result is null with no scene or any other kind
// of scene, so callers test it before use.
KXFieldScene* CurrentField() {
    if (g_pCurrentScene == nullptr || g_pCurrentScene->GetSceneId() != kSceneKindField) {
        return nullptr;
    }
    return dynamic_cast<KXFieldScene*>(g_pCurrentScene);
}

// Linear blend of one 0..255 channel: t = 0 gives a, t = 1 gives b, and the fraction is cut off.
// From 0 to 153 at t = 0.5 the result is 76.
uint32_t MixChannel(uint32_t a, uint32_t b, float t) {
    return uint32_t(float(a) * (1.0f - t) + float(b) * t);
}

} // namespace

const uint32_t g_aNameColourRamp[10] = {0xFF000000, 0xFFFF0000, 0xFFFFAA66, 0xFFFFFF00, 0xFFFFFF99,
                                        0xFF99FF99, 0xFF99FFFF, 0xFFFFFFFF, 0xFFFFF6FF, 0xFFFFFFFF};

// Values are clamped to 5..150, so m runs 0..7 and m + 1 stays inside the ten entries; a cap above
// 184 would read past them. Example: 75 gives m = 3 and t = 10 / 20 = 0.5, halfway from 0xFFFFFF00
// to 0xFFFFFF99, which is 0xFFFFFF4C. Alpha is set to full, not blended.
uint32_t NameRampColour(int32_t nValue) {
    if (nValue > kNameColourCap) {
        nValue = kNameColourCap;
    }
    if (nValue < 5) {
        nValue = 5;
    }
    const int32_t m = (nValue - 5) / 20;
    const float t = float(nValue - 5 - 20 * m) / 20.0f;
    const uint32_t a = g_aNameColourRamp[m];
    const uint32_t b = g_aNameColourRamp[m + 1];
    const uint32_t r = MixChannel((a >> 16) & 0xFF, (b >> 16) & 0xFF, t);
    const uint32_t g = MixChannel((a >> 8) & 0xFF, (b >> 8) & 0xFF, t);
    const uint32_t bl = MixChannel(a & 0xFF, b & 0xFF, t);
    return 0xFF000000u | (r << 16) | (g << 8) | bl;
}

// Set the label's text before calling this, because the label's current text is what gets
// measured. A name of 8 bytes starts at 8 * 6 + 18 = 66; a measured 60 pixels gives 78 and
// replaces it, a measured 40 gives 58 and does not.
float NamePlateWidth(SText* pLabel, const char* szText) {
    const char* szGiven = szText != nullptr ? szText : "";
    float w = float(std::strlen(szGiven)) * 6.0f + 18.0f;
    const char* szMeasured = szGiven;
    if (pLabel != nullptr) {
        const char* szOwn = pLabel->GetText();
        if (szOwn != nullptr && szOwn[0] != '\0') {
            szMeasured = szOwn;
        }
    }
    const RenderDevice* pDevice = g_pRenderDevice;
    // Without a device, a label DC or any text there is nothing to measure, and the estimate from
    // the byte count stands. The same happens when the measuring call returns 0.
    if (szMeasured[0] == '\0' || pDevice == nullptr || pDevice->m_hLabelDC == nullptr) {
        return w;
    }
    plat::SIZE size{};
    if (GetTextExtent(pDevice->m_hLabelDC, szMeasured, int(std::strlen(szMeasured)), &size) != 0 &&
        float(size.cx) + 18.0f > w) {
        w = float(size.cx) + 18.0f;
    }
    return w;
}

// Both x bounds are inclusive and z has no upper bound: (2176, 3840) is inside, (2560, 3840) is
// outside.
bool IsInOwnFragArea(float fX, float fZ) {
    return fX >= 2176.0f && fX <= 2559.0f && fZ >= 3840.0f;
}

// A setting of 1 therefore gives 0, which makes DrawNamePlate leave out the level prefix; settings
// 0 and 2 give 2 and 1, and both show it.
int32_t MonsterLevelDisplayMode() {
    const int32_t n = GetSettings().m_nMobLevel;
    return n == 0 ? 2 : n - 1;
}

// The name plate refresh after a change of name, level, HP or MP.
void KXHuman::DrawNamePlate(int32_t) {
    if (IsRemoved()) {
        return;
    }
    // A non-zero big maximum replaces the score's HP pair for both bars, and the MP bar follows
    // the same rule with its own pair. The status texts and the caption's percentage read the
    // score.
    const bool bBigHp = m_nBigHpMax != 0;
    const int32_t nHpMax = bBigHp ? m_nBigHpMax : m_Score.m_nMaxHp;
    const int32_t nHp = bBigHp ? m_nBigHp : m_Score.m_nHp;
    for (SProgressBar* pBar :
         {static_cast<SProgressBar*>(m_pHpBar.Get()), static_cast<SProgressBar*>(m_pTargetBar.Get())}) {
        if (pBar != nullptr) {
            pBar->SetMaximum(nHpMax);
            pBar->SetValue(nHp);
        }
    }
    if (SProgressBar* pMp = m_pMpBar.Get()) {
        const bool bBig = m_nBigMpMax != 0;
        pMp->SetMaximum(bBig ? m_nBigMpMax : m_Score.m_nMaxMp);
        pMp->SetValue(bBig ? m_nBigMp : m_Score.m_nMp);
    }

    KXFieldScene* pField = CurrentField();
    // The own character also feeds the stored record and the four status texts. The record is
    // written before the HP clamp below, so it receives the score as it stood on entry.
    if (pField != nullptr && pField->m_pMyHuman == this) {
        if (g_pObjectManager != nullptr) {
            std::memcpy(reinterpret_cast<uint8_t*>(&g_pObjectManager->m_OwnCharacter) + kScoreOffsetInRecord, &m_Score,
                        sizeof(HumanScore));
        }
        if (pField->m_apStatusTexts[0] != nullptr) {
            if (m_Score.m_nHp > m_Score.m_nMaxHp) {
                m_Score.m_nHp = m_Score.m_nMaxHp;
            }
            char sz[32];
            const int32_t anValues[4] = {m_Score.m_nHp, m_Score.m_nMaxHp, m_Score.m_nMp, m_Score.m_nMaxMp};
            // Even entries are current values and odd ones maximums, in the order HP, MP: 50 of 80
            // HP becomes "50" in text 0 and "/ 80" in text 1.
            for (int i = 0; i < 4; ++i) {
                if (pField->m_apStatusTexts[i] != nullptr) {
                    std::snprintf(sz, sizeof(sz), i % 2 == 0 ? "%d" : "/ %d", anValues[i]);
                    pField->m_apStatusTexts[i]->SetText(sz, 0);
                }
            }
        }
    }

    SMobNameText* pName = m_pNameLabel.Get();
    SText* pCaption = m_pTargetBarName.Get();
    // The extra zeroed byte ends a name that fills its whole field without a terminator. The title
    // below is copied the same way.
    char szName[kHumanNameSize + 1] = {};
    std::memcpy(szName, m_szName, kHumanNameSize);
    const bool bMonster = m_nValue >= kFirstNonPlayerId;

    // A "^" at a character boundary ends the shown name; the rest of the plate keeps its state.
    for (int i = 0; szName[i] != '\0'; ++i) {
        // In a double-byte code page the second byte of a character can equal "^", so the byte
        // value alone is not enough to cut the name here.
        if (szName[i] == '^' && IsCharBoundary(szName, i) != 0) {
            szName[i] = '\0';
            m_bNameSuffix = 1;
            if (pName != nullptr) {
                pName->m_byNumberMode = kNumberModeNone;
                if (bMonster) {
                    pName->SetText(TranslateMobName(szName), 0);
                } else {
                    // Room for the two brackets and the terminator around a full-length name. A
                    // player named "Abc^x" shows as "[Abc]" on the plate and as "Abc" in the
                    // target bar's caption; a monster's cut name is translated and gets no
                    // brackets.
                    char szShown[kHumanNameSize + 3];
                    std::snprintf(szShown, sizeof(szShown), "[%s]", szName);
                    pName->SetText(szShown, 0);
                }
            }
            if (pCaption != nullptr) {
                pCaption->m_byNumberMode = kNumberModeNone;
                pCaption->SetText(szName, 0);
            }
            if (pName != nullptr) {
                pName->SetSize(NamePlateWidth(pName, szName), 16.0f);
            }
            // The return below skips the end of the method, so the model scale has to be applied
            // here as well.
            if (m_pModel != nullptr) {
                m_pModel->m_vScale = Vector3{m_fScale, m_fScale, m_fScale};
            }
            return;
        }
    }

    const char* szShownName = bMonster ? TranslateMobName(szName) : szName;
    if (pName != nullptr) {
        pName->m_byNumberMode = kNumberModeGrouped;
        pName->SetText(szShownName, 0);
    }

    if (pCaption != nullptr) {
        if (bMonster) {
            // The test for a maximum below 1 avoids a division by zero. 30 of 120 HP gives 25.00%;
            // without a maximum the caption drops its HP part entirely.
            const float fPercent =
                m_Score.m_nMaxHp < 1 ? 0.0f : float(m_Score.m_nHp) / float(m_Score.m_nMaxHp) * 100.0f;
            char szPrefix[64] = {};
            // A peaceful NPC or a character with a shop title gets no level prefix, whatever the
            // display mode says.
            const bool bHostile = !IsPeacefulNpc() && m_szShopTitle[0] == '\0';
            if (MonsterLevelDisplayMode() > 0 && bHostile) {
                char szLevel[48];
                FormatStringById(szLevel, sizeof(szLevel), 2042, "Lv.%d", int(m_Score.m_nLevel));
                std::snprintf(szPrefix, sizeof(szPrefix), "%s ", szLevel);
            }
            char szCaption[192];
            if (m_Score.m_nMaxHp > 0) {
                std::snprintf(szCaption, sizeof(szCaption), "%s%s              HP: %.2f%%", szPrefix, szShownName,
                              double(fPercent));
            } else {
                std::snprintf(szCaption, sizeof(szCaption), "%s%s", szPrefix, szShownName);
            }
            pCaption->m_byNumberMode = kNumberModeNone;
            pCaption->SetText(szCaption, 0);
        } else {
            pCaption->m_byNumberMode = kNumberModeColoured;
            pCaption->SetText(szName, 0);
        }
    }

    if (SText* pSecond = m_pGuildLabel.Get()) {
        pSecond->SetText(m_szGuildName, 0);
        pSecond->SetTextColor(kSecondNameColour);
    }
    if (SText* pTitle = m_pTitleLabel.Get()) {
        char szTitle[kHumanTitleSize + 1] = {};
        std::memcpy(szTitle, m_szTitle, kHumanTitleSize);
        pTitle->SetText(szTitle, 0);
    }
    UpdateTitleColour();

    // Frag text is for player ids with a non-zero rank or count. Inside the area another player's
    // text is emptied, while the own one stays.
    if (SText* pFrag = m_pFragLabel.Get(); pFrag != nullptr && pField != nullptr && m_nValue >= 0 &&
                                           m_nValue < kFirstNonPlayerId && (m_sFragRank != 0 || m_sFragCount != 0)) {
        const bool bShown = !IsInOwnFragArea(m_fX, m_fZ) || pField->m_pMyHuman == this;
        if (bShown) {
            char szFrag[128];
            FormatStringById(szFrag, sizeof(szFrag), 2060, "Frag(%d)", int(m_sFragCount));
            pFrag->SetText(szFrag, 0);
        } else {
            pFrag->SetText("", 0);
        }
    }

    if (pName != nullptr) {
        // Below 10 the name is black on a background. From 10 up it takes the ramp colour, and the
        // background is switched off for ids 1..999; other ids keep the background state they had.
        if (m_cFragShade < 10) {
            pName->SetTextColor(0xFF000000);
            pName->m_byBackground = 1;
        } else {
            if (m_cFragShade > kNameColourCap) {
                m_cFragShade = kNameColourCap;
            }
            pName->SetTextColor(NameRampColour(m_cFragShade));
            if (m_nValue >= 1 && m_nValue <= 999) {
                pName->m_byBackground = 0;
            }
        }
        // Measured after SetText above, so a translated name gets the width of what is really
        // shown.
        pName->SetSize(NamePlateWidth(pName, szName), 16.0f);
        // A plate with a background drops the suffix flag that an earlier "^" name may have set.
        if (pName->m_byBackground != 0) {
            m_bNameSuffix = 0;
        }
    }
    if (m_pModel != nullptr) {
        m_pModel->m_vScale = Vector3{m_fScale, m_fScale, m_fScale};
    }
}

void KXHuman::SetChatBubble(const char* szText) {
    if (IsRemoved()) {
        return;
    }
    m_dwChatStart = StampNotZero(GetGameTimeNow());
    const char* szGiven = szText != nullptr ? szText : "";
    int32_t nLineHeight = 0;
    const int32_t nWidth = GetChatBubbleSize(szGiven, &nLineHeight);
    char szBuffer[256];
    std::snprintf(szBuffer, sizeof(szBuffer), "%s", szGiven);
    FlattenChatLinks(szBuffer, sizeof(szBuffer));
    if (SText* pBubble = m_pChatBubble.Get()) {
        pBubble->SetText(szBuffer, 0);
        pBubble->SetSize(float(nWidth - 10) * g_fUIScaleX, float(nLineHeight) * g_fUIScaleY);
    }
}

// An existing dot is just recoloured. Otherwise one is created, but not outside the field scene
// and not for the own character.
void KXHuman::SetMinimapMarker(uint32_t dwColour) {
    if (IsRemoved()) {
        return;
    }
    if (SPanel* pDot = m_pMinimapDot.Get()) {
        pDot->m_Sprite.m_dwColor = dwColour;
        return;
    }
    KXFieldScene* pField = CurrentField();
    if (pField == nullptr || pField->m_pMyHuman == this) {
        return;
    }
    auto* pDot = new HumanLabel<SPanel>(kNoPicture, 0.0f, 0.0f, 4.0f, 4.0f, dwColour, kPanelSpriteKind);
    pDot->m_bTakesMouse = 0;
    m_pMinimapDot.Set(pDot);
    if (pField->m_pMinimapPanel != nullptr) {
        pField->m_pMinimapPanel->AddChild(pDot);
    } else if (SControlContainer* pContainer = pField->GetControlContainer()) {
        pContainer->AddControl(pDot);
    } else {
        // With neither a minimap panel nor a control container nobody takes the new dot, so it is
        // deleted here. The reference is emptied first so that it does not keep pointing at the
        // deleted panel.
        m_pMinimapDot.Reset();
        delete pDot;
    }
}

// AnimateTitleColor hands back the text colour and writes the glow through its pointer. With no
// title label, or a glow of 0, the plate falls back to the default glow.
void KXHuman::UpdateTitleColour() {
    uint32_t dwGlow = 0;
    if (SText* pTitle = m_pTitleLabel.Get()) {
        pTitle->SetTextColor(AnimateTitleColor(uint32_t(m_nTitleId), m_cTitleStyle, &dwGlow));
        pTitle->m_byBackground = 0;
    }
    if (SPanel* pGlow = m_pTitlePlate.Get()) {
        pGlow->m_Sprite.m_dwColor = dwGlow != 0 ? dwGlow : kDefaultTitleGlow;
    }
}

// The emblem code packs two numbers: the top 4 bits are the group and the low 12 the guild index,
// so 0x3005 means group 3, index 5. Code 0 means no guild: the index becomes -1 and the panel is
// hidden.
void KXHuman::UpdateGuildEmblem() {
    if (IsRemoved()) {
        return;
    }
    GuildEmblemRequest& rRequest = m_GroupSignLabel;
    rRequest.m_pPanel = m_GroupSignPanelRef.Get();
    if (m_sGroupSign != 0) {
        // The unsigned cast keeps the top bit from being read as a sign: 0xA005 must give group
        // 10, not a negative number.
        const uint16_t wCode = uint16_t(m_sGroupSign);
        rRequest.m_nGroupIndex = GroupIndex3to8(m_sGroupSignKind);
        rRequest.m_nGuildIndex = wCode & 0x0FFF;
        rRequest.m_nGroup = wCode >> 12;
        const SText* pOwner = m_pShopSignText.Get();
        // The request is filled in either way, but no download starts while the shop sign text is
        // visible.
        if (g_pCurrentScene != nullptr && (pOwner == nullptr || pOwner->IsVisible() == 0)) {
            StartGuildEmblemDownload(g_pCurrentScene, rRequest);
        }
        return;
    }
    rRequest.m_nGuildIndex = -1;
    if (rRequest.m_pPanel != nullptr) {
        rRequest.m_pPanel->SetVisible(0);
    }
}
