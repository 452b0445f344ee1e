// KXSelectServerScene: the login button (checks, connection, the login request and the reconnect state),
// the reconnect-setup button, the login request's bytes with the machine identifier, and the replies.
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/core_messages.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/message_check.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "field/field_auto_reconnect.h"
#include "fieldinput/machine_adapter_id.h"
#include "packs/scrambled_text.h"
#include "packs/server_address.h"
#include "platform/net/adapters.h"
#include "rules/string_table.h"
#include "scenes/login_state.h"
#include "scenes/scenes_messages.h"
#include "scenes/select_server_scene.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"
#include "ui/s_reconnect_panel.h"

namespace {

constexpr uint32_t kLoginPressIntervalMs = 1500;
constexpr uint32_t kNoticeMs = 4000;
constexpr uint32_t kLongNoticeMs = 80000;
constexpr size_t kAccountMinLength = 4;
constexpr size_t kAccountMaxLength = 12;
constexpr size_t kPasswordMinLength = 4;
constexpr size_t kMachineIdOffset = 100;
constexpr size_t kAdapterGroupChars = 8;

size_t TextLength(SEditableText* pInput) {
    const char* szText = pInput != nullptr ? pInput->GetText() : nullptr;
    return szText != nullptr ? std::strlen(szText) : 0;
}

const char* TextOf(SEditableText* pInput) {
    const char* szText = pInput != nullptr ? pInput->GetText() : nullptr;
    return szText != nullptr ? szText : "";
}

// Copies at most uMax characters and terminates; the rest of the field stays zero.
void CopyBounded(char* pField, size_t uFieldSize, const char* szText, size_t uMax) {
    std::memset(pField, 0, uFieldSize);
    const size_t uLength = std::strlen(szText);
    const size_t uKept = uLength < uMax ? uLength : uMax;
    std::memcpy(pField, szText, uKept < uFieldSize ? uKept : uFieldSize - 1);
}

} // namespace

void WriteMachineIdentifier(MsgLoginRequest& rRequest) {
    uint8_t abyAddress[8] = {};
    if (GetMachineAdapterId(abyAddress)) {
        std::memcpy(rRequest.m_abyMachineId, abyAddress, kMachineIdSize);
        return;
    }
    uint32_t uSize = 0;
    if (plat::GetAdaptersInfo(nullptr, &uSize) != plat::kAdaptersBufferOverflow || uSize == 0) {
        return;
    }
    std::vector<plat::IP_ADAPTER_INFO> vAdapters(uSize / sizeof(plat::IP_ADAPTER_INFO) + 1);
    uSize = static_cast<uint32_t>(vAdapters.size() * sizeof(plat::IP_ADAPTER_INFO));
    if (plat::GetAdaptersInfo(vAdapters.data(), &uSize) != plat::kAdaptersOk) {
        return;
    }
    // The first adapter's name without braces and dashes, a blank after every 8 characters, read as four
    // hexadecimal groups.
    char szName[sizeof(plat::IP_ADAPTER_INFO::AdapterName) + 1] = {};
    std::memcpy(szName, vAdapters[0].AdapterName, sizeof(vAdapters[0].AdapterName));
    char szGroups[2 * sizeof(szName)] = {};
    size_t uOut = 0;
    size_t uInGroup = 0;
    for (const char* p = szName; *p != '\0' && uOut + 2 < sizeof(szGroups); ++p) {
        if (*p == '{' || *p == '}' || *p == '-') {
            continue;
        }
        szGroups[uOut++] = *p;
        if (++uInGroup == kAdapterGroupChars) {
            szGroups[uOut++] = ' ';
            uInGroup = 0;
        }
    }
    unsigned int auGroups[4] = {};
    std::sscanf(szGroups, "%8x %8x %8x %8x", &auGroups[0], &auGroups[1], &auGroups[2], &auGroups[3]);
    auto* pBytes = reinterpret_cast<uint8_t*>(&rRequest);
    for (size_t i = 0; i < 4; ++i) {
        SetMsgU32(pBytes, kMachineIdOffset + i, auGroups[i]);
    }
}

MsgLoginRequest BuildLoginRequest(const char* szAccount, const char* szPassword, bool bRegister) {
    MsgLoginRequest request{};
    request.m_header.m_wType = MSG_LoginRequest;
    request.m_header.m_wId = 0;
    CopyBounded(request.m_szPassword, sizeof(request.m_szPassword), szPassword != nullptr ? szPassword : "",
                kLoginPasswordSize - 1);
    CopyBounded(request.m_szAccount, sizeof(request.m_szAccount), szAccount != nullptr ? szAccount : "",
                kLoginAccountSize - 1);
    request.m_dwVersion = kLoginClientVersion;
    request.m_dwKind = bRegister ? kLoginKindRegister : kLoginKindNormal;
    WriteMachineIdentifier(request);
    return request;
}

