// The look and presence messages: appearance (875), removal (357), emote (874), the mesh effect (941) and
// the challenge (927).
#include "characters/kx_human_appearance_msgs.h"

#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_dispatch.h"
#include "characters/kx_human_item_msgs.h"
#include "characters/kx_human_lookup.h"
#include "characters/kx_human_route.h"
#include "characters/kx_human_tables.h"
#include "core/camera.h"
#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/message_check.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "core/sound_manager.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_firework.h"
#include "effects/effect_mesh.h"
#include "effects/effect_particle.h"
#include "effects/effect_small.h"
#include "effects/shade.h"
#include "effects/skill_aura.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "ui/picked_item_code.h"
#include "ui/s_control_container.h"
#include "ui/s_grid_control.h"
#include "ui/s_grid_control_actions.h"
#include "ui/s_list_box.h"

// The row is the mode number from the challenge message, so the order matters; each label must fit
// kChallengeLabelBytes with its ending zero.
const char g_aszChallengeModeLabels[kChallengeModes][kChallengeLabelBytes] = {"1 : 1", "5 : 5", "10 : 10", "All : All"};

namespace {

constexpr int32_t kAppearanceMotion = 14;
constexpr int32_t kAppearanceSound = 158;
constexpr int32_t kSlotFace = 0;
constexpr int32_t kSlotLeft = 6;
constexpr int32_t kSlotRight = 7;
constexpr int32_t kSlotMount = 14;
constexpr int kEffectModelClass = 18;
constexpr int32_t kVanishSound = 4;
constexpr int32_t kEffectMeshNumber = 506;
constexpr int32_t kSpecialEffectSound = 1;
constexpr int32_t kCoinFlipMotion = 16;
constexpr int32_t kCoinFlipSound = 267;
constexpr int32_t kGreetingSound = 300;

TreeNode* EffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

// The caller gives the pointer up here: without an effect group the effect is deleted at once. Set
// all its fields before the call and do not use it afterwards.
void AddEffect(TreeNode* pEffect) {
    if (TreeNode* pGroup = EffectGroup()) {
        pGroup->AddChild(pEffect);
    } else {
        delete pEffect;
    }
}

bool IsPlayerId(int32_t nId) {
    return nId >= 1 && nId < kFirstNonPlayerId;
}

bool IsOwn(const KXHuman* p) {
    return p != nullptr && GetCurrentOwnCharacter() == p;
}

// Null when there is no scene, no container or no such control; IsShown accepts that null, so the
// two can be chained.
SControl* FindCurrentControl(int32_t nId) {
    SControlContainer* pControls = g_pCurrentScene != nullptr ? g_pCurrentScene->GetControlContainer() : nullptr;
    return pControls != nullptr ? pControls->FindControl(nId) : nullptr;
}

bool IsShown(const SControl* p) {
    return p != nullptr && p->IsVisible() != 0;
}

int32_t ClassOfItem(int32_t nCode) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(nCode);
    return GetItemAbility(s, kEffectModelClass);
}

// The pointer is reset after the delete so that nothing reaches the dot again through the
// character.
void ForgetMinimapDot(KXHuman& rHuman) {
    delete rHuman.m_pMinimapDot.Get();
    rHuman.m_pMinimapDot.Reset();
}

// Hides the windows that are about this character: the target window, the shop whose grid carries
// its value, and the hell store. Each is matched to the character first, so windows about somebody
// else stay open.
void CloseWindowsOf(KXHuman& rHuman) {
    KXFieldScene* pField = CurrentFieldScene();
    SControl* pTarget = FindCurrentControl(kTargetWindowId);
    if (IsShown(pTarget) && pField != nullptr && pField->m_pAttackTarget == &rHuman) {
        pTarget->SetVisible(0);
    }
    if (pField == nullptr) {
        return;
    }
    const SGridControl* pShopGrid = pField->m_pNpcShopGrid;
    if (IsShown(FindCurrentControl(kNpcShopWindowId)) && pShopGrid != nullptr &&
        pShopGrid->m_nOwnerValue == rHuman.m_nValue) {
        // The hook closes the shop when one is installed; otherwise the control is hidden
        // directly. The second lookup needs no null test because IsShown has just found it.
        if (g_FieldItemHooks.ShowNpcShopWindow != nullptr) {
            g_FieldItemHooks.ShowNpcShopWindow(0);
        } else {
            FindCurrentControl(kNpcShopWindowId)->SetVisible(0);
        }
    }
    const int32_t nHellNpc = GetFieldHellStoreNpc(*pField);
    // 0 means no NPC is set, so it must not match a character whose value is 0.
    if (nHellNpc != 0 && nHellNpc == rHuman.m_nValue) {
        ShowFieldHellStoreWindow(*pField, 0);
    }
}

