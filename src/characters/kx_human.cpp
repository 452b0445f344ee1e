// KXHuman construction with its labels, ResetState, the destructor, the death show and the name label.
#include "characters/kx_human.h"
#include "characters/kx_human_route_ends.h"

#include <algorithm>
#include <cstring>

#include "characters/kx_human_tables.h"
#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/object_links.h"
#include "core/object_manager.h"
#include "field/field_dolls.h"
#include "field/field_scene.h"
#include "fieldinput/field_create_human.h"
#include "models/skinned_model.h"
#include "packs/language.h"
#include "render/render_device.h"
#include "rules/character_record.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "scenes/select_char_scene.h"
#include "social/title_plate_panel.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/sprite_queue.h"

// Builds a character with its overhead controls, puts its fields back to defaults and takes it
// apart again. The constructor counts the character, lists its route end, runs ResetState and
// then, if a current scene exists, creates the labels and adds them to that scene's control
// container. The character keeps checked references to those controls, so either side can go
// first. The destructor drops the count and the route entry, clears pointers to the character,
// then deletes labels and models. SMobNameText reads its owner's score while rendering to put a
// monster's level beside the name.
int32_t g_nLiveHumans = 0;
int32_t g_nHumansDestroyedUnremoved = 0;

namespace {

constexpr uint32_t kLabelTextColour = 0xffffffaa;
constexpr uint32_t kLabelBackColour = 0x55aa0000;
constexpr int32_t kNoPicture = -2;
constexpr int32_t kLabelStyle = 1;
constexpr int32_t kPanelSpriteKind = 4;
constexpr int32_t kLevelTextId = 2042;
// Look codes of the peaceful NPCs.
constexpr int16_t kPeacefulLooks[] = {51, 54, 55, 56, 57, 67, 68};

template <class T> void HideIfThere(NodeRef<T>& rRef) {
    if (T* p = rRef.Get()) {
        p->SetVisible(0);
    }
}

// An empty reference is fine here, since deleting null does nothing. This matters for characters
// built without a current scene, which have no labels.
template <class T> void DeleteIfThere(NodeRef<T>& rRef) {
    // The label's own reference bookkeeping clears rRef when it goes.
    delete rRef.Get();
    rRef.Reset();
}

// Stores the reference and hides the control before it reaches a container, so a new label does
// not show until other code turns it on.
template <class T> T* MakeHidden(NodeRef<T>& rRef, T* pControl) {
    rRef.Set(pControl);
    pControl->SetVisible(0);
    return pControl;
}

HumanLabel<SText>* MakeText(const char* szText, uint32_t dwColour, float fX, float fWidth, float fHeight,
                            uint8_t byBackground, uint32_t dwBackColour, int32_t nAlignment = kTextAlignLeft) {
    return new HumanLabel<SText>(kNoPicture, szText, dwColour, fX, 0.0f, fWidth, fHeight, byBackground, dwBackColour,
                                 kLabelStyle, nAlignment);
}

HumanLabel<SProgressBar>* MakeBar(uint32_t dwColour) {
    return new HumanLabel<SProgressBar>(kNoPicture, 0, 1, 0.0f, 0.0f, 60.0f, 5.0f, dwColour, 0xff000000u,
                                        kProgressHorizontal);
}

} // namespace

void CopyHumanText(char* szField, size_t uFieldSize, const char* pSource, size_t uSourceWidth) {
    if (szField == nullptr || uFieldSize == 0) {
        return;
    }
    size_t uLength = 0;
    if (pSource != nullptr) {
        // One byte stays reserved for the terminator. A 16-byte field with a 16-byte source copies
        // at most 15 characters, and a 12-byte source at most 12, so a source without a terminator
        // is not read past its width.
        const size_t uLimit = uSourceWidth < uFieldSize - 1 ? uSourceWidth : uFieldSize - 1;
        while (uLength < uLimit && pSource[uLength] != '\0') {
            ++uLength;
        }
        std::memcpy(szField, pSource, uLength);
    }
    // Clears the whole rest of the field, not just one byte, so nothing of a longer earlier text
    // remains. A null source therefore gives an all-zero field.
    std::memset(szField + uLength, 0, uFieldSize - uLength);
}

