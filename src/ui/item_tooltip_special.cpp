// The item tooltip's own texts for special items: mix and recipe help, party-slot cards, sealed items,
// item help, skill items, event countdowns, dated and timed items, daily reward boxes, premium boxes, and
// the requirement flags and feature lines that come before the ability rows.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "field/field_item_state.h"
#include "field/field_window_helpers.h"
#include "fieldtools/chat_link_tooltip.h"
#include "fieldtools/premium_item_name.h"
#include "fieldtools/premium_texts.h"
#include "progression/tooltip_lines.h"
#include "progression/wing_stat_bonus.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "rules/safe_format.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "scenes/sky_state.h"
#include "ui/grid_item.h"
#include "ui/grid_messages.h"
#include "ui/item_tooltip_internal.h"
#include "ui/s_grid_control.h"
#include "ui/s_grid_control_actions_msgs.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

namespace tooltip {

namespace {

constexpr size_t kRowBytes = 128;
constexpr const char* kMixBlank = "                                 "; // 33 spaces
constexpr const char* kRecipeBlank = "                            ";   // 28 spaces
// The ids jump from 115 to 133 after the ninth entry, so a plain offset from the tree index would
// pick wrong texts.
constexpr int32_t kTreeNameTexts[12] = {107, 108, 109, 110, 111, 112, 113, 114, 115, 133, 134, 135};

// Reads a pair by position, whatever its effect code; PairValueOf is the one that searches by
// code. nPair indexes the array directly, so it must be 0 to 2.
int32_t PairValue(const ItemSlot& rSlot, int nPair) {
    return rSlot.m_aEffects[nPair].m_byValue;
}

// The value of an effect code among the slot's three pairs, 0 when absent.
int32_t PairValueOf(const ItemSlot& rSlot, int nCode) {
    // When two pairs carry the same code, the first one wins.
    for (const ItemEffectPair& r : rSlot.m_aEffects) {
        if (r.m_byCode == nCode) {
            return r.m_byValue;
        }
    }
    return 0;
}

// The result points into the object manager and is null until that manager exists, so callers test
// it and then show base values or skip the step.
const CharacterRecord* Own() {
    return g_pObjectManager != nullptr ? &g_pObjectManager->m_OwnCharacter : nullptr;
}

// Keeps the address of the grid item, not a copy, together with the code it had when the tooltip
// was built.
void Remember(Build& b) {
    g_pHoveredGridItem = &b.rItem;
    g_nHoveredItemCode = b.nCode;
}

// The help texts are fixed-size fields that may fill their whole width, so each is copied into a
// buffer one byte longer and terminated there.
void HelpLines(const MixHelpRecord& r, const char* szBlank) {
    char szTitle[kHelpTextSize + 1];
    std::memcpy(szTitle, r.m_szName, kHelpTextSize);
    szTitle[kHelpTextSize] = '\0';
    // The first two lines are blanked before the colour test, so a record without colours still
    // clears them.
    SetLineText(0, szBlank);
    SetLineText(1, szBlank);
    if (r.m_awColors[0] == 0) {
        return;
    }
    for (int i = 0; i < kItemHelpLines; ++i) {
        char sz[kHelpTextSize + 1];
        std::memcpy(sz, r.m_aszTexts[i], kHelpTextSize);
        sz[kHelpTextSize] = '\0';
        if (sz[0] != '\0') {
            // The 16-bit colour word is sign-extended to 32 bits: 0x7FFF becomes 0x00007FFF, while
            // 0x8000 becomes 0xFFFF8000 and so gets its upper half filled with ones.
            SetLine(i, sz, uint32_t(int32_t(int16_t(r.m_awColors[i]))));
        } else {
            SetLineText(i, szBlank);
        }
    }
}

void SetMixTitle(const MixHelpRecord& r) {
    char szTitle[kHelpTextSize + 1];
    std::memcpy(szTitle, r.m_szName, kHelpTextSize);
    szTitle[kHelpTextSize] = '\0';
    SetTitle(szTitle, kTipPaleBlue);
}

// A text formatted with one number; an empty text for 0.
void PartOrEmpty(char (&sz)[kRowBytes], int32_t nTextId, int32_t nValue) {
    sz[0] = '\0';
    if (nValue != 0) {
        // The array comes in by reference, so sizeof gives the full 128 bytes and not the size of
        // a pointer.
        FormatStringById(sz, sizeof(sz), nTextId, "%d", nValue);
    }
}

// The shop price of a sealed item's contents.
void SealedPrice(int32_t nContained) {
    // Codes outside 1 to 9999 are priced 0 without looking up a definition.
    const int32_t P = nContained >= 1 && nContained <= 9999 ? GetItemDef(nContained).m_nPrice : 0;
    const int32_t nRate = ShopPriceRate();
    const int32_t nMode = g_FieldItemState.m_nShopMode;
    char szPrice[kRowBytes];
    char szLine[kRowBytes];
    // These codes ignore the shop mode and the current rate and add a fixed 1 percent: a price of
    // 5050 shows 5050 / 100 + 5050 = 5100.
    if (nContained == 4010 || nContained == 4011 || (nContained >= 4026 && nContained <= 4029)) {
        FormatStringById(szPrice, sizeof(szPrice), 57, "%d", P / 100 + P);
        AppendRate(szLine, sizeof(szLine), szPrice, 1);
    } else if (nMode == 2) {
        FormatStringById(szLine, sizeof(szLine), 487, "%d", P);
    } else if (nMode == 1) {
        FormatStringById(szLine, sizeof(szLine), 385, "%d", P);
    } else {
        // The product needs 64 bits: 100000000 at a rate of 30 is 3000000000, beyond int32_t,
        // before the division brings it down to 30000000 and the sum to 130000000.
        FormatStringById(szPrice, sizeof(szPrice), 57, "%d", int32_t(int64_t(P) * nRate / 100) + P);
        AppendRate(szLine, sizeof(szLine), szPrice, nRate);
    }
    SetLine(kTooltipPriceLine, szLine, kTipWhite);
}

// Overwrites the text of the price line, so it has to run after SealedPrice. The line stays as it
// was when it does not exist or when the grid has no player shop price to format.
void ReplaceWithPlayerShopPrice(const SGridControl& rGrid) {
    char sz[kRowBytes];
    if (Line(kTooltipPriceLine) != nullptr && rGrid.FormatPlayerShopPrice(sz, sizeof(sz))) {
        SetLineText(kTooltipPriceLine, sz);
    }
}

// Only indexes 0..11 name a tree; the codes 5096..5104 reach 12 and 13 and get no name.
const char* TreeName(int32_t nCode) {
    // A tree spans eight codes from 5000 and four from 5400: 5037 gives 37 / 8 = 4 and text 111,
    // 5409 gives 9 / 4 = 2 and text 109.
    const int32_t i = nCode >= 5400 ? (nCode - 5400) / 4 : (nCode - 5000) / 8;
    return i >= 0 && i < 12 ? GetStringById(kTreeNameTexts[i], "") : "";
}

// The 717 request of a party-slot key goes out at most once a second per key.
uint32_t g_uLastCardRequestTime = 0;
// Starts at -1 so that the first key, 0 included, counts as new and is requested at once.
int32_t g_nLastCardRequestKey = -1;

} // namespace

// Returns false, with the tooltip untouched, for a code outside its range, so the caller can try
// another kind of text. RecipeHelp follows the same pattern.
bool MixHelp(Build& b) {
    if (b.nCode < 10000 || b.nCode > 11499) {
        return false;
    }
    // The table is indexed by the full item code, with no base taken off, unlike the recipe table
    // below.
    const MixHelpRecord& r = g_aMixHelp[b.nCode];
    SetMixTitle(r);
    HelpLines(r, kMixBlank);
    Remember(b);
    return true;
}

bool RecipeHelp(Build& b) {
    if (b.nCode < 11500 || b.nCode > 11599) {
        return false;
    }
    const int32_t k = b.nCode - 11500;
    const MixHelpRecord& r = g_aRecipeHelp[k];
    // Codes from 11550 on share one title text, while their lines still come from their own
    // record.
    if (k >= 50) {
        SetTitle(GetStringById(434, ""), kTipPaleBlue);
    } else {
        SetMixTitle(r);
    }
    HelpLines(r, kRecipeBlank);
    Remember(b);
    return true;
}

// Shows the card at once when the party slot is already held locally, and otherwise asks for it by
// key. It returns true in both cases, because the item is handled even while the answer is
// pending.
bool PartySlotCard(Build& b) {
    if (b.nCode != 3443 || b.rSlot.m_aEffects[0].m_byCode != 59) {
        return false;
    }
    // The key is split over two pair values, high part first: 3 and 7 give 3 * 256 + 7 = 775.
    const int32_t nKey = PairValue(b.rSlot, 0) * 256 + PairValue(b.rSlot, 1);
    int32_t nFound = -1;
    if (g_pObjectManager != nullptr) {
        for (int32_t i = 0; i < kPartySlots && nFound < 0; ++i) {
            int32_t nSlotKey = 0;
            // The slots are raw bytes, so the key at offset 12 is copied out rather than read
            // through a cast pointer, which could be misaligned.
            std::memcpy(&nSlotKey, g_pObjectManager->m_aabyPartySlots[i] + 12, sizeof(nSlotKey));
            nFound = nSlotKey == nKey ? i : -1;
        }
    }
    if (nFound >= 0) {
        b.rGrid.ShowPartySlotTooltip(nFound);
    } else if (nKey != g_nLastCardRequestKey || b.uNow - g_uLastCardRequestTime >= 1000) {
        auto msg = MakeGridRequest<MsgTooltipRequest>(MSG_TooltipRequest, GridRequestOwnId());
        msg.m_nKey = nKey;
        SendGridRequest(&msg, int(sizeof(msg)));
        g_nLastCardRequestKey = nKey;
        g_uLastCardRequestTime = b.uNow;
    }
    Remember(b);
    ReplaceWithPlayerShopPrice(b.rGrid);
    return true;
}

bool SealedItem(Build& b) {
    if (b.nCode != 3444) {
        return false;
    }
    const int32_t nContained = PairValue(b.rSlot, 0) * 256 + PairValue(b.rSlot, 1);
    // With no contained code there is nothing to name or price, so the item is left to the caller.
    if (nContained == 0) {
        return false;
    }
    SetTitle(GetItemDef(3444).m_szName, kTipPaleYellow);
    SetLine(0, GetItemDef(nContained).m_szName, kTipPalePink);
    // The blanking comes before SealedPrice, so that the price written there is not wiped.
    for (int32_t i = 1; i < kTooltipLineCount; ++i) {
        SetLine(i, "", kTipPalePink);
    }
    SealedPrice(nContained);
    ReplaceWithPlayerShopPrice(b.rGrid);
    return true;
}

// Help lines start at the third tooltip line, below whatever the first two hold. An empty help
// text leaves its line alone, where HelpLines would blank it, and a first colour of 0 marks a
// record with no help at all.
void ItemHelp(Build& b) {
    if (b.nCode < 0 || b.nCode >= kItemHelpRecords) {
        return;
    }
    const ItemHelpRecord& r = g_aItemHelp[b.nCode];
    if (r.m_adwColors[0] == 0) {
        return;
    }
    for (int i = 0; i < kItemHelpLines; ++i) {
        char sz[kHelpTextSize + 1];
        std::memcpy(sz, r.m_aszTexts[i], kHelpTextSize);
        sz[kHelpTextSize] = '\0';
        if (sz[0] != '\0') {
            SetLine(2 + i, sz, r.m_adwColors[i]);
        }
    }
}

// Turns the item code into a skill id and writes its rows from the skill definition, with the own
// character's figures in brackets after the base ones. Without an own record only the base figures
// appear and no requirement turns red for a missing mastery or level.
void SkillLines(Build& b) {
    const int32_t s = SkillItemToSkillId(b.nCode);
    const SkillDef& d = GetSkillDef(s);
    const CharacterRecord* pOwn = Own();
    char sz[kRowBytes];
    char szPart[kRowBytes];
    FormatStringById(sz, sizeof(sz), 49, "%d", d.m_nLinkedIndex);
    Row(b, sz, kTipWhite);
    // These two skills show a fixed text in place of a mana cost.
    if (s == 22 || s == 31) {
        Row(b, GetStringById(231, ""), kTipWhite);
    } else {
        FormatStringById(szPart, sizeof(szPart), 50, "%d", d.m_nManaCostBase);
        Printf(sz, sizeof(sz), "%s", szPart);
        if (s < 96 && pOwn != nullptr) {
            // Another class's skill would read a mastery of unrelated record words.
            const int32_t nTree = (s - pOwn->m_nClass * 24) / 8;
            const int32_t nMastery = s / 24 == pOwn->m_nClass && nTree >= 0 && nTree < 3 ? pOwn->m_awMastery[nTree] : 0;
            const int32_t nCost = GetSkillManaCost(s, pOwn->m_byManaReduction, nMastery);
            if (nCost != 0) {
                Printf(sz, sizeof(sz), "%s ( %d )", szPart, nCost);
            }
        }
        Row(b, sz, kTipWhite);
    }
    // The zone word is the sky state the frame and the enter-world data keep.
    int32_t nZone = g_nSkyState;
    if (const KXHuman* pHuman = GetCurrentOwnCharacter()) {
        const float x = pHuman->m_afPosition[0];
        const float z = pHuman->m_afPosition[2];
        // Inside this rectangle, edges included, the zone is 2 whatever the sky state says, and
        // the skill value below is computed with it.
        if (x >= 3456 && x <= 3967 && z >= 2688 && z <= 3199) {
            nZone = 2;
        }
    }
    const int32_t nValue =
        pOwn != nullptr ? GetSkillValue(s, *pOwn, nZone, ComputeWeaponAttack(), pOwn->m_aEquipment[0].m_nItemCode) : 0;
    FormatStringById(szPart, sizeof(szPart), 51, "%d", d.m_nBaseValue);
    if (nValue != 0) {
        Printf(sz, sizeof(sz), "%s ( %d )", szPart, nValue);
    } else {
        Printf(sz, sizeof(sz), "%s", szPart);
    }
    Row(b, sz, kTipWhite);
    static constexpr int32_t kKindTexts[6] = {116, 117, 118, 119, 120, 481};
    // The kind is the larger of the two words, so 0 and 3 pick entry 3, text 119. Skill 92 is
    // fixed to the last entry, and an index outside the table gives an empty name.
    const int32_t nKind = s == 92 ? 5 : (d.m_nWord64 > d.m_nWord68 ? d.m_nWord64 : d.m_nWord68);
    FormatStringById(sz, sizeof(sz), 52, "%s", nKind >= 0 && nKind < 6 ? GetStringById(kKindTexts[nKind], "") : "");
    Row(b, sz, kTipWhite);
    // Abilities 23, 24 and 25 are the masteries required in the three trees, matched by position
    // with the own masteries. A requirement below 1 gets no row.
    for (int t = 0; t < 3; ++t) {
        const int32_t v = GetItemAbility(b.rSlot, 23 + t);
        if (v >= 1) {
            FormatStringById(sz, sizeof(sz), 53, "%s %d", TreeName(b.nCode), v);
            Row(b, sz, pOwn != nullptr && pOwn->m_awMastery[t] < v ? kTipRed : kTipWhite);
        }
    }
    // The order of this list is the order of the rows. The index is tested again for each entry,
    // as the rows added before it use up the space.
    for (const int nEffect : {18, 1, 22}) {
        const int32_t v = GetItemAbility(b.rSlot, nEffect);
        if (v < 0 || b.nIndex >= 11) {
            continue;
        }
        // Each of the low four bits adds a class text: a mask of 5 has bits 0 and 2 set, so texts
        // 121 and 123 follow the label. A mask of 255 matches no branch and gives no row.
        if (nEffect == 18 && v != 255) {
            Printf(sz, sizeof(sz), "%s : ", GetStringById(73, ""));
            bool bOther = false;
            for (int bit = 0; bit < 4; ++bit) {
                if ((v >> bit) & 1) {
                    // Appends at the current end and passes only the space that is left, so a long
                    // list is bounded by the buffer.
                    const size_t u = std::strlen(sz);
                    Printf(sz + u, sizeof(sz) - u, "%s", GetStringById(121 + bit, ""));
                    bOther = bOther || pOwn == nullptr || bit != pOwn->m_nClass;
                }
            }
            Row(b, sz, bOther ? kTipRed : kTipWhite);
        } else if (nEffect == 1 && b.rGrid.m_nGridKind == 4) {
            // Levels are stored counting from 0: a stored 39 is shown as 40, while the comparison
            // below uses the stored numbers on both sides.
            FormatStringById(sz, sizeof(sz), 54, "%d", v + 1);
            Row(b, sz, pOwn != nullptr && pOwn->m_nLevel < v ? kTipRed : kTipWhite);
        } else if (nEffect == 22 && b.rGrid.m_nGridKind == 4 && v != 0) {
            FormatStringById(sz, sizeof(sz), 55, "%s %d", TreeName(b.nCode), v);
            Row(b, sz, kTipWhite);
        }
    }
    if (IsUnbindableSkill(b.nCode)) {
        Row(b, GetStringById(139, ""), kTipPaleGreen);
    }
}

namespace {

void SendClockRequest() {
    MsgChatCommand msg{};
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_ChatCommand;
    msg.m_header.m_wId = GridRequestOwnId();
    // Three bytes are copied without a terminator; the message was cleared at its declaration, so
    // what follows them is zero.
    std::memcpy(msg.m_szCommand, "nig", 3);
    SendGridRequest(&msg, int(sizeof(msg)));
}

// Estimates the server's time of day from the last clock snapshot, then shows either the time left
// until the next start or, in the last four minutes of the cycle count, the text for a running
// event.
void EventCountdown(Build& b) {
    FieldItemState& st = g_FieldItemState;
    // A new clock is requested when there is none yet or when the snapshot is more than a minute
    // old. An old snapshot stays in use meanwhile, so the countdown goes on from it.
    if (st.m_nServerClockTime == 0 || b.uNow - st.m_nServerClockTime > 60000) {
        SendClockRequest();
        // Until a first answer arrives the clock is taken as 0:00:00 from now on, which also keeps
        // this test from asking again on the next call.
        if (st.m_nServerClockTime == 0) {
            st.m_nServerClockTime = b.uNow;
            st.m_nServerClockHour = st.m_nServerClockMinute = st.m_nServerClockSecond = 0;
        }
    }
    // Seconds since the server's midnight: a snapshot of 10:05:30 taken 15 seconds ago gives 36000
    // + 300 + 30 + 15 = 36345.
    const uint32_t T = (b.uNow - st.m_nServerClockTime) / 1000 + uint32_t(st.m_nServerClockSecond) +
                       60u * uint32_t(st.m_nServerClockMinute) + 3600u * uint32_t(st.m_nServerClockHour);
    uint32_t P = 20;
    uint32_t uNext = T / 1200 * 1200;
    // The three groups are staggered by five minutes within a 20-minute cycle, and other codes
    // start on the half hour. With T = 36345 the cycle began at 36000, so the targets are 37200,
    // 37500 and 37800, and 37800 for the default as well.
    switch (b.nCode) {
    case 3324:
    case 3390:
        uNext += 1200;
        break;
    case 3325:
    case 3391:
        uNext += 1500;
        break;
    case 3326:
    case 3392:
        uNext += 1800;
        break;
    default:
        uNext = T / 1800 * 1800 + 1800;
        P = 30;
        break;
    }
    const uint32_t R = uNext - T;
    char sz[kRowBytes];
    // The modulo folds targets more than one cycle away. For T = 36345, code 3324 has R = 855 and
    // shows 14 : 15. Code 3325 has R = 1155, minute 19, which is not below 16, so its event, begun
    // 45 seconds earlier, counts as running.
    if ((R / 60) % P < P - 4) {
        Printf(sz, sizeof(sz), "%02d : %02d", int((R / 60) % P), int(R % 60));
        Row(b, sz, kTipPaleGreen);
        // The tick time is stored only while a countdown is on show; the running state leaves it
        // alone.
        st.m_nTooltipTickTime = b.uNow;
        Row(b, GetStringById(281, ""), kTipPaleGreen);
    } else {
        Row(b, "0 : 0", kTipPaleYellow);
        Row(b, GetStringById(280, ""), kTipWhite);
    }
}

void DatedItem(Build& b) {
    char szDay[kRowBytes];
    char szYear[kRowBytes];
    char szMonth[kRowBytes];
    char szZero[kRowBytes];
    PartOrEmpty(szDay, 291, PairValueOf(b.rSlot, 106));
    // The year is stored less 2000, so 24 becomes 2024. A 0 must stay 0 here, or a missing year
    // would print as 2000 instead of an empty part.
    const int32_t y = PairValueOf(b.rSlot, 109);
    PartOrEmpty(szYear, 297, y != 0 ? y + 2000 : 0);
    PartOrEmpty(szMonth, 296, PairValueOf(b.rSlot, 110));
    // Formatted directly, because PartOrEmpty would turn this 0 into an empty text.
    FormatStringById(szZero, sizeof(szZero), 298, "%d", 0);
    char sz[kRowBytes];
    Printf(sz, sizeof(sz), "%s %s %s %s 0%s", GetStringById(299, ""), szYear, szMonth, szDay, szZero);
    Row(b, sz, kTipPaleYellow);
    g_FieldItemState.m_nTooltipTickTime = b.uNow;
}

// Days, hours and minutes come from effect codes 106, 107 and 108. A missing pair and a stored 0
// look the same, and both drop out of the row.
void RemainingDuration(Build& b) {
    char szDay[kRowBytes];
    char szHour[kRowBytes];
    char szMinute[kRowBytes];
    PartOrEmpty(szDay, 291, PairValueOf(b.rSlot, 106));
    PartOrEmpty(szHour, 292, PairValueOf(b.rSlot, 107));
    PartOrEmpty(szMinute, 293, PairValueOf(b.rSlot, 108));
    char sz[kRowBytes];
    Printf(sz, sizeof(sz), "%s %s %s", szDay, szHour, szMinute);
    Row(b, sz, kTipPaleYellow);
}

void DailyRewardBox(Build& b) {
    static constexpr const char* kDayNames[8] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                                 "Thursday", "Friday", "Saturday", "Received"};
    static constexpr int32_t kRewardNames[7] = {1919, 1920, 1921, 1922, 1923, 1924, 1925};
    static constexpr const char* kRewardNameDefaults[7] = {
        "PRIMEIRA RECOMPENSA", "SEGUNDA RECOMPENSA", "TERCEIRA RECOMPENSA", "QUARTA RECOMPENSA",
        "QUINTA RECOMPENSA",   "SEXTA RECOMPENSA",   "SETIMA RECOMPENSA"};
    // Codes 6100 to 6107 index the eight names directly, so 6107 takes the last one; higher codes
    // keep the title they have.
    if (b.nCode <= 6107) {
        const int32_t i = b.nCode - 6100;
        SetTitle(GetStringById(2350 + i, kDayNames[i]), kTipPaleYellow);
    }
    if (b.nCode == 6107) {
        SetLine(0, GetStringById(1926, "RECOMPENSA RESGATADA"), kTipPaleYellow);
        // The lines above are set by number and not through Row, so the row index is moved by
        // hand.
        ++b.nIndex;
    } else if (b.nCode == 6110 || b.nCode == 6111) {
        SetLine(0, "", kTipPaleYellow);
        SetLine(1, GetStringById(1787, "[BUFF]"), kTipPaleYellow);
        SetLine(2, GetStringById(1788, "Clique em RESGATAR"), kTipPaleYellow);
        SetLine(3, " ", kTipPaleYellow);
        ++b.nIndex;
    } else if (b.nCode <= 6106) {
        // The day is stored from 1: a 3 gives index 2, reward text 1921 and day text 1780. A value
        // outside 1 to 7 must not reach the tables and leaves the first line empty.
        const int32_t nDay = PairValue(b.rSlot, 0) - 1;
        const bool bDay = nDay >= 0 && nDay <= 6;
        SetLine(0, bDay ? GetStringById(kRewardNames[nDay], kRewardNameDefaults[nDay]) : "", kTipPaleYellow);
        SetLine(1, GetStringById(1785, "[Recompensa diaria]"), kTipPaleYellow);
        SetLine(2, GetStringById(1786, "Clique em RESGATAR para receber"), kTipPaleYellow);
        if (bDay) {
            char szDefault[64];
            Printf(szDefault, sizeof(szDefault), "para receber a recompensa do %do dia", nDay + 1);
            SetLine(3, GetStringById(1778 + nDay, szDefault), kTipPaleYellow);
        } else if (SText* p = Line(3)) {
            p->SetTextColor(kTipPaleYellow);
        }
    }
}

// Ability 96 chooses one of ten records in the table for this code; outside 0 to 9, or without a
// table, title and lines stay as they are.
void PremiumBox(Build& b) {
    const int32_t e = GetItemAbility(b.rSlot, 96);
    const PremiumItemText* pTable = GetPremiumItemTable(b.nCode);
    if (e < 0 || e > 9 || pTable == nullptr) {
        return;
    }
    SetTitleText(GetPremiumItemName(b.rSlot));
    for (int i = 0; i < kPremiumTextLines; ++i) {
        const PremiumTextLine& r = pTable[e].m_aLines[i];
        if (r.m_dwColor != 0) {
            char sz[kPremiumTextSize + 1];
            std::memcpy(sz, r.m_szText, kPremiumTextSize);
            sz[kPremiumTextSize] = '\0';
            SetLine(i, sz, r.m_dwColor);
            // A colour of 0 skips its line, so the index ends at the last line written, not at a
            // count of them.
            b.nIndex = i;
        }
    }
}

} // namespace

