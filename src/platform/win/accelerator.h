// Accelerator tables as Win32 keeps them: key + modifiers -> command id, loaded from the program's
// resources and applied to key messages by TranslateAccelerator, which sends WM_COMMAND.
#pragma once
#include "platform/win/message_queue.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

// ACCEL.fVirt flags.
constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;

struct ACCEL {
    uint8_t fVirt;
    uint16_t key;
    uint16_t cmd;
};

struct AcceleratorTable;
using HACCEL = AcceleratorTable*;

// The text form of a table resource: one "modifiers key command" line per entry, '#' comments.
// Modifiers: "-" or ALT, CTRL, SHIFT joined by '+'; key: a letter or digit, VK_ name or 0x hex code.
// Lines that do not parse are skipped (and counted in *pnSkipped when given).
std::vector<ACCEL> ParseAcceleratorText(std::string_view strText, int* pnSkipped = nullptr);

HACCEL CreateAcceleratorTable(const ACCEL* pEntries, int nCount);
// The table of an ACCELERATORS resource; null when there is none.
HACCEL LoadAccelerators(int nId);
bool DestroyAcceleratorTable(HACCEL hAccel);
std::vector<ACCEL> GetAcceleratorEntries(HACCEL hAccel);

// For WM_KEYDOWN and WM_SYSKEYDOWN whose key and held modifiers (GetKeyState; Alt also from the
// message's context bit) match an entry exactly: sends WM_COMMAND (low word the command, high word 1)
// to the window and returns true. Every other message: false.
bool TranslateAccelerator(HWND hWnd, HACCEL hAccel, const MSG* pMsg);

} // namespace plat