SMobNameText::SMobNameText(KXHuman* pOwner, int32_t nPicture, const char* szText, uint32_t dwTextColor, float fX,
                           float fY, float fWidth, float fHeight, uint8_t byBackground, uint32_t dwBackgroundColor,
                           int32_t nStyle, int32_t nAlignment)
    : SText(nPicture, szText, dwTextColor, fX, fY, fWidth, fHeight, byBackground, dwBackgroundColor, nStyle,
            nAlignment),
      m_pOwner(pOwner) {}

// Works in two stages: it rebuilds the level text when needed and lets SText render, then moves
// the name right and places the level in the space gained on its left.
void SMobNameText::Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex,
                          int32_t nExtra) {
    KXHuman* pOwner = m_pOwner;
    if (IsVisible() != 0 && pOwner != nullptr && pOwner->m_bDead == 0 && GetLabelStyle() == 2 &&
        IsFightTarget(*pOwner)) {
        const int32_t nLevel = pOwner->m_Score.m_nLevel;
        const uint32_t dwColour = GetLevelColour(nLevel);
        // The text is formatted again only when the level or its colour has changed. The colour is
        // compared too, because it can change while the monster's level stays the same.
        if (nLevel != m_nShownLevel || dwColour != m_dwShownLevelColour) {
            char szLevel[64];
            FormatStringById(szLevel, sizeof(szLevel), kLevelTextId, "Lv.%d", int(nLevel));
            SetLineText(1, szLevel, dwColour, 0);
            m_nShownLevel = nLevel;
            m_dwShownLevelColour = dwColour;
        }
    }
    SText::Render(pLists, fParentX, fParentY, nListIndex, nExtra);
    SpriteDesc& rName = m_aLineSprites[0];
    SpriteDesc& rLevel = m_aLineSprites[1];
    // A shown level of -1 means no level text was ever made, as for a label whose owner never was
    // a fight target. The list test skips the shift when the name sprite belongs to another render
    // list.
    if (m_nShownLevel < 0 || rLevel.m_szText[0] == '\0' || rName.m_nListIndex != nListIndex) {
        return;
    }
    const RenderDevice* pDevice = g_pRenderDevice;
    // Without a label DC the size stays 0, and only the scaled gap of 4 separates the two
    // positions.
    plat::SIZE size{};
    if (pDevice != nullptr && pDevice->m_hLabelDC != nullptr) {
        GetTextExtent(pDevice->m_hLabelDC, rLevel.m_szText, int(strnlen(rLevel.m_szText, sizeof(rLevel.m_szText))),
                      &size);
    }
    const float fWidth = float(size.cx) + 4.0f * g_fUIScaleX;
    // Half the added width goes to each side, which keeps the pair centred. With a level text 36
    // wide and scale 1, fWidth is 40: the name moves right by 20 and the level starts 20 left of
    // the name's former x.
    rName.m_fX += fWidth / 2.0f;
    if (m_byBackground == 1) {
        m_BackgroundSprite.m_fWidth += fWidth;
    }
    rLevel.m_fX = rName.m_fX - fWidth;
    rLevel.m_fY = rName.m_fY;
    rLevel.m_fWidth = rName.m_fWidth;
    rLevel.m_fHeight = rName.m_fHeight;
    rLevel.m_nListIndex = nListIndex;
    QueueSpriteDesc(pLists, &rLevel, nListIndex);
}

