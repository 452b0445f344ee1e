// KXFieldScene::OnReceiveCreateHuman: a character, non-player character or monster comes into view (867,
// 868). A new id builds a character, a known one is rebuilt in place, one that was about to vanish is kept.
#include "fieldinput/field_create_human.h"

#include <algorithm>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_motion.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard.h"
#include "effects/effect_small.h"
#include "effects/skill_aura.h"
#include "effects/skill_judgement.h"
#include "field/field_dolls.h"
#include "field/field_scene.h"
#include "field/field_window_helpers.h"
#include "rules/client_log.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"

// Both are pointed straight at the own character's position when its create message arrives, so
// they follow its movement without being copied again.
float* g_pMyPositionA = nullptr;
float* g_pMyPositionB = nullptr;

namespace {

using namespace createhuman;

constexpr uint32_t kPeacefulNameColour = 0xFFAAFFAA;
constexpr uint32_t kNameBackground = 0x55AA0000;
constexpr uint32_t kGreenNameBackground = 0x5500AA00;
constexpr uint32_t kPartyMarker = 0xAAFFFF00;
constexpr uint32_t kArenaMarker = 0xAAFF0000;
constexpr uint32_t kTeamOneMarker = 0xAA0000FF;
constexpr uint32_t kTeamTwoMarker = 0xAAFF0000;
constexpr uint32_t kPartyRowOutOfViewColour = 0xFFAAAAFF;
constexpr uint32_t kPartyRowColour = 0xFFFFFFFF;
constexpr int32_t kOwnStartSound = 151;
constexpr int32_t kSpiritStartSound = 303;
constexpr int32_t kStartGlowPicture = 193;

// The message fields are read with memcpy because an offset need not be aligned for its type; a
// cast pointer would be undefined behaviour there.
int16_t I16(const uint8_t* p, size_t o) {
    int16_t n;
    std::memcpy(&n, p + o, 2);
    return n;
}
uint16_t U16(const uint8_t* p, size_t o) {
    uint16_t n;
    std::memcpy(&n, p + o, 2);
    return n;
}
int32_t I32(const uint8_t* p, size_t o) {
    int32_t n;
    std::memcpy(&n, p + o, 4);
    return n;
}

// Ids 1 to 999 are players. Id 0 is neither a player nor above the first non-player id.
bool IsPlayerId(int32_t nId) {
    return nId >= 1 && nId <= 999;
}

AppearanceRecord AppearanceOf(const uint8_t* p) {
    AppearanceRecord r;
    std::memcpy(r.m_awItems, p + kAppearance, sizeof(r.m_awItems));
    return r;
}

HumanScore ScoreOf(const uint8_t* p) {
    HumanScore s;
    std::memcpy(&s, p + kScore, sizeof(s));
    return s;
}

// The name of a player ends at byte 30, any other object's at byte 33 (both forced to 0 in the copy).
void TakeNames(KXHuman& h, uint8_t* p, bool bPlayer) {
    // Writes into the message copy, so it must run after TakeFrags: for a player the byte forced
    // to 0 here is the one the frag shade was read from.
    p[kNameEnd] = 0;
    p[kGuildNameEnd] = 0;
    if (bPlayer) {
        p[kNameTone] = 0;
    }
    CopyHumanText(h.m_szName, reinterpret_cast<const char*>(p + kName), bPlayer ? kNameTone - kName : kNameEnd - kName);
    CopyHumanText(h.m_szGuildName, reinterpret_cast<const char*>(p + kGuildName), kGuildNameEnd - kGuildName);
}

// The frag fields of a player from the message (read before the name's end byte is forced), any other
// object's fixed ones.
void TakeFrags(KXHuman& h, const uint8_t* p, bool bPlayer) {
    if (bPlayer) {
        // This byte serves twice, as the player's frag shade and as the place where the name has
        // to end.
        h.m_cFragShade = p[kNameTone];
        h.m_sFragRank = int16_t(p[kFragMark]);
        h.m_sFragCount = U16(p, kFragCount);
    } else {
        h.m_sFragRank = 0;
        h.m_sFragCount = 0;
        h.m_cFragShade = 75;
    }
}

void TakeLook(KXHuman& h, const uint8_t* p, const uint8_t abyExtra[3]) {
    // The first item word and the first extra byte together give the look. A brief message has
    // extra bytes of 0, so there the word decides alone.
    const int32_t nLook = DecodeAppearanceItemCode(U16(p, kAppearance), abyExtra[0]);
    SetDollNumber(&h, h.m_szName, nLook);
    std::memcpy(h.m_asAffect, p + kAffects, sizeof(h.m_asAffect));
    // The high parts come from the message's three extra bytes, and the fourth is set to 0 because
    // the message has none for it. They must be stored here, as the callers decode the model kind
    // from them after this returns.
    std::memcpy(h.m_acItemCodeHigh, abyExtra, 3);
    h.m_acItemCodeHigh[3] = 0;
    h.ApplyCharacterAppearance(AppearanceOf(p));
    // Item word 14 names the mount in its low 12 bits. A word of 0x1F8C gives 0xF8C, or 3980.
    const int32_t nMount = U16(p, kAppearance + 2 * 14) & 0x0fff;
    const uint8_t byMountForm = p[kTextures + 14];
    // A mount is set only when its form byte is nonzero and its number lies outside 3980 to 3998;
    // both ends of that range are left out too.
    if (nMount != 0 && (nMount < 3980 || nMount > 3998) && byMountForm != 0) {
        h.SetMountByNumber(byMountForm);
    }
    h.SetPartTextures(p + kTextures);
    h.m_fMoveSpeed = 2.0f;
    h.m_Score = ScoreOf(p);
    h.SetAnimationSpeed(float(h.m_Score.m_nSize));
}

void TakeGuildRank(KXHuman& h, const uint8_t* p, int32_t nType) {
    const int32_t nRank = p[kGuildRank];
    // A rank outside the frame table keeps the frame the request had.
    const int16_t nFrame = h.m_GroupSignLabel.m_nPanelKind;
    ApplyGuildEmblemStep(h, nType, int16_t(nRank));
    if (nRank > 9) {
        h.m_GroupSignLabel.m_nPanelKind = nFrame;
    }
}

void Place(KXHuman& h, const uint8_t* p) {
    // The direction sits in the upper four bits of the flags byte; the lower four are dropped by
    // the shift.
    h.SetAngle(0.0f, FacingAngleOfDirection(p[kFlags] >> 4), 0.0f);
    // A cell number means the cell's corner, so half a cell is added to stand in its middle: cell
    // 100 becomes 100.5. Heights come in tenths, so a cell height of 25 becomes 2.5; without a
    // scene the height is 0.
    const float fX = float(I16(p, kCellX)) + 0.5f;
    const float fZ = float(I16(p, kCellY)) + 0.5f;
    const float fHeight = g_pCurrentScene != nullptr ? float(g_pCurrentScene->GetCellHeight(fX, fZ)) * 0.1f : 0.0f;
    h.SetPosition(fX, fHeight, fZ);
}

void SetNameColour(KXHuman& h, uint32_t dwColour) {
    if (SMobNameText* pLabel = h.m_pNameLabel.Get()) {
        pLabel->SetTextColor(dwColour);
    }
}

struct OwnSnapshot {
    bool bOwn = false;
    // The affect times of the own character, saved before it is rebuilt and copied back
    // afterwards, since the create message does not supply them.
    HumanAffectTimer aIcons[kHumanAffects] = {};
};

// Takes over the effect: it either joins the group or is deleted here, so callers can pass a fresh
// object without keeping or checking it.
void AddEffect(TreeNode* pGroup, TreeNode* pEffect) {
    if (pGroup != nullptr && pEffect != nullptr) {
        pGroup->AddChild(pEffect);
    } else {
        delete pEffect;
    }
}

void PlayStartEffect(KXHuman& h, const uint8_t* p, bool bOwn, TreeNode* pEffects) {
    // Start and pose are cut from the same word and overlap. Start 2 or 3 needs bits 2 to 14
    // clear, which makes the pose 0; a word of 0x0010 gives start 16 and pose 1. So one message
    // brings either the start effects or a pose, not both.
    const int32_t nStart = U16(p, kStartWord) & 0x7fff;
    const int32_t nPose = (U16(p, kStartWord) >> 4) & 0x0f;
    const int32_t nClass = h.m_nModelType;
    const bool bPlayerBody = nClass == 0 || nClass == 1;
    const bool bSpirit = nClass == 35 || nClass == 36;
    const float fCellX = float(I16(p, kCellX)) + 0.5f;
    const float fCellZ = float(I16(p, kCellY)) + 0.5f;
    // The ground is taken under the character as it was just placed, so Place has to run before
    // this. The effects sit 0.05 above it.
    const float fGround =
        g_pCurrentScene != nullptr ? float(g_pCurrentScene->GetCellHeight(h.m_fX, h.m_fZ)) * 0.1f : 0.0f;
    const float fY = fGround + 0.05f;
    if (nStart == 2 || nStart == 3) {
        if (bPlayerBody) {
            AddEffect(pEffects, new KXEffectStart(fCellX, fY, fCellZ, 0, nullptr));
        } else if (nStart == 2 && !bSpirit) {
            AddEffect(pEffects, new KXEffectStart(fCellX, fY, fCellZ, 1, nullptr));
            if (bOwn) {
                PlaySoundById(kOwnStartSound, 0, 0);
            }
        }
        if (nStart == 3) {
            // This one model comes up from below: it is put 2 units under the ground, over the
            // position Place had given it.
            if (h.m_nModelClass == 62 && h.m_asPart[0] == 2) {
                const float fCellGround =
                    g_pCurrentScene != nullptr ? float(g_pCurrentScene->GetCellHeight(fCellX, fCellZ)) * 0.1f : 0.0f;
                h.SetPosition(fCellX, fCellGround - 2.0f, fCellZ);
                AddEffect(pEffects, new KXSkillJudgement(Vector3{fCellX, fCellGround + 0.2f, fCellZ}, 4, 0.1f));
            } else {
                AddEffect(pEffects, new KXSkillTownPortal(fCellX, fY, fCellZ, h.m_nValue > kFirstNonPlayerId ? 3 : 1));
            }
        }
        if (bSpirit) {
            if (bOwn) {
                PlaySoundById(kSpiritStartSound, 0, 0);
            }
            if (g_bReducedEffects == 0) {
                // Six steps of half a unit, from -1.5 to 1.0, with two glows each, make twelve in
                // all. Both coordinates move together, so they lie on a diagonal through the
                // character, and the two of step 0 share one spot.
                for (int32_t i = -3; i <= 2; ++i) {
                    const float d = 0.5f * float(i);
                    for (const float s : {1.0f, -1.0f}) {
                        auto* pGlow = new KXEffectBillBoard(kStartGlowPicture, 4000, 1.0f, 1.0f, 1.0f, 0.001f, 1, 80);
                        pGlow->m_vPosition = Vector3{h.m_fX + s * d, h.m_fHeight, h.m_fZ + s * d};
                        // Only the pair at i = 1 stands on its base.
                        pGlow->m_bLiftHalfHeight = i % 2;
                        AddEffect(pEffects, pGlow);
                    }
                }
            }
        } else {
            AddEffect(pEffects, new KXEffectLevelUp(fCellX, fY, fCellZ, 0));
        }
    }
    // Only the bodies of types 0 and 1 take a pose, and a pose other than 1 or 2 leaves the motion
    // as it was.
    if (bPlayerBody) {
        if (nPose == 1) {
            h.SetMotion(26, 1);
        } else if (nPose == 2) {
            h.SetMotion(24, 1);
        }
    }
}

} // namespace