int KXSelectServerScene::OnLoginPressed() {
    const uint32_t uNow = GetGameTimeNow();
    if (uNow < m_nLastLoginPress + kLoginPressIntervalMs) {
        return 1;
    }
    const size_t uAccount = TextLength(m_pAccountInput);
    const size_t uPassword = TextLength(m_pPasswordInput);
    if (uAccount < kAccountMinLength) {
        ShowNotice(GetStringById(3, ""), kNoticeMs);
        return 1;
    }
    if (uAccount > kAccountMaxLength) {
        ShowNotice(GetStringById(4, ""), kNoticeMs);
        return 1;
    }
    if (uPassword < kPasswordMinLength) {
        ShowNotice(GetStringById(5, ""), kNoticeMs);
        return 1;
    }
    if (g_bAutoReconnect == 0) {
        g_bAutoLoginAttempt = 0;
        CopyBounded(g_szSavedAccount, sizeof(g_szSavedAccount), TextOf(m_pAccountInput), kSavedAccountSize - 1);
        g_SavedPassword.Set(TextOf(m_pPasswordInput));
    }
    if (m_apLoginButtons[0] != nullptr) {
        m_apLoginButtons[0]->SetEnabled(0);
    }
    if (m_pPasswordInput != nullptr) {
        m_pPasswordInput->SetEnabled(0);
    }
    m_nLoginSendTime = uNow;
    m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(uNow));
    ShowNotice(GetStringById(7, ""), kNoticeMs);

    // The account data holds the server number (group + 1) the channel click stored.
    const int32_t nServer = g_pObjectManager != nullptr ? g_pObjectManager->m_anServerChoice[0] : 0;
    const int32_t nChannel = g_pObjectManager != nullptr ? g_pObjectManager->m_anServerChoice[1] : 0;
    const int32_t nGroup = nServer >= 1 && nServer <= kServerGroupSlots ? nServer - 1 : 0;
    char szHost[kServerHostSize] = {};
    std::snprintf(szHost, sizeof(szHost), "%s", GetServerHost(nGroup, nChannel));
    const int nPort = GetServerPort(nGroup, nChannel);
    if (g_pApp != nullptr) {
        std::snprintf(g_pApp->m_szServerHost, sizeof(g_pApp->m_szServerHost), "%s", szHost);
        g_pApp->m_nServerPort = nPort;
    }
    std::printf("Servidor que conectara: \"%s\"\n", szHost);
    std::fflush(stdout);
    if (g_pMainSocket == nullptr || g_pMainSocket->Connect(szHost, nPort, 0, kMainSocketMessage) == 0) {
        if (m_apLoginButtons[0] != nullptr) {
            m_apLoginButtons[0]->SetEnabled(1);
        }
        ShowNotice(GetStringById(8, ""), kNoticeMs);
        m_nReconnectNoticeTime = 0;
        return 1;
    }
    g_bSlotDeleteMode = 0;
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->m_nCurrentServer = nServer;
    }
    MsgLoginRequest request =
        BuildLoginRequest(TextOf(m_pAccountInput), TextOf(m_pPasswordInput), g_bRegisterOnLogin != 0);
    g_bRegisterOnLogin = 0;
    g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&request), static_cast<int>(sizeof(request)));
    WipeSecret(&request, sizeof(request));
    MsgAutoReconnectState state{};
    state.m_header.m_wType = MSG_AutoReconnectState;
    state.m_header.m_wId = static_cast<uint16_t>(g_pObjectManager != nullptr ? g_pObjectManager->m_nOwnClientId : 0);
    state.m_dwAutoReconnect = g_bAutoReconnect;
    g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&state), static_cast<int>(sizeof(state)));
    m_nLastLoginPress = uNow;
    return 1;
}

