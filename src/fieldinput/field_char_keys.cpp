// Typed characters and accelerator commands in the field: the locks and gates before the chain, the
// chain of window keys (the first taker ends the walk), and the command ids that stand for those keys
// while the chat line keeps the focus.
#include "fieldinput/field_char_keys.h"

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_bindings.h"
#include "field/field_scene.h"
#include "social/hud_lock.h"
#include "ui/s_message_box.h"

namespace charkeys {
namespace {

// Null until a probe is set, and then ProbeCharKey does nothing.
CharKeyProbe g_pfnCharKeyProbe = nullptr;

// Adapters so that every row has one shape whatever its handler returns.
template <bool (KXFieldScene::*Handler)(int32_t, int32_t)> bool Row(KXFieldScene& r, int32_t nChar, int32_t nEvent) {
    // The handler is a template argument, so each instance is a plain function whose address fits
    // the tables' pointer type.
    return (r.*Handler)(nChar, nEvent);
}
// For handlers that take only the character and return a number: the event is dropped, and a
// non-zero result counts as taken.
template <int32_t (KXFieldScene::*Handler)(int32_t)> bool RowOfChar(KXFieldScene& r, int32_t nChar, int32_t) {
    return (r.*Handler)(nChar) != 0;
}
bool ItemRollKey(KXFieldScene& r, int32_t nChar, int32_t nEvent) {
    return r.m_ItemRollWindow.OnKey(nChar, nEvent);
}
// The scene goes unused here because the HUD lock is asked through a free function with the
// chain's page number.
bool HudLockKey(KXFieldScene&, int32_t nChar, int32_t nEvent) {
    return OnHudLockKey(kHudLockChainPage, nChar, nEvent);
}

// The order decides who gets a letter used twice (a filled quick slot takes q before the potion key).
constexpr CharKeyRow kCharKeyChain[] = {
    {kGroupAlways, RowOfChar<&KXFieldScene::UseQuickSlotItem>, "UseQuickSlotItem"},
    {kGroupAlways, Row<&KXFieldScene::OnSkillAssignKey>, "OnSkillAssignKey"},
    {kGroupAlways, Row<&KXFieldScene::OnHuntStepKey>, "OnHuntStepKey"},
    {kGroupAlways, RowOfChar<&KXFieldScene::OnChatSizeKey>, "OnChatSizeKey"},
    {kGroupAlways, Row<&KXFieldScene::OnOption921Key>, "OnOption921Key"},
    {kGroupAlways, Row<&KXFieldScene::OnOption307Key>, "OnOption307Key"},
    {kGroupAlways, Row<&KXFieldScene::OnAutoHuntKey>, "OnAutoHuntKey"},
    {kGroupAlways, Row<&KXFieldScene::OnWindow864Key>, "OnWindow864Key"},
    {kGroupAlways, Row<&KXFieldScene::OnStatusDetailKey>, "OnStatusDetailKey"},
    {kGroupAlways, Row<&KXFieldScene::OnMountFoodKey>, "OnMountFoodKey"},
    {kGroupAlways, Row<&KXFieldScene::OnPlayerShopKey>, "OnPlayerShopKey"},
    {kGroupAlways, RowOfChar<&KXFieldScene::OnPartyListKey>, "OnPartyListKey"},
    {kGroupAlways, Row<&KXFieldScene::OnDailyKey>, "OnDailyKey"},
    {kGroupAlways, Row<&KXFieldScene::OnCharacterLookupKey>, "OnCharacterLookupKey"},
    {kGroupAlways, Row<&KXFieldScene::OnGuildKey>, "OnGuildKey"},
    {kGroupAlways, Row<&KXFieldScene::OnZoomKey>, "OnZoomKey"},
    {kGroupAlways, ItemRollKey, "ItemRollWindow::OnKey"},
    {kGroupAliveOnly, Row<&KXFieldScene::OnHpPotionKey>, "OnHpPotionKey"},
    {kGroupAliveOnly, Row<&KXFieldScene::OnMpPotionKey>, "OnMpPotionKey"},
    {kGroupAliveOnly, Row<&KXFieldScene::OnEmptyEKey>, "OnEmptyEKey"},
    {kGroupAliveOnly, Row<&KXFieldScene::OnZKey>, "OnZKey"},
    {kGroupAliveOnly, Row<&KXFieldScene::OnOpenMenu65793Key>, "OnOpenMenu65793Key"},
    {kGroupAliveOnly, Row<&KXFieldScene::OnAutoRunKey>, "OnAutoRunKey"},
    {kGroupAliveOnly, Row<&KXFieldScene::OnOpenMenu299Key>, "OnOpenMenu299Key"},
    {kGroupAliveOnly, Row<&KXFieldScene::OnSkillBarKey>, "OnSkillBarKey"},
    {kGroupAlways, Row<&KXFieldScene::OnSkillKey>, "OnSkillKey"},
    {kGroupAlways, Row<&KXFieldScene::OnInventoryKey>, "OnInventoryKey"},
    {kGroupAlways, Row<&KXFieldScene::OnCharacterKey>, "OnCharacterKey"},
    {kGroupAlways, Row<&KXFieldScene::OnWorldMapKey>, "OnWorldMapKey"},
    {kGroupAlways, Row<&KXFieldScene::OnPartyKey>, "OnPartyKey"},
    {kGroupAlways, Row<&KXFieldScene::OnChatEnterKey>, "OnChatEnterKey"},
    {kGroupAlways, RowOfChar<&KXFieldScene::OnScrollMacroKey>, "OnScrollMacroKey"},
    {kGroupAlways, HudLockKey, "OnHudLockKey"},
};
// Adding or removing a row stops the build until this count is changed too, so the chain cannot
// change length unnoticed.
static_assert(std::size(kCharKeyChain) == 33);

// The first command group: taken whatever the own character's state.
struct CommandRow {
    // Both ends belong to the range. RunCommand indexes szChars by the distance from nFirstId, so
    // the string needs at least one character for each id from nFirstId to nLastId.
    int32_t nFirstId;
    int32_t nLastId;
    const char* szChars; // the character passed for each id of the range, in order
    bool (*pfnHandler)(KXFieldScene& rScene, int32_t nChar, int32_t nEvent);
};

bool ChatSizeCommand(KXFieldScene& r, int32_t nChar, int32_t) {
    return r.OnChatSizeKey(nChar) != 0;
}
// Calls the toggle directly instead of the key handler, so the character in its row does not
// matter and the command counts as taken.
bool Option921Command(KXFieldScene& r, int32_t, int32_t) {
    r.ToggleOption921();
    return true;
}
bool KeypadEmoteCommand(KXFieldScene& r, int32_t nChar, int32_t) {
    return r.OnKeypadEmote(nChar) != 0;
}

// The result for a row with no handler. The id is known and ends the search, yet the answer equals
// that for an unknown id.
constexpr int32_t kNoHandlerResult0 = 0;

// The ranges do not overlap, so the row order has no effect here, unlike in the key chain. The
// string of 40074 to 40083 starts with ')': 40074 passes ')' and reaches assign slot 9, 40075
// passes '!' and reaches slot 0.
constexpr CommandRow kCommandsAlways[] = {
    {40047, 40047, "+", ChatSizeCommand},
    {40048, 40048, "-", Row<&KXFieldScene::OnHuntStepKey>},
    {40074, 40083, ")!@#$%^&*(", Row<&KXFieldScene::OnSkillAssignKey>},
    {40085, 40085, "i", Row<&KXFieldScene::OnInventoryKey>},
    {40091, 40091, "i", Row<&KXFieldScene::OnInventoryKey>},
    {40086, 40086, "c", Row<&KXFieldScene::OnCharacterKey>},
    {40090, 40090, "h", Row<&KXFieldScene::OnWindow864Key>},
    {40092, 40092, "\0", Option921Command},
    {40093, 40093, "m", Row<&KXFieldScene::OnWorldMapKey>},
    {40094, 40094, "n", Row<&KXFieldScene::OnOption307Key>},
    {40095, 40095, "p", Row<&KXFieldScene::OnPartyKey>},
    {40097, 40097, "r", Row<&KXFieldScene::OnStatusDetailKey>},
    {40098, 40098, "s", Row<&KXFieldScene::OnSkillKey>},
    {40099, 40099, "\0", nullptr},
    {40100, 40100, "v", Row<&KXFieldScene::OnMountFoodKey>},
};

// The second group: only while the own character is alive. The emotes get virtual keys 96..105.
constexpr CommandRow kCommandsAlive[] = {
    {40027, 40027, "\0", nullptr},
    {40028, 40028, "]", Row<&KXFieldScene::OnAutoRunKey>},
    {40029, 40029, "'", Row<&KXFieldScene::OnOpenMenu299Key>},
    {40064, 40073, "0123456789", Row<&KXFieldScene::OnSkillBarKey>},
    {40102, 40102, "x", Row<&KXFieldScene::OnOpenMenu65793Key>},
    {40103, 40103, "z", Row<&KXFieldScene::OnZKey>},
    {40104, 40113, "`abcdefghi", KeypadEmoteCommand},
};

// Returns the first row whose range holds the id, or null. The pointer leads into the static
// table, so it stays valid after the call.
const CommandRow* FindCommand(std::span<const CommandRow> rows, int32_t nId) {
    for (const CommandRow& r : rows) {
        if (nId >= r.nFirstId && nId <= r.nLastId) {
            return &r;
        }
    }
    return nullptr;
}

// Turns the id into the character its row stands for and calls the handler with event 0. Id 40066
// in the row from 40064 has index 2, so OnSkillBarKey gets '2', which is slot 1. The id must lie
// within the row's range, which FindCommand ensures.
int RunCommand(KXFieldScene& rScene, const CommandRow& r, int32_t nId) {
    if (r.pfnHandler == nullptr) {
        return kNoHandlerResult0;
    }
    const int32_t nChar = static_cast<unsigned char>(r.szChars[nId - r.nFirstId]);
    return r.pfnHandler(rScene, nChar, 0) ? 1 : 0;
}

// A missing object manager counts as not alive, so the rows for the living are then left out.
bool IsOwnCharacterAlive() {
    return g_pObjectManager != nullptr && g_pObjectManager->m_OwnCharacter.m_nHp > 0;
}

} // namespace

std::span<const CharKeyRow> GetCharKeyChain() {
    return kCharKeyChain;
}

// Hands back the probe that was set before, so a caller can put it back when done.
CharKeyProbe SetCharKeyProbe(CharKeyProbe pfnProbe) {
    CharKeyProbe pfnOld = g_pfnCharKeyProbe;
    g_pfnCharKeyProbe = pfnProbe;
    return pfnOld;
}

void ProbeCharKey(const char* szHandler, int32_t nChar) {
    if (g_pfnCharKeyProbe != nullptr) {
        g_pfnCharKeyProbe(szHandler, nChar);
    }
}

// The loop stops before the string's closing zero, so character 0 gives -1 and is not mistaken for
// an eleventh key.
int32_t AssignSlotOfKey(int32_t nChar) {
    constexpr char kShifted[] = "!@#$%^&*()";
    for (int32_t i = 0; i < 10; ++i) {
        if (nChar == kShifted[i]) {
            return i;
        }
    }
    return -1;
}

// The keys follow their order on the keyboard: '1' gives 0, '9' gives 8 and '0' comes last with 9.
// Other characters go on to the shifted digits.
int32_t SkillBarSlotOfKey(int32_t nChar) {
    if (nChar >= '1' && nChar <= '9') {
        return nChar - '1';
    }
    if (nChar == '0') {
        return 9;
    }
    return AssignSlotOfKey(nChar);
}

} // namespace charkeys

