// The code confirmation panel: MSG_FieldFeature5269 both ways, the panel's control ids and the kept code.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"

constexpr uint16_t MSG_FieldFeature5269 = 5269;
constexpr size_t kFieldFeature5269MinSize = 24;

constexpr int32_t kCodePanelId = 15760;
constexpr int32_t kCodePanelFirstDigitId = 15761; // .. 15764, thousands to units
constexpr int kCodePanelDigits = 4;
constexpr int32_t kCodePanelEditId = 15765;
constexpr int32_t kCodePanelConfirmId = 15766;
constexpr int32_t kCodePanelDigitPicture = 139;
constexpr uint32_t kCodePanelEditColour = 0xFFFFFF00;
constexpr int32_t kCodePanelCloseMode = 2;
// The inventory window the panel hides.
constexpr int32_t kCodePanelInventoryWindowId = 589832;
// The typed text travels in 4 bytes and a NUL.
constexpr size_t kCodePanelTextBytes = 4;

#pragma pack(push, 1)
// Client to server.
struct MsgFieldFeature5269 {
    MsgHeader m_header;
    int32_t m_nValue;
    int32_t m_nMode;
    char m_szText[kCodePanelTextBytes + 1];
    uint8_t m_abyPad[3];
};
#pragma pack(pop)
static_assert(sizeof(MsgFieldFeature5269) == 28);
static_assert(offsetof(MsgFieldFeature5269, m_szText) == 20);

// Kept from the server's last 5269 (program-wide).
struct CodePanelState {
    int32_t m_nValue = 0;
    int32_t m_nMode = 0;
    char m_szCode[kCodePanelDigits + 1] = {};
};
extern CodePanelState g_CodePanel;

// The number of leading bytes of a code page 936 text that fit in uMaxBytes without splitting a double-byte
// character.
size_t CutCodePageText(const char* szText, size_t uMaxBytes);
// The code as a number 0..9999 (leading decimal digits; anything outside counts as 0).
int32_t ParseCodePanelNumber(const char* szCode);