void RewriteBriefCreateHuman(uint8_t* p) {
    // Clears 19 of the 20 item words and 19 of the 20 texture bytes. The first of each is set
    // separately below, and the first affect word keeps what the message had.
    std::memset(p + kAppearance + 2, 0, 19 * 2);
    std::memset(p + kTextures + 1, 0, 19);
    std::memset(p + kAffects + 2, 0, 31 * 2);
    std::memcpy(p + kAppearance, &kBriefLookCode, 2);
    p[kTextures] = 0;
    std::memcpy(p + kMovementStat, &kBriefMovementStat, 2);
}

void ApplyHumanTitle(KXHuman& h, const uint8_t* p, int32_t nType, size_t uSize) {
    // All title fields are reset before the test, so a character rebuilt from a message without a
    // title does not keep its old one.
    h.m_szTitle[0] = '\0';
    h.m_nTitleId = -1;
    h.m_sTitleKind = 0;
    h.m_cTitleStyle = 0;
    h.m_cTitleGrade = 0;
    h.m_cTitleFontFace = 0;
    h.m_cTitleFontHeight = 0;
    // The title is read only from the full form, and only when the message is long enough to hold
    // it; shorter full messages are valid and simply have none.
    if (nType != MSG_CreateHumanFull || uSize < kCreateHumanTitleSize) {
        return;
    }
    CopyHumanText(h.m_szTitle, reinterpret_cast<const char*>(p + kTitleText), kTitleTextEnd - kTitleText);
    // This field holds the text colour. The top byte is forced to 0xFF, so 0x00112233 is stored as
    // 0xFF112233 and is always opaque.
    h.m_nTitleId = int32_t(uint32_t(I32(p, kTitleColour)) | 0xFF000000u);
    h.m_sTitleKind = I16(p, kTitleValue);
    h.m_cTitleStyle = p[kTitleBytes];
    h.m_cTitleGrade = p[kTitleBytes + 1];
    h.m_cTitleFontFace = p[kTitleBytes + 2];
    h.m_cTitleFontHeight = p[kTitleBytes + 3];
}

