// The character lookup window: the shown record and its live details, the refresh of every row, slot,
// mount, wing and preview, its buttons, the name prompt and the lookup request.
#include "social/character_lookup_window.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "casino/casino_format.h"
#include "core/game_send.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_entry_messages.h"
#include "fieldinput/field_window_family.h"
#include "render/sprite_desc.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "social/friends_window.h"
#include "social/ranking_window.h"
#include "trade/inspect_preview.h"
#include "trade/preview_camera.h"
#include "trade/preview_slots.h"
#include "trade/trade_services.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

// Keeps one looked-up character in a single global state and draws every row of the window from
// it. A lookup arrives in two steps: ShowCharacterLookup stores the basic record and drops the old
// details, then OnReceiveCharacterLookup adds the live details if they carry the same name. Both
// end in RefreshCharacterLookup, which rebuilds all rows, so each refresh step must give a
// sensible result with the record alone. Button clicks and the name prompt do not alter the shown
// record; they send a request, and the window changes when an answer comes in.
CharacterLookupWindowState g_CharacterLookupWindowState;

namespace {

// The form and rotate buttons are pairs whose second id is the first plus one, so 63123 and 63127
// are taken although they have no name here.
constexpr int32_t kCloseId = 63121, kFirstFormId = 63122, kWhisperId = 63124, kAddFriendId = 63125,
                  kFirstRotateId = 63126;
constexpr int32_t kPromptTextId = 65888, kPromptEditId = 65889, kPromptRaisedId = 574, kChatSideId = 90113;
constexpr int32_t kWindowAnchorId = 6000011;
constexpr uint32_t kTitleGold = 0xFFF0C878, kLight = 0xFFF2EEE6, kPale = 0xFFE0E0E0, kGrey = 0xFFA89F92,
                   kNote = 0xFFBFB5A5, kBlue = 0xFF9CD8FF, kFrame = 0xFF3A322A, kEmptyLabel = 0xFF7E766C;
// Slot numbers in the record, which match the 1-based places of "Mount" and "Wing" in the label
// list of RefreshSlots.
constexpr int32_t kMountSlot = 14, kWingSlot = 19;

CharacterLookupWindowState& State() {
    return g_CharacterLookupWindowState;
}

// Reads the stored bytes without looking at hasRecord; before the first record they are all zero,
// so the result is 0.
int32_t RecordI32(size_t uOffset) {
    return int32_t(GetMsgU32(State().record, uOffset));
}
int32_t ReplyI32(size_t uOffset) {
    return int32_t(GetMsgU32(State().reply, uOffset));
}
// Without a reply no flag is set, so a caller that tests a flag needs no separate replyReceived
// check.
uint32_t ReplyFlags() {
    return State().replyReceived ? GetMsgU32(State().reply, kLookupFlagsOffset) : 0;
}

// A fixed field of the message as a terminated text (a full field is kept whole).
template <size_t N> void FieldText(const uint8_t* pField, char (&szOut)[N]) {
    // The output array's size selects the field's width: char[21] takes the 20-byte guild field
    // and char[17] a 16-byte name. A wrong array size would read into the next field or lose
    // bytes.
    std::memcpy(szOut, pField, N - 1);
    szOut[N - 1] = '\0';
}

// Every label and value goes through here: null is empty, a colour of 0 keeps the colour.
void SetLine(SText* p, const char* szText, uint32_t dwColour) {
    if (p == nullptr) {
        return;
    }
    // The text is copied into a local buffer first, so anything beyond 255 bytes is cut.
    char sz[256] = {};
    if (szText != nullptr) {
        std::snprintf(sz, sizeof(sz), "%s", szText);
    }
    if (dwColour != 0) {
        p->SetTextColor(dwColour);
    }
    p->SetText(sz, 0);
}

void Show(SControl* p, bool bShow) {
    if (p != nullptr) {
        p->SetVisible(bShow ? 1 : 0);
    }
}

void SetPanelColour(SPanel* p, uint32_t dwColour) {
    if (p != nullptr) {
        p->m_Sprite.m_dwColor = dwColour;
    }
}

ItemSlot Slot(int32_t nSlot) {
    ItemSlot slot{};
    // Slots are 8 bytes apart from offset 80, so slot 14 starts at 192 and slot 19 fills the last
    // bytes, 232 to 239. nSlot must stay within 0..19. Copying instead of casting avoids any
    // alignment demand on the byte array.
    std::memcpy(&slot, State().record + kInspectSlotsOffset + 8 * size_t(nSlot), sizeof(slot));
    return slot;
}

bool IsFilled(int32_t nSlot) {
    const int32_t nCode = Slot(nSlot).m_nItemCode;
    // Item codes 41 to 9999 count as a worn item; 40 and below or 10000 and above are treated as
    // an empty slot, as is everything before the first record.
    return State().hasRecord && nCode > 40 && nCode < 10000;
}

int32_t SlotRefine(int32_t nSlot) {
    // Costume, fairy, mount and mount look report 0 whatever their item data holds, so their
    // frames get the lowest refine colour.
    if (!IsFilled(nSlot) || nSlot == 12 || nSlot == 13 || nSlot == 14 || nSlot == 18) {
        return 0;
    }
    return GetItemRefineLevel(Slot(nSlot));
}

void ListItem(int32_t nId, const char* szDefault, int32_t n, char* szOut, size_t uSize) {
    // n is zero-based. The output is emptied first, so a negative index leaves an empty text and
    // not stale bytes.
    szOut[0] = '\0';
    if (n >= 0) {
        GetListItem(GetStringById(nId, szDefault), n, szOut, uSize);
    }
}

// The byte length of the text cut at its first character boundary at or after uAt: a double-byte
// character is never split.
size_t CutAtBoundary(const char* sz, size_t uAt) {
    // The walk has to begin at the start of the text, because a byte taken alone does not tell
    // whether it is the second half of a character. If a double-byte character starts at 23 and
    // uAt is 24, the result is 25, so the cut can lie one byte past uAt. A lead byte directly
    // before the terminator counts as one, which keeps the walk inside the text.
    size_t i = 0;
    while (sz[i] != '\0' && i < uAt) {
        i += (uint8_t(sz[i]) >= 0x81 && sz[i + 1] != '\0') ? 2 : 1;
    }
    return i;
}

void RefreshStatusAndForms() {
    CharacterLookupWindowState& st = State();
    char sz[256] = {};
    // A ranking place takes precedence over the online note, since both share one line.
    if (st.rankingKind >= 0 && st.rankingNumber >= 1) {
        // Kinds above 2 fall back to the first ranking text; without this, kind 3 would reach
        // 3284, the id of the online text.
        const int32_t k = st.rankingKind > 2 ? 0 : st.rankingKind;
        FormatDataText(sz, sizeof(sz), GetStringById(3281 + k, "Ranking No. %d"), "Ranking No. %d", st.rankingNumber);
    } else if ((ReplyFlags() & kLookupOnline) != 0) {
        std::snprintf(sz, sizeof(sz), "%s", GetStringById(3284, "Online now"));
    }
    SetLine(st.pStatus, sz, 0);
    const int32_t nStage = RecordI32(kInspectStageOffset);
    // Both form bits must be set, hence the comparison with the whole mask, and the shown record
    // must itself be at stage 3 or 4.
    const bool bForms = (ReplyFlags() & kLookupForms) == kLookupForms && (nStage == 3 || nStage == 4);
    for (int32_t i = 0; i < 2; ++i) {
        Show(st.apForms[i], bForms);
        if (st.apForms[i] != nullptr) {
            // Button 0 stands for stage 3 and button 1 for stage 4; the one matching the shown
            // record is marked as selected.
            st.apForms[i]->SetSelected(nStage == 3 + i ? 1 : 0);
        }
    }
    // The buffer still holds the status text, so it is emptied for the case where no time is
    // shown.
    sz[0] = '\0';
    const int32_t nTime = st.replyReceived ? ReplyI32(kLookupTimeOffset) : 0;
    if (nTime > 0) {
        const time_t t = time_t(nTime);
        struct tm local {};
        char szTime[64] = {};
        // The time sent in UTC seconds is shown in the local time zone of the player's machine. If
        // the conversion fails, the date line stays empty.
        if (localtime_r(&t, &local) != nullptr && std::strftime(szTime, sizeof(szTime), "%m/%d %H:%M", &local) > 0) {
            FormatDataText(sz, sizeof(sz), GetStringById(3287, "Data: %s"), "Data: %s", szTime);
        }
    }
    SetLine(st.pDate, sz, 0);
    if (st.pDate != nullptr) {
        // The date sits at design x 220 to clear the form buttons and moves to 14 when they are
        // hidden. Both are scaled to the render width, so at twice the design width 220 becomes
        // 440.
        st.pDate->m_fX = (bForms ? 220.0f : 14.0f) * GetRenderWidth() / g_fDesignWidth;
    }
}

void RefreshInfo() {
    CharacterLookupWindowState& st = State();
    char sz[256];
    char szStage[32] = {};
    const int32_t nStage = RecordI32(kInspectStageOffset);
    // A stage outside 1..4 leaves the stage text empty and only the level is shown.
    if (nStage >= 1 && nStage <= 4) {
        ListItem(3306, "Novice|Hero|Ascendant|Sub ascendant", nStage - 1, szStage, sizeof(szStage));
    }
    SetLine(st.pName, st.name, 0);
    std::snprintf(sz, sizeof(sz), "Lv.%d  %s", RecordI32(kInspectLevelOffset), szStage);
    SetLine(st.pLevel, sz, 0);
    char szGuild[21];
    FieldText(st.record + kInspectGuildOffset, szGuild);
    // A guild field of "-" means no guild, just like an empty one, and gets the grey colour.
    const bool bGuild = szGuild[0] != '\0' && std::strcmp(szGuild, "-") != 0;
    SetLine(st.apInfoValues[0], bGuild ? szGuild : "-", bGuild ? kTitleGold : kGrey);
    const int32_t nClass = ReplyI32(kLookupClassOffset);
    char szClass[64] = "-";
    // Class 0 is a valid class, so the zeroed reply would read as the first one; the replyReceived
    // test keeps "-" on the row until the details arrive.
    if (st.replyReceived && nClass >= 0 && nClass <= 3) {
        ListItem(3305, "Warrior|Caster|Conjurer|Ranger", nClass, szClass, sizeof(szClass));
    }
    SetLine(st.apInfoValues[1], szClass, kPale);
    std::snprintf(sz, sizeof(sz), "%d", RecordI32(kInspectFameOffset));
    SetLine(st.apInfoValues[2], sz, kPale);
    // The flag separates a real power of 0, shown as "0", from a power that was not sent, shown as
    // "-".
    if ((ReplyFlags() & kLookupHasPower) != 0) {
        std::snprintf(sz, sizeof(sz), "%d", ReplyI32(kLookupPowerOffset));
    } else {
        std::snprintf(sz, sizeof(sz), "-");
    }
    SetLine(st.apInfoValues[3], sz, kLight);
    std::snprintf(sz, sizeof(sz), "%d", RecordI32(kInspectPvpOffset));
    SetLine(st.apInfoValues[4], sz, kPale);
    std::snprintf(sz, sizeof(sz), "%d", RecordI32(kInspectMonsterOffset));
    SetLine(st.apInfoValues[5], sz, kPale);
}

void RefreshEquipment() {
    CharacterLookupWindowState& st = State();
    char sz[256];
    int32_t nSum = 0, nFilledCombat = 0;
    // Only filled slots among 1..7 enter the average, so an empty slot does not lower it.
    for (int32_t s = 1; s <= 7; ++s) {
        if (IsFilled(s)) {
            nSum += SlotRefine(s);
            ++nFilledCombat;
        }
    }
    if (nFilledCombat > 0) {
        // Average with one decimal in integer arithmetic, cut and not rounded: a sum of 45 over 7
        // items gives 45 / 7 = 6 and 450 / 7 = 64, whose last digit is 4, so "+6.4".
        std::snprintf(sz, sizeof(sz), "+%d.%d", nSum / nFilledCombat, (10 * nSum / nFilledCombat) % 10);
    } else {
        std::snprintf(sz, sizeof(sz), "-");
    }
    SetLine(st.apEquipmentValues[0], sz, kLight);
    int32_t nBestSlot = 0, nBest = -1;
    for (int32_t s = kLookupFirstSlot; s <= kLookupLastSlot; ++s) {
        // The wing competes here although it is left out of the average. The strict comparison
        // keeps the lowest slot number when two items have the same refine level.
        if ((s <= 7 || s == kWingSlot) && IsFilled(s) && SlotRefine(s) > nBest) {
            nBest = SlotRefine(s);
            nBestSlot = s;
        }
    }
    std::snprintf(sz, sizeof(sz), "-");
    // Starting from -1 lets an item at level 0 become the best, but only a level above 0 is named;
    // otherwise the row stays "-".
    if (nBestSlot != 0 && nBest > 0) {
        char szItem[64];
        std::snprintf(szItem, sizeof(szItem), "%.63s", GetItemDef(Slot(nBestSlot).m_nItemCode).m_szName);
        std::snprintf(sz, sizeof(sz), "+%d %s", nBest, szItem);
        // The limit of 24 bytes covers the "+N " prefix as well as the item name.
        sz[CutAtBoundary(sz, 24)] = '\0';
    }
    SetLine(st.apEquipmentValues[1], sz, GetLookupRefineColour(nBest));
    const int32_t nWorn = ReplyI32(kLookupSetWornOffset), nTotal = ReplyI32(kLookupSetTotalOffset);
    if ((ReplyFlags() & kLookupHasSet) != 0 && nWorn > 0 && nTotal > 0) {
        FormatDataText(sz, sizeof(sz), GetStringById(3314, "%d / %d pieces"), "%d / %d pieces", nWorn, nTotal);
    } else {
        std::snprintf(sz, sizeof(sz), "-");
    }
    SetLine(st.apEquipmentValues[2], sz, kBlue);
    int32_t nFilled = 0;
    for (int32_t s = kLookupFirstSlot; s <= kLookupLastSlot; ++s) {
        nFilled += IsFilled(s) ? 1 : 0;
    }
    // The 19 in this text is written out and has to follow kLookupFirstSlot and kLookupLastSlot if
    // the slot range changes.
    std::snprintf(sz, sizeof(sz), "%d / 19", nFilled);
    SetLine(st.apEquipmentValues[3], sz, kPale);
    SetLine(st.pEquipmentHeading, GetStringById(3294, "Equipment"), kTitleGold);
}

void RefreshSlots() {
    CharacterLookupWindowState& st = State();
    for (int32_t s = kLookupFirstSlot; s <= kLookupLastSlot; ++s) {
        const bool bFilled = IsFilled(s);
        if (SGridControl* pGrid = st.apGrids[s]) {
            // The grid is emptied before adding, since a refresh runs for the record and again for
            // the details; otherwise the same item would be added twice.
            pGrid->Clear();
            if (bFilled) {
                const ItemSlot slot = Slot(s);
                pGrid->AddItem(&slot, 0, 0);
            }
        }
        // A worn item without refinement gets the lowest refine colour, not the frame colour of an
        // empty slot.
        SetPanelColour(st.apSlotFrames[s], bFilled ? GetLookupRefineColour(SlotRefine(s)) : kFrame);
        char szName[64];
        // The list must keep one entry per slot in slot order: slot s takes entry s - 1, so slot 1
        // is "Helm" and slot 19 is "Wing".
        ListItem(3304,
                 "Helm|Armor|Pants|Gloves|Boots|Weapon|Off-hand|Earring|Amulet|Orb|Stone|Costume|Fairy|Mount|Cape|"
                 "Necklace|Belt|Mount look|Wing",
                 s - 1, szName, sizeof(szName));
        SetLine(st.apSlotLabels[s], szName, bFilled ? kNote : kEmptyLabel);
    }
}

void RefreshMountAndWing() {
    CharacterLookupWindowState& st = State();
    char sz[256];
    // All mount rows are blanked first because the code below fills them only for some mounts;
    // values of the previous character would otherwise remain.
    for (int32_t i = 0; i < 3; ++i) {
        SetLine(st.apMountLabels[i], "", 0);
        SetLine(st.apMountValues[i], "", 0);
    }
    if (!IsFilled(kMountSlot)) {
        SetLine(st.pMountName, GetStringById(3312, "No mount"), kEmptyLabel);
    } else {
        const ItemSlot mount = Slot(kMountSlot);
        SetLine(st.pMountName, GetItemDef(mount.m_nItemCode).m_szName, kTitleGold);
        const uint8_t* pBits = GetPetData(mount);
        // Level, awakening and aptitude appear only for a stage 3 mount whose pet data is not
        // empty; other mounts show just their name.
        if (GetPetStageOfItem(mount.m_nItemCode) == 3 && !IsPetDataEmpty(pBits)) {
            SetLine(st.apMountLabels[0], GetStringById(3308, "Level"), 0);
            std::snprintf(sz, sizeof(sz), "Lv.%d", GetPetLevel(pBits));
            SetLine(st.apMountValues[0], sz, kPale);
            SetLine(st.apMountLabels[1], GetStringById(3309, "Awakening"), 0);
            const int32_t nStars = GetPetAwakenCount(pBits);
            // The buffer still holds the level text, and strcat needs an empty text to append to.
            // One two-byte star is added per awakening, at most three, so a count of 5 also shows
            // three.
            sz[0] = '\0';
            for (int32_t i = 0; i < nStars && i < 3; ++i) {
                std::strcat(sz, "\xA1\xEF");
            }
            SetLine(st.apMountValues[1], nStars > 0 ? sz : "-", kTitleGold);
            SetLine(st.apMountLabels[2], GetStringById(3310, "Aptitude (avg.)"), 0);
            int32_t nAptitude = 0;
            for (int32_t k = 0; k < 5; ++k) {
                nAptitude += GetPetAptitudePercent(pBits, k);
            }
            // Mean of the five aptitudes with the fraction dropped: a total of 437 gives 87%.
            std::snprintf(sz, sizeof(sz), "%d%%", nAptitude / 5);
            SetLine(st.apMountValues[2], sz, kPale);
        }
    }
    // Blanked ahead of the two early returns below, so a missing wing or missing effects leave no
    // old rows.
    for (int32_t i = 0; i < 4; ++i) {
        SetLine(st.apWingLabels[i], "", 0);
        SetLine(st.apWingValues[i], "", 0);
    }
    if (!IsFilled(kWingSlot)) {
        SetLine(st.pWingName, GetStringById(3313, "No wing"), kEmptyLabel);
        return;
    }
    const ItemSlot wing = Slot(kWingSlot);
    SetLine(st.pWingName, GetItemDef(wing.m_nItemCode).m_szName, kTitleGold);
    SetLine(st.apWingLabels[0], GetStringById(3311, "Refine"), 0);
    std::snprintf(sz, sizeof(sz), "+%d", GetItemRefineLevel(wing));
    SetLine(st.apWingValues[0], sz, kPale);
    if ((ReplyFlags() & kLookupHasWingEffects) == 0) {
        return;
    }
    // Effect d has its value at 60 + 4d and its name at 72 + 16d, so the last one reads 68 and
    // 104. It goes to row 1 + d, as row 0 holds the refine level. An effect without a positive
    // value or a name leaves its row blank; later ones do not move up.
    for (int32_t d = 0; d < 3; ++d) {
        const int32_t nValue = ReplyI32(kLookupWingValuesOffset + 4 * size_t(d));
        char szEffect[17];
        FieldText(st.reply + kLookupWingNamesOffset + 16 * size_t(d), szEffect);
        if (nValue > 0 && szEffect[0] != '\0') {
            SetLine(st.apWingLabels[1 + d], szEffect, kBlue);
            std::snprintf(sz, sizeof(sz), "+%d", nValue);
            SetLine(st.apWingValues[1 + d], sz, kBlue);
        }
    }
}

void RefreshPreviewAndButtons() {
    CharacterLookupWindowState& st = State();
    // The preview is asked for only once the details are there, as the appearance comes from the
    // reply. Its result decides whether the panel, the rotate buttons and the zoom hint are shown.
    const bool bPreview = st.replyReceived && ShowInspectionPreview(st.reply);
    Show(st.pPreview, bPreview);
    Show(st.apRotate[0], bPreview);
    Show(st.apRotate[1], bPreview);
    SetLine(st.pHint, bPreview ? GetStringById(3315, "Wheel: zoom") : "", 0);
    const char* szOwn = g_pObjectManager != nullptr ? g_pObjectManager->m_OwnCharacter.m_szName : "";
    // Whisper and add friend are disabled when the shown character is the player's own.
    const bool bOwn = std::strncmp(st.name, szOwn, 16) == 0;
    for (SFlatButton* p : {st.pWhisper, st.pAddFriend}) {
        if (p != nullptr) {
            p->SetEnabled(bOwn ? 0 : 1);
        }
    }
}

SControl* FindIn(KXFieldScene& r, int32_t nId) {
    return r.m_pControlContainer != nullptr ? r.m_pControlContainer->FindControl(nId) : nullptr;
}

void StartWhisper(KXFieldScene& r) {
    const CharacterLookupWindowState& st = State();
    if (st.name[0] == '\0' || r.m_pChatEditBox == nullptr) {
        return;
    }
    char szLine[64];
    // Only prepares the chat line as "/name " and gives it the focus; nothing is sent until the
    // player submits it.
    std::snprintf(szLine, sizeof(szLine), "/%.16s ", st.name);
    r.m_pChatEditBox->SetInputText(szLine);
    Show(r.m_pChatInputLine, true);
    Show(r.m_pChatSide90113, false);
    if (r.m_pControlContainer != nullptr) {
        r.m_pControlContainer->SetFocus(r.m_pChatEditBox);
    }
}

} // namespace

