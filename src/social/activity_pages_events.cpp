// The Activity Center's Events tab (daily mission and the channel's events) and its Sign-in tab (the
// weekly sign-in and the overview of guild, mailbox, auction, casino and ranks).
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "fieldinput/field_hud_values.h"
#include "render/ui_font.h"
#include "rules/safe_format.h"
#include "rules/string_table.h"
#include "social/activity_center_kit.h"
#include "ui/s_text.h"

namespace {
namespace st = activity_state;
constexpr size_t kTextBytes = 128;

// Reads one 32-bit field of an event record. The offsets used here are 0 kind, 4 state, 8
// countdown, 12 players, 16 limit, 20 fee and 24 an extra number whose meaning depends on the
// kind.
int32_t EventInt(int nRecord, size_t uField) {
    return ActivityStateInt(st::kEvents + static_cast<size_t>(nRecord) * st::kEventBytes + uField);
}
// Callers pass a buffer larger than the field, such as 17 bytes for 16, to leave room for the
// terminator.
void StateText(size_t uOffset, size_t uField, char* szOut, size_t uOut) {
    ActivityFieldText(g_ActivityCenterState.m_abState + uOffset, uField, szOut, uOut);
}
void Countdown(size_t uOffset, char* szOut, size_t uSize) {
    FormatActivityCountdown(GetActivityRemainingSeconds(ActivityStateInt(uOffset)), szOut, uSize);
}
// The counting loop and the drawing loop both rely on this test; if they differed, the row height
// would be worked out for the wrong number of rows. State 5 hides an event.
bool IsShownEvent(int i) {
    const int32_t nKind = EventInt(i, 0);
    return EventInt(i, 4) != 5 && nKind >= 1 && nKind <= 10;
}
// Foretells whether a row gets a second line, and must follow the conditions in
// DrawActivityEventsPage. It can count a line that ends up empty, for example an open event with
// no player count and no fee, so the height may be estimated too large but not too small.
bool HasDetail(int i) {
    const int32_t nState = EventInt(i, 4);
    return nState == 1 || nState == 2 || (EventInt(i, 0) == 4 && EventInt(i, 24) > 0);
}
// szDetail must be a buffer of kTextBytes. The text is joined in a separate string first because
// the target is also the source; three spaces divide the parts, and an empty target gets none.
void Append(char* szDetail, const char* szPart) {
    std::string str = szDetail;
    if (!str.empty()) {
        str += "   ";
    }
    str += szPart;
    CopyTextLimited(szDetail, str.c_str(), kTextBytes - 1);
}

// Kinds start at 1 and list items at 0, so kind 1 gives the first name. szOut must hold at least
// 40 bytes.
void GetActivityEventName(int32_t nKind, char* szOut) {
    ActivityListItem(2721,
                     "Battle Royale|Colosseum|Grand Arena|Zombie Dungeon|OX Quiz|Sparring|Horse Race|Guild / Castle "
                     "War|Abyssar Tower|World Boss",
                     nKind - 1, szOut, 40);
    // Covers a string table whose list ends before the tenth name.
    if (szOut[0] == 0 && nKind == 10) {
        std::strcpy(szOut, "World Boss");
    }
}

// szStatus is the row's own copy, while szAction points at text held elsewhere and must not be
// freed.
struct EventLook {
    char szStatus[kTextBytes];
    uint32_t dwColour;
    const char* szAction;
    bool bEnabled;
};

// Turns state and time left into the texts, colour and button of a row. The struct starts zeroed,
// so a button stays disabled unless a case enables it, which happens for state 1 and for kind 6 in
// state 4.
EventLook LookOf(int32_t nKind, int32_t nState, int32_t nLeft) {
    EventLook look{};
    char szTime[48];
    FormatActivityCountdown(nLeft, szTime, sizeof(szTime));
    // A negative time means that none is known and picks the plain wording; 0 still counts as a
    // time.
    const bool bTime = nLeft >= 0;
    // Takes the timed and the plain form of the same status, each as a string id with its built-in
    // text.
    auto Status = [&](int nTimed, const char* szTimed, int nPlain, const char* szPlain) {
        if (bTime) {
            FormatStringById(look.szStatus, kTextBytes, nTimed, szTimed, szTime);
        } else {
            std::snprintf(look.szStatus, kTextBytes, "%s", GetStringById(nPlain, szPlain));
        }
    };
    switch (nState) {
    case 1:
        Status(2725, "Open, ends in %s", 2726, "Open");
        look.dwColour = 0xFF8CD46A;
        look.szAction = GetStringById(2736, "Register");
        look.bEnabled = true;
        break;
    case 2:
        Status(2727, "Registered, starts in %s", 2728, "Registered");
        look.dwColour = 0xFF9CD8FF;
        look.szAction = GetStringById(2737, "Registered");
        break;
    case 3:
        Status(2729, "Next: %s", 2730, "Notice only");
        look.dwColour = 0xFFA89F92;
        look.szAction = GetStringById(2739, "Notice only");
        break;
    case 4:
        std::snprintf(look.szStatus, kTextBytes, "%s", GetStringById(2731, "In progress"));
        look.dwColour = 0xFFF0C878;
        // Kind 6 alone can be left while it runs; the other kinds show a disabled button.
        look.bEnabled = nKind == 6;
        look.szAction = look.bEnabled ? GetStringById(2742, "Leave") : GetStringById(2740, "In progress");
        break;
    // Also takes states without a case of their own, which read as closed.
    default:
        Status(2724, "Closed, opens in %s", 2723, "Closed");
        look.dwColour = 0xFFA89F92;
        look.szAction = GetStringById(2738, "Closed");
        break;
    }
    return look;
}
} // namespace