void LeaveParty(KXHuman& rHuman) {
    if (CurrentFieldScene() == nullptr || rHuman.m_bPartyMember == 0) {
        return;
    }
    auto* pList = dynamic_cast<SListBox*>(FindCurrentControl(kPartyListId));
    // Fewer than two entries leaves no party to show. A missing list skips this step, but the
    // character itself still loses its flag and minimap dot.
    if (pList != nullptr && pList->GetItemCount() < 2) {
        // The last other member went: the party is over.
        pList->ClearItems();
        if (KXHuman* pOwn = GetCurrentOwnCharacter()) {
            pOwn->m_bPartyMember = 0;
        }
    }
    rHuman.m_bPartyMember = 0;
    ForgetMinimapDot(rHuman);
}

void SpawnVanishEffects(KXHuman& rHuman) {
    const int32_t nCell = g_pCurrentScene != nullptr ? g_pCurrentScene->GetCellHeight(rHuman.m_fX, rHuman.m_fZ) : 0;
    // Cell heights are in tenths, and 0.05 lifts the effects just off the ground: cell 25 gives
    // 2.55.
    const float fHeight = float(nCell) * 0.1f + 0.05f;
    switch (rHuman.m_nModelClass) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 26: {
        AddEffect(new KXEffectStart(rHuman.m_fX, fHeight, rHuman.m_fZ, 0, nullptr));
        auto* pGlow = new KXEffectBillBoard2(1, 2000, 0.5f, 0.5f, 0.5f, 0.002f, 0);
        pGlow->m_vPosition = Vector3{rHuman.m_fX, fHeight, rHuman.m_fZ};
        AddEffect(pGlow);
        break;
    }
    default:
        break;
    }
    // Tested apart from the class above, so a character of class 4 and type 2 gets the effects of
    // both switches.
    switch (rHuman.m_nModelType) {
    case 2:
    case 3:
    case 4:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
        AddEffect(new KXEffectStart(rHuman.m_fX, fHeight, rHuman.m_fZ, 1, nullptr));
        break;
    default:
        break;
    }
}

bool CameraFollows(const KXHuman& rHuman) {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    return pCamera != nullptr && pCamera->GetFocus() == &rHuman;
}

bool TakesPlainMotion(int32_t nModelType) {
    return nModelType == 0 || nModelType == 1 || nModelType == 21 || nModelType == 3 ||
           (nModelType >= 200 && IsPassThroughKind(nModelType) != 0);
}

bool HasShiftedMotions(int32_t nModelType) {
    return nModelType == 3 || nModelType == 8 || nModelType == 7 || nModelType == 25 || nModelType == 28;
}

} // namespace

const char* GetChallengeModeLabel(int32_t nMode) {
    // Any number is folded into the table, negative ones too, since % keeps the sign in C++. With
    // four modes, 5 gives row 1 (\"5 : 5\") and -1 gives row 3 (\"All : All\").
    return g_aszChallengeModeLabels[((nMode % kChallengeModes) + kChallengeModes) % kChallengeModes];
}

