// The field's chat line: the ids of the chat input and its neighbours, the channel colours, the two chat
// messages the line sends, and the double-byte-safe cut shared by the line's splits and copies.
#pragma once
#include <cstddef>
#include <cstdint>

namespace chatline {

constexpr int32_t kChatInputId = 65671;
constexpr int32_t kChatInputFrameId = 65670;
constexpr int32_t kChatInputLineId = 65672;
constexpr int32_t kChatListId = 65667;
constexpr int32_t kSystemListId = 65944;
constexpr int32_t kChannelMenuButtonId = 90114;
constexpr int32_t kChannelMenuPanelId = 90128;
constexpr int32_t kChannelMenuFirstId = 90129;
constexpr int32_t kChannelMenuLastId = 90136;
constexpr int32_t kQuestNoticeWindowId = 177551;
constexpr int32_t kHelpWindowId = 864;
constexpr int32_t kHelpButtonId = 65795;

// Input events of the chat input.
constexpr int32_t kInputEnter = 0;
constexpr int32_t kInputPageUp = 2;
constexpr int32_t kInputUp = 3;
constexpr int32_t kInputPageDown = 4;
constexpr int32_t kInputDown = 5;
constexpr int32_t kInputClear = 6;

constexpr uint16_t kMsgChatSay = 819;
constexpr int kChatSaySize = 144;
constexpr size_t kChatSayText = 16;
constexpr size_t kChatSayTextBytes = 128;
constexpr uint16_t kMsgChatCommand = 820;
constexpr int kChatCommandSize = 288;
constexpr size_t kChatCommandWord = 12;
constexpr size_t kChatCommandWordBytes = 16;
constexpr size_t kChatCommandRest = 28;
constexpr size_t kChatCommandRestBytes = 260;

// The longest chat text the line handles, without its terminator.
constexpr size_t kChatTextMax = 127;
constexpr uint32_t kFloodWindowMs = 4000;
constexpr uint32_t kNoticeMs = 2000;
constexpr uint32_t kLongBubbleMs = 10000;
constexpr uint32_t kBubbleMs = 3000;

// Numbered texts.
constexpr int kFloodNoticeText = 33;
constexpr int kReplyNameText = 61;
constexpr int kPlaceholderText = 191;
constexpr int kRelocateWordText = 234;
constexpr int kGuildCreateWordText = 386;
constexpr int kGuildHandoverWordText = 387;
constexpr int kSpeakerWordText = 389;
constexpr int kWarWordText = 390;
constexpr int kGetOutWordText = 391;
constexpr int kItemLockWordText = 496;
constexpr int kItemUnlockWordText = 497;
constexpr int kGuildCreateRefusalText = 370;
constexpr int kGuildHandoverRefusalText = 373;
constexpr int kExpOffText = 1933;
constexpr int kExpOnText = 1934;
constexpr int kKillOffText = 1935;
constexpr int kKillOnText = 1936;

// Colours (ARGB) of the lines by their first characters.
constexpr uint32_t kDoubleDashColour = 0xFF00FFFF;
constexpr uint32_t kDashColour = 0xFFAAFFFF;
constexpr uint32_t kPartyColour = 0xFFFF99FF;
constexpr uint32_t kDoubleAtColour = 0xF0F60AFF;
constexpr uint32_t kAtColour = 0xFF00AAFF;
constexpr uint32_t kSlashColour = 0xFFFFFF00;
constexpr uint32_t kPlainColour = 0xFFFFAAAA;

// Plain lines whose name and text exceed this are split after kPlainCut bytes; slash lines at kSlashSum
// and kSlashCut.
constexpr size_t kPlainSum = 40;
constexpr size_t kPlainCut = 40;
constexpr size_t kSlashSum = 55;
constexpr size_t kSlashCut = 55;

// How many of the text's first uWanted bytes can be kept without cutting a double-byte character: uWanted,
// or one less when the byte at uWanted - 1 begins a double-byte character; the whole text when shorter.
size_t WholeCharacterCut(const char* szText, size_t uWanted);
// Copies at most uCapacity - 1 bytes of szFrom, cut on a character boundary, always terminated.
void CopyWholeCharacters(char* szOut, size_t uCapacity, const char* szFrom);

} // namespace chatline
