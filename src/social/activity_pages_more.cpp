// The Activity Center's Titles, Shortcuts, Notices, Alerts and Commands tabs.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/kx_human_item_msgs.h"
#include "field/field_scene.h"
#include "fieldinput/field_hud_values.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/activity_center_kit.h"
#include "ui/s_text.h"

namespace {
namespace tt = activity_titles;
constexpr size_t kTextBytes = 128;
const char* const kLoading = "Loading...";

// i is the position on the received page, not a title id, and must stay below the clamped entry
// count.
int32_t EntryInt(int i, size_t uField) {
    return ActivityTitlesInt(tt::kEntries + static_cast<size_t>(i) * tt::kEntryBytes + uField);
}
void EntryText(int i, size_t uField, size_t uBytes, char* szOut, size_t uOut) {
    ActivityFieldText(g_ActivityCenterState.m_abTitles + tt::kEntries + static_cast<size_t>(i) * tt::kEntryBytes +
                          uField,
                      uBytes, szOut, uOut);
}
} // namespace

// Draws from the last titles message. The click handler writes a new choice into the same message,
// so the page shows it before the server has answered.
void DrawActivityTitlesPage() {
    const ActivityCenterState& s = g_ActivityCenterState;
    const float L = g_ActivityPools.fLine;
    if (s.m_bTitlesReceived == 0) {
        ShowActivityStatusText(GetStringById(2793, kLoading));
        return;
    }
    const int32_t nShown = ActivityTitlesInt(tt::kShown), nTotal = ActivityTitlesInt(tt::kTotal);
    const int32_t nPage = ActivityTitlesInt(tt::kPage);
    // The count comes from the server; the clamp keeps the loops within the kPerPage records of a
    // page.
    const int n = std::clamp(ActivityTitlesInt(tt::kCount), 0, tt::kPerPage);
    char szCurrent[48];
    bool bAnyOwned = false;
    if (nShown == 0) {
        std::snprintf(szCurrent, sizeof(szCurrent), "%s", GetStringById(2787, "None"));
    } else {
        // Stands in when the shown title is not on this page: id 37 reads as #37 until the loop
        // below finds its name.
        std::snprintf(szCurrent, sizeof(szCurrent), "#%d", nShown);
    }
    for (int i = 0; i < n; ++i) {
        if (nShown != 0 && EntryInt(i, tt::kEntryId) == nShown) {
            EntryText(i, tt::kEntryName, 32, szCurrent, sizeof(szCurrent));
        }
        bAnyOwned = bAnyOwned || EntryInt(i, tt::kEntryOwned) != 0;
    }
    char sz[kTextBytes];
    FormatStringById(sz, sizeof(sz), 2786, "Current: %s", szCurrent);
    PlaceActivityText(18, ActivityTextTop(66, 24), 400, sz, 0xFFF0C878, kTextAlignLeft, 82);
    if (nShown != 0) {
        PlaceActivityButton(476, 66, 166, 24, GetStringById(2788, "Show no title"), 6, 0, nPage, true, false, 0);
    } else {
        // With no title used so far, the button is still enabled if an owned title is on this page
        // or could be on another one.
        const bool bEnabled = s.m_nLastTitleUsed > 0 || nTotal > 16 || bAnyOwned;
        PlaceActivityButton(476, 66, 166, 24, GetStringById(2828, "Show title"), 6,
                            s.m_nLastTitleUsed > 0 ? s.m_nLastTitleUsed : -1, nPage, bEnabled, false, 0);
    }
    float y = 98;
    DrawActivityLine(14, 94, 632);
    float r = L + 4;
    // Shrinks the rows so that the list ends by 420. With L 16, 16 rows of 20 end at 418 and fit;
    // with L 20 they would end at 482, so each becomes 322 / 16, about 20.1.
    if (n > 0 && static_cast<float>(n) * r + y > 420) {
        r = (420 - y) / static_cast<float>(n);
    }
    // Keeps the button 4 lower than its row and no taller than 22.
    const float b = std::min(r - 4, 22.0f);
    for (int i = 0; i < n; ++i) {
        const bool bOwned = EntryInt(i, tt::kEntryOwned) != 0;
        const int32_t nId = EntryInt(i, tt::kEntryId);
        const bool bInUse = nId == nShown;
        char szName[33], szHow[49];
        EntryText(i, tt::kEntryName, 32, szName, sizeof(szName));
        PlaceActivityText(22, ActivityTextTop(y, b), 170, szName, bOwned ? 0xFFF0C878 : 0xFFA89F92, kTextAlignLeft, 24);
        if (bOwned) {
            PlaceActivityText(204, ActivityTextTop(y, b), 330,
                              bInUse ? GetStringById(2791, "In use") : GetStringById(2790, "Owned"),
                              bInUse ? 0xFF8CD46A : 0xFFBFB5A5, kTextAlignLeft, 82);
        } else {
            // A title that is not owned shows its kEntryHow text in place of the owned or in-use
            // mark.
            EntryText(i, tt::kEntryHow, 48, szHow, sizeof(szHow));
            PlaceActivityText(204, ActivityTextTop(y, b), 330, szHow, 0xFFA89F92, kTextAlignLeft, 42);
        }
        // Enabled only for an owned title that is not in use already; the page goes along as the
        // second argument.
        PlaceActivityButton(556, y, 86, b, GetStringById(2789, "Use"), 6, nId, nPage, bOwned && !bInUse, false, 0);
        DrawActivityLine(14, y + r - 2, 632);
        y += r;
    }
    // Wide: a title count from the server near the top of its type must not overflow the rounding.
    DrawActivityPager(nPage, static_cast<int32_t>((int64_t(nTotal) + 15) / 16), true);
}