// Sends an item to the rows of its code range, where the first matching branch wins. A code that
// matches none still returns true; the single false result is for 4147 in a grid of kind 1.
bool SpecialFamily(Build& b) {
    const int32_t n = b.nCode;
    if (n == 3324 || n == 3325 || n == 3326 || n == 3328 || n == 3329 || n == 3390 || n == 3391 || n == 3392) {
        EventCountdown(b);
    } else if ((n >= 3000 && n <= 3015) || (n >= 3050 && n <= 3099)) {
        DatedItem(b);
        // Items with slot mask 32 get the date alone; others add base ability 2 when it is not 0
        // and a row is still free.
        if (GetItemAbility(b.rSlot, kEffectSlotMask) != 32) {
            const int32_t v = GetItemBaseAbility(b.rSlot, 2);
            if (v != 0 && b.nIndex < 13) {
                char sz[kRowBytes];
                Printf(sz, sizeof(sz), "%s : %d", GetStringById(79, ""), v);
                Row(b, sz, kTipWhite);
            }
        }
    } else if (n >= 3900 && n <= 3979 && n != 3909 && n != 3910) {
        RemainingDuration(b);
    } else if (n >= 6100 && n <= 6111 && b.rSlot.m_aEffects[0].m_byCode == 99) {
        DailyRewardBox(b);
    } else if (n >= 4106 && n <= 4109) {
    } else if (n == 4147 && b.rGrid.m_nGridKind == 1) {
        return false;
    } else if ((n >= 3980 && n <= 3999 && n != 3993 && n != 3994) || (n >= 4150 && n <= 4189) ||
               (n >= 4300 && n <= 4496) || (n >= 6301 && n <= 6400)) {
        DatedItem(b);
    } else if (n >= 5380 && n <= 5382) {
        PremiumBox(b);
    }
    return true;
}

