// Accelerator tables: the resource's text form, the table objects and the translation of key messages.
#include "platform/win/accelerator.h"

#include "platform/win/keyboard.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

#include <charconv>
#include <cstring>
#include <string>

namespace plat {

struct AcceleratorTable {
    std::vector<ACCEL> vEntries;
};

namespace {

struct NamedKey {
    const char* szName;
    int nKey;
};

constexpr NamedKey kNamedKeys[] = {
    {"VK_BACK", VK_BACK},
    {"VK_TAB", VK_TAB},
    {"VK_RETURN", VK_RETURN},
    {"VK_ESCAPE", VK_ESCAPE},
    {"VK_SPACE", VK_SPACE},
    {"VK_PRIOR", VK_PRIOR},
    {"VK_NEXT", VK_NEXT},
    {"VK_END", VK_END},
    {"VK_HOME", VK_HOME},
    {"VK_LEFT", VK_LEFT},
    {"VK_UP", VK_UP},
    {"VK_RIGHT", VK_RIGHT},
    {"VK_DOWN", VK_DOWN},
    {"VK_INSERT", VK_INSERT},
    {"VK_DELETE", VK_DELETE},
    {"VK_ADD", VK_ADD},
    {"VK_SUBTRACT", VK_SUBTRACT},
    {"VK_OEM_PLUS", VK_OEM_PLUS},
    {"VK_OEM_MINUS", VK_OEM_MINUS},
    {"VK_OEM_4", VK_OEM_4},
    {"VK_OEM_6", VK_OEM_6},
    {"VK_OEM_7", VK_OEM_7},
    {"VK_F1", VK_F1},
    {"VK_F10", VK_F10},
    {"VK_F12", VK_F12},
};

bool ParseKey(std::string_view str, uint16_t* pwKey) {
    if (str.size() == 1 && ((str[0] >= 'A' && str[0] <= 'Z') || (str[0] >= '0' && str[0] <= '9'))) {
        *pwKey = static_cast<uint16_t>(str[0]);
        return true;
    }
    if (str.size() == 10 && str.substr(0, 9) == "VK_NUMPAD" && str[9] >= '0' && str[9] <= '9') {
        *pwKey = static_cast<uint16_t>(VK_NUMPAD0 + (str[9] - '0'));
        return true;
    }
    for (const NamedKey& r : kNamedKeys) {
        if (str == r.szName) {
            *pwKey = static_cast<uint16_t>(r.nKey);
            return true;
        }
    }
    if (str.size() > 2 && str.substr(0, 2) == "0x") {
        unsigned uValue = 0;
        auto result = std::from_chars(str.data() + 2, str.data() + str.size(), uValue, 16);
        if (result.ec == std::errc() && result.ptr == str.data() + str.size() && uValue > 0 && uValue < 256) {
            *pwKey = static_cast<uint16_t>(uValue);
            return true;
        }
    }
    return false;
}

bool ParseModifiers(std::string_view str, uint8_t* pbyFlags) {
    *pbyFlags = FVIRTKEY;
    if (str == "-") {
        return true;
    }
    while (!str.empty()) {
        size_t uPlus = str.find('+');
        std::string_view strPart = str.substr(0, uPlus);
        if (strPart == "ALT") {
            *pbyFlags |= FALT;
        } else if (strPart == "CTRL") {
            *pbyFlags |= FCONTROL;
        } else if (strPart == "SHIFT") {
            *pbyFlags |= FSHIFT;
        } else {
            return false;
        }
        str = uPlus == std::string_view::npos ? std::string_view() : str.substr(uPlus + 1);
    }
    return true;
}

std::vector<std::string_view> SplitWords(std::string_view strLine) {
    std::vector<std::string_view> vWords;
    size_t u = 0;
    while (u < strLine.size()) {
        while (u < strLine.size() && (strLine[u] == ' ' || strLine[u] == '\t' || strLine[u] == '\r')) {
            ++u;
        }
        size_t uStart = u;
        while (u < strLine.size() && strLine[u] != ' ' && strLine[u] != '\t' && strLine[u] != '\r') {
            ++u;
        }
        if (u > uStart) {
            vWords.push_back(strLine.substr(uStart, u - uStart));
        }
    }
    return vWords;
}

} // namespace

std::vector<ACCEL> ParseAcceleratorText(std::string_view strText, int* pnSkipped) {
    std::vector<ACCEL> vEntries;
    int nSkipped = 0;
    while (!strText.empty()) {
        size_t uEnd = strText.find('\n');
        std::string_view strLine = strText.substr(0, uEnd);
        strText = uEnd == std::string_view::npos ? std::string_view() : strText.substr(uEnd + 1);
        size_t uHash = strLine.find('#');
        std::vector<std::string_view> vWords = SplitWords(strLine.substr(0, uHash));
        if (vWords.empty()) {
            continue;
        }
        ACCEL accel{};
        unsigned uCommand = 0;
        bool bOk = vWords.size() == 3 && ParseModifiers(vWords[0], &accel.fVirt) && ParseKey(vWords[1], &accel.key);
        if (bOk) {
            auto result = std::from_chars(vWords[2].data(), vWords[2].data() + vWords[2].size(), uCommand);
            bOk = result.ec == std::errc() && result.ptr == vWords[2].data() + vWords[2].size() && uCommand > 0 &&
                  uCommand <= 0xFFFF;
        }
        if (!bOk) {
            ++nSkipped;
            continue;
        }
        accel.cmd = static_cast<uint16_t>(uCommand);
        vEntries.push_back(accel);
    }
    if (pnSkipped != nullptr) {
        *pnSkipped = nSkipped;
    }
    return vEntries;
}

HACCEL CreateAcceleratorTable(const ACCEL* pEntries, int nCount) {
    if (pEntries == nullptr || nCount <= 0) {
        return nullptr;
    }
    auto* pTable = new AcceleratorTable();
    pTable->vEntries.assign(pEntries, pEntries + nCount);
    return pTable;
}

HACCEL LoadAccelerators(int nId) {
    const uint8_t* pData = nullptr;
    size_t uSize = 0;
    if (!FindResourceData("ACCELERATORS", nId, nullptr, &pData, &uSize)) {
        return nullptr;
    }
    std::vector<ACCEL> vEntries = ParseAcceleratorText(std::string_view(reinterpret_cast<const char*>(pData), uSize));
    return CreateAcceleratorTable(vEntries.data(), static_cast<int>(vEntries.size()));
}

bool DestroyAcceleratorTable(HACCEL hAccel) {
    delete hAccel;
    return hAccel != nullptr;
}

std::vector<ACCEL> GetAcceleratorEntries(HACCEL hAccel) {
    return hAccel != nullptr ? hAccel->vEntries : std::vector<ACCEL>();
}

bool TranslateAccelerator(HWND hWnd, HACCEL hAccel, const MSG* pMsg) {
    if (hWnd == nullptr || hAccel == nullptr || pMsg == nullptr ||
        (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)) {
        return false;
    }
    const bool bAlt = (static_cast<uint32_t>(pMsg->lParam) & kKeyContextBit) != 0 || GetKeyState(VK_MENU) < 0;
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const auto wKey = static_cast<uint16_t>(pMsg->wParam & 0xFFFF);
    for (const ACCEL& r : hAccel->vEntries) {
        if ((r.fVirt & FVIRTKEY) == 0 || r.key != wKey || ((r.fVirt & FALT) != 0) != bAlt ||
            ((r.fVirt & FCONTROL) != 0) != bCtrl || ((r.fVirt & FSHIFT) != 0) != bShift) {
            continue;
        }
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(r.cmd, 1), 0);
        return true;
    }
    return false;
}

} // namespace plat