// Looks the id up in the first group, then checks that the character is alive, then looks in the
// second. Both groups run the same handlers as the typed keys. An id found in neither gives 0.
int KXFieldScene::OnCommand(int32_t nCommandId) {
    using namespace charkeys;
    // In the hotkey mode the letters themselves act; their commands would act twice.
    if (g_bChatAlwaysOpen != 1) {
        return 1;
    }
    if (const CommandRow* pRow = FindCommand(kCommandsAlways, nCommandId)) {
        return RunCommand(*this, *pRow, nCommandId);
    }
    // This test has to stay between the two lookups: placed earlier, it would also shut off the
    // first group for a dead character.
    if (!IsOwnCharacterAlive()) {
        return 0;
    }
    if (const CommandRow* pRow = FindCommand(kCommandsAlive, nCommandId)) {
        return RunCommand(*this, *pRow, nCommandId);
    }
    return 0;
}

// Passes a character through the locks, the base scene, the camera key and then the chain. A
// result of 1 means that it was used up or swallowed, 0 that nobody here took it.
int KXFieldScene::OnCharEvent(int32_t nChar, uint32_t uFlags) {
    using namespace charkeys;
    // Comes before the lock test, so a character typed during travel gives 0 even when the input
    // is locked as well.
    if (m_bTravelInProgress == 1) {
        return 0;
    }
    if (IsFieldInputLocked(GetGameTimeNow())) {
        return 1;
    }
    // Characters come as signed bytes: a code page 936 lead byte is never mistaken for a key.
    const int32_t nKey = static_cast<int8_t>(nChar & 0xFF);
    const int32_t nEvent = static_cast<int32_t>(uFlags);
    // Has to stand before the base scene's turn, which would otherwise receive this Enter while
    // the box is showing.
    if (nKey == kCharEnter && m_pConfirmBox != nullptr && m_pConfirmBox->IsVisible() != 0 &&
        (m_pConfirmBox->m_nRequestCode == kEnterBlockedCodeA || m_pConfirmBox->m_nRequestCode == kEnterBlockedCodeB)) {
        return 1;
    }
    // The two branches differ only in who gets Escape first. With the chat kept open it closes the
    // top window before the base scene sees it; in the hotkey mode the base scene may take it
    // first.
    if (g_bChatAlwaysOpen == 1) {
        if (nKey == kCharEscape) {
            CloseTopWindow();
            return 1;
        }
        if (KXScene::OnCharEvent(nChar, uFlags) == 1) {
            return 1;
        }
    } else {
        if (KXScene::OnCharEvent(nChar, uFlags) == 1) {
            return 1;
        }
        if (nKey == kCharEscape) {
            CloseTopWindow();
            return 1;
        }
    }
    // From here on a data fault swallows the character. Escape and the base scene have had their
    // turn by then and still work.
    if (m_bDataFault == 1) {
        return 1;
    }
    ProbeCharKey("OnCameraModeKey", nKey);
    // Asked ahead of the chain and before the chat test below, so this key works in both modes and
    // for a dead character too.
    if (OnCameraModeKey(nKey, nEvent)) {
        return 1;
    }
    // With the chat kept open the chain is not walked; its keys then come through OnCommand.
    if (g_bChatAlwaysOpen != 0) {
        return 0;
    }
    // Read once before the walk, so all rows are judged by the same state even if a handler
    // changes the character's health.
    const bool bAlive = IsOwnCharacterAlive();
    for (const CharKeyRow& r : kCharKeyChain) {
        if (r.nGroup == kGroupAliveOnly && !bAlive) {
            continue;
        }
        // The probe runs before the handler, so the last row it names is the one that took the
        // character. Rows skipped for a dead character are not named.
        ProbeCharKey(r.szName, nKey);
        if (r.pfnHandler(*this, nKey, nEvent)) {
            return 1;
        }
    }
    return 0;
}