// Lays out the mission box first and the event rows below it. The box's height depends on the
// mission status, so everything under it is placed from fH.
void DrawActivityEventsPage() {
    const float L = g_ActivityPools.fLine;
    const float y0 = 66;
    char sz[kTextBytes];
    char szName[40];
    PlaceActivityText(22, y0 + 4, 300, GetStringById(2710, "Daily mission"), 0xFFF0C878, kTextAlignLeft, 82);
    char szTime[48];
    Countdown(st::kMissionCountdown, szTime, sizeof(szTime));
    FormatStringById(sz, sizeof(sz), 2711, "Next mission in %s", szTime);
    PlaceActivityText(14, y0 + 4, 624, sz, 0xFFA89F92, kTextAlignRight, 82);
    StateText(st::kMissionName, 32, szName, sizeof(szName));
    // Room for the heading and one more line; status 2 needs a third line for the progress. With a
    // line height of 16 that is 46 or 62.
    float fH = 2 * L + 14;
    switch (ActivityStateInt(st::kMissionStatus)) {
    case 2: {
        const int32_t nProgress = ActivityStateInt(st::kMissionProgress);
        const int32_t nGoal = ActivityStateInt(st::kMissionGoal);
        PlaceActivityText(22, y0 + 4 + L, 400, szName, 0xFFF2EEE6, kTextAlignLeft, 82);
        FormatStringById(sz, sizeof(sz), 2713, "Progress %d / %d", nProgress, nGoal);
        PlaceActivityText(22, y0 + 4 + 2 * L, 200, sz, 0xFFE0E0E0, kTextAlignLeft, 82);
        // A goal below 1 draws an empty bar instead of dividing by zero.
        DrawActivityBar(234, y0 + 4 + 2 * L + 4, 300, 10,
                        nGoal < 1 ? 0.0f : static_cast<float>(nProgress) / static_cast<float>(nGoal));
        fH = 3 * L + 14;
        break;
    }
    case 3:
        PlaceActivityText(22, y0 + 4 + L, 400, szName, 0xFF8CD46A, kTextAlignLeft, 82);
        // Op 3 goes through the default branch of OnActivityCenterControl, which queues it and
        // asks for a new state 900 ms later, so the button changes when that answer arrives.
        PlaceActivityButton(496, y0 + L + 2, 140, 24, GetStringById(2714, "Collect reward"), 3, 0, 0, true, false, 0);
        break;
    case 4:
        PlaceActivityText(22, y0 + 4 + L, 400, szName, 0xFFA89F92, kTextAlignLeft, 82);
        PlaceActivityButton(496, y0 + L + 2, 140, 24, GetStringById(2715, "Collected"), 0, 0, 0, false, false, 0);
        break;
    default:
        PlaceActivityText(22, y0 + 4 + L, 616, GetStringById(2712, "No mission yet. Accept one in the quest window."),
                          0xFFE0E0E0, kTextAlignLeft, 82);
        break;
    }
    // Placed after the texts because fH is final only here.
    DrawActivityBox(14, y0, 632, fH, 0xFF25201A, 0xFF3A322A);

    float y = y0 + fH + 8;
    FormatStringById(sz, sizeof(sz), 2720, "Events - channel %d", ActivityStateInt(st::kChannel));
    PlaceActivityText(18, y, 400, sz, 0xFFF0C878, kTextAlignLeft, 82);
    y += L + 2;
    int n = 0, d = 0;
    // A first pass counts rows and second lines, since the squeeze must be known before the first
    // row is placed.
    for (int i = 0; i < st::kEventCount; ++i) {
        if (IsShownEvent(i)) {
            ++n;
            d += HasDetail(i) ? 1 : 0;
        }
    }
    // Each row takes 24 plus a gap of 1, and a second line adds L - 4. With L 16, ten events that
    // all have details need 250 + 120 = 370.
    const float fNeeded = 25.0f * static_cast<float>(n) + static_cast<float>(d) * (L - 4);
    const float fRoom = 452 - y;
    float k = 1.0f;
    if (fNeeded > fRoom && fNeeded > 0) {
        // Squeezes the rows to fit above 452, but not below 70 percent. With L 16 and the shorter
        // mission box the rows start at 138, leaving 314, so the 370 above gives a factor of about
        // 0.85.
        k = std::max(fRoom / fNeeded, 0.7f);
    }
    for (int i = 0; i < st::kEventCount; ++i) {
        if (!IsShownEvent(i)) {
            continue;
        }
        const int32_t nKind = EventInt(i, 0), nState = EventInt(i, 4), nPlayers = EventInt(i, 12);
        const int32_t nLimit = EventInt(i, 16), nFee = EventInt(i, 20), nExtra = EventInt(i, 24);
        EventLook look = LookOf(nKind, nState, GetActivityRemainingSeconds(EventInt(i, 8)));
        char szDetail[kTextBytes] = {};
        // For an open event of kind 10 the record is read differently: the limit field holds the
        // player's damage rank and the extra field the boss's HP in percent.
        if (nKind == 10 && nState == 1) {
            look.szAction = GetStringById(2829, "Go");
            char szRank[40];
            FormatRankText(nLimit, szRank, sizeof(szRank));
            FormatStringById(szDetail, sizeof(szDetail), 2830, "Boss HP %d%%   Your damage rank: %s", nExtra, szRank);
        } else if (nState == 1 || nState == 2) {
            // A negative player count means unknown and is left out; without a positive limit the
            // count stands alone.
            if (nPlayers >= 0 && nLimit > 0) {
                FormatStringById(szDetail, sizeof(szDetail), 2732, "Players %d / %d", nPlayers, nLimit);
            } else if (nPlayers >= 0) {
                FormatStringById(szDetail, sizeof(szDetail), 2733, "Players %d", nPlayers);
            }
            if (nFee > 0) {
                char szAmount[48];
                FormatAmountString(nFee, szAmount, sizeof(szAmount));
                FormatStringById(sz, sizeof(sz), 2734, "Fee %s gold", szAmount);
                // With no player count before it, the fee becomes the whole detail line.
                Append(szDetail, sz);
            }
        }
        // For kind 4 the extra number is the least party size. It is shown in every state, which
        // HasDetail allows for.
        if (nKind == 4 && nExtra > 0) {
            FormatStringById(sz, sizeof(sz), 2735, "Party leader, %d+ members, ticket needed", nExtra);
            Append(szDetail, sz);
        }
        GetActivityEventName(nKind, szName);
        PlaceActivityText(22, y + 3, 150, szName, 0xFFF2EEE6, kTextAlignLeft, 82);
        PlaceActivityText(174, y + 3, 330, look.szStatus, look.dwColour, kTextAlignLeft, 40);
        // Registering, leaving and going to the boss all send op 2 with the kind; the label alone
        // differs.
        PlaceActivityButton(550, y, 92, 22, look.szAction, 2, nKind, 0, look.bEnabled, false, 0);
        // The text offsets and heights shrink by k, while the gap of 1 between rows stays.
        float h = 24 * k;
        if (szDetail[0] != 0) {
            PlaceActivityText(174, y + (L - 1) * k, 460, szDetail, 0xFFB0B0B0, kTextAlignLeft, 82);
            h += (L - 4) * k;
        }
        DrawActivityLine(14, y + h - 1, 632);
        y += h + 1;
    }
    if (n == 0) {
        PlaceActivityText(22, y, 400, GetStringById(2741, "No events on this channel."), 0xFFA89F92, kTextAlignLeft,
                          82);
    }
}