// ResetState runs before any label exists, so it has to cope with empty references. The fields set
// after the label block are ones ResetState leaves alone.
KXHuman::KXHuman(SceneInterface* pScene) {
    m_pScene = pScene;
    ++g_nLiveHumans;
    NoteRouteEnd(*this);
    ResetState();

    // The test is on the current scene, not on pScene: a character given a null scene still gets
    // labels while some scene is current.
    if (g_pCurrentScene != nullptr) {
        auto* pName = new SMobNameText(this, kNoPicture, "NoName", kLabelTextColour, 0.0f, 0.0f, 128.0f, 16.0f, 0,
                                       kLabelBackColour, kLabelStyle, kTextAlignLeft);
        MakeHidden(m_pNameLabel, pName);
        MakeHidden(m_pShopSignText, MakeText("", 0xffffffff, 0.0f, 143.0f, 50.0f, 0, 0xffffffff));
        MakeHidden(m_pShopSignPanel,
                   new HumanLabel<SPanel>(512, -10.0f, 0.0f, 141.0f, 43.0f, 0x77777777, kPanelSpriteKind));
        MakeHidden(m_pChatBubble, MakeText("", 0xffffffff, 0.0f, 256.0f, 64.0f, 1, 0x77000000));
        auto* pSignPanel = new HumanLabel<SPanel>(kNoPicture, 0.0f, 0.0f, 12.0f, 16.0f, 0x77777777, kPanelSpriteKind);
        pSignPanel->SetVisible(0);
        // The emblem request holds only a plain pointer to the panel. Ownership goes to
        // m_GroupSignPanelRef at the end of this block, and the destructor deletes the panel
        // through that reference.
        m_GroupSignLabel.m_pPanel = pSignPanel;
        MakeHidden(m_pHpBar, MakeBar(0xff9ef048));
        MakeHidden(m_pMpBar, MakeBar(0xff9ef048));
        MakeHidden(m_pExtraBar, MakeBar(0xffffaa00));
        MakeHidden(m_pFragLabel, MakeText("", 0xfffdf5e6, 200.0f, 158.0f, 16.0f, 0, 0xfffdf5e6));
        MakeHidden(m_pGuildLabel, MakeText("", kLabelTextColour, 0.0f, 128.0f, 16.0f, 0, kLabelBackColour));
        MakeHidden(m_pTitleLabel, MakeText("", kLabelTextColour, 0.0f, 128.0f, 16.0f, 0, kLabelBackColour));
        MakeHidden(m_pTitlePicture,
                   new HumanLabel<SPanel>(kNoPicture, 0.0f, 0.0f, 16.0f, 16.0f, 0xffffffff, kPanelSpriteKind));
        MakeHidden(m_pTitlePlate, MakeTitlePlatePanel());
        ShowTitleLabels(0);

        SControlContainer* pContainer = g_pCurrentScene->GetControlContainer();
        auto* pBar =
            new HumanLabel<SProgressBar>(kNoPicture, int32_t(25.0f * g_fUIScaleY), 1, 0.0f, 29.0f * g_fUIScaleY, 200.0f,
                                         18.0f, 0xff800000, 0x40333333, kProgressHorizontal);
        MakeHidden(m_pTargetBar, pBar);
        // Puts the left edge at 55% of the render width, for example 563.2 at a width of 1024.
        pBar->m_fX = 0.55f * GetRenderWidth();
        if (pContainer != nullptr) {
            pContainer->AddControl(pBar);
        }
        auto* pBarName =
            MakeText("NoName", kLabelTextColour, 0.0f, 200.0f, 16.0f, 0, kLabelBackColour, kTextAlignCentre);
        MakeHidden(m_pTargetBarName, pBarName);
        // The name is a child of the bar, so it is not added to the container itself and is
        // deleted with the bar.
        pBar->AddChild(pBarName);

        // The controls are added in exactly this order. The target bar is left out because it was
        // added above; listing it here would add it twice.
        SControl* aOrder[] = {m_pNameLabel.Get(),     m_pFragLabel.Get(),  pSignPanel,          m_pShopSignText.Get(),
                              m_pShopSignPanel.Get(), m_pGuildLabel.Get(), m_pTitlePlate.Get(), m_pTitleLabel.Get(),
                              m_pTitlePicture.Get(),  m_pChatBubble.Get(), m_pHpBar.Get(),      m_pMpBar.Get(),
                              m_pExtraBar.Get()};
        for (SControl* p : aOrder) {
            if (pContainer != nullptr && p != nullptr) {
                pContainer->AddControl(p);
            }
        }
        m_GroupSignPanelRef.Set(pSignPanel);
    }

    // ResetState does not touch the removal time, so calling it later does not bring a removed
    // character back into play.
    m_dwRemoveTime = 0;
    m_nBigHp = 0;
    m_nBigHpMax = 0;
    m_nBigHpFull = 0;
    m_GroupSignLabel.m_nGuildIndex = -1;
    m_GroupSignLabel.m_szFileName[0] = '\0';
    m_bOffsetOn = 0;
    m_vOffset = {};
}