// Changes the whole look from one message. The order counts: codes need the high bits, the burst
// test needs the old look, and the model is initialised only after parts, scale and kind are set.
int KXHuman::OnReceiveAppearance(const uint8_t* pMessage) {
    // Must come before any code is decoded, as AppearanceCode reads these bits. A shorter message
    // has none, and the bits already held stay in force.
    if (GetMsgSize(pMessage) >= kAppearanceHighBitsSize) {
        std::memcpy(m_acItemCodeHigh, pMessage + kAppearanceHighBitsOffset, sizeof(m_acItemCodeHigh));
    }
    AppearanceRecord look{};
    std::memcpy(&look, pMessage + kAppearanceItemsOffset, sizeof(look));
    const int32_t nFaceItem = GetAppearanceItemCode(*this, look, kSlotFace);
    int32_t nFace = nFaceItem;
    if (const CostumeEntry* pCostume = FindCostumeEntry(nFace)) {
        nFace = pCostume->m_nLookCode;
    }
    // Compares the new face with the mesh and class still worn, so it has to run before
    // ApplyCharacterAppearance overwrites them. The burst shows only when one of the two changes;
    // the sound, decal and motion below come every time.
    if (GetItemDef(nFace).m_nMeshNumber != m_asPart[0] || ClassOfItem(nFace) != m_nModelClass) {
        ParticleBurstDesc d;
        d.x = m_fX;
        d.height = m_fHeight + 1.0f;
        d.z = m_fZ;
        d.kind = 1;
        d.count = 3;
        d.sizeStep = 3.0f;
        d.colour = 0;
        d.randomColour = 1;
        d.texture = 56;
        d.spread = 1.0f;
        d.additive = 1;
        d.lifetime = 1000;
        AddEffect(new KXEffectParticle(d));
    }
    PlaySoundById(kAppearanceSound, 0, 0);
    auto* pDecal = new KXShade(4, 7, 1.0f);
    pDecal->SetPosition(m_fX, m_fZ);
    pDecal->m_nLifeTime = 3000;
    pDecal->SetColor(0xAAAAAAAA);
    AddEffect(pDecal);
    SetMotion(kAppearanceMotion, 0);
    if (m_bUntargetable == 0) {
        AddEffect(new KXEffectLevelUp(m_fX, m_fHeight, m_fZ, 0));
    }
    if (IsOwn(this) && g_pObjectManager != nullptr) {
        // The own record receives the look code behind a costume, not the costume's own code.
        g_pObjectManager->m_OwnCharacter.m_aEquipment[kSlotFace].m_nItemCode = int16_t(nFace);
        if (m_bMounted == 1) {
            ShowOwnMountValue(*this);
        }
    }
    ApplyCharacterAppearance(look);
    const int32_t nMount = GetAppearanceItemCode(*this, look, kSlotMount);
    // Only a mount outside the plain range takes its number from the message. That byte is signed,
    // so 0xFF arrives as 0xFFFFFFFF.
    if (nMount != 0 && (nMount < kFirstPlainMountCode || nMount > kLastPlainMountCode)) {
        SetMountByNumber(uint32_t(int32_t(int8_t(pMessage[kAppearanceMountNumberOffset]))));
    }
    // Uses the refine levels and glow grades just applied. The scale is set next and SetModelKind
    // may then multiply it, so these calls cannot be swapped.
    SetPartTextures(pMessage + kAppearanceTexturesOffset);
    SetAnimationSpeed(float(m_Score.m_nSize));
    // Gets the item code before the costume was resolved, because SetModelKind does that lookup
    // itself.
    SetModelKind(nFaceItem);
    ApplyWeaponClassRule(*this, look);
    InitObject();
    SetWeaponMeshes(GetAppearanceItemCode(*this, look, kSlotLeft), GetAppearanceItemCode(*this, look, kSlotRight));
    SetAngle(0.0f, m_fYaw, 0.0f);
    if (CurrentFieldScene() != nullptr) {
        RefreshFieldStatusPanel(0);
    }
    g_sPickedItemCode = -1;
    return 1;
}

