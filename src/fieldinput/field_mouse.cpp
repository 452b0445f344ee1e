// KXFieldScene::OnMouseEvent: the field's mouse messages in their fixed order of tests (windows, revive
// prompts, whisper, right-click skill, picked character, held item, stand-up, straight walk), the attack
// cursor and the ground-click effects.
#include <cmath>
#include <cstdio>

#include "characters/kx_human.h"
#include "core/core_services.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "effects/effect_billboard2.h"
#include "effects/effect_mesh.h"
#include "effects/effect_refs.h"
#include "field/field_layout_helpers.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_preview.h"
#include "platform/gfx/win32_basics.h"
#include "platform/win/window.h"
#include "render/render_device.h"
#include "rules/character_record.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"

namespace {

// These are the Win32 mouse message numbers, compared directly with uMessage.
constexpr uint32_t kMouseMoveMessage = 0x200;
constexpr uint32_t kLeftDown = 0x201;
constexpr uint32_t kLeftUp = 0x202;
constexpr uint32_t kRightDown = 0x204;
constexpr uint32_t kRightUp = 0x205;

constexpr uint32_t kClickGuardMs = 1000;
constexpr int32_t kConfirmCodeReviveSkill = 99;
constexpr int32_t kConfirmCodeRevive = 11;
constexpr int32_t kConfirmCodesReachingWorld[] = {601, 927};
constexpr int32_t kReviveSkill = 99;
constexpr int32_t kReviveSkillText = 227;
constexpr int32_t kReviveText = 27;
constexpr int kReviveCharmSlot = 13;
constexpr int32_t kReviveCharm = 769;
// Cells where the revive prompt opens even inside a safe zone (right and bottom excluded).
constexpr plat::RECT kReviveAnywhereCells = {1036, 1700, 1088, 1774};
constexpr int32_t kMotionSitting = 12;
constexpr int32_t kMotionResting = 24;
constexpr int32_t kMotionLying = 26;
constexpr uint32_t kFriendlyDotColour = 0x8800FF00;
constexpr int32_t kInventoryWindowId = 589832;
constexpr int32_t kSkillItemFirst = 5000;
constexpr int32_t kSkillItemLast = 5095;
constexpr int32_t kPointShopCategoryId = 77965;
constexpr int32_t kPointShopSecondPageId = 82342;
constexpr float kStraightWalkSide = 15.0f;
constexpr float kStraightWalkAhead = 15.0f;
constexpr float kChatEdgeMargin = 10.0f;
constexpr uint16_t kMsgObjectEmote = 874;
constexpr size_t kObjectEmoteBytes = 20;

// Both sources must agree: the record needs health above 0 and the figure must not be marked dead.
// If one says dead, the character is not alive.
bool IsAlive(const KXHuman& me) {
    return GetOwnCharacterRecord().m_nHp > 0 && me.m_bDead == 0;
}

// A missing container or control counts as not shown, so callers need no null test.
bool IsShown(const KXFieldScene& rScene, int32_t nId) {
    const SControl* p = rScene.m_pControlContainer != nullptr ? rScene.m_pControlContainer->FindControl(nId) : nullptr;
    return p != nullptr && p->IsVisible() != 0;
}

// All four edges are excluded. With a render width of 1024 and a right margin of 224, x passes
// from 1 to 799. Without a render device no point is inside.
bool IsInsideView(int32_t nX, int32_t nY) {
    if (g_pRenderDevice == nullptr) {
        return false;
    }
    const auto nRight = static_cast<int32_t>(g_pRenderDevice->m_uRenderWidth - g_pRenderDevice->m_nViewRightMargin);
    const auto nBottom = static_cast<int32_t>(g_pRenderDevice->m_uRenderHeight - g_pRenderDevice->m_uViewportOffsetY);
    return nX > 0 && nY > 0 && nX < nRight && nY < nBottom;
}

// A window in a modal slot keeps the click, except the confirm box asking with a code that lets it through.
bool IsModalWindowUp(KXFieldScene& rScene) {
    const SControlContainer* pContainer = rScene.m_pControlContainer.get();
    if (pContainer == nullptr) {
        return false;
    }
    SMessageBox* pConfirm = rScene.GetConfirmBox();
    // A confirm box that lets the click through does not end the search, since another modal
    // window may still be up behind it.
    for (SControl* p : pContainer->m_apModalControls) {
        if (p == nullptr || p->IsVisible() == 0) {
            continue;
        }
        if (p != pConfirm) {
            return true;
        }
        const int32_t nCode = pConfirm->GetRequestCode();
        bool bThrough = false;
        for (int32_t n : kConfirmCodesReachingWorld) {
            bThrough = bThrough || n == nCode;
        }
        if (!bThrough) {
            return true;
        }
    }
    return false;
}

// The code is kept with the question, and ConfirmShownWith later uses it to tell which question is
// open. Without a confirm box nothing happens.
void Ask(KXFieldScene& rScene, int32_t nText, int32_t nCode) {
    SMessageBox* pBox = rScene.GetConfirmBox();
    if (pBox == nullptr) {
        return;
    }
    pBox->Ask(GetStringById(nText, ""), nCode, nullptr);
    pBox->SetVisible(1);
}

bool ConfirmShownWith(KXFieldScene& rScene, int32_t nCode) {
    SMessageBox* pBox = rScene.GetConfirmBox();
    return pBox != nullptr && pBox->IsVisible() != 0 && pBox->GetRequestCode() == nCode;
}

// The timed skill 99 of the timed commands holds the revive prompts back while it is pending.
bool IsTimedSkillPending(const KXFieldScene& rScene) {
    return rScene.m_bTimedSkillPending != 0;
}

// Step 9; true when the prompts took the message.
bool OnRevivePrompts(KXFieldScene& rScene, KXHuman& me, uint32_t uMessage, bool bCtrl, int32_t nX, int32_t nY) {
    const CharacterRecord& rec = GetOwnCharacterRecord();
    if (IsTimedSkillPending(rScene) || rec.m_aEquipment[kReviveCharmSlot].m_nItemCode == kReviveCharm) {
        return false;
    }
    // Health at 0 or the dead mark is enough here, so the prompt can open when only one of them
    // has been updated.
    const bool bDead = rec.m_nHp <= 0 || me.m_bDead == 1;
    if (!bDead) {
        return false;
    }
    // A right press offers the revive skill if it is on the skill bar. The first slot holding it
    // becomes the selected one before the question is asked. The press is used up even when the
    // skill is not found.
    if (uMessage == kRightDown && !bCtrl && IsInsideView(nX, nY)) {
        if (g_pObjectManager != nullptr) {
            for (int i = 0; i < kSkillBarSlots; ++i) {
                if (g_pObjectManager->m_abySkillBar[i] == kReviveSkill) {
                    g_pObjectManager->m_bySkillBarSlot = static_cast<uint8_t>(i);
                    rScene.RefreshSkillBars();
                    Ask(rScene, kReviveSkillText, kConfirmCodeReviveSkill);
                    break;
                }
            }
        }
        return true;
    }
    SMessageBox* pBox = rScene.GetConfirmBox();
    // A left press asks only while no confirm box is open, so repeated clicks do not restart the
    // question. Inside a safe zone, away from the listed cells, the click is used up without a
    // question.
    if (uMessage == kLeftDown && me.m_nTransformLook == 0 && pBox != nullptr && pBox->IsVisible() == 0) {
        // The position is cut to whole cells before the test: x = 1087.9 becomes 1087 and still
        // lies inside, while 1088 does not.
        const plat::POINT cell{static_cast<plat::LONG>(me.m_fX), static_cast<plat::LONG>(me.m_fZ)};
        if (me.IsInSafeZone() == 0 || plat::PtInRect(&kReviveAnywhereCells, cell) != 0) {
            Ask(rScene, kReviveText, kConfirmCodeRevive);
        }
        return true;
    }
    return false;
}

// Step 11: "/name " in the chat edit box.
void StartWhisper(KXFieldScene& rScene, const KXHuman& rPlayer) {
    if (rScene.m_pChatEditBox == nullptr) {
        return;
    }
    // The precision stops the copy after kHumanNameSize characters, so a name filling its whole
    // field needs no terminator. The line buffer then has room for the slash, the space and the
    // final 0.
    char szName[kHumanNameSize + 1] = {};
    std::snprintf(szName, sizeof(szName), "%.*s", kHumanNameSize, rPlayer.m_szName);
    char szLine[kHumanNameSize + 4] = {};
    std::snprintf(szLine, sizeof(szLine), "/%s ", szName);
    rScene.m_pChatEditBox->SetInputText(szLine);
}

// Only sends the request; the caller must set the pending emote and the time stamp itself.
void SendStandUp(int32_t nEmote) {
    uint8_t aby[kObjectEmoteBytes] = {};
    SetMsgU16(aby, 0, static_cast<uint16_t>(kObjectEmoteBytes));
    SetMsgType(aby, kMsgObjectEmote);
    SetMsgId(aby, g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0);
    SetMsgU16(aby, 12, static_cast<uint16_t>(nEmote));
    SendGameMessage(aby, static_cast<int>(kObjectEmoteBytes));
}

// Gives -1 for an empty hand and 0 for a carried control that is not a grid item, so a test for 0
// or more means that something is held.
int32_t HeldItemCode() {
    if (g_pCursor == nullptr || g_pCursor->m_pCarried == nullptr) {
        return -1;
    }
    const auto* pItem = dynamic_cast<const SGridControlItem*>(g_pCursor->m_pCarried);
    return pItem != nullptr ? pItem->GetItemCode() : 0;
}

} // namespace