uint32_t GetLookupRefineColour(int32_t nLevel) {
    // Tiers are 13 and up, 10 to 12, 7 to 9, and everything lower, including the -1 that
    // RefreshEquipment passes when no item qualifies.
    if (nLevel > 12) {
        return 0xFFFF9F40;
    }
    if (nLevel >= 10) {
        return 0xFFC07CFF;
    }
    if (nLevel >= 7) {
        return 0xFF5FA8FF;
    }
    return 0xFF8A7A60;
}

void SetCharacterLookupRanking(int32_t nKind, int32_t nNumber) {
    // These values stay until the next call. ShowCharacterLookup does not reset them, so they must
    // be set before the record arrives, and a switch between forms keeps the ranking line.
    State().rankingKind = nKind;
    State().rankingNumber = nNumber;
}

void SendCharacterLookupRequest(int32_t nSelector, const char* szName) {
    MsgCharacterLookupRequest msg;
    // Clears the whole message so that bytes not set below go out as zero.
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = uint16_t(sizeof(msg));
    msg.m_header.m_wType = MSG_CharacterLookupRequest;
    msg.m_header.m_wId = g_pObjectManager != nullptr ? uint16_t(g_pObjectManager->m_nOwnClientId) : 0;
    msg.m_nValue = nSelector;
    char szField[16];
    CopyFixedText(szField, sizeof(szField), szName, 15);
    std::memcpy(msg.m_szName, szField, sizeof(msg.m_szName));
    SendGameMessage(reinterpret_cast<uint8_t*>(&msg), int(sizeof(msg)));
}