int KXSelectServerScene::OnReconnectSetupPressed() {
    m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(GetGameTimeNow()));
    const size_t uAccount = TextLength(m_pAccountInput);
    const size_t uPassword = TextLength(m_pPasswordInput);
    struct Check {
        bool bFails;
        int32_t nTextId;
        const char* szDefault;
    };
    const Check aChecks[] = {
        {uAccount == 0, 1897, "Qual login?"},  {uPassword == 0, 1898, "Qual senha?"},
        {uAccount < kAccountMinLength, 3, ""}, {uPassword < kPasswordMinLength, 5, ""},
        {uAccount > kAccountMaxLength, 4, ""},
    };
    for (const Check& rCheck : aChecks) {
        if (rCheck.bFails) {
            ShowNotice(GetStringById(rCheck.nTextId, rCheck.szDefault), kNoticeMs);
            return 0;
        }
    }
    CopyBounded(g_szSavedAccount, sizeof(g_szSavedAccount), TextOf(m_pAccountInput), kSavedAccountSize - 1);
    g_SavedPassword.Set(TextOf(m_pPasswordInput));
    ShowNotice(GetStringById(1899, "Reconexao ativada!"), kNoticeMs);
    if (m_pReconnectPanel != nullptr) {
        m_pReconnectPanel->SetVisible(0);
    }
    OnControlEvent(kReconnectToggleId, 0);
    return 1;
}

int KXSelectServerScene::OnPacketEvent(int32_t nType, const uint8_t* pMessage) {
    if (pMessage == nullptr) {
        // The common handling still reports the lost connection; the scene itself takes nothing.
        KXScene::OnPacketEvent(nType, pMessage);
        return 0;
    }
    if (KXScene::OnPacketEvent(nType, pMessage) == 1) {
        if (GetMsgType(pMessage) == MSG_ServerText && m_pLoginPanel != nullptr) {
            m_pLoginPanel->SetVisible(1);
        }
        EnableLoginControls();
        return 1;
    }
    if (!IsCurrentScene()) {
        return 0;
    }
    const uint32_t uNow = GetGameTimeNow();
    switch (GetMsgType(pMessage)) {
    case MSG_LoginReply:
        // A reply too short to hold the account data is ignored whole: the "connecting" notice stays.
        if (g_pObjectManager == nullptr || !g_pObjectManager->StoreLoginReply(pMessage)) {
            return 1;
        }
        if (m_pMessagePanel != nullptr) {
            m_pMessagePanel->Show(0, 0);
        }
        if (g_pTimerManager != nullptr) {
            g_pTimerManager->SetServerTime(GetMsgTime(pMessage));
        }
        if (g_pMainSocket != nullptr) {
            g_pMainSocket->SetOutgoingKeySequence(pMessage + kLoginReplyKeysOffset);
        }
        g_pObjectManager->SwitchScene(kSceneCodeSelectChar);
        return 1;
    case MSG_AccountNotFound:
        if (!CheckMessageSize(pMessage, kMsgHeaderSize)) {
            return 1;
        }
        if (m_pMessagePanel != nullptr) {
            m_pMessagePanel->Show(0, 0);
        }
        AskQuestion(1990, "Account not found. Register it with this ID and password?", kRegisterQuestionCode);
        EnableLoginControls();
        return 1;
    case MSG_RegisterFailed:
        if (!CheckMessageSize(pMessage, kMsgHeaderSize)) {
            return 1;
        }
        ShowNotice(GetStringById(1991, "Registration failed: use 4-12 letters/digits for the ID and 4-10 characters "
                                       "for the password."),
                   5000);
        EnableLoginControls();
        return 1;
    case MSG_LoginRefused284:
    case MSG_LoginRefused285:
        if (!CheckMessageSize(pMessage, kMsgHeaderSize)) {
            return 1;
        }
        ShowNotice(GetStringById(12, ""), kNoticeMs);
        if (m_apLoginButtons[0] != nullptr) {
            m_apLoginButtons[0]->SetEnabled(1);
        }
        if (m_pLoginPanel != nullptr) {
            m_pLoginPanel->SetVisible(1);
        }
        return 1;
    case MSG_LoginBusy: {
        if (!CheckMessageSize(pMessage, kMsgHeaderSize)) {
            return 1;
        }
        const uint8_t bWasAutomatic = g_bAutoLoginAttempt;
        g_bAutoLoginAttempt = 0;
        if (g_bAutoReconnect != 0) {
            m_nReconnectNoticeTime = static_cast<int32_t>(StampNotZero(uNow));
            g_bAutoReconnect = 0;
            g_nReconnectStep = -1;
            g_bReconnecting = 0;
            if (bWasAutomatic != 0) {
                ShowNotice(GetStringById(1901, "Algum errado com seu login. Auto reconexao desativada!"),
                           kLongNoticeMs);
            }
        }
        g_SavedPassword.Clear();
        return 1;
    }
    case MSG_ServerValue2778: {
        MsgServerValue2778 msg;
        if (ReadMessageRecord(pMessage, msg) && g_pObjectManager != nullptr) {
            g_pObjectManager->m_nServerValue2778 = msg.m_nValue;
        }
        return 0;
    }
    default:
        return 0;
    }
}