namespace {
// Moves y down past the block, by 3 * L + 48 in all, so the caller can place the next text
// directly; with L 16 that is 96.
void DrawSignInBlock(float& y) {
    const float L = g_ActivityPools.fLine;
    const uint32_t uBits = static_cast<uint32_t>(ActivityStateInt(st::kSignInBits));
    const int32_t nToday = ActivityStateInt(st::kToday);
    char sz[kTextBytes];
    char szTime[48];
    PlaceActivityText(18, y, 200, GetStringById(2745, "Daily sign-in"), 0xFFF0C878, kTextAlignLeft, 82);
    Countdown(st::kWeekCountdown, szTime, sizeof(szTime));
    FormatStringById(sz, sizeof(sz), 2746, "Resets in %s", szTime);
    PlaceActivityText(14, y, 310, sz, 0xFFA89F92, kTextAlignRight, 82);
    y += L + 2;
    for (int dd = 0; dd < 7; ++dd) {
        // Seven cells 40 wide at steps of 44, from 14 to 318, which stays left of the right column
        // at 340.
        const float x = 14.0f + 44.0f * static_cast<float>(dd);
        // Bit 0 is Sunday and bit 6 Saturday, so 5 marks Sunday and Tuesday as signed.
        const bool bSigned = (uBits & (1u << dd)) != 0;
        const bool bToday = dd == nToday;
        char szDay[40];
        ActivityListItem(2747, "Sun|Mon|Tue|Wed|Thu|Fri|Sat", dd, szDay, 82);
        PlaceActivityText(x, y + 2, 40, szDay, bToday ? 0xFFF0C878 : 0xFFF2EEE6, kTextAlignCentre, 82);
        char szMark[40] = {};
        if (bSigned || bToday) {
            // Once today is signed, its mark changes from Today to Done.
            ActivityListItem(2748, "Done|Today", bSigned ? 0 : 1, szMark, 82);
        }
        PlaceActivityText(x, y + L, 40, szMark, bSigned ? 0xFF8CD46A : 0xFFF0C878, kTextAlignCentre, 82);
        FillActivityRect(x, y, 40, 2 * L + 4, bSigned ? 0xFF2E4426 : (bToday ? 0xFF4A3E1C : 0xFF25201A));
    }
    y += 2 * L + 10;
    // The day is checked before the shift, as one outside 0 to 6 must not pick a bit; such a day
    // shows the claim button.
    const bool bSignedToday = nToday >= 0 && nToday <= 6 && (uBits & (1u << nToday)) != 0;
    if (bSignedToday) {
        PlaceActivityButton(18, y, 150, 24, GetStringById(2750, "Claimed today"), 0, 0, 0, false, false, 0);
    } else {
        PlaceActivityButton(18, y, 150, 24, GetStringById(2749, "Claim today"), 4, 0, 0, true, false, 0);
    }
    y += 36;
}

// Stacks its blocks by moving y, so a block that is left out lets the following ones move up.
void DrawLeftColumn() {
    const float L = g_ActivityPools.fLine;
    const ActivityCenterState& s = g_ActivityCenterState;
    char sz[kTextBytes];
    char szTime[48];
    float y = 66;
    // Bit 8 of the same field, above the seven day bits, hides the sign-in block altogether.
    if ((static_cast<uint32_t>(ActivityStateInt(st::kSignInBits)) & 0x100u) == 0) {
        DrawSignInBlock(y);
    }
    if (ActivityStateInt(st::kTaskPass) < 1) {
        PlaceActivityText(18, y, 310, GetStringById(2752, "Task pass: none"), 0xFFA89F92, kTextAlignLeft, 82);
    } else {
        const int32_t nLeft = GetActivityRemainingSeconds(ActivityStateInt(st::kTaskPass));
        // Days and the hours left over: 100000 s give 1 day and 27 % 24 = 3 hours.
        FormatStringById(sz, sizeof(sz), 2751, "Task pass: %dd %dh left", nLeft / 86400, nLeft / 3600 % 24);
        PlaceActivityText(18, y, 310, sz, 0xFF8CD46A, kTextAlignLeft, 82);
    }
    y += L + 4;
    if (ActivityStateInt(st::kNewbieCountdown) > 0) {
        Countdown(st::kNewbieCountdown, szTime, sizeof(szTime));
        FormatStringById(sz, sizeof(sz), 2753, "Newbie event: %s left", szTime);
        PlaceActivityText(18, y, 310, sz, 0xFFF0C878, kTextAlignLeft, 82);
        y += L;
        FormatStringById(sz, sizeof(sz), 2754, "Monster HP %d%%   EXP +%d%%", ActivityStateInt(st::kNewbieHp),
                         ActivityStateInt(st::kNewbieExp));
        PlaceActivityText(18, y, 310, sz, 0xFFE0E0E0, kTextAlignLeft, 82);
        y += L + 4;
    }
    const int32_t nAbyssar = ActivityStateInt(st::kAbyssarState);
    // State 1 means alive in this channel and 2 killed with a countdown; other values draw nothing
    // and take no space.
    if (nAbyssar == 1 || nAbyssar == 2) {
        if (nAbyssar == 1) {
            PlaceActivityText(18, y, 310, GetStringById(2755, "Abyssar is in this channel (not killed yet)"),
                              0xFFFF8A7A, kTextAlignLeft, 82);
        } else {
            Countdown(st::kAbyssarCountdown, szTime, sizeof(szTime));
            FormatStringById(sz, sizeof(sz), 2756, "Abyssar killed, back in %s", szTime);
            PlaceActivityText(18, y, 310, sz, 0xFFA89F92, kTextAlignLeft, 82);
        }
        y += L + 4;
    }
    // The dash stays when the server has sent no time.
    char szClock[40] = "-";
    const int32_t nServer = ActivityStateInt(st::kServerTime);
    if (nServer > 0) {
        // Advances the time the server sent by the whole seconds since the state arrived: 2500 ms
        // later it shows 2 s more. The unsigned difference also holds across one wrap of the
        // millisecond clock.
        const std::time_t t = static_cast<std::time_t>(nServer) + (GetUIGameTime() - s.m_uStateTime) / 1000u;
        std::tm tmLocal{};
        if (localtime_r(&t, &tmLocal) == nullptr ||
            std::strftime(szClock, sizeof(szClock), "%Y-%m-%d %H:%M:%S", &tmLocal) == 0) {
            // When strftime returns 0 the buffer's content is undefined, so the dash is written
            // again.
            std::strcpy(szClock, "-");
        }
    }
    FormatStringById(sz, sizeof(sz), 2757, "Server time: %s", szClock);
    PlaceActivityText(18, y, 310, sz, 0xFFE0E0E0, kTextAlignLeft, 82);
    y += L;
    char aszCh[3][16];
    // The three channel counts lie one after another, 4 bytes apart.
    for (int c = 0; c < 3; ++c) {
        FormatCountOrDash(ActivityStateInt(st::kOnline + 4 * static_cast<size_t>(c)), aszCh[c], sizeof(aszCh[c]));
    }
    FormatStringById(sz, sizeof(sz), 2758, "Online: Ch1 %s  Ch2 %s  Ch3 %s", aszCh[0], aszCh[1], aszCh[2]);
    PlaceActivityText(18, y, 310, sz, 0xFFE0E0E0, kTextAlignLeft, 82);
    y += L;
    FormatStringById(sz, sizeof(sz), 2759, "You are in channel %d", ActivityStateInt(st::kChannel));
    PlaceActivityText(18, y, 310, sz, 0xFFA89F92, kTextAlignLeft, 82);
}

// Puts a caption and its button on one row and moves y to the line below. nOp is what
// OnActivityCenterControl receives when the button is clicked.
void Heading(float& y, int nText, const char* szText, int nButton, const char* szButton, int32_t nOp) {
    PlaceActivityText(340, y, 150, GetStringById(nText, szText), 0xFFF0C878, kTextAlignLeft, 82);
    PlaceActivityButton(534, y - 3, 112, 22, GetStringById(nButton, szButton), nOp, 0, 0, true, false, 0);
    y += g_ActivityPools.fLine + 4;
}

void DrawRightColumn() {
    const float L = g_ActivityPools.fLine;
    char sz[kTextBytes];
    float y = 66;
    Heading(y, 2760, "Guild", 2764, "Guild panel", 101);
    char szGuild[17], szLeader[17], szNotice[97];
    StateText(st::kGuildName, 16, szGuild, sizeof(szGuild));
    // An empty guild name stands for no guild; leader and notice are then not read.
    if (szGuild[0] != 0) {
        StateText(st::kGuildLeader, 16, szLeader, sizeof(szLeader));
        StateText(st::kGuildNotice, 96, szNotice, sizeof(szNotice));
        FormatStringById(sz, sizeof(sz), 2762, "%s   Online %d / %d", szGuild, ActivityStateInt(st::kGuildOnline),
                         ActivityStateInt(st::kGuildMembers));
        PlaceActivityText(340, y, 310, sz, 0xFF8CD46A, kTextAlignLeft, 82);
        y += L;
        FormatStringById(sz, sizeof(sz), 2763, "Leader: %s", szLeader);
        PlaceActivityText(340, y, 310, sz, 0xFFE0E0E0, kTextAlignLeft, 82);
        y += L;
        if (szNotice[0] != 0) {
            PlaceActivityText(340, y, 310, szNotice, 0xFFA89F92, kTextAlignLeft, 82);
            // Allows two lines for a notice of more than 42 bytes, else one: with a font height of
            // 12, 43 bytes take 2 * 13 + 5 = 31. The block below relies on this estimate, so it
            // must suit the width of 310.
            y += (std::strlen(szNotice) > 42 ? 2.0f : 1.0f) * static_cast<float>(g_nUIFontHeight + 1) + 5;
        }
        y += 4;
    } else {
        PlaceActivityText(340, y, 310, GetStringById(2761, "No guild yet"), 0xFFA89F92, kTextAlignLeft, 82);
        y += L + 8;
    }
    Heading(y, 2831, "System mailbox", 2832, "Open mailbox", 110);
    const int32_t nItems = ActivityStateInt(st::kMailItems), nCash = ActivityStateInt(st::kMailCash);
    // A negative count means the number is not available; the heading and its button stay, and
    // only the line is left out.
    if (nItems >= 0 && nCash >= 0) {
        char szCash[48];
        FormatAmountString(nCash, szCash, sizeof(szCash));
        FormatStringById(sz, sizeof(sz), 2766, "To collect: %d items, %s Cash", nItems, szCash);
        PlaceActivityText(340, y, 310, sz, nItems > 0 || nCash > 0 ? 0xFF8CD46A : 0xFFE0E0E0, kTextAlignLeft, 82);
        y += L;
    }
    y += 8;
    const int32_t nBids = ActivityStateInt(st::kBids), nOutbid = ActivityStateInt(st::kOutbid);
    // The auction block needs the mailbox numbers as well as its own; if one of the four is
    // negative, heading and button are missing too.
    if (nItems >= 0 && nCash >= 0 && nBids >= 0 && nOutbid >= 0) {
        Heading(y, 2765, "Auction house", 2768, "Open auction", 100);
        FormatStringById(sz, sizeof(sz), 2767, "Your bids: %d   Outbid: %d", nBids, nOutbid);
        PlaceActivityText(340, y, 310, sz, nOutbid >= 1 ? 0xFFFF8A7A : 0xFFE0E0E0, kTextAlignLeft, 82);
        y += L + 8;
    }
    // g_bFieldFlag4029 is the casino-off flag of message 4029.
    if (g_bFieldFlag4029 == 0) {
        PlaceActivityText(340, y, 310, GetStringById(2770, "Casino - rounds left today"), 0xFFF0C878, kTextAlignLeft,
                          82);
        y += L + 2;
        // Eight games in two columns and four rows: number 5 lands in the right column at 496, two
        // lines down.
        for (int c = 0; c < 8; ++c) {
            char szGame[40], szRounds[16];
            ActivityListItem(2771, "Sic Bo|Roulette|Blackjack|Baccarat|Hi-Lo|Horse Race|Slots|Tui Tong Zi", c, szGame,
                             32);
            FormatCountOrDash(ActivityStateInt(st::kCasinoRounds + 4 * static_cast<size_t>(c)), szRounds,
                              sizeof(szRounds));
            std::snprintf(sz, sizeof(sz), "%s: %s", szGame, szRounds);
            PlaceActivityText(340.0f + 156.0f * static_cast<float>(c % 2), y + static_cast<float>(c / 2) * L, 150, sz,
                              0xFFE0E0E0, kTextAlignLeft, 36);
        }
        y += 4 * L + 6;
        const int32_t nRank = ActivityStateInt(st::kGambleRank);
        if (nRank < 1) {
            std::snprintf(sz, sizeof(sz), "%s", GetStringById(2774, "Gambling rank: not ranked"));
        } else {
            // Joins two 32-bit halves into a signed amount. The low half goes through uint32_t
            // first, since a negative one would otherwise fill the high half with ones: high 1 and
            // low -1 must give 8589934591.
            const int64_t nNet = static_cast<int64_t>(
                (static_cast<uint64_t>(static_cast<uint32_t>(ActivityStateInt(st::kNetHigh))) << 32) |
                static_cast<uint32_t>(ActivityStateInt(st::kNetLow)));
            char szNet[48];
            FormatAmountString(nNet, szNet, sizeof(szNet));
            FormatStringById(sz, sizeof(sz), 2773, "Gambling rank: #%d  Net %s", nRank, szNet);
        }
        PlaceActivityText(340, y + 2, 190, sz, 0xFFE0E0E0, kTextAlignLeft, 40);
        PlaceActivityButton(534, y - 1, 112, 22, GetStringById(2779, "Ranking"), 102, 0, 0, true, false, 0);
        y += L + 8;
    }
    char szLevel[40], szPower[40];
    // The level and power ranks lie outside the casino block, so they are shown even while the
    // casino is off.
    FormatRankText(ActivityStateInt(st::kLevelRank), szLevel, sizeof(szLevel));
    FormatRankText(ActivityStateInt(st::kPowerRank), szPower, sizeof(szPower));
    FormatStringById(sz, sizeof(sz), 2775, "Level: %s  Power: %s", szLevel, szPower);
    PlaceActivityText(340, y + 2, 190, sz, 0xFFE0E0E0, kTextAlignLeft, 40);
    PlaceActivityButton(534, y - 1, 112, 22, GetStringById(2780, "Rankings"), 103, 0, 0, true, false, 0);
}
} // namespace

void DrawActivityOverviewPage() {
    DrawLeftColumn();
    DrawRightColumn();
}