void RefreshCharacterLookup(KXFieldScene&) {
    // The steps below read the record without checking it, so nothing is drawn until a window and
    // a record exist.
    if (State().pWindow == nullptr || !State().hasRecord) {
        return;
    }
    RefreshStatusAndForms();
    RefreshInfo();
    RefreshEquipment();
    RefreshSlots();
    RefreshMountAndWing();
    RefreshPreviewAndButtons();
}

bool ShowCharacterLookup(KXFieldScene& rScene, const uint8_t* pRecord) {
    CharacterLookupWindowState& st = State();
    if (st.pWindow == nullptr || pRecord == nullptr) {
        return false;
    }
    std::memcpy(st.record, pRecord, sizeof(st.record));
    st.hasRecord = true;
    // The old details belong to the previous record; kept, they would show another character's
    // class, power and appearance beside the new name.
    st.replyReceived = false;
    std::memset(st.reply, 0, sizeof(st.reply));
    FieldText(st.record + kInspectNameOffset, st.name);
    // Placing and stacking happen only on opening, so a new record in an open window leaves its
    // position and order alone.
    if (st.pWindow->IsVisible() == 0) {
        PlaceCharacterLookupWindow();
        if (SControl* pAnchor = FindIn(rScene, kWindowAnchorId)) {
            MoveNodeAfter(st.pWindow, pAnchor);
        }
        SControl* pRanking = GetRankingWindow();
        // The second move overrides the first and puts the window directly after an open ranking
        // window. It requires the same parent, since the move works among siblings.
        if (pRanking != nullptr && pRanking->IsVisible() != 0 && pRanking->GetParent() == st.pWindow->GetParent()) {
            MoveNodeAfter(st.pWindow, pRanking);
        }
        st.pWindow->SetVisible(1);
    }
    RefreshCharacterLookup(rScene);
    return true;
}

