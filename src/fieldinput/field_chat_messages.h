// The field scene's chat, party, kill-log and invitation messages: their layouts, sizes and colours, and the
// line rules the handlers share with the tests.
#pragma once
#include <cstddef>
#include <cstdint>

namespace chatmsg {

// Smallest sizes that hold every byte a handler reads.
constexpr size_t kServerTextIdBytes = 20;  // 261
constexpr size_t kChatSayBytes = 144;      // 819
constexpr size_t kChatCommandBytes = 286;  // 820
constexpr size_t kKillNoticeBytes = 32;    // 824
constexpr size_t kPartyRowBytes = 38;      // 893, 895
constexpr size_t kMemberLeftBytes = 16;    // 894
constexpr size_t kGuildInviteBytes = 52;   // 1664
constexpr size_t kHeaderOnlyBytes = 12;    // 397, 947
constexpr size_t kFieldTextBytes = 32;     // 946
constexpr size_t kQuizQuestionBytes = 268; // 454
constexpr size_t kFieldListBytes = 528;    // 1969

// 261
constexpr size_t kServerTextKind = 16;
constexpr size_t kServerTextNumber = 18;
// 819
constexpr size_t kSayText = 16;
constexpr size_t kSayTextWidth = 128; // the last two bytes forced to 0
// 820
constexpr size_t kCommandName = 12;
constexpr size_t kCommandNameWidth = 16;
constexpr size_t kCommandText = 28;
constexpr size_t kCommandTextWidth = 128;
constexpr size_t kCommandKind = 284;
// 824
constexpr size_t kKillCp = 12;
constexpr size_t kKillVictim = 16;
constexpr size_t kKillKiller = 18;
constexpr size_t kKillExperience = 24;
// 893, 895
constexpr size_t kRowIcon = 12;
constexpr size_t kRowBright = 13;
constexpr size_t kRowLevel = 14;
constexpr size_t kRowHpMax = 16;
constexpr size_t kRowHp = 18;
constexpr size_t kRowMemberId = 20;
constexpr size_t kRowName = 22;
constexpr size_t kRowNameWidth = 16;
// 894
constexpr size_t kLeftMemberId = 12;
// 1664
constexpr size_t kInviteInviter = 12;
constexpr size_t kInviteGuild = 28;
constexpr size_t kInviteNameWidth = 16;
constexpr size_t kInviteValue = 48;
constexpr int32_t kGuildInviteRequestCode = 60680;
// 946
constexpr size_t kFieldText = 16;
// 454
constexpr size_t kQuizQuestion = 12;
constexpr size_t kQuizQuestionWidth = 128;
constexpr size_t kQuizAnswer = 140;
constexpr size_t kQuizAnswerWidth = 32;
// 1969
constexpr size_t kListKind = 12;
constexpr size_t kListTexts = 16;
constexpr size_t kListTextWidth = 128;

// 939, sent when a member joins while a join is pending.
constexpr uint16_t kMemberRequestType = 939;
constexpr size_t kMemberRequestBytes = 32;

// Control ids.
constexpr int32_t kWhisperButtonId = 65680;
constexpr int32_t kGuildButtonId = 65678;
constexpr int32_t kSystemListId = 65944;
constexpr int32_t kNoticeListId = 874;
constexpr int32_t kNoticeWindowId = 875;
constexpr int32_t kFieldTextWindowId = 878;
constexpr int32_t kFourTextWindowId = 880;
constexpr int32_t kPartyButtonId = 5742;
constexpr int32_t kPartyHideIds[3] = {7602194, 7602195, 7602196};

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kPartyChatColour = 0xFFAAFFAA;
constexpr uint32_t kPartyTextColour = 0xFFCCAAFF;
constexpr uint32_t kDimRowColour = 0xFFAAAAFF;
constexpr uint32_t kNoticeTextColour = 0xFFFFFFCC;
constexpr uint32_t kPartyMarkerColour = 0xAAFFFF00;
constexpr uint32_t kTeamOneMarkerColour = 0xAA0000FF;
constexpr uint32_t kTeamTwoMarkerColour = 0xAAFF0000;
constexpr int32_t kKillLogItemCode = 3463;

// How a command line (820) is shown: its colour, the markers skipped, hidden or a notice.
struct ChatLineStyle {
    uint32_t dwColour = 0xFFFFFF00;
    int32_t nSkip = 0;
    bool bHidden = false;
    bool bNotice = false;
};
// bWhisperShown / bGuildShown: the mode button is missing or pressed; nPartyRows the party list's rows.
ChatLineStyle StyleChatCommand(const char* szText, int16_t nKind, bool bWhisperShown, bool bGuildShown,
                               int32_t nPartyRows);

// The localised party text of 261: entry n + 1000 of the text table, n in decimal when that is empty.
void ResolveServerText(int16_t nNumber, char* szOut, size_t uCapacity);

} // namespace chatmsg