// Resets motion, route, status, equipment codes, texts and score. Models and most labels survive:
// only the minimap dot is deleted and the chat bubble hidden. The removal time, the large-monster
// HP and the draw offset also keep their values.
void KXHuman::ResetState() {
    DeleteIfThere(m_pMinimapDot);
    m_nLifeState = -1;
    m_nLifeState2 = 0;
    m_bDead = 0;
    m_bHovered = 0;
    m_bPartyMember = 0;
    m_nMotionNext = -1;
    m_bDoubleShot = 0;
    m_bMotionPending = 0;
    m_nWeaponGlowLevel = 0;
    // Holds byte-sized flags only. A new uint8_t affect flag must be added here, or it survives a
    // reset.
    for (uint8_t* p :
         {&m_bAffect1,  &m_bAffect2,     &m_bAffect3,      &m_bAffect4,  &m_bAffect6,  &m_bAffect7,  &m_bAffect8,
          &m_bAffect9,  &m_bAffect10,    &m_bAffect11,     &m_bAffect13, &m_bAffect15, &m_bAffect17, &m_bAffect18,
          &m_bAffect19, &m_bAffect20,    &m_bAffect21,     &m_bAffect22, &m_bAffect23, &m_bAffect24, &m_bAffect25,
          &m_bAffect26, &m_bAffect27,    &m_bInvisible,    &m_bAffect30, &m_bAffect31, &m_bAffect32, &m_bAffect37,
          &m_bAffect39, &m_bMoveBlocked, &m_bAttackBlocked}) {
        *p = 0;
    }
    // Cleared on its own because it is an int32_t and does not fit the uint8_t pointer list.
    m_bAffect5 = 0;
    std::memset(m_abAffect8Flags, 0, sizeof(m_abAffect8Flags));
    SetAffect29Flag(0);
    m_nType = kHumanTypeCode;
    m_nMotion = -1;
    m_nMotionPrev = -1;
    for (int32_t& r : m_anMotionQueue) {
        r = -1;
    }
    m_nMotionStep = -1;
    m_fMoveSpeed = 2.0f;
    m_nMotionSet = 0;
    m_fX = 0.0f;
    m_fZ = 0.0f;
    m_vLookAt = {};
    m_vLastTrailPoint = Vector3{};
    m_LastSentTarget = {};
    m_nMoveHold = 0;
    m_Cell = {-1, -1};
    for (uint32_t* p : {&m_dwLastMoveRequest,   &m_dwTurnStart,          &m_dwRouteStart,
                        &m_dwDeathTime,         &m_dwMotionStart,        &m_dwLastRippleTime,
                        &m_dwChatStart,         &m_dwAffect32ShieldTime, &m_dwHitAfterimageTime,
                        &m_dwAffect10SlashTime, &m_dwSparkTime,          &m_dwAffect2TrailTime,
                        &m_dwDustTime,          &m_dwFootprintTime,      &m_dwAffect26AfterimageTime,
                        &m_dwLandingTime,       &m_dwLastSoundTime,      &m_dwFlashTime,
                        &m_dwAffect23SlashTime, &m_dwHitAfterimageStart, &m_dwLastSwingSoundTime}) {
        *p = 0;
    }
    // This is a length of time in milliseconds, not a time stamp, so it gets a default instead of
    // 0.
    m_dwChatDuration = 3000;
    m_nVisibleState = 1;
    m_nRouteLength = 1;
    m_fStepFraction = 0.0f;
    // 47 is the last valid index of the 48 route points; a change to kHumanRoutePoints has to be
    // followed here.
    m_nRouteStep = 47;
    m_sLeftWeaponCode = 0;
    m_sRightWeaponCode = 0;
    // Hand 0 is the first weapon, so "no hand yet" has to be -1; the same holds for the swing
    // hand.
    m_sLastStrikeHand = -1;
    m_sLastSwingHand = -1;
    m_nSkillFxShots = 0;
    std::memset(m_asAffect, 0, sizeof(m_asAffect));
    std::memset(m_aAffectTime, 0, sizeof(m_aAffectTime));
    std::memset(m_szRouteDigits, 0, sizeof(m_szRouteDigits));
    std::memset(m_asPart, 0, sizeof(m_asPart));
    std::memset(m_acPartRefine, 0, sizeof(m_acPartRefine));
    std::memset(m_acPartGlow, 0, sizeof(m_acPartGlow));
    std::memset(m_acPartExtra, 0, sizeof(m_acPartExtra));
    std::memset(m_szName, 0, sizeof(m_szName));
    std::memset(m_szGuildName, 0, sizeof(m_szGuildName));
    std::memset(m_szTitle, 0, sizeof(m_szTitle));
    m_nTitleId = -1;
    m_sTitleKind = 0;
    m_cTitleStyle = 0;
    m_cTitleGrade = 0;
    m_cTitleFontFace = 0;
    m_cTitleFontHeight = 0;
    // Value initialisation zeroes the whole record, including level, HP, merchant code and facing
    // direction.
    m_Score = HumanScore{};
    m_dwDelayedHitTime = 0;
    std::memset(m_anDelayedHit, 0, sizeof(m_anDelayedHit));
    m_dwSkillFxTime = 0;
    m_vSkillFxPoint = Vector3{};
    // GetSkillFxTarget rejects only negative ids, so 0 would be looked up as a real target.
    m_nSkillFxTargetId = -1;
    m_sSkillFxSkill = 0;
    m_sSkillFxVariant = 0;
    m_bSkillFxFresh = 0;
    HideIfThere(m_pChatBubble);
}

