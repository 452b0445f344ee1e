// The player menu (panel 640) with its guild pages, the trade request and accept, the character lookup
// button, the stat and mastery point buttons and the quiz answers.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/item_request_buffers.h"
#include "core/object_manager.h"
#include "field/field_hunt_common.h"
#include "field/field_scene.h"
#include "fieldinput/field_entry_messages.h"
#include "fieldinput/field_window_family.h"
#include "fieldinput/party_list_request.h"
#include "fieldinput/player_menu_rules.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_list_box_rows.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

using namespace windowfamily;

namespace {

// Turns clicks on the player menu and some neighbouring controls into page changes, confirm
// questions and requests to the server. OnPlayerMenuControl sorts the control ids and passes them
// to the methods below it. The menu's subject is held twice, as the pointer m_pMenuTarget and as
// the id m_nMenuTargetId, and ClearTarget resets just the pointer. Several steps use the id after
// the pointer is gone, so the order of reading, sending and clearing matters. Requests are filled
// in a local message with size, type and sender id before they are sent.
constexpr int32_t kMenuPanelId = 640;
constexpr int32_t kInspectButtonId = 916;
constexpr int32_t kPageOneButtons[] = {641, 642, 643, 620};
constexpr int32_t kPageTwoButtons[] = {639, 621, 622, 623};
constexpr int32_t kGuildSubPageButtons[] = {912, 913, 914, 915};
constexpr int32_t kLookupFieldId = 12881;
constexpr int32_t kLookupNameId = 148901;
constexpr int32_t kLookupButtonId = 148335;
constexpr int32_t kStatButtonFirst = 65716;
constexpr int32_t kMasteryButtonFirst = 65754;
constexpr int32_t kPointButtonLast = 65763;
constexpr int32_t kQuizAnswerFirst = 897;
constexpr int32_t kQuizAnswerLast = 900;
constexpr uint32_t kNoticeMs = 2000;
constexpr uint32_t kAcceptSpacingMs = 2000;
constexpr int32_t kSubGuildGold = 1000000;
constexpr int32_t kGuildSplitGold = 50000000;

void Show(KXFieldScene& rScene, std::initializer_list<int32_t> ids, int32_t nShow) {
    for (int32_t nId : ids) {
        SetShown(rScene, nId, nShow);
    }
}
// Arrays need this overload because a named array does not convert to an initializer_list; N is
// deduced from the argument.
template <size_t N> void Show(KXFieldScene& rScene, const int32_t (&aIds)[N], int32_t nShow) {
    for (int32_t nId : aIds) {
        SetShown(rScene, nId, nShow);
    }
}

bool IsOwnDead(const KXFieldScene& rScene) {
    return rScene.m_pMyHuman != nullptr && rScene.m_pMyHuman->m_bDead != 0;
}

// Takes the id from the character object in the scene, while OwnClientId takes it from the object
// manager; the messages here differ in which one they carry. Both give 0 when their source is
// missing.
uint16_t OwnHumanId(const KXFieldScene& rScene) {
    return uint16_t(rScene.m_pMyHuman != nullptr ? rScene.m_pMyHuman->m_nValue : 0);
}

uint16_t OwnClientId() {
    return uint16_t(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0);
}

void Notice(KXFieldScene& rScene, int32_t nText, uint32_t uMs) {
    rScene.ShowNotice(GetStringById(nText, ""), uMs);
}

// Id 0 stands for nobody. The cast turns an object of another kind into null, so callers can rely
// on getting a character or nothing.
KXHuman* CharacterById(int32_t nId) {
    if (g_pObjectManager == nullptr || nId == 0) {
        return nullptr;
    }
    return dynamic_cast<KXHuman*>(g_pObjectManager->FindObjectByValue(nId));
}

// Leaves m_nMenuTargetId alone on purpose of its callers: the confirm questions 816 and 818 and
// the trade request still read it afterwards.
void ClearTarget(KXFieldScene& rScene) {
    rScene.m_pMenuTarget = nullptr;
}

// Dereferences m_pMenuTarget without a test, so call it with a target set and before ClearTarget.
void SendTargetRequest(KXFieldScene& rScene, int32_t nKind) {
    MsgTargetRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_TargetRequest;
    msg.m_header.m_wId = OwnHumanId(rScene);
    msg.m_nTargetId = rScene.m_pMenuTarget->m_nValue;
    msg.m_nKind = nKind;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void SendChatWord(const char* szWord) {
    MsgChatCommand msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_ChatCommand;
    msg.m_header.m_wId = OwnClientId();
    CopyFixedText(msg.m_szCommand, sizeof(msg.m_szCommand), szWord, kChatCommandWordMax);
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

// Needs a non-null m_pMyHuman and an m_nMenuTargetId that is still set. The own level and hit
// points travel with the invitation, and the chat command follows as a second message.
void SendPartyInvite(KXFieldScene& rScene) {
    const KXHuman& me = *rScene.m_pMyHuman;
    MsgPartyMemberLine msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_PartyMemberLine;
    msg.m_header.m_wId = OwnHumanId(rScene);
    // The message counts classes from 0 and the character from 1, so class 1 is sent as 0.
    msg.m_byModelClass = uint8_t(me.m_nModelClass - 1);
    msg.m_nLevel = int16_t(me.m_Score.m_nLevel);
    msg.m_nMaxHp = int16_t(me.m_Score.m_nMaxHp);
    msg.m_nHp = int16_t(me.m_Score.m_nHp);
    msg.m_wOwnId = OwnHumanId(rScene);
    CopyFixedText(msg.m_szName, sizeof(msg.m_szName), me.m_szName, 16);
    msg.m_nTargetId = rScene.m_nMenuTargetId;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    SendChatWord("evoc2");
}

// Looks at row 0 alone; an empty list or a row of another type counts as no invitation.
bool FirstPartyRowIsInvite(const KXFieldScene& rScene) {
    if (rScene.m_pPartyList == nullptr || rScene.m_pPartyList->GetItemCount() == 0) {
        return false;
    }
    auto* pRow = dynamic_cast<SListBoxPartyItem*>(rScene.m_pPartyList->GetItem(0));
    return pRow != nullptr && pRow->m_bPendingInvite != 0;
}

// The confirm box asks a text with the id as its request code and keeps the value; false when it is
// already shown (or missing).
bool AskConfirm(KXFieldScene& rScene, int32_t nText, int32_t nCode, int32_t nValue) {
    SMessageBox* pBox = rScene.m_pConfirmBox;
    if (pBox == nullptr || pBox->IsVisible() != 0) {
        return false;
    }
    pBox->Ask(GetStringById(nText, ""), nCode, nullptr);
    // Set after Ask, so the value stands whatever Ask does with the box's fields.
    pBox->m_nRequestArgument = nValue;
    pBox->SetVisible(1);
    return true;
}

} // namespace

// Returns true when the control belongs here and then sets *pResult; on false *pResult is
// untouched.
bool KXFieldScene::OnPlayerMenuControl(int32_t nControlId, int32_t nValue, int32_t* pResult) {
    const bool bMenu = (nControlId >= 620 && nControlId <= 623) || nControlId == 639 ||
                       (nControlId >= 641 && nControlId <= 644) || nControlId == 667 || nControlId == 668 ||
                       (nControlId >= 816 && nControlId <= 818) || nControlId == 862 || nControlId == 863 ||
                       (nControlId >= 912 && nControlId <= 915);
    if (bMenu) {
        *pResult = OnPlayerMenuButton(nControlId);
        return true;
    }
    if (nControlId == kTradeOwnTickId) {
        *pResult = AcceptTrade();
        return true;
    }
    if (nControlId >= kQuizAnswerFirst && nControlId <= kQuizAnswerLast) {
        if (m_pQuizWindow != nullptr) {
            m_pQuizWindow->SetVisible(0);
        }
        // The answer is sent as its distance from the first button: 899 - 897 = 2.
        MsgEntryValue msg{};
        msg.m_header.m_wSize = sizeof(msg);
        msg.m_header.m_wType = MSG_FieldRequest711;
        msg.m_header.m_wId = OwnHumanId(*this);
        msg.m_nValue = nControlId - kQuizAnswerFirst;
        SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
        *pResult = 1;
        return true;
    }
    // The span covers both the stat and the mastery buttons; ids in between that are not buttons
    // are taken too, and OnCharacterPointButton drops them.
    if (nControlId >= kStatButtonFirst && nControlId <= kPointButtonLast) {
        *pResult = OnCharacterPointButton(nControlId);
        return true;
    }
    if (nControlId == kLookupButtonId) {
        SendCharacterLookup(nValue);
        *pResult = 1;
        return true;
    }
    if (nControlId == 5742 || nControlId == 475138 || nControlId == 475139 || nControlId == 2475137) {
        *pResult = 1;
        if (nControlId == 5742) {
            SControl* pWindow = m_pPartyWindow != nullptr ? m_pPartyWindow : Find(*this, kPartyWindowId);
            auto* pButton =
                m_pPartyWindowButton != nullptr ? m_pPartyWindowButton : dynamic_cast<SButton*>(Find(*this, 5742));
            // The window and its button are switched together, and neither changes if one is
            // missing, so the pressed look stays in step with the window.
            if (pWindow != nullptr && pButton != nullptr) {
                pWindow->SetVisible(pWindow->IsVisible() != 0 ? 0 : 1);
                pButton->m_bPressed = pButton->m_bPressed != 0 ? 0 : 1;
            }
        } else if (nControlId == 475139) {
            // The request goes out, and the party window closes, just when control 90128 is not
            // shown.
            if (!IsShown(*this, 90128)) {
                MsgEntryValue msg{};
                msg.m_header.m_wSize = sizeof(msg);
                msg.m_header.m_wType = MSG_PartyRequest894;
                msg.m_header.m_wId = OwnHumanId(*this);
                SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
                SetShown(*this, kPartyWindowId, 0);
            }
        } else if (nControlId == 2475137) {
            // The same choice between party board and list window as the J key makes, but the page
            // number is not set back to 1 here.
            if (m_bPartyBoardAvailable != 0) {
                OpenPartyBoardWindow();
            } else if (m_pListaGrupoWindow != nullptr) {
                RequestListaGrupoPage();
                m_pListaGrupoWindow->SetVisible(m_pListaGrupoWindow->IsVisible() != 0 ? 0 : 1);
            }
        } else {
            *pResult = OnPartyMemberRow(nValue);
        }
        return true;
    }
    return false;
}

// Both pointers are read once at the start, so pTarget stays usable inside a case after
// ClearTarget has reset the member.
int32_t KXFieldScene::OnPlayerMenuButton(int32_t nControlId) {
    KXHuman* pTarget = m_pMenuTarget;
    const KXHuman* pMe = m_pMyHuman;
    switch (nControlId) {
    case 620:
        // Switches from page one to page two: the first group of buttons and the guild parts are
        // hidden, the second group is shown, and the target is kept for the next click.
        SetShown(*this, kInspectButtonId, 1);
        Show(*this, kPageOneButtons, 0);
        ShowGuildPanelPage(0);
        Show(*this, kPageTwoButtons, 1);
        SetShown(*this, kMenuPanelId, 1);
        Show(*this, kGuildSubPageButtons, 0);
        return 1;
    case 621:
    case 622:
    case 623:
    case 639:
        if (pTarget != nullptr) {
            // Button 639 sends kind 0, and 621 to 623 send 1 to 3. The request must precede
            // ClearTarget, which removes the pointer it reads.
            SendTargetRequest(*this, nControlId == 639 ? 0 : nControlId - 620);
            ClearTarget(*this);
            SetShown(*this, kMenuPanelId, 0);
        }
        return 1;
    case 641: {
        // The character is looked up again by id instead of using the stored pointer, so one that
        // has since left the object manager is not invited.
        KXHuman* pFound = CharacterById(m_nMenuTargetId);
        if (pFound != nullptr && pFound->m_bPartyMember == 0 && pMe != nullptr && !IsOwnDead(*this)) {
            // An invitation pending in the first party row blocks a new one; the menu then stays
            // open under the notice.
            if (FirstPartyRowIsInvite(*this)) {
                Notice(*this, 156, kNoticeMs);
            } else {
                SendPartyInvite(*this);
                // The id is reset after SendPartyInvite, which copies it into the message.
                m_nMenuTargetId = 0;
                SetShown(*this, kMenuPanelId, 0);
            }
        }
        ClearTarget(*this);
        return 1;
    }
    case 642: {
        SetShown(*this, kInspectButtonId, 0);
        Show(*this, kPageOneButtons, 0);
        Show(*this, kPageTwoButtons, 0);
        Show(*this, {816, 818}, 1);
        SetShown(*this, 817, 0);
        ShowGuildPanelPage(1);
        // Button 863 depends on the guild word and rank of both characters, so it is hidden when
        // either of them is missing.
        const bool bShow863 =
            pMe != nullptr && pTarget != nullptr &&
            CanOfferGuildPage(GuildWordOf(*pMe), GuildRankOf(*pMe), GuildWordOf(*pTarget), GuildRankOf(*pTarget));
        SetShown(*this, 863, bShow863 ? 1 : 0);
        Show(*this, kGuildSubPageButtons, 0);
        return 1;
    }
    case 643:
        return RequestTradeWithTarget();
    case 644:
        ClearTarget(*this);
        SetShown(*this, kMenuPanelId, 0);
        return 1;
    case 816:
    case 818:
        ClearTarget(*this);
        // The id survives ClearTarget and goes with the question as its value. If the box is
        // already on screen, AskConfirm changes nothing.
        AskConfirm(*this, nControlId == 816 ? 36 : 159, nControlId, m_nMenuTargetId);
        return 1;
    case 817:
    case 862:
        // With another question open this click just closes the menu; the target and the open
        // question remain.
        if (m_pConfirmBox != nullptr && m_pConfirmBox->IsVisible() != 0) {
            SetShown(*this, kMenuPanelId, 0);
        } else if (pTarget != nullptr) {
            // The value kept with the question is the target's guild word, unlike 816 and 818,
            // which keep the target's id.
            AskConfirm(*this, nControlId == 817 ? 158 : 221, nControlId, GuildWordOf(*pTarget));
            ClearTarget(*this);
        }
        return 1;
    case 863:
        // Replaces the guild buttons with the sub-page: 912 needs just a target, while 913 to 915
        // also need CanOfferGuildSplit to agree.
        Show(*this, {816, 817, 818, 863}, 0);
        ShowGuildPanelPage(0);
        if (pTarget != nullptr) {
            SetShown(*this, 912, 1);
            if (pMe != nullptr && CanOfferGuildSplit(GuildWordOf(*pMe), GuildRankOf(*pMe), GuildWordOf(*pTarget),
                                                     GuildRankOf(*pTarget))) {
                Show(*this, {913, 914, 915}, 1);
            }
        }
        return 1;
    case 912:
        // Goes on when the lookup by id still yields this same object; otherwise the click has no
        // effect.
        if (pTarget != nullptr && CharacterById(pTarget->m_nValue) == pTarget) {
            // The target must have no guild, and the own record must hold at least kSubGuildGold:
            // 999999 is refused, 1000000 passes. A refusal keeps target and menu, so the player
            // can try again. No gold is taken here; the request is sent and the record stays as it
            // is.
            if (GuildWordOf(*pTarget) != 0) {
                Notice(*this, 364, kNoticeMs);
            } else if (g_pObjectManager != nullptr && GetRecordGold(g_pObjectManager->m_OwnCharacter) < kSubGuildGold) {
                Notice(*this, 155, kNoticeMs);
            } else {
                MsgFieldRequest981 msg{};
                msg.m_header.m_wSize = sizeof(msg);
                msg.m_header.m_wType = MSG_FieldRequest981;
                msg.m_header.m_wId = OwnHumanId(*this);
                msg.m_nTargetId = pTarget->m_nValue;
                SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
                SetShown(*this, kMenuPanelId, 0);
                ClearTarget(*this);
            }
        }
        return 1;
    case 913:
    case 914:
    case 915:
        if (pTarget != nullptr && pMe != nullptr) {
            const int32_t nGold = g_pObjectManager != nullptr ? GetRecordGold(g_pObjectManager->m_OwnCharacter) : 0;
            // The rule function returns 0 to allow the step, or else the id of the text that
            // explains the refusal. Without an object manager the gold counts as 0.
            const int32_t nRefusal = GuildSplitRefusal(GuildWordOf(*pMe), GuildWordOf(*pTarget), GuildRankOf(*pTarget),
                                                       nGold, kGuildSplitGold);
            if (nRefusal != 0) {
                Notice(*this, nRefusal, kNoticeMs);
            } else {
                // Opens the input step and sends nothing yet; m_pMenuTarget is deliberately not
                // cleared in this branch.
                PromptInput8();
                SetShown(*this, kMenuPanelId, 0);
            }
        }
        return 1;
    default: // 667, 668
        return 1;
    }
}

// Starts a trade with the menu's target if it is near enough, the own character is alive and the
// square allows trading. It returns 1 on each path, so the outcome shows in the notice or the
// message sent, not in the result.
int32_t KXFieldScene::RequestTradeWithTarget() {
    KXHuman* pTarget = m_pMenuTarget;
    if (pTarget == nullptr || m_pMyHuman == nullptr || g_pObjectManager == nullptr) {
        return 1;
    }
    const fieldhunt::Cell own = fieldhunt::CellOf(*m_pMyHuman);
    const fieldhunt::Cell other = fieldhunt::CellOf(*pTarget);
    KXCamera* pCamera = g_pObjectManager->GetCamera();
    const float fDistance = pCamera != nullptr ? pCamera->m_fDistance : 0.0f;
    // The limit is the camera distance minus 5: at 15 a partner up to 10 cells away is accepted.
    // Without a camera the limit is -5, which even distance 0 exceeds, so the request ends here.
    // Target and menu are kept in that case.
    if (float(GetGridDistance(own.x, own.y, other.x, other.y)) > fDistance - 11.0f + 6.0f) {
        return 1;
    }
    ClearTarget(*this);
    // A dead character or a no-trade square ends the request without a notice, and the target is
    // already cleared by then.
    if (IsOwnDead(*this) || IsInNoTradeSquare(own.x, own.y)) {
        return 1;
    }
    TradeStateMsg& rTrade = g_pObjectManager->m_TradeStateMsg;
    uint16_t wPartner = 0;
    // The partner id is read and written as two raw bytes at an offset; memcpy does this without
    // alignment or aliasing trouble.
    std::memcpy(&wPartner, reinterpret_cast<const uint8_t*>(&rTrade) + kTradePartnerOffset, sizeof(wPartner));
    // A partner id left in the state does not block a new request once the trade window is closed;
    // partner and open window together mean a trade is running.
    if (wPartner == 0 || !IsShown(*this, windowfamily::kTradeWindowId)) {
        rTrade.m_header.m_wSize = sizeof(rTrade);
        rTrade.m_header.m_wType = MSG_TradeState;
        rTrade.m_header.m_wId = OwnHumanId(*this);
        const auto wTarget = uint16_t(m_nMenuTargetId);
        std::memcpy(reinterpret_cast<uint8_t*>(&rTrade) + kTradePartnerOffset, &wTarget, sizeof(wTarget));
        // The send takes a mutable pointer, so it gets a copy and the shared trade state keeps its
        // contents.
        TradeStateMsg copy = rTrade;
        SendGameMessage(reinterpret_cast<uint8_t*>(&copy), int(sizeof(copy)));
        m_nMenuTargetId = 0;
        SetShown(*this, kMenuPanelId, 0);
    } else {
        Notice(*this, 35, kNoticeMs);
    }
    return 1;
}

// Toggles the own acceptance, at most once per kAcceptSpacingMs, and tells the server. A second
// valid click takes the acceptance back.
int32_t KXFieldScene::AcceptTrade() {
    const uint32_t uNow = GetGameTimeNow();
    if (uNow - m_dwTradeEndTime < kAcceptSpacingMs) {
        Notice(*this, 41, kNoticeMs);
        // A click that comes too early restarts the wait. After an accepted click at 10000 ms, one
        // at 11500 is refused, and one at 13000 is refused as well because it comes 1500 ms after
        // the refused one.
        m_dwTradeEndTime = uNow;
        return 1;
    }
    auto* pButton = dynamic_cast<SButton*>(Find(*this, kTradeOwnTickId));
    if (pButton == nullptr || g_pObjectManager == nullptr) {
        return 1;
    }
    pButton->m_bPressed = pButton->m_bPressed != 0 ? 0 : 1;
    TradeStateMsg& rTrade = g_pObjectManager->m_TradeStateMsg;
    // The shared state records the acceptance before the copy is made, so both hold the same
    // value; the header is set on the copy alone.
    rTrade.m_byAccept = uint8_t(pButton->m_bPressed);
    TradeStateMsg copy = rTrade;
    copy.m_header.m_wSize = sizeof(copy);
    copy.m_header.m_wType = MSG_TradeState;
    SendGameMessage(reinterpret_cast<uint8_t*>(&copy), int(sizeof(copy)));
    m_dwTradeEndTime = uNow;
    return 1;
}

// Checks a click on a stat or mastery button locally and then asks the server for the point. The
// record is read and not changed, so the free points shown do not drop because of this method.
int32_t KXFieldScene::OnCharacterPointButton(int32_t nControlId) {
    if (IsOwnDead(*this) || g_pObjectManager == nullptr) {
        return 1;
    }
    const CharacterRecord& r = g_pObjectManager->m_OwnCharacter;
    // The two counters lie side by side in the record: index 0 holds the free stat points, index 1
    // the free mastery points.
    int16_t anFree[2] = {};
    std::memcpy(anFree, reinterpret_cast<const uint8_t*>(&r) + kFreePointsOffset, sizeof(anFree));
    int16_t nKind = -1;
    int16_t nIndex = 0;
    // Mastery buttons are 3 ids apart: 65760 gives (65760 - 65754) / 3 = 2, while 65755 leaves a
    // remainder and falls through to the final return.
    if (nControlId >= kMasteryButtonFirst && (nControlId - kMasteryButtonFirst) % 3 == 0) {
        nKind = 1;
        nIndex = int16_t((nControlId - kMasteryButtonFirst) / 3);
        if (anFree[1] < 1) {
            return 1;
        }
        const int32_t nTier = m_pMyHuman != nullptr ? m_pMyHuman->GetEvolutionTier() : 0;
        // The cap depends on class, level, tier and learned skills, so it is worked out anew for
        // each click. Reaching it shows a notice, whereas having no free points ends silently.
        const int32_t nCap = GetMasteryCap(nIndex, r.m_nClass, r.m_nLevel, nTier, HasLearnedSkill);
        if (GetMasteryValue(r, nIndex) >= nCap) {
            Notice(*this, 39, kNoticeMs);
            return 1;
        }
    } else if (nControlId < kStatButtonFirst + 12 && (nControlId - kStatButtonFirst) % 3 == 0) {
        nKind = 0;
        nIndex = int16_t((nControlId - kStatButtonFirst) / 3);
        if (anFree[0] < 1) {
            return 1;
        }
    } else {
        return 1;
    }
    MsgFieldRequest631 msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_FieldRequest631;
    msg.m_header.m_wId = OwnHumanId(*this);
    msg.m_nKind = nKind;
    msg.m_nIndex = nIndex;
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
    return 1;
}

// Value 1 takes the name from the control kLookupFieldId; other values take it from kLookupNameId.
void KXFieldScene::SendCharacterLookup(int32_t nValue) {
    MsgCharacterLookupRequest msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_CharacterLookupRequest;
    msg.m_header.m_wId = OwnClientId();
    auto* pSource = dynamic_cast<SText*>(Find(*this, nValue == 1 ? kLookupFieldId : kLookupNameId));
    // One byte longer than the message field, so a name of full length still ends with a zero in
    // this buffer. The copy into the message then takes exactly the field's size, and such a name
    // has no terminator there.
    char szName[sizeof(msg.m_szName) + 1] = {};
    CopyFixedText(szName, sizeof(szName), pSource != nullptr ? pSource->GetText() : nullptr, int(sizeof(msg.m_szName)));
    std::memcpy(msg.m_szName, szName, sizeof(msg.m_szName));
    // The ranking panel's value for the name goes to +12 once that panel shows values.
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}