// Puts the three markers on the clicked ground. The cell height is in tenths: a height of 50 gives
// 5.3 for the rings and 5.1 for the glow just under them.
void KXFieldScene::PlaceGroundClickEffects(float fGroundX, float fGroundZ) {
    const float h = static_cast<float>(GetCellHeight(fGroundX, fGroundZ)) * 0.1f + 0.3f;
    if (KXEffectMesh* p = m_pMoveMarkerRing) {
        p->m_vPosition = Vector3{fGroundX, h, fGroundZ};
    }
    if (KXEffectMesh* p = m_pMoveMarkerRing2) {
        p->m_vPosition = Vector3{fGroundX, h, fGroundZ};
    }
    if (KXEffectBillBoard2* p = m_pMoveMarkerGlow) {
        p->m_vPosition = Vector3{fGroundX, h - 0.2f, fGroundZ};
    }
}

void KXFieldScene::UpdateAttackCursor(int32_t nX, int32_t nY) {
    if (g_pCursor == nullptr) {
        return;
    }
    const KXHuman* pPicked = m_pSelectedTarget;
    bool bRed = false;
    if (pPicked != nullptr && pPicked->m_pModel != nullptr && IsInsideView(nX, nY)) {
        // The model is drawn with the outline colour; red is the hostile highlight.
        const uint32_t c = pPicked->m_dwOutlineColor;
        const float r = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
        const float g = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
        const float b = static_cast<float>(c & 0xFF) / 255.0f;
        // With 8-bit channels these limits accept only full red: 255 gives 1.0, but 254 gives
        // about 0.996 and fails. The alpha byte is ignored.
        bRed = r >= 0.999f && g <= 0.001f && b <= 0.001f;
    }
    if (bRed) {
        // Mode 1 is set and taken back here; a different mode set elsewhere is left alone.
        g_pCursor->m_nAttackMode = 1;
    } else if (g_pCursor->m_nAttackMode == 1) {
        g_pCursor->m_nAttackMode = 0;
    }
}