// Works on a private copy of the message and then takes one of three paths: build a new character,
// rebuild a known one, or keep one that was about to vanish. The naming, start effect and team
// steps after them need a built or rebuilt character, while the party row is updated on every
// path. The answer is 1 in each case, refused messages included.
int32_t KXFieldScene::OnReceiveCreateHuman(const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        return 1;
    }
    const int32_t nType = GetMsgType(pMessage);
    const size_t uNeeded = nType == MSG_CreateHumanBrief ? kCreateHumanBriefMinSize : kCreateHumanFullMinSize;
    if (!CheckMessageSize(pMessage, uNeeded)) {
        return 1;
    }
    // The handler forces bytes and rewrites the brief form: never in the received buffer.
    const size_t uSize = GetMsgSize(pMessage);
    // The copy starts as zeros, so fields beyond a short message read as 0, and a message longer
    // than the record is cut instead of running past the buffer.
    uint8_t p[kCreateHumanRecordSize] = {};
    std::memcpy(p, pMessage, std::min(uSize, sizeof(p)));

    TreeNode* pGroup = GetObjectGroup();
    if (pGroup == nullptr) {
        return 1;
    }
    const int32_t nId = U16(p, kId);
    const bool bBrief = nType == MSG_CreateHumanBrief;
    KXHuman* pExisting = nullptr;
    if (g_pObjectManager != nullptr) {
        TreeNode* pFound = g_pObjectManager->FindObjectByValue(nId);
        pExisting = dynamic_cast<KXHuman*>(pFound);
        if (pFound != nullptr && pExisting == nullptr) {
            WriteLogLine("Create human %d: id held by another object\r\n", int(nId));
        }
    }
    KXHuman* pOwn = m_pMyHuman;
    const bool bOwn = pOwn != nullptr && pOwn->m_nValue == nId;
    OwnSnapshot own;
    // Must happen before the rebuild, which resets the character and would lose the running affect
    // times.
    if (bOwn) {
        own.bOwn = true;
        std::memcpy(own.aIcons, pOwn->m_aAffectTime, sizeof(own.aIcons));
        g_pMyPositionA = pOwn->m_afPosition;
        g_pMyPositionB = pOwn->m_afPosition;
        // A move cell of 0 is taken as not set yet. Once it has a value, a later create message
        // for the own character does not move it.
        if (m_nMoveCellX == 0) {
            m_nMoveCellX = I16(p, kCellX);
            m_nMoveCellY = I16(p, kCellY);
        }
    }
    uint8_t abyExtra[3] = {};
    if (!bBrief) {
        // Saved only for the full form; for a brief message the three bytes stay 0.
        std::memcpy(abyExtra, p + kLookExtra, 3);
    }
    if (bBrief) {
        RewriteBriefCreateHuman(p);
        // A brief message replaces any other character instead of rebuilding it: the old one is
        // removed and marked dead, and clearing the pointer leads to the path for a new one. The
        // own character is spared and is rebuilt in place.
        if (pExisting != nullptr && pExisting != pOwn) {
            if (!pExisting->IsRemoved()) {
                pExisting->Remove();
            }
            if (g_pObjectManager != nullptr) {
                g_pObjectManager->MarkDead(pExisting);
            }
            pExisting = nullptr;
        }
    }
    const bool bPlayer = IsPlayerId(nId);
    const bool bAbove1000 = nId > kFirstNonPlayerId;
    // Read after the brief rewrite, so a brief message is judged by its rewritten values; its item
    // word 13, for one, is 0 by now.
    const HumanScore score = ScoreOf(p);
    const uint16_t wItem13 = U16(p, kAppearance + 2 * 13);
    KXHuman* h = nullptr;

    if (pExisting == nullptr) {
        // Path A: a new character.
        h = new (std::nothrow) KXHuman(this);
        if (h == nullptr) {
            return 1;
        }
        h->m_nValue = nId;
        h->m_sGroupSign = int16_t(U16(p, kGuildWord));
        TakeFrags(*h, p, bPlayer);
        TakeNames(*h, p, bPlayer);
        ApplyHumanTitle(*h, p, nType, uSize);
        // The byte is read as signed, so 0xFF becomes party id -1 and not 255. Objects that are
        // not players get 0.
        h->m_sPartyId = bPlayer ? int16_t(int8_t(p[kAllegiance])) : 0;
        TakeLook(*h, p, abyExtra);
        // The scale is multiplied, so this belongs after TakeLook has applied the appearance and
        // must run just once for a new character.
        if (U16(p, kAppearance) < 40) {
            h->m_fScale *= 0.9f;
        }
        h->SetModelKind(DecodeAppearanceItemCode(U16(p, kAppearance), h->m_acItemCodeHigh[0]));
        ApplyWeaponClassRule(*h, AppearanceOf(p));
        h->InitObject();
        if (own.bOwn) {
            // The saved times go in before UpdateAffectFlags, so that the flags are worked out
            // with them in place.
            std::memcpy(h->m_aAffectTime, own.aIcons, sizeof(own.aIcons));
        }
        h->UpdateAffectFlags();
        h->SetWeaponMeshes(U16(p, kAppearance + 2 * 6) & 0x0fff, U16(p, kAppearance + 2 * 7) & 0x0fff);
        TakeGuildRank(*h, p, nType);
        Place(*h, p);
        // Bit 0 of the score flags hides a character, but only for ids below the first non-player
        // id; monsters and the like are shown whatever that bit says.
        h->m_bInvisible = uint8_t(nId < kFirstNonPlayerId && (score.m_byFlags & 1) != 0);
        if (bAbove1000 && (h->IsPeacefulNpc() || (score.m_byFlags & 0x0f) == 15)) {
            SetNameColour(*h, kPeacefulNameColour);
        }
        ApplyLargeMonsterHp(*h, wItem13, score);
        if (h->m_nModelClass == 56 && h->m_asPart[0] == 0) {
            m_nSpecialMonsterId = nId;
        }
        // A tile is 128 cells wide. The test holds for x from 3584 up to but not including 3968,
        // and z from 3456 up to but not including 3712.
        const int32_t nTileX = int32_t(h->m_fX) / 128;
        const int32_t nTileZ = int32_t(h->m_fZ) / 128;
        if (bAbove1000 && nTileX >= 28 && nTileX <= 30 && nTileZ >= 27 && nTileZ <= 28) {
            h->SetMinimapMarker(kArenaMarker);
        }
        // The character joins the scene only now, when its look, place and labels are complete, so
        // it is not in the tree half built.
        pGroup->AddChild(h);
    } else if (pExisting->m_nLifeState != 0) {
        // Path B: a known character rebuilt in place.
        h = pExisting;
        // Kept over the rebuild and written back at its end, so that the reset can't change the
        // pace of the move requests.
        const uint32_t dwLastMove = h->m_dwLastMoveRequest;
        h->m_nLifeState = -1;
        h->m_dwDeathTime = 0;
        h->ResetState();
        h->m_nValue = nId;
        h->m_sGroupSign = int16_t(U16(p, kGuildWord));
        TakeFrags(*h, p, bPlayer);
        TakeNames(*h, p, bPlayer);
        if (!bPlayer) {
            ApplyLargeMonsterHp(*h, wItem13, score);
        }
        ApplyHumanTitle(*h, p, nType, uSize);
        TakeLook(*h, p, abyExtra);
        // Both values are read before SetModelKind overwrites them, because the next step may need
        // to put the old type back.
        const int32_t nOldClass = h->m_nModelType;
        const int32_t nOldKind = h->m_nModelClass;
        h->SetModelKind(DecodeAppearanceItemCode(U16(p, kAppearance), h->m_acItemCodeHigh[0]));
        // In a full message a known character keeps its model type although the kind is decoded
        // afresh. Only one whose old kind was 29 takes the new type; a brief message always brings
        // its own.
        if (!bBrief && nOldKind != 29) {
            h->m_nModelType = nOldClass;
        }
        ApplyWeaponClassRule(*h, AppearanceOf(p));
        if (own.bOwn) {
            std::memcpy(h->m_aAffectTime, own.aIcons, sizeof(own.aIcons));
        }
        h->UpdateAffectFlags();
        h->SetWeaponMeshes(U16(p, kAppearance + 2 * 6) & 0x0fff, U16(p, kAppearance + 2 * 7) & 0x0fff);
        h->InitObject();
        Place(*h, p);
        TakeGuildRank(*h, p, nType);
        h->m_bInvisible = uint8_t(nId < kFirstNonPlayerId && (score.m_byFlags & 1) != 0);
        if (bAbove1000 && ((score.m_byFlags & 0x0f) != 0 || h->m_sFaceCode == 54)) {
            SetNameColour(*h, kPeacefulNameColour);
        }
        if (own.bOwn) {
            RefreshStatusPanel(0);
        }
        h->m_dwLastMoveRequest = dwLastMove;
    } else {
        // Path C: told to vanish this frame; it stays, with the new HP values only.
        pExisting->m_nLifeState = -1;
        pExisting->m_dwDeathTime = 0;
        ApplyLargeMonsterHp(*pExisting, wItem13, score);
        pExisting->DrawNamePlate(0);
    }

    if (h != nullptr) {
        if (SMobNameText* pLabel = h->m_pNameLabel.Get()) {
            pLabel->m_BackgroundSprite.m_dwColor = kNameBackground;
            // The green background needs both an id above the first non-player id and a background
            // word of 0; every other label gets the standard colour.
            if (bAbove1000 && I32(p, kBackgroundWord) == 0) {
                pLabel->m_BackgroundSprite.m_dwColor = kGreenNameBackground;
                pLabel->m_byBackground = 1;
            }
        }
        if (bBrief) {
            // Ends the sign text inside the copy before it is read, as the sender may have filled
            // the field to its last byte.
            p[kSignTextEnd] = 0;
            p[kSignTextEnd + 1] = 0;
            CopyHumanText(h->m_szShopTitle, reinterpret_cast<const char*>(p + kSignText), kSignTextEnd - kSignText);
            if (SText* pSign = h->m_pShopSignText.Get()) {
                pSign->SetText(h->m_szShopTitle, 0);
            }
        }
        // An invisible character gets no start effect or sound, since those would show where it
        // stands.
        if (h->m_bInvisible == 0) {
            PlayStartEffect(*h, p, own.bOwn, GetEffectGroup());
        }
        if (own.bOwn) {
            // The walk target becomes the cell it stands on, 100.5 giving 100, so a target from
            // before the message does not make it walk off.
            m_nWalkTargetX = int32_t(h->m_fX);
            m_nWalkTargetY = int32_t(h->m_fZ);
            RefreshBagExtensionTabs();
        }
    }

    // Comes after the character has joined the scene, because the row update looks it up again by
    // its id.
    MarkPartyRowInView(nId);
    if (h != nullptr) {
        const float fCellX = float(I16(p, kCellX));
        const float fCellY = float(I16(p, kCellY));
        // The four field cells with x 8 or 9 and y 15 or 16. The team marker is set after the
        // party marker and therefore replaces it for a party member there.
        const bool bBattleCell = IsInFieldCell(fCellX, fCellY, 8, 15) || IsInFieldCell(fCellX, fCellY, 8, 16) ||
                                 IsInFieldCell(fCellX, fCellY, 9, 15) || IsInFieldCell(fCellX, fCellY, 9, 16);
        if (bBattleCell && h->m_cTeam == 1) {
            h->SetMinimapMarker(kTeamOneMarker);
        } else if (bBattleCell && h->m_cTeam == 2) {
            h->SetMinimapMarker(kTeamTwoMarker);
        }
    }
    return 1;
}