bool KXFieldScene::IsCharacterLookupWindowOpen() {
    return State().pWindow != nullptr && State().pWindow->IsVisible() != 0;
}

void KXFieldScene::CloseCharacterLookupWindow() {
    // Hides the window and resets the preview, but the record and ranking stay in the state.
    Show(State().pWindow, false);
    ResetInspectionPreview();
}

// Details are taken only with status 1 and a name equal to the shown record's in all 16 raw bytes,
// including those after the terminator. The record must therefore come first; an answer for
// another character, or one that arrives too early, is dropped. The result is 1 in either case.
int32_t KXFieldScene::OnReceiveCharacterLookup(const uint8_t* pMessage) {
    CharacterLookupWindowState& st = State();
    // The dispatcher passes only answers of exactly kCharacterLookupSize bytes.
    if (st.pWindow == nullptr || !st.hasRecord || pMessage == nullptr ||
        int32_t(GetMsgU32(pMessage, kLookupStatusOffset)) != 1 ||
        std::memcmp(pMessage + kLookupNameOffset, st.record + kInspectNameOffset, 16) != 0) {
        return 1;
    }
    std::memcpy(st.reply, pMessage, sizeof(st.reply));
    st.replyReceived = true;
    RefreshCharacterLookup(*this);
    return 1;
}

