// The second password of the character-select scene: its control ids, the request record, the keypad's
// digit order and the program-wide state the automatic re-entry keeps.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/msg_header.h"
#include "packs/scrambled_text.h"

constexpr uint16_t MSG_SecondPassword = 4062;
constexpr uint16_t MSG_SecondPasswordReset = 4063;
constexpr uint16_t MSG_WrongPassword = 3875;

// Controls of "UI\SelCharScene2.txt" the keypad uses.
constexpr int32_t kKeypadPanelId = 66432;
constexpr int32_t kKeypadConfirmId = 66433;
constexpr int32_t kKeypadCloseId = 66434;
constexpr int32_t kKeypadChangeId = 66435;
constexpr int32_t kKeypadFirstDigitId = 66437;
constexpr int32_t kKeypadTextId = 66447;
constexpr int kKeypadDigits = 10;
constexpr int kKeypadInputBytes = 10;
constexpr int kKeypadInputMax = 6;
constexpr int kSecondPasswordMin = 4;

// Values of g_nSecondPasswordState.
constexpr int32_t kPasswordNotEntered = 0;
constexpr int32_t kPasswordAccepted = 1;
constexpr int32_t kPasswordSent = 2;
constexpr int32_t kPasswordChangeRequested = 3;
constexpr int32_t kPasswordEnterNew = 4;
constexpr int32_t kPasswordRepeatNew = 5;

#pragma pack(push, 1)
struct MsgSecondPasswordRequest {
    MsgHeader m_header;
    char m_szPassword[14]; // +12; the two bytes after it stay 0
    uint8_t m_abyZero[2];
    uint8_t m_bNewPassword; // +28: 1 for a new password
    uint8_t m_abyReserved[3];
};
#pragma pack(pop)
static_assert(sizeof(MsgSecondPasswordRequest) == 32);
static_assert(offsetof(MsgSecondPasswordRequest, m_bNewPassword) == 28);

// The request for a password (cut to 14 characters), flag 1 for a new one.
MsgSecondPasswordRequest BuildSecondPasswordRequest(const char* szPassword, bool bNewPassword);

// The digit on each keypad button: the pool 1..9, 0 drawn without replacement by a generator seeded with
// uSeed.
void ShuffleKeypadDigits(uint32_t uSeed, uint8_t (&abyDigits)[kKeypadDigits]);

// Where the keypad's seed comes from: the system's random source unless a test replaces it. Returns the
// previous source.
using KeypadSeedSource = uint32_t (*)();
// test seam: lets tests fix the keypad order
KeypadSeedSource SetKeypadSeedSource(KeypadSeedSource pSource);
uint32_t NextKeypadSeed();

// The password the player last confirmed, read back for the automatic re-entry.
extern ScrambledText g_SecondPasswordStore;
// The slot chosen last (the reconnect panel's saved slot); -1 none.
extern int16_t& g_nReconnectSlot;