// Fills the requirement flags first and then appends wing, pet and chat-link lines in that order,
// each continuing from the row index the last one left. The three booleans record which of these
// groups applied.
void RequirementFlags(Build& b) {
    if (const CharacterRecord* pOwn = Own()) {
        const int32_t nFace = pOwn->m_aEquipment[0].m_nItemCode;
        GetEquipRequirementFlags(b.abyRequirements, b.rSlot, GetEquipStatBlock(*pOwn), -1, nFace, pOwn->m_aEquipment,
                                 nFace);
    }
    if (IsWingInfoReady() && b.nCode >= 7000 && b.nCode <= 7499) {
        // Such an item counts as having wing lines even when the block gives none.
        b.bWingLines = true;
        char sz[kRowBytes];
        uint32_t dwColor = kTipWhite;
        // Stops at the first line number without a text or when the rows run out, whichever comes
        // first.
        for (int n = 0; b.nIndex < 13 && GetWingTooltipLine(b.nCode, n, sz, sizeof(sz), &dwColor); ++n) {
            sz[sizeof(sz) - 1] = '\0';
            Row(b, sz, dwColor);
        }
    }
    if (GetPetStage(b.rSlot) != 0 && !IsPetDataEmpty(GetPetData(b.rSlot))) {
        const int32_t nBefore = b.nIndex;
        b.nIndex = AppendPetTooltipLines(g_pCurrentScene, b.rSlot, b.nIndex);
        // Unlike the wing flag, this one is set only when the call really added rows.
        b.bPetLines = b.nIndex != nBefore;
    }
    if (IsChatLinkTooltip(&b.rGrid)) {
        b.nIndex = AppendChatLinkTooltipLines(g_pCurrentScene, b.nIndex);
        b.bChatLinkLines = true;
    }
}

} // namespace tooltip