// Pointers held elsewhere are cleared first, while the object is still whole; the owned labels and
// models follow.
KXHuman::~KXHuman() {
    --g_nLiveHumans;
    ForgetRouteEnd(*this);
    // These globals may point straight into this object's position array. They are cleared only if
    // they do, so another character's position stays in use.
    for (float** pp : {&g_pMyPositionA, &g_pMyPositionB}) {
        if (*pp == m_afPosition) {
            *pp = nullptr;
        }
    }
    // Comparing the pointers does not read the scene, so a scene that is no longer current is left
    // alone. The casts below are separate tests, and a scene that matches several classes has the
    // pointers of each cleared.
    if (m_pScene != nullptr && m_pScene == g_pCurrentScene) {
        if (auto* pScene = dynamic_cast<KXScene*>(m_pScene)) {
            if (pScene->m_pPickedHuman == this) {
                pScene->m_pPickedHuman = nullptr;
            }
            // The effect group's links go in ~KXObject; the ground effects follow their owners too.
            ClearLinksInSubtree(pScene->m_pGroundEffectGroup, this);
            // The own character is deleted with its scene's tree; the scene must not keep reading it.
            if (pScene->m_pMyHuman == this) {
                pScene->m_pMyHuman = nullptr;
            }
        }
        if (auto* pSelect = dynamic_cast<KXSelectCharScene*>(m_pScene)) {
            // std::replace needs both values to have one type. A bare nullptr would not match the
            // KXHuman* of this, hence the typed null.
            KXHuman* const pNone = nullptr;
            std::replace(std::begin(pSelect->m_apSlotHumans), std::end(pSelect->m_apSlotHumans), this, pNone);
            std::replace(std::begin(pSelect->m_apClassHumans), std::end(pSelect->m_apClassHumans), this, pNone);
        }
        if (m_pScene->GetSceneId() == kSceneKindField) {
            if (auto* pField = dynamic_cast<KXFieldScene*>(m_pScene)) {
                // The attack target is a checked reference and clears itself.
                for (KXHuman** pp : {&pField->m_pMenuTarget, &pField->m_pGiantBoss, &pField->m_pHoveredCharacter}) {
                    if (*pp == this) {
                        *pp = nullptr;
                    }
                }
            }
        }
    }
    // m_sRemoved still 0 means the character is being destroyed without having been taken out of
    // play, and the counter records that.
    if (m_sRemoved == 0) {
        ++g_nHumansDestroyedUnremoved;
    }
    DeleteIfThere(m_pChatBubble);
    DeleteIfThere(m_pNameLabel);
    DeleteIfThere(m_pFragLabel);
    DeleteIfThere(m_GroupSignPanelRef);
    // The request's plain pointer does not clear itself when the panel goes, so it is reset by
    // hand.
    m_GroupSignLabel.m_pPanel = nullptr;
    DeleteIfThere(m_pShopSignText);
    DeleteIfThere(m_pShopSignPanel);
    DeleteIfThere(m_pGuildLabel);
    DeleteIfThere(m_pTitleLabel);
    DeleteIfThere(m_pTitlePicture);
    DeleteIfThere(m_pTitlePlate);
    DeleteIfThere(m_pHpBar);
    DeleteIfThere(m_pMpBar);
    DeleteIfThere(m_pExtraBar);
    DeleteIfThere(m_pMinimapDot);
    DeleteIfThere(m_pTargetBar); // its name text goes with it
    m_pTargetBarName.Reset();
    // The character owns its five models directly, outside any container or checked reference.
    delete m_pModel;
    m_pModel = nullptr;
    delete m_pCloakModel;
    m_pCloakModel = nullptr;
    delete m_pWingModel;
    m_pWingModel = nullptr;
    delete m_pMountModel;
    m_pMountModel = nullptr;
    delete m_pCompanionModel;
    m_pCompanionModel = nullptr;
}