// Each step may end the event with 1 (used up) or 0 (not used), so moving a step changes which
// action wins a click. Steps after the pMe test rely on the own character being present.
int KXFieldScene::OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) {
    // The destructor runs on every return below, so the preview is restored whichever step ends
    // the event.
    struct PreviewOnReturn {
        ~PreviewOnReturn() { RestoreChatLinkPreview(); }
    } previewOnReturn;
    const uint32_t now = GetGameTimeNow();
    const EventTranslator* pInput = g_pEventTranslator;
    // A modifier counts if either the message's flags or the tracked key state reports it.
    const bool bShift = (uButtons & plat::MK_SHIFT) != 0 || (pInput != nullptr && pInput->m_nShiftHeld != 0);
    const bool bCtrl = (uButtons & plat::MK_CONTROL) != 0 || (pInput != nullptr && pInput->m_nCtrlHeld != 0);

    // A click action at 5000 uses up all mouse messages until 5999.
    if (IsFieldInputLocked(now) || now < m_dwLastClickActionTime + kClickGuardMs) {
        return 1;
    }
    if (m_bTravelInProgress == 1) {
        return 0;
    }
    // Chat links are tried before the base scene, which would otherwise get the click first.
    if (OnChatLinkMouse(uMessage, nX, nY) == 1) {
        return 1;
    }
    if (KXScene::OnMouseEvent(uMessage, uButtons, nX, nY) == 1) {
        return 1;
    }
    if (m_bCriticalDataError == 1 || IsModalWindowUp(*this)) {
        return 1;
    }
    const bool bButtonDown = pInput != nullptr && (pInput->m_nLeftButton != 0 || pInput->m_nRightButton != 0);
    // The stamp stands still only while a button is held and the mouse does not move, so the time
    // since then tells how long it has been held in place.
    if (nX != m_nLastMouseX || nY != m_nLastMouseY || !bButtonDown) {
        m_nLastMouseX = nX;
        m_nLastMouseY = nY;
        m_dwLastMouseMoveTime = now;
    }
    KXHuman* pMe = m_pMyHuman;
    if (pMe == nullptr) {
        return 0;
    }
    KXHuman& me = *pMe;
    // Once the character lives again, an open revive-skill question has no purpose and is closed.
    if (ConfirmShownWith(*this, kConfirmCodeReviveSkill) && IsAlive(me)) {
        GetConfirmBox()->SetVisible(0);
    }
    if (OnRevivePrompts(*this, me, uMessage, bCtrl, nX, nY)) {
        return 1;
    }
    if (me.m_nMotion == kMotionSitting) {
        return 1;
    }
    KXHuman* pPicked = m_pSelectedTarget;
    // Only ids from 1 up to, but not including, kFirstNonPlayerId belong to players who can be
    // whispered to.
    if (bShift && uMessage == kRightDown && pPicked != nullptr && pPicked->m_nValue >= 1 &&
        pPicked->m_nValue < kFirstNonPlayerId) {
        StartWhisper(*this, *pPicked);
        m_dwLastSkillRequest = now;
        return 1;
    }
    // Picked once and shared by the skill, attack, click and walk steps below, so they all act on
    // the same point.
    const Vector3 vGround = m_pfnPickGround != nullptr ? m_pfnPickGround(*this) : PickGroundPoint();
    if (me.m_bForcedMove == 1) {
        return 1;
    }
    if (me.m_bSpeedFixed == 1) {
        // In motion 0, 1 or 14 the fixed speed is lifted and the normal one worked out again. The
        // flag is then read afresh, so the same click can carry on; in other motions it is used
        // up.
        if (me.m_nMotion == 0 || me.m_nMotion == 1 || me.m_nMotion == 14) {
            me.m_bSpeedFixed = 0;
            me.UpdateMoveSpeed();
        }
        if (me.m_bSpeedFixed == 1) {
            return 1;
        }
    }
    if (me.m_bClickBlock == 1) {
        return 1;
    }
    if (uMessage == kMouseMoveMessage) {
        UpdateAttackCursor(nX, nY);
    }
    if (uMessage == kLeftDown) {
        // Only the first press after a release sets the time, so further left-down messages do not
        // shorten the measured hold.
        if (m_bLeftReleased == 1) {
            m_dwLeftPressTime = StampNotZero(now);
        }
        m_bLeftReleased = 0;
    }
    if (!IsAlive(me) || !IsInsideView(nX, nY)) {
        return 0;
    }
    // With Ctrl held, the right button's release is used up even when no menu opens, as for a
    // target with the friendly dot colour.
    if (uMessage == kRightUp && bCtrl) {
        if (pPicked != nullptr && pPicked->m_dwMapDotColour != kFriendlyDotColour) {
            OpenPlayerMenu(now);
        }
        return 1;
    }
    // The fifth argument is 0 with Shift held and 1 without it.
    if (uMessage == kRightDown && !bCtrl) {
        return UseSelectedSkill(nX, nY, vGround, now, bShift ? 0 : 1, nullptr);
    }
    if (uMessage == kLeftUp) {
        // Done before the invisibility test, so a release ends the straight walk for an invisible
        // character too.
        m_bLeftReleased = 1;
        m_bStraightWalk = 0;
        if (me.m_bInvisible != 0) {
            return 1;
        }
        return OnPickedCharacterClick(nX, nY, vGround, now);
    }
    // During a straight walk further left presses skip the attack step, unless Shift forces it.
    if (uMessage == kLeftDown && me.m_bInvisible == 0 && (m_bStraightWalk == 0 || bShift)) {
        // The NPC test runs only when the attack step returned 0. The ground markers are placed in
        // either case, before a result other than 0 ends the event.
        int32_t r = AttackPickedTarget(uButtons, vGround.x, vGround.y, vGround.z, now);
        if (r == 0) {
            r = IsClickableNpc(m_pSelectedTarget);
        }
        PlaceGroundClickEffects(vGround.x, vGround.z);
        if (r != 0) {
            return r;
        }
    }
    const int32_t nHeld = HeldItemCode();
    // Only a left press without Shift, with an empty hand and no action hold, gets past this
    // block.
    if (uMessage != kLeftDown || bShift || nHeld >= 0 || me.m_bActionHold != 0) {
        if (uMessage == kLeftDown && nHeld >= 0 && IsShown(*this, kInventoryWindowId)) {
            // Codes 5000 to 5095 are skills, not goods: the click is used up but nothing is
            // dropped. Other held items are dropped, and only while the inventory is shown.
            if (nHeld < kSkillItemFirst || nHeld > kSkillItemLast) {
                DropHeldItem(now);
            }
            return 1;
        }
        return 0;
    }
    // The first click stands the character up instead of walking: motion 24 sends emote 25 and
    // motion 26 sends 27. While an emote is pending, clicks are used up so the request is not sent
    // twice.
    if (me.m_nMotion == kMotionResting || me.m_nMotion == kMotionLying) {
        if (me.m_nPendingEmote != -1) {
            return 1;
        }
        const int32_t nEmote = me.m_nMotion == kMotionResting ? 25 : 27;
        SendStandUp(nEmote);
        me.m_nPendingEmote = nEmote;
        m_dwKeypadEmoteTime = now;
        return 0;
    }
    float fChatX = 0.0f;
    float fChatY = 0.0f;
    GetAbsolutePosition(m_pChatWindowFrame, &fChatX, &fChatY);
    // The click must lie at least 10 pixels right of the chat frame's left edge and nearly
    // straight along z. An offset of 4 in x and 20 in z walks; 4 and 10 is too near, and 16 in x
    // is too far aside.
    if (static_cast<float>(nX) >= fChatX + kChatEdgeMargin && std::fabs(vGround.x - me.m_fX) < kStraightWalkSide &&
        std::fabs(vGround.z - me.m_fZ) > kStraightWalkAhead) {
        if (IsShown(*this, kPointShopCategoryId) || IsShown(*this, kPointShopSecondPageId)) {
            return 0;
        }
        // Set until the left button is released; while it stands, the attack step above leaves
        // further presses to this walk.
        m_bStraightWalk = 1;
        PlaceGroundClickEffects(vGround.x, vGround.z);
        WalkToClickedPoint(vGround.x, vGround.y, vGround.z, now);
    }
    return 0;
}
