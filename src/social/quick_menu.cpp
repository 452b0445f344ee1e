// The HUD quick menu's build, its per-frame row placement, its clicks and its chat command.
#include "social/quick_menu.h"

#include <cstring>

#include "core/game_send.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "mercenaries/mercenaries_services.h"
#include "packs/settings.h"
#include "rules/pet_bits.h"
#include "rules/string_table.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/ui_messages.h"

// Builds a row of hidden shortcut buttons into the field scene's container, lays them out from
// three layout controls and turns a click into a key handler call or a chat command.
// BuildQuickMenuWindow fills g_QuickMenu and UpdateQuickMenuWindow reads it; null anchors there
// are the sign that nothing was built. OnQuickMenuControl works from the control id alone: the id
// less kQuickMenuFirstId is the index into kEntries, the same index that the button array and
// IsQuickMenuEntryShown use.
QuickMenuControls g_QuickMenu;

namespace {

constexpr int32_t kMenuPanelId = 65788;
constexpr int32_t kOriginId = 44001;
constexpr int32_t kSizeId = 65790;
// The three indexes below are positions in kEntries, so reordering that table means changing them
// too.
constexpr int32_t kMailboxIndex = 5;
constexpr int32_t kMercenaryIndex = 6;
constexpr int32_t kPetIndex = 7;
constexpr int32_t kVirtualKeyF10 = 121;
constexpr int32_t kVirtualKeyF12 = 123;

enum class Action { Skill, Party, PartyBoard, Guild, Chat, Mercenary, Pet, Daily, WorldMap, GameHelp, Lookup };

struct QuickMenuEntry {
    int32_t nPicture;
    int32_t nTextId;
    const char* szCaption;
    Action eAction;
    int32_t nKey;       // the lower-case character or the virtual key the window's handler takes
    const char* szWord; // the chat command, or null
};

// The order here is the left-to-right order on the screen and fixes the control ids: index 5 gets
// 63170 + 5 = 63175. A row taken out without lowering kQuickMenuEntryCount would leave a zeroed
// last entry, which reads as Action::Skill with key 0.
constexpr QuickMenuEntry kEntries[kQuickMenuEntryCount] = {
    {814, 4882, "Skills (S)", Action::Skill, 's', nullptr},
    {815, 4883, "Party (P)", Action::Party, 'p', nullptr},
    {816, 4884, "Party board (J)", Action::PartyBoard, 'j', nullptr},
    {817, 4885, "Guild (L)", Action::Guild, 'l', nullptr},
    {818, 4886, "Friends (/friend)", Action::Chat, 0, "friend"},
    {819, 4887, "Mailbox (/mail)", Action::Chat, 0, "mail"},
    {820, 4888, "Mercenaries & dolls (F12)", Action::Mercenary, kVirtualKeyF12, nullptr},
    {821, 4889, "Pet breeding (F10)", Action::Pet, kVirtualKeyF10, nullptr},
    {822, 4890, "Daily reward (D)", Action::Daily, 'd', nullptr},
    {823, 4891, "World map (M)", Action::WorldMap, 'm', nullptr},
    {824, 4892, "Game help (H)", Action::GameHelp, 'h', nullptr},
    {825, 4893, "Character lookup (F)", Action::Lookup, 'f', nullptr},
};

} // namespace

bool IsQuickMenuControl(int32_t nControlId) {
    return nControlId >= kQuickMenuFirstId && nControlId < kQuickMenuFirstId + kQuickMenuEntryCount;
}

// The layout asks this again on each pass, so a feature switched on or off while the scene runs
// needs no rebuild of the row.
bool IsQuickMenuEntryShown(int32_t nIndex) {
    if (nIndex == kMercenaryIndex) {
        return IsMercenaryFeatureOn();
    }
    if (nIndex == kPetIndex) {
        return g_bPetAptitudeRule != 0;
    }
    return true;
}