// A removed character reports not visible before any other test. ShouldHideDoll is asked only for
// a doll number above 0; every other character goes straight to the base class.
int32_t KXHuman::UpdateVisibility() {
    if (IsRemoved()) {
        return 0;
    }
    if (m_nDollNumber > 0 && ShouldHideDoll(*this)) {
        m_bInView = 0;
        return 0;
    }
    return KXObject::UpdateVisibility();
}

int32_t KXHuman::GetEvolutionTier() const {
    const CharacterRecord& rOwn = GetOwnCharacterRecord();
    const auto* pFace = reinterpret_cast<const uint8_t*>(&rOwn.m_aEquipment[0]);
    // Byte 5 of the face item decides first: when it is 0 the result is 0, even with bit 30 of the
    // learned mask set.
    if (pFace[5] == 0) {
        return 0;
    }
    return (rOwn.m_dwLearnedMask & (1u << 30)) != 0 ? 2 : 1;
}

bool KXHuman::IsPeacefulNpc() const {
    // The high four bits are the facing direction and must be masked off: flags 0x63 give merchant
    // code 3. Codes 0 and 15 fall through to the look list.
    const int nMerchant = m_Score.m_byFlags & 0x0f;
    if (nMerchant >= 1 && nMerchant <= 14) {
        return true;
    }
    for (int16_t s : kPeacefulLooks) {
        if (m_sFaceCode == s) {
            return true;
        }
    }
    return false;
}

void KXHuman::SetAffect29Flag(int32_t bFlag) {
    // Reduces any non-zero value to 1. A plain cast to uint8_t would turn 256 into 0.
    m_bAffect29 = uint8_t(bFlag != 0 ? 1 : 0);
}

// Keeping an id instead of a pointer means a target that vanished before the effect fires gives
// null, not a dangling pointer. The cast also gives null when the object found is not a character.
KXHuman* KXHuman::GetSkillFxTarget() const {
    if (m_nSkillFxTargetId < 0 || g_pObjectManager == nullptr) {
        return nullptr;
    }
    return dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(m_nSkillFxTargetId));
}

// Shows the title either as a picture or as text with its plate, not both. Hiding, or an empty
// title, turns all three controls off.
void KXHuman::ShowTitleLabels(int32_t bShow) {
    bool bLabel = false;
    bool bPicture = false;
    if (bShow != 0 && m_szTitle[0] != '\0') {
        int32_t nWidth = 0;
        int32_t nHeight = 0;
        // Only the success of the lookups counts here; the sizes are not used. The second lookup
        // runs if the first fails and the grade is not 0, with the grade times ten: grade 3 asks
        // for 30.
        bPicture = GetTitlePlateSize(m_sTitleKind, &nWidth, &nHeight) ||
                   (m_cTitleGrade != 0 && GetTitlePictureSize(m_sTitleKind, m_cTitleGrade * 10, &nWidth, &nHeight));
        bLabel = !bPicture;
    }
    // Each control is tested because a character made without a current scene has none of them.
    if (SText* p = m_pTitleLabel.Get()) {
        p->SetVisible(bLabel ? 1 : 0);
    }
    if (SPanel* p = m_pTitlePlate.Get()) {
        p->SetVisible(bLabel ? 1 : 0);
    }
    if (SPanel* p = m_pTitlePicture.Get()) {
        p->SetVisible(bPicture ? 1 : 0);
    }
}