// The first message records a reason in m_nLifeState and starts the matching exit, or removes the
// character at once. A later message finds that state and finishes the job.
int KXHuman::OnReceiveRemove(const uint8_t* pMessage) {
    const int32_t nReason = int32_t(GetMsgU32(pMessage, 12));
    // The own character is never removed by the server's word; it only dies once its HP is gone.
    if (IsOwn(this)) {
        // A non-zero back stage, which item 769 gives, holds the death back even at 0 HP.
        if (m_Score.m_nHp <= 0 && m_sBackStage == 0) {
            Die();
        }
        return 1;
    }
    // Done before the reason is looked at, so windows and party let go of the character on every
    // path below.
    CloseWindowsOf(*this);
    LeaveParty(*this);
    const uint32_t uNow = GetGameTimeNow();
    // -1 means no removal has been recorded yet.
    if (m_nLifeState == -1) {
        // Only the state is noted here, with no effect and no death. Type 37 is kept out and
        // always takes the death branch below, whatever the reason.
        if (nReason == kRemoveOutOfSight && m_nModelType != 37) {
            m_nLifeState = kRemoveOutOfSight;
            return 1;
        }
        if (nReason == kRemoveDeath || m_nModelType == 37) {
            m_nLifeState = nReason;
            // 0 stands for no death time, hence the stamp that is never 0. A time already running
            // is kept, so a repeated message does not prolong it.
            if (m_dwDeathTime == 0) {
                m_dwDeathTime = StampNotZero(uNow);
            }
            m_Score.m_nHp = 0;
            Die();
            return 1;
        }
        if (nReason == kRemoveVanish) {
            m_nLifeState = kRemoveVanish;
            if (m_bUntargetable == 0) {
                SpawnVanishEffects(*this);
            }
            if (m_dwDeathTime == 0) {
                // Set one second ahead of now, unlike the death branch, which stamps the present
                // time.
                m_dwDeathTime = uNow + 1000;
            }
            if (CameraFollows(*this)) {
                PlaySoundById(kVanishSound, 0, 0);
            }
            return 1;
        }
        if (nReason == kRemoveLeave) {
            Remove();
            return 1;
        }
        // Any reason not handled above ends with a portal, variant 1 for player ids and 3 for
        // others, and then immediate removal.
        if (m_bUntargetable == 0) {
            AddEffect(new KXSkillTownPortal(m_fX, m_fHeight, m_fZ, IsPlayerId(m_nValue) ? 1 : 3));
        }
        Remove();
        return 1;
    }
    if (m_nLifeState == kRemoveDeath) {
        // A death was recorded but its time is unset, so the dead flag is cleared and Die called
        // again. If the time is still 0 afterwards, it is set one second ahead.
        if (m_dwDeathTime == 0) {
            m_bDead = 0;
            Die();
            if (m_dwDeathTime == 0) {
                m_dwDeathTime = uNow + 1000;
            }
        }
        return 1;
    }
    // A second message for a character that went out of sight or is vanishing removes it without
    // waiting.
    Remove();
    return 1;
}