// Builds the card from the raw bytes of one party slot, setting every line by its fixed number. It
// does nothing while g_bPartySlotsChanged is false, and it leaves that flag as it found it.
void SGridControl::ShowPartySlotTooltip(int32_t nSlot) {
    using namespace tooltip;
    if (!g_bPartySlotsChanged || nSlot < 0 || nSlot >= kPartySlots || g_pObjectManager == nullptr) {
        return;
    }
    const uint8_t* p = g_pObjectManager->m_aabyPartySlots[nSlot];
    // Reads a signed 16-bit word at any byte offset, copying it so that alignment does not matter.
    auto fnWord = [p](int nAt) {
        int16_t w = 0;
        std::memcpy(&w, p + nAt, 2);
        return int32_t(w);
    };
    auto fnClassName = [](int32_t c) { return c >= 0 && c <= 3 ? GetStringById(121 + c, "") : ""; };
    SetTitle(GetItemDef(3443).m_szName, kTipPaleYellow);
    const int32_t c = fnWord(16);
    char sz[kRowBytes];
    // The class word packs two digits. 23 ends in 3, so only class 2 is named, with text 123. 27
    // ends in 7, so 7 - 6 = 1 is named first, with text 122, and class 2 follows in brackets.
    if (c % 10 <= 5) {
        Printf(sz, sizeof(sz), "%s : %s", GetStringById(73, ""), fnClassName(c / 10));
    } else {
        char szClass[kRowBytes];
        Printf(szClass, sizeof(szClass), "%s", fnClassName(c % 10 - 6));
        Printf(sz, sizeof(sz), "%s : %s[%s]", GetStringById(73, ""), szClass, fnClassName(c / 10));
    }
    SetLine(0, sz, kTipPaleCyan);
    // The stored level counts from 0, as in the skill rows, so 1 is added for display.
    Printf(sz, sizeof(sz), "%s : %d", GetStringById(167, ""), fnWord(18) + 1);
    SetLine(1, sz, kTipWhite);
    for (int i = 0; i < 4; ++i) {
        Printf(sz, sizeof(sz), "%s : %d", GetStringById(100 + i, ""), fnWord(20 + 2 * i));
        SetLine(2 + i, sz, kTipWhite);
    }
    for (int g = 0; g < 3; ++g) {
        sz[0] = '\0';
        for (int k = 0; k < 3; ++k) {
            // Nine words from offset 36 fill three rows of three: row 1, column 2 is at 36 + 6 + 4
            // = 46. A word of 12 names item 5012, and one outside 1 to 109 adds only the space.
            const int32_t n = fnWord(36 + g * 6 + k * 2);
            const size_t u = std::strlen(sz);
            Printf(sz + u, sizeof(sz) - u, "%s ", n >= 1 && n <= 109 ? GetItemDef(5000 + n).m_szName : "");
        }
        SetLine(6 + g, sz, kTipPalePink);
    }
    // The step is the number of the bits 0, 4, 8 and 12 set in the flags word.
    const uint32_t f = uint32_t(uint16_t(fnWord(54)));
    // Flags of 0x0111 give a step of 3; other bits in the word do not count.
    const int32_t nStep =
        int32_t((f & 0x1) != 0) + int32_t((f & 0x10) != 0) + int32_t((f & 0x100) != 0) + int32_t((f & 0x1000) != 0);
    Printf(sz, sizeof(sz), "%s : %d", GetStringById(358, ""), nStep);
    SetLine(9, sz, kTipWhite);
}
