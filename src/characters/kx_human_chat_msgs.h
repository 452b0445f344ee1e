// The chat lines a character says (819) and the server's command lines about it (820): their layouts, the
// field scene's chat controls they read, and the line formatting shared with the tests.
#pragma once
#include <cstddef>
#include <cstdint>

// MSG_ChatSay: a 128-byte text at 16.
constexpr size_t kChatSayTextOffset = 16;
// MSG_ChatCommand: the sender's 16-byte name at 12, a 128-byte text at 28, the line kind at 284.
constexpr size_t kChatCommandNameOffset = 12;
constexpr size_t kChatCommandTextOffset = 28;
constexpr size_t kChatCommandKindOffset = 284;
constexpr size_t kChatNameBytes = 16;
constexpr size_t kChatTextBytes = 128;
// Every line is built in a buffer of this size.
constexpr size_t kChatLineBytes = 128;

constexpr int16_t kChatKindGrey = 7;
constexpr int16_t kChatKindAuctionNotice = 312;

// The field scene's chat controls (looked up in its control container when a line comes).
constexpr int32_t kChatToggleId = 65677;
constexpr int32_t kDashChatToggleId = 65680;
constexpr int32_t kPartyListId = 475138;
constexpr int32_t kNoticeListId = 874;
constexpr int32_t kNoticePanelId = 875;

// A chat line of a character longer than this (text and name together) is split.
constexpr size_t kChatSplitSum = 50;
constexpr int kChatSplitCut = 40;
// A command line longer than this is split at kCommandSplitCut.
constexpr size_t kCommandSplitLength = 52;
constexpr int kCommandSplitCut = 55;

constexpr uint32_t kChatWhite = 0xFFFFFFFF;
constexpr uint32_t kChatYellow = 0xFFFFFF00;
constexpr uint32_t kNoticeTextColour = 0xFFFFFFCC;
constexpr uint32_t kChatLongBubbleMs = 10000;
constexpr uint32_t kChatBubbleMs = 3000;

// What the command line's first characters make of it.
struct ChatCommandLine {
    char szLine[kChatLineBytes] = {};
    uint32_t dwColour = kChatYellow;
    bool bShown = true;
    bool bNotice = false;
    // The text after the skipped markers (a notice's text after its '!').
    const char* szShownText = nullptr;
};

// Formats the command line of a sender about a character (both names terminated, the text terminated):
// the colour and skip rules of the two steps, the dash toggle (bDashOn) and the party rule (nPartyEntries).
ChatCommandLine FormatChatCommandLine(const char* szSender, const char* szCharacter, const char* szText, int16_t nKind,
                                      bool bDashOn, int32_t nPartyEntries);

// Where a line is split so that no double-byte character is cut: nCut, or nCut - 1 when
// byte nCut - 1 begins a double-byte character.
int ChatCutPosition(const char* szLine, int nCut);

// The field scene's last chat time (game clock), written by each chat line.
extern uint32_t g_dwLastChatTime;