// Kind 1 is handled completely in its own branch; kinds 2 and 3 do their extra step and then go on
// to the motion. The pending emote is cleared first, even if the message plays nothing.
int KXHuman::OnReceiveEmote(const uint8_t* pMessage) {
    m_nPendingEmote = -1;
    int32_t nMotion = int16_t(GetMsgU16(pMessage, 12));
    const int32_t nKind = int16_t(GetMsgU16(pMessage, 14));
    // For a firework the second field is passed to the effect, so this test must come before it is
    // read as a kind.
    if (nMotion == kEmoteFirework) {
        const float afAt[3] = {m_fX, m_fHeight + 5.0f, m_fZ};
        AddEffect(new KXEffectFireWork(afAt, nKind));
        return 1;
    }
    if (nKind == 1) {
        if (m_nModelClass == 36 || m_nModelClass == 37) {
            return 1;
        }
        if (m_nModelClass == 39) {
            // Class 39 swaps the requested motion for the coin flip about half the time; its sound
            // plays only in view.
            if (CoreRand() % 2 == 0) {
                nMotion = kCoinFlipMotion;
                if (m_bInView != 0) {
                    PlaySoundById(kCoinFlipSound, 0, 0);
                }
            }
            PlayMotion(nMotion);
        } else if (m_nModelClass == 56 && m_asPart[0] == 0) {
            PlayMotion(nMotion);
        } else if (TakesPlainMotion(m_nModelType)) {
            PlayMotion(nMotion);
            if (m_nModelClass == 4 && m_asPart[0] == 15 && m_bInView != 0) {
                PlaySoundById(kGreetingSound, 0, 0);
            }
        }
        return 1;
    }
    if (nKind == 2) {
        m_bDead = 0;
    } else if (nKind == 3) {
        AddEffect(new KXEffectLevelUp(m_fX, m_fHeight, m_fZ, 0));
    }
    // Leaves before the step below, so motions from 256 up do not touch m_nMotionPrev, while
    // 28..255 may reset it and still play nothing.
    if (nMotion >= 256) {
        return 1;
    }
    if (g_pObjectManager != nullptr && GetMsgId(pMessage) == uint16_t(g_pObjectManager->m_nOwnClientId)) {
        m_nMotionPrev = -1;
    }
    if (nMotion < 0 || nMotion > 27) {
        return 1;
    }
    // For players of these model types motions 15..24 become 1..10 and 13 plays nothing; the rest,
    // such as 14 and 25, stay as sent.
    if (IsPlayerId(m_nValue) && HasShiftedMotions(m_nModelType)) {
        if (nMotion >= 15 && nMotion <= 24) {
            nMotion -= 14;
        } else if (nMotion == 13) {
            nMotion = -1;
        }
    }
    if (nMotion >= 0) {
        PlayMotion(nMotion);
    }
    return 1;
}

int KXHuman::OnReceiveSpecialEffect(const uint8_t* pMessage) {
    if (int32_t(GetMsgU32(pMessage, 12)) != 1) {
        return 1;
    }
    // Three meshes stand on a diagonal, at -0.2, 0 and +0.2 in both x and z. They share the
    // decal's lifetime of 8000, so everything ends together.
    for (int i = -1; i <= 1; ++i) {
        auto* pMesh = new KXEffectMesh(kEffectMeshNumber, 0xFFFFFFFF, 0.0f, 0);
        pMesh->m_vPosition = Vector3{m_fX + 0.2f * float(i), m_fHeight, m_fZ + 0.2f * float(i)};
        pMesh->m_bPulse = 1;
        pMesh->m_nBlendMode = 1;
        pMesh->m_nPeriod = 3000;
        pMesh->m_nLifeTime = 8000;
        pMesh->m_fScaleX = 1.0f;
        pMesh->m_fScaleY = 2.5f;
        AddEffect(pMesh);
    }
    auto* pDecal = new KXShade(3, 118, 1.0f);
    pDecal->SetPosition(m_fX, m_fZ);
    pDecal->m_nLifeTime = 8000;
    pDecal->SetColor(0xFFFFFFFF);
    AddEffect(pDecal);
    PlaySoundById(kSpecialEffectSound, 0, 0);
    return 1;
}

int KXHuman::OnReceiveChallenge(const uint8_t* pMessage) {
    const int32_t nChallenger = int32_t(GetMsgU32(pMessage, 12));
    const int32_t nMode = int32_t(GetMsgU32(pMessage, 16));
    KXHuman* pChallenger = FindHumanByServerId(nChallenger);
    // Without the challenger among the known characters there is no name to show, so the request
    // is dropped and no question appears.
    if (pChallenger == nullptr) {
        return 1;
    }
    char szName[kHumanNameSize + 1] = {};
    // The copy stops at kHumanNameSize and the buffer is one byte longer and zeroed, so a name
    // that fills its field still ends properly.
    std::memcpy(szName, pChallenger->m_szName, strnlen(pChallenger->m_szName, kHumanNameSize));
    char szQuestion[128];
    FormatStringById(szQuestion, sizeof(szQuestion), kChallengeText, "%s challenges you to a duel (%s).", szName,
                     GetChallengeModeLabel(nMode));
    // The challenger is passed on as an id, not a pointer, so the answer does not depend on the
    // character still existing.
    gridactions::AskConfirm(szQuestion, kChallengeRequest, GetStringById(kChallengeSecondText, ""), true, nChallenger);
    return 1;
}