void DrawActivityShortcutsPage() {
    const float L = g_ActivityPools.fLine;
    float y = 66;
    PlaceActivityText(18, y, 300, GetStringById(2800, "Teleport"), 0xFFF0C878, kTextAlignLeft, 82);
    y += L + 6;
    // Counts the buttons drawn, so that a skipped destination leaves no gap.
    int k = 0;
    for (int item = 0; item < 3; ++item) {
        // The second destination is never offered; the casino only while the casino is on.
        if (item == 1 || (item == 0 && g_bFieldFlag4029 != 0)) {
            continue;
        }
        char sz[48];
        ActivityListItem(2801, "Casino|Solmar Square|Battle Royale Arena", item, sz, 40);
        // The argument follows the list and not the position on screen: the arena sends 3 even
        // when it is drawn first.
        PlaceActivityButton(18.0f + 208.0f * static_cast<float>(k), y, 200, 28, sz, 9, item + 1, 0, true, false, 0);
        ++k;
    }
    y += 54;
    PlaceActivityText(18, y, 300, GetStringById(2802, "Open a window"), 0xFFF0C878, kTextAlignLeft, 82);
    y += L + 6;
    // Runs parallel to the names in the list below, so both must be changed together: the third
    // name, Power ranking, opens through op 103.
    static constexpr int32_t kOps[6] = {100, 101, 103, 104, 109, 110};
    for (int j = 0; j < 6; ++j) {
        char sz[48];
        ActivityListItem(2803, "Auction|Guild panel|Power ranking|Daily reward|Friends|Mailbox", j, sz, 40);
        // Covers a string table whose list ends before the last two names.
        if (sz[0] == 0) {
            std::strcpy(sz, j == 4 ? "Friends" : "Mailbox");
        }
        // Three buttons to a row: number 4 stands at x 226, one row of 38 down.
        PlaceActivityButton(18.0f + 208.0f * static_cast<float>(j % 3), y + 38.0f * static_cast<float>(j / 3), 200, 28,
                            sz, kOps[j], 0, 0, true, false, 0);
    }
    KXFieldScene* pScene = CurrentFieldScene();
    if (pScene != nullptr && pScene->m_bPartyBoardAvailable != 0) {
        char sz[48];
        // Item 11 is the twelfth, one past the built-in list, so without a longer table text the
        // name comes from the fallback below.
        ActivityListItem(2873,
                         "Lacks my class|Level fits me|Refresh|Prev|Next|Post|Remove mine|Apply|Back|Post it|Any class",
                         11, sz, 40);
        if (sz[0] == 0) {
            std::strcpy(sz, "Party Board");
        }
        PlaceActivityButton(18, y + 76, 200, 28, sz, 111, 0, 0, true, false, 0);
    }
}

