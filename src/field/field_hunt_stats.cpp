// The statistics, the loot notice and the "loot" command.
#include "field/field_hunt_stats.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

#include "casino/casino_format.h"
#include "characters/kx_human.h"
#include "core/message_check.h"
#include "field/field_scene.h"
#include "packs/language.h"
#include "platform/base/clock.h"
#include "render/render_device.h"
#include "rules/client_log.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/safe_format.h"
#include "rules/screen_projection.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_list_box.h"

// Keeps two running counts of kills, experience, gold, items and losses: one for the current
// character and one for the panel, which counts only while its active byte is set. Kills come in
// through HuntStatsAddKill and loot through OnReceiveLootNotice; both call EnsureHuntStatsOwner
// first, so a gain lands with the right character, and then repeat the gain for an active panel.
// OnLootCommand prints or clears the character's counts, or switches the loot lines, and answers
// in the notice list. The formatting and measuring helpers at the end also serve the panel's
// layout.
HuntStats g_HuntStatsCharacter;
HuntStats g_HuntStatsPanel;

namespace {

constexpr uint32_t kNoBackground = 0x77777777;
constexpr uint32_t kCommandLineColour = 0xFFFFAAAA;
constexpr size_t kLineBytes = 128;
constexpr size_t kAmountBytes = 32;
constexpr int32_t kLowestItemCode = 1;
constexpr int32_t kHighestItemCode = 9999;
constexpr int kTallyLines = 5;

// Values of the notice's word at offset 12. Gold uses the amount at offset 16; the other three use
// the item slot at offset 20, and a filtered item changes no count.
enum LootKind : int32_t { kLootGold = 0, kLootItem = 1, kLootLost = 2, kLootFiltered = 3 };

// A slot whose amount reads zero or less still counts as one piece.
int64_t SlotAmount(const ItemSlot& rSlot) {
    const int n = GetItemAmount(rSlot);
    return n > 0 ? n : 1;
}

const char* ItemName(int32_t nCode) {
    return GetItemDef(nCode).m_szName;
}

void AddListLine(SListBox* pList, const char* szText, uint32_t dwColour) {
    if (pList == nullptr) {
        return;
    }
    // The row is allocated here and handed to the list; nothing in this function keeps or frees it
    // afterwards.
    auto* pRow = new SListBoxItem("", dwColour, 0, 0, 300, 16, 0, kNoBackground, 1, 0);
    pRow->SetText(szText, 0);
    pList->AddItem(pRow);
}

// The command's result line: in the system list, with the chat line emptied and the focus let go.
void ShowCommandLine(KXFieldScene* pScene, const char* szText) {
    if (pScene == nullptr) {
        return;
    }
    AddListLine(pScene->m_pNoticeList, szText, kCommandLineColour);
    if (pScene->m_pChatEditBox != nullptr) {
        pScene->m_pChatEditBox->SetInputText("");
    }
    if (pScene->m_pControlContainer != nullptr) {
        pScene->m_pControlContainer->SetFocus(nullptr);
    }
}

// Hours are neither padded nor wrapped into days: 3725000 ms is 3725 seconds and prints as
// 1:02:05.
void FormatElapsed(char* szOut, size_t uSize, uint32_t uMs) {
    const uint32_t uSeconds = uMs / 1000;
    std::snprintf(szOut, uSize, "%u:%02u:%02u", uSeconds / 3600, uSeconds / 60 % 60, uSeconds % 60);
}

// The pointer is borrowed from the current human, so EnsureHuntStatsOwner copies the name instead
// of keeping the pointer. It is never null for a missing scene or human.
const char* OwnName() {
    KXScene* pScene = GetCurrentKXScene();
    KXHuman* pOwn = pScene != nullptr ? pScene->m_pMyHuman : nullptr;
    return pOwn != nullptr ? pOwn->m_szName : "";
}

// Relies on OnLootCommand having called EnsureHuntStatsOwner, so that the start tick is set. The
// amount buffers are reused from line to line, so each line has to be shown before the next one is
// formatted.
void ShowStatistics(KXFieldScene* pScene) {
    const HuntStats& s = g_HuntStatsCharacter;
    // Unsigned subtraction stays right when the tick counter wraps past zero between the two
    // readings.
    const uint32_t uElapsed = plat::GetTickCount() - s.m_dwStartTick;
    char szLine[kLineBytes];
    char szA[kAmountBytes];
    char szB[kAmountBytes];
    FormatElapsed(szA, sizeof(szA), uElapsed);
    FormatStringById(szLine, sizeof(szLine), 2046, "[Hunting stats] online %s", szA);
    ShowCommandLine(pScene, szLine);
    FormatStringById(szLine, sizeof(szLine), 2047, "Kills %d", s.m_nKills);
    ShowCommandLine(pScene, szLine);
    FormatGroupedAmount(szA, sizeof(szA), s.m_nExp);
    FormatPerHour(szB, sizeof(szB), s.m_nExp, uElapsed);
    FormatStringById(szLine, sizeof(szLine), 2048, "Exp %s (%s per hour)", szA, szB);
    ShowCommandLine(pScene, szLine);
    FormatGroupedAmount(szA, sizeof(szA), s.m_nGold);
    FormatPerHour(szB, sizeof(szB), s.m_nGold, uElapsed);
    FormatStringById(szLine, sizeof(szLine), 2049, "Gold %s (%s per hour)", szA, szB);
    ShowCommandLine(pScene, szLine);
    FormatGroupedAmount(szA, sizeof(szA), s.m_nItems);
    FormatStringById(szLine, sizeof(szLine), 2050, "Items %s", szA);
    ShowCommandLine(pScene, szLine);
    // The tally map is ordered by item code, so it is copied out to be ordered by amount. The
    // stable sort keeps equal amounts in code order: codes 7, 12 and 30 with amounts 5, 9 and 5
    // are listed as 12, 7, 30.
    std::vector<std::pair<int32_t, int64_t>> vTally(s.m_Tally.begin(), s.m_Tally.end());
    std::stable_sort(vTally.begin(), vTally.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (size_t i = 0; i < vTally.size() && i < size_t(kTallyLines); ++i) {
        FormatGroupedAmount(szA, sizeof(szA), vTally[i].second);
        std::snprintf(szLine, sizeof(szLine), "  %s x%s", ItemName(vTally[i].first), szA);
        ShowCommandLine(pScene, szLine);
    }
    if (s.m_nLost > 0) {
        FormatGroupedAmount(szA, sizeof(szA), s.m_nLost);
        FormatStringById(szLine, sizeof(szLine), 2051, "Lost (bag full) %s", szA);
        ShowCommandLine(pScene, szLine);
    }
}

} // namespace

// The zero start tick doubles as the "not started" mark that EnsureHuntStatsOwner tests. A caller
// that goes on counting must set a new tick, or the elapsed time is measured from tick zero.
void HuntStats::Reset() {
    std::memset(m_szOwnerName, 0, sizeof(m_szOwnerName));
    m_dwStartTick = 0;
    m_nKills = 0;
    m_nExp = 0;
    m_nGold = 0;
    m_nItems = 0;
    m_nLost = 0;
    m_Tally.clear();
}

// One grouping for the whole game: the casino's.
void FormatGroupedAmount(char* szOut, size_t uSize, int64_t nValue) {
    FormatGroupedNumber(szOut, uSize, nValue);
}

void FormatPerHour(char* szOut, size_t uSize, int64_t nValue, uint32_t uElapsedMs) {
    if (szOut == nullptr || uSize == 0) {
        return;
    }
    // Also keeps a zero elapsed time away from the division. Without the one-minute floor a short
    // run would be blown up: 500 experience in 2000 ms would read as 900,000 per hour.
    if (uElapsedMs <= 59999) {
        std::snprintf(szOut, uSize, "-");
        return;
    }
    // Worked in double because the product in 64-bit integers would overflow for values above
    // roughly 2.5 million million. Example: 50000 gained in 600000 ms gives 300000 per hour.
    const double dRate = double(nValue) * 3600000.0 / double(uElapsedMs);
    // A rate beyond the 64-bit range (only from absurd totals) is held at its end instead of overflowing.
    int64_t nRate = 0;
    if (dRate >= 9.2233720368547758e18) {
        nRate = INT64_MAX;
    } else if (dRate <= -9.2233720368547758e18) {
        nRate = INT64_MIN;
    } else {
        // The cast drops the fraction: 1000 in 70000 ms is 51428.57 and shows as 51,428.
        nRate = int64_t(dRate);
    }
    FormatGroupedAmount(szOut, uSize, nRate);
}

// Called before every count or command, so a change of character is noticed at the next event
// rather than at login. The old character's counts are discarded then, not stored; the loot-lines
// choice carries over because Reset leaves it alone.
void EnsureHuntStatsOwner() {
    HuntStats& s = g_HuntStatsCharacter;
    const char* szName = OwnName();
    if (s.m_dwStartTick != 0 && std::strncmp(s.m_szOwnerName, szName, sizeof(s.m_szOwnerName)) == 0) {
        return;
    }
    s.Reset();
    // The copy and the comparison above are both bounded by the field's size, so a longer name is
    // stored cut and still matches itself next time.
    std::strncpy(s.m_szOwnerName, szName, sizeof(s.m_szOwnerName));
    s.m_dwStartTick = plat::GetTickCount();
}

int32_t HuntStatsAddKill(int32_t nKills, int64_t nExp) {
    EnsureHuntStatsOwner();
    // The same step runs on each set of counts with its own total, so one can reach the limit
    // while the other is still far from it.
    auto add = [nKills, nExp](HuntStats& s) {
        s.m_nKills += nKills;
        // Kills are already counted at this point. Leaving here for zero or negative gains also
        // keeps the subtraction in the next test from overflowing.
        if (nExp <= 0) {
            return;
        }
        // A gain from the server can be anywhere in 64 bits: the total stops at the largest value.
        if (s.m_nExp > INT64_MAX - nExp) {
            // Logged only on the gain that first reaches the limit; later gains find the total
            // already there and stay silent.
            if (s.m_nExp != INT64_MAX) {
                WriteLogLine("Hunting statistics: an experience gain of %lld takes the total past its limit; it "
                             "stays at the limit",
                             static_cast<long long>(nExp));
            }
            s.m_nExp = INT64_MAX;
            return;
        }
        s.m_nExp += nExp;
    };
    add(g_HuntStatsCharacter);
    if (g_HuntStatsPanel.m_byActive == 0) {
        return 0;
    }
    add(g_HuntStatsPanel);
    return g_HuntStatsPanel.m_nKills;
}

int32_t OnLootCommand(KXFieldScene* pScene, const char* szText) {
    // The character after the word must be the end or a space, so "looting" is not taken as the
    // command and goes back to the caller with 0. The comparison ignores case.
    if (szText == nullptr || strncasecmp(szText, "loot", 4) != 0 || (szText[4] != '\0' && szText[4] != ' ')) {
        return 0;
    }
    const char* szArgument = szText + 4;
    while (*szArgument == ' ') {
        ++szArgument;
    }
    EnsureHuntStatsOwner();
    char szLine[kLineBytes];
    if (strcasecmp(szArgument, "reset") == 0) {
        g_HuntStatsCharacter.Reset();
        // Reset cleared the start tick, so this second call takes the restart path and stores the
        // owner name and a fresh tick.
        EnsureHuntStatsOwner();
        FormatStringById(szLine, sizeof(szLine), 2052, "Hunting statistics cleared");
        ShowCommandLine(pScene, szLine);
    } else if (strcasecmp(szArgument, "off") == 0 || strcasecmp(szArgument, "on") == 0) {
        const bool bOff = strcasecmp(szArgument, "off") == 0;
        // Mutes only the lines of OnReceiveLootNotice; counting goes on, and the command's own
        // answers still appear.
        g_HuntStatsCharacter.m_byLootLinesOff = bOff ? 1 : 0;
        if (bOff) {
            FormatStringById(szLine, sizeof(szLine), 2054, "Kill loot messages: OFF");
        } else {
            FormatStringById(szLine, sizeof(szLine), 2053, "Kill loot messages: ON");
        }
        // Any other argument, including "reset" followed by a trailing space, gets the usage line;
        // only an empty argument shows the statistics.
        ShowCommandLine(pScene, szLine);
    } else if (*szArgument != '\0') {
        FormatStringById(szLine, sizeof(szLine), 2055,
                         "loot: statistics  loot reset: clear  loot off / on: loot messages");
        ShowCommandLine(pScene, szLine);
    } else {
        ShowStatistics(pScene);
    }
    return 1;
}

float DesignToRenderX(float v) {
    return ScaleToScreenWidth(v);
}

float DesignToRenderY(float v) {
    // Without a design height the value passes through unscaled, which avoids dividing by zero.
    return g_fDesignHeight > 0.0f ? v * GetRenderHeight() / g_fDesignHeight : v;
}

// The statistics panel uses this width to set its values flush right. A missing device or a failed
// measurement gives 0 rather than an error.
int32_t MeasureLabelTextWidth(const char* szText) {
    if (szText == nullptr || g_pRenderDevice == nullptr || g_pRenderDevice->m_hLabelDC == nullptr) {
        return 0;
    }
    plat::SIZE size{};
    if (GetTextExtent(g_pRenderDevice->m_hLabelDC, szText, int(std::strlen(szText)), &size) == 0) {
        return 0;
    }
    return int32_t(size.cx);
}

// Counts first and shows afterwards, so muted lines or a missing list never cost a count. Every
// path returns 1, including those that drop a notice for its size, kind, amount or item code.
int32_t KXFieldScene::OnReceiveLootNotice(const uint8_t* pMessage) {
    if (!CheckMessageSize(pMessage, kLootNoticeSize)) {
        return 1;
    }
    EnsureHuntStatsOwner();
    const int32_t nKind = int32_t(GetMsgU32(pMessage, 12));
    const int32_t nGold = int32_t(GetMsgU32(pMessage, 16));
    ItemSlot slot{};
    // Copied rather than read through a cast pointer, as the message is a plain byte buffer with
    // no promised alignment.
    std::memcpy(&slot, pMessage + 20, sizeof(slot));
    HuntStats& rChar = g_HuntStatsCharacter;
    HuntStats& rPanel = g_HuntStatsPanel;
    const bool bPanel = rPanel.m_byActive != 0;
    char szLine[kLineBytes];
    uint32_t dwColour = 0;
    if (nKind == kLootGold) {
        if (nGold < 1) {
            return 1;
        }
        rChar.m_nGold += nGold;
        if (bPanel) {
            rPanel.m_nGold += nGold;
        }
        char szAmount[kAmountBytes];
        FormatGroupedAmount(szAmount, sizeof(szAmount), nGold);
        FormatStringById(szLine, sizeof(szLine), 2043, "Gained %s gold", szAmount);
        dwColour = 0xFFFFD65A;
    } else if (nKind == kLootItem || nKind == kLootLost || nKind == kLootFiltered) {
        const int32_t nCode = slot.m_nItemCode;
        // Checked before the code is used for the name lookup or as a tally key, so codes outside
        // 1 to 9999 neither reach GetItemDef nor add entries to the map.
        if (nCode < kLowestItemCode || nCode > kHighestItemCode) {
            return 1;
        }
        const int64_t nAmount = SlotAmount(slot);
        if (nKind == kLootItem) {
            rChar.m_nItems += nAmount;
            // A code seen for the first time gets an entry starting at zero, then the amount is
            // added.
            rChar.m_Tally[nCode] += nAmount;
            if (bPanel) {
                rPanel.m_nItems += nAmount;
                rPanel.m_Tally[nCode] += nAmount;
            }
            FormatStringById(szLine, sizeof(szLine), 2044, "Got %s x%d", ItemName(nCode), int(nAmount));
            dwColour = 0xFF8CE6A0;
        } else if (nKind == kLootLost) {
            rChar.m_nLost += nAmount;
            if (bPanel) {
                rPanel.m_nLost += nAmount;
            }
            FormatStringById(szLine, sizeof(szLine), 2045, "Bag full, lost %s x%d", ItemName(nCode), int(nAmount));
            dwColour = 0xFFFF6E64;
        } else {
            FormatStringById(szLine, sizeof(szLine), 2075, "Filtered out %s x%d", ItemName(nCode), int(nAmount));
            dwColour = 0xFFA0A0A0;
        }
    } else {
        return 1;
    }
    if (rChar.m_byLootLinesOff != 0 || m_pNoticeList == nullptr) {
        return 1;
    }
    AddListLine(m_pNoticeList, szLine, dwColour);
    return 1;
}