void KXFieldScene::MarkPartyRowInView(int32_t nId) {
    if (m_pPartyList == nullptr) {
        return;
    }
    const int32_t nRows = m_pPartyList->GetItemCount();
    for (int32_t i = 0; i < nRows; ++i) {
        auto* pRow = dynamic_cast<SListBoxPartyItem*>(m_pPartyList->GetItem(i));
        // Rows of another type and rows of other members are skipped; the first row with this id
        // is the only one handled.
        if (pRow == nullptr || pRow->m_nOwnerValue1 != nId) {
            continue;
        }
        KXHuman* pMember =
            g_pObjectManager != nullptr ? dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(nId)) : nullptr;
        // In blink state 1 the character is not marked as a party member, though the search still
        // stops at this row.
        if (pMember != nullptr && pRow->m_nBlinkState != 1) {
            pMember->m_bPartyMember = 1;
            pMember->SetMinimapMarker(kPartyMarker);
        }
        uint32_t dwColour = 0;
        // State 4 becomes 2 and state 3 becomes 0, each with its own colour. In any other state
        // the row already looks right and is left untouched.
        if (pRow->m_nBlinkState == 4) {
            pRow->m_nBlinkState = 2;
            dwColour = kPartyRowOutOfViewColour;
        } else if (pRow->m_nBlinkState == 3) {
            pRow->m_nBlinkState = 0;
            dwColour = kPartyRowColour;
        } else {
            return;
        }
        SpriteDesc& rName = pRow->m_aLineSprites[0];
        // The colour is stored in the row's sprite and also given to the label with the same text,
        // so both hold the same value.
        rName.m_dwColor = dwColour;
        pRow->m_aLabels[0].SetText(rName.m_szText, dwColour, 0);
        return;
    }
}