int32_t KXFieldScene::OnCharacterLookupControl(int32_t nId) {
    CharacterLookupWindowState& st = State();
    if (st.pWindow == nullptr) {
        return 1;
    }
    if (nId == kCloseId) {
        CloseCharacterLookupWindow();
    } else if (nId == kFirstFormId || nId == kFirstFormId + 1) {
        // The selector equals the stage of the wanted form, so a click on the form already shown
        // sends nothing.
        const int32_t nSelector = nId == kFirstFormId ? 3 : 4;
        if (st.hasRecord && RecordI32(kInspectStageOffset) != nSelector) {
            SendCharacterLookupRequest(nSelector, st.name);
        }
    } else if (nId == kWhisperId) {
        StartWhisper(*this);
    } else if (nId == kAddFriendId) {
        if (st.name[0] != '\0') {
            SendFriendRequest(kFriendAdd, st.name);
        }
    } else if (nId == kFirstRotateId || nId == kFirstRotateId + 1) {
        RotateInspectionPreview(nId == kFirstRotateId ? -1 : 1);
    }
    return 1;
}

void KXFieldScene::PromptCharacterLookup() {
    auto* pPrompt = dynamic_cast<SText*>(FindIn(*this, kPromptTextId));
    auto* pEdit = dynamic_cast<SEditableText*>(FindIn(*this, kPromptEditId));
    SControl* pBox = FindIn(*this, windowfamily::kTextEntryPanelId);
    // All three controls are checked before anything changes, so the input code is never left
    // pending without a prompt. A found control also proves that m_pControlContainer, used below,
    // is not null.
    if (pPrompt == nullptr || pEdit == nullptr || pBox == nullptr) {
        return;
    }
    // Marks the next text entry as a lookup; OnCharacterLookupTextInput accepts text only while
    // this code is pending.
    m_nPendingInputCode = kLookupInputCode;
    pPrompt->SetText(GetStringById(3316, "Character name to look up"), 0);
    std::memset(pEdit->m_szInput, 0, sizeof(pEdit->m_szInput));
    pEdit->SetInputText("");
    // Matches the 15 bytes of name that SendCharacterLookupRequest puts into the message.
    pEdit->m_nMaxLength = 15;
    m_pControlContainer->SetFocus(pEdit);
    pBox->SetVisible(1);
    Show(FindIn(*this, kPromptRaisedId), true);
    Show(FindIn(*this, kChatSideId), false);
}

bool KXFieldScene::OnCharacterLookupTextInput(const char* szText) {
    // False tells the caller that the text was not meant for the lookup; true means it was
    // consumed, even if it was empty and no request went out.
    if (m_nPendingInputCode != kLookupInputCode) {
        return false;
    }
    // Cleared before the text is examined, so one prompt yields at most one request.
    m_nPendingInputCode = 0;
    if (m_pControlContainer != nullptr) {
        m_pControlContainer->SetFocus(nullptr);
    }
    Show(FindIn(*this, windowfamily::kTextEntryPanelId), false);
    Show(FindIn(*this, kPromptRaisedId), false);
    if (szText == nullptr || szText[0] == '\0') {
        return true;
    }
    // A typed name has no ranking place, so a place left from an earlier lookup is removed before
    // the request goes out.
    SetCharacterLookupRanking(-1, 0);
    SendCharacterLookupRequest(0, szText);
    return true;
}