void SendQuickMenuChatCommand(const char* szWord) {
    MsgChatCommand msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_ChatCommand;
    // The client id is cut to its low 16 bits; without an object manager the message goes out with
    // id 0.
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    if (szWord != nullptr) {
        // Copies at most one character less than the field holds, so the last byte keeps its zero
        // from the initialisation and a longer word is cut but still terminated. A null word
        // leaves the command empty, and the message is sent all the same.
        std::strncpy(msg.m_szCommand, szWord, sizeof(msg.m_szCommand) - 1);
    }
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void ResetQuickMenu() {
    // Only the pointers are dropped. The controls were given to the container and are not deleted
    // here.
    g_QuickMenu = QuickMenuControls{};
}

void KXFieldScene::BuildQuickMenuWindow() {
    // Cleared before the first early return, so pointers from an earlier scene cannot outlive a
    // build that stops halfway.
    ResetQuickMenu();
    if (GetSettings().m_nMenuRow2 != 0 || m_pControlContainer == nullptr) {
        return;
    }
    QuickMenuControls& q = g_QuickMenu;
    SControlContainer& rContainer = *m_pControlContainer;
    q.m_pMenuPanel = rContainer.FindControl(kMenuPanelId);
    q.m_pOrigin = rContainer.FindControl(kOriginId);
    q.m_pSize = rContainer.FindControl(kSizeId);
    // All three anchors or nothing. The buttons are linked in next to the origin and placed from
    // its coordinates, so it has to be a direct child of the menu panel.
    if (q.m_pMenuPanel == nullptr || q.m_pOrigin == nullptr || q.m_pSize == nullptr ||
        q.m_pOrigin->GetParent() != q.m_pMenuPanel) {
        ResetQuickMenu();
        return;
    }
    // Each control goes to the container first and is then moved behind the previous one, which
    // puts the buttons after the origin in index order and the badge after the last button.
    TreeNode* pAfter = q.m_pOrigin;
    for (int32_t i = 0; i < kQuickMenuEntryCount; ++i) {
        const QuickMenuEntry& e = kEntries[i];
        auto* p = new SButton(e.nPicture, 0, 0, 30, 30, 0xFFFFFFFF, 1, GetStringById(e.nTextId, e.szCaption));
        p->SetControlId(kQuickMenuFirstId + i);
        p->SetEventListener(&rContainer);
        MakePanelFixed(p);
        p->SetVisible(0);
        rContainer.AddControl(p);
        MoveNodeAfter(p, pAfter);
        pAfter = p;
        q.m_apButtons[i] = p;
    }
    auto* pBadge = new SPanel(kQuickMenuBadgePicture, 0, 0, 12, 12, 0xFFFFFFFF, 4);
    // The badge overlaps the mailbox button and leaves the mouse to it.
    pBadge->m_bTakesMouse = 0;
    pBadge->SetVisible(0);
    rContainer.AddControl(pBadge);
    MoveNodeAfter(pBadge, pAfter);
    q.m_pBadge = pBadge;
}

void KXFieldScene::UpdateQuickMenuWindow() {
    QuickMenuControls& q = g_QuickMenu;
    if (q.m_pOrigin == nullptr || q.m_pSize == nullptr || q.m_pMenuPanel == nullptr ||
        q.m_pMenuPanel->IsVisible() == 0) {
        return;
    }
    const float w = q.m_pSize->m_fWidth;
    const float h = q.m_pSize->m_fHeight;
    const float ox = q.m_pOrigin->m_fX;
    const float oy = q.m_pOrigin->m_fY;
    // Counts shown buttons while i counts entries, so a hidden entry leaves no gap: with entry 6
    // off, entry 7 stands in column 6.
    int32_t k = 0;
    for (int32_t i = 0; i < kQuickMenuEntryCount; ++i) {
        SButton* p = q.m_apButtons[i];
        if (p == nullptr) {
            continue;
        }
        if (!IsQuickMenuEntryShown(i)) {
            p->SetVisible(0);
            if (i == kMailboxIndex && q.m_pBadge != nullptr) {
                q.m_pBadge->SetVisible(0);
            }
            continue;
        }
        p->SetSize(w, h);
        // The row's top is one button height above the origin plus a gap of 12% of that height,
        // cut to a whole number: for h = 30 the gap 3.6 becomes 3 and y is oy - 33.
        p->SetPosition(ox + float(k) * w, oy - h - float(int32_t(0.12f * h)));
        // Drops a hover flag left from before the button was hidden. Doing it only on the change
        // to shown keeps a current hover alive.
        if (p->IsVisible() == 0) {
            p->m_bHovered = 0;
        }
        p->SetVisible(1);
        ++k;
        if (i == kMailboxIndex && q.m_pBadge != nullptr) {
            // The badge hangs over the button's top right corner: for w = h = 30 it is 12 wide,
            // starts 19.8 right of the button's left edge and 3.6 above its top.
            const float s = 0.4f * h;
            q.m_pBadge->SetSize(s, s);
            q.m_pBadge->SetPosition(p->m_fX + w - 0.85f * s, p->m_fY - 0.3f * s);
            q.m_pBadge->SetVisible(IsAuctionNoticePending() ? 1 : 0);
        }
    }
}

int32_t KXFieldScene::OnQuickMenuControl(int32_t nControlId) {
    if (!::IsQuickMenuControl(nControlId)) {
        return 0;
    }
    if (m_pControlContainer != nullptr) {
        // A chat line being typed gives up the keyboard before the shortcut runs.
        m_pControlContainer->SetFocus(nullptr);
    }
    // The range check above keeps the index within the table; id 63176 gives 6, the mercenary
    // entry.
    const QuickMenuEntry& e = kEntries[nControlId - kQuickMenuFirstId];
    // There is no default case: an Action added without its own case would still take the focus
    // away and return 1, but run nothing.
    switch (e.eAction) {
    case Action::Skill:
        OnSkillKey(e.nKey, 0);
        break;
    case Action::Party:
        OnPartyKey(e.nKey, 0);
        break;
    case Action::PartyBoard:
        OnPartyListKey(e.nKey);
        break;
    case Action::Guild:
        OnGuildKey(e.nKey, 0);
        break;
    case Action::Chat:
        SendQuickMenuChatCommand(e.szWord);
        break;
    case Action::Mercenary:
        OnMercenaryKey(e.nKey);
        break;
    case Action::Pet:
        OnPetBreedingKey(e.nKey);
        break;
    case Action::Daily:
        OnDailyKey(e.nKey, 0);
        break;
    case Action::WorldMap:
        OnWorldMapKey(e.nKey, 0);
        break;
    case Action::GameHelp:
        OnWindow864Key(e.nKey, 0);
        break;
    case Action::Lookup:
        OnCharacterLookupKey(e.nKey, 0);
        break;
    }
    return 1;
}