// Shows one of two lists, each with its own page number, so switching between them keeps the place
// in both.
void DrawActivityNoticesPage() {
    ActivityCenterState& s = g_ActivityCenterState;
    for (int i = 0; i < 2; ++i) {
        char sz[48];
        ActivityListItem(2805, "City and tax|Version notes", i, sz, 40);
        PlaceActivityButton(18.0f + 168.0f * static_cast<float>(i), 66, 160, 22, sz, 108, i, 0, true,
                            i == s.m_nNoticeSubTab, 1);
    }
    // Sub-tab 0 reads list 3 and sub-tab 1 list 2, the two that opening this tab invalidates.
    const ActivityListState& l = s.m_aLists[s.m_nNoticeSubTab == 0 ? 3 : 2];
    if (l.m_vComplete.empty()) {
        // An empty list means no notices only after loading has finished; before that it is still
        // on its way.
        ShowActivityStatusText(l.m_bLoaded != 0 ? GetStringById(2806, "No notices.") : GetStringById(2793, kLoading));
        return;
    }
    DrawActivityPagedList(l.m_vComplete, s.m_nNoticeSubTab == 0 ? &s.m_nCityTaxPage : &s.m_nVersionNotesPage, 98,
                          0xFFF0C878, 0xFFBFB5A5);
}

void DrawActivityAlertsPage() {
    const ActivityCenterState& s = g_ActivityCenterState;
    const float L = g_ActivityPools.fLine;
    // The switches come from the state's flags, so none are drawn before a state has arrived.
    if (s.m_bStateReceived == 0) {
        ShowActivityStatusText(GetStringById(2824, "Waiting for the server..."));
        return;
    }
    PlaceActivityText(18, 66, 632, GetStringById(2810, "Choose which event messages you want to receive."), 0xFFA89F92,
                      kTextAlignLeft, 82);
    float y = 66 + L + 6;
    DrawActivityLine(14, y - 2, 632);
    // Eleven rows and a gap of 0.4 of a row need 11.4 heights, so a twelfth of the room is enough.
    // With L 16 the rows start at 88 and are 30 high, ending at 430.
    const float r = std::min((448 - y) / 12.0f, 32.0f);
    const uint32_t uFlags = ActivityStateFlags();
    for (int i = 0; i <= 10; ++i) {
        char sz[56];
        ActivityListItem(2811,
                         "Battle Royale|Colosseum|Grand Arena|Zombie Dungeon|Quiz|Horse Race|Guild / City War|Abyssar|"
                         "Newbie Event|New daily mission|Reminder before a registered event",
                         i, sz, 48);
        // A set bit mutes the message. The bit numbers follow this list and not the event kinds:
        // Horse Race is bit 5 here but kind 7 on the Events page.
        const bool bMuted = (uFlags & (1u << i)) != 0;
        // Sets the last entry, which is a reminder and not an event, apart from the others.
        if (i == 10) {
            y += 0.4f * r;
        }
        PlaceActivityText(26, ActivityTextTop(y, r), 400, sz, bMuted ? 0xFFA89F92 : 0xFFF2EEE6, kTextAlignLeft, 42);
        // The last argument is the bit's new value, so a muted entry sends 0 to clear it.
        // OnActivityCenterControl applies the same rule to its local copy of the flags.
        PlaceActivityToggle(586, y + (r - 20) / 2, !bMuted, 5, i, bMuted ? 0 : 1);
        DrawActivityLine(14, y + r - 1, 632);
        y += r;
    }
}

void DrawActivityCommandsPage() {
    ActivityCenterState& s = g_ActivityCenterState;
    // Stands in the order of the labels below; -1 means all and 0 is the category behind Other.
    static constexpr int32_t kCategories[6] = {-1, 1, 2, 3, 4, 0};
    for (int i = 0; i < 6; ++i) {
        char sz[40];
        ActivityListItem(2815, "All|Guild|Party|Chat|Event|Other", i, sz, 32);
        PlaceActivityButton(18.0f + 104.0f * static_cast<float>(i), 66, 100, 22, sz, 107, kCategories[i], 0, true,
                            kCategories[i] == s.m_nCommandCategory, 1);
    }
    const ActivityListState& l = s.m_aLists[1];
    // Filtered into a new list at each redraw, so the page number counts within the chosen
    // category and not within the whole list.
    std::vector<ActivityListEntry> v;
    for (const ActivityListEntry& e : l.m_vComplete) {
        if (s.m_nCommandCategory < 0 || e.m_nCategory == s.m_nCommandCategory) {
            v.push_back(e);
        }
    }
    if (v.empty()) {
        ShowActivityStatusText(l.m_bLoaded != 0 ? GetStringById(2816, "No commands in this category.")
                                                : GetStringById(2793, kLoading));
        return;
    }
    DrawActivityPagedList(v, &s.m_nCommandPage, 98, 0xFFF0DCA8, 0xFFBFB5A5);
}
