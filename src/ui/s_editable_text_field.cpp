// SEditableText in the field scene: the chat-mode rules of the chat line's first characters, the
// Backspace hooks of the shop and party-list boxes, and the text-settled notices of the search boxes.
#include <cstdio>
#include <cstring>

#include "field/chat_prefix.h"
#include "fieldinput/party_list_search.h"
#include "fieldtools/drop_list_search.h"
#include "rules/string_table.h"
#include "trade/player_shop_state.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"

namespace {

// Decides what typing, erasing and pausing do to an edit box in the field scene. A typed character
// or a Backspace can switch the chat mode through SelectChatMode, which works on the current
// container's buttons. Backspace in the shop or party search box can also send a request at once,
// limited by a time stamp both share. RunSettleNotices, run while the box is drawn, polls
// IsTextSettled and reports a text once it has stopped changing; g_TextSettle holds the one text
// being waited on, m_szSettled the box's last reported one.
constexpr int32_t kChatModeLabelId = 90114;
constexpr int32_t kChatModeNormal = 90129;
constexpr int32_t kChatModeSlash = 90130;
constexpr int32_t kChatModeEquals = 90131;
constexpr int32_t kChatModeDash = 90132;
constexpr int32_t kChatModeDoubleDash = 90133;
constexpr int32_t kChatModeDoubleAt = 90134;
constexpr int32_t kChatModeAt = 90135;
constexpr int32_t kChatModeSlashCommand = 90136;
// The text of the slash command that has a chat mode of its own.
constexpr int kSlashCommandTextId = 389;

constexpr int32_t kShopBoxId = 6002213;
constexpr int32_t kShopGridId = 6200011;
constexpr int32_t kPartySearchBoxId = 19932;
constexpr int32_t kDropListSearchBoxId = 478491;
constexpr uint32_t kShopActionIntervalMs = 1000;

// Selects a chat mode: the mode button's caption goes to the chat-mode label when both exist; the prefix
// (null: unchanged) is set in every case.
void SelectChatMode(int32_t nModeButtonId, const char* szPrefix) {
    if (szPrefix != nullptr) {
        SetChatPrefix(szPrefix);
    }
    SControlContainer* pContainer = GetCurrentContainer();
    if (pContainer == nullptr) {
        return;
    }
    // Either lookup gives null when the control is absent or is no SButton, and the label then
    // keeps its caption.
    auto* pModeButton = dynamic_cast<SButton*>(pContainer->FindControl(nModeButtonId));
    auto* pLabel = dynamic_cast<SButton*>(pContainer->FindControl(kChatModeLabelId));
    if (pModeButton != nullptr && pLabel != nullptr) {
        pLabel->SetText(pModeButton->m_Sprite.m_szText);
    }
}

// NUL-terminated copy cut to the buffer.
void CopyText(char* pOut, size_t uCapacity, const char* szText) {
    // At most uCapacity - 1 characters are taken, so a zero always follows them: ten characters
    // into a buffer of 8 leave seven and one zero. uCapacity must be at least 1, since 0 - 1 wraps
    // to a huge size.
    const size_t uLength = strnlen(szText, uCapacity - 1);
    std::memcpy(pOut, szText, uLength);
    std::memset(pOut + uLength, 0, uCapacity - uLength);
}

bool IsShopWindowShown(SControlContainer* pContainer) {
    SControl* pWindow = pContainer != nullptr ? pContainer->FindControl(kPlayerShopWindowControlId) : nullptr;
    return pWindow != nullptr && pWindow->m_bVisible != 0;
}

// A request from either search box holds back the other: with a stamp of 4200, 5100 is too early
// and 5200 is due.
bool IsShopActionDue() {
    return GetUIGameTime() - GetPlayerShopActionTime() >= kShopActionIntervalMs;
}

} // namespace

// m_szInput is the text before byChar is added, so a second '-' arrives while the input is still
// "-". A '/' typed into an empty box changes nothing; the next character finds it in the input and
// selects a slash mode.
void SEditableText::ApplyChatModeForChar(uint8_t byChar) {
    char szCommand[kStringTableEntrySize + 2];
    std::snprintf(szCommand, sizeof(szCommand), "/%s", GetStringById(kSlashCommandTextId, ""));
    const size_t uCommandLength = std::strlen(szCommand);
    if (m_szInput[0] == '\0') {
        if (byChar == '-') {
            SelectChatMode(kChatModeDash, "-");
        } else if (byChar == '=') {
            SelectChatMode(kChatModeEquals, "=");
        } else if (byChar == '@') {
            SelectChatMode(kChatModeAt, "@");
        }
    } else if (byChar == '-' && std::strcmp(m_szInput, "-") == 0) {
        SelectChatMode(kChatModeDoubleDash, nullptr);
    } else if (byChar == '@' && std::strcmp(m_szInput, "@") == 0) {
        SelectChatMode(kChatModeDoubleAt, "@@");
    } else if (std::strncmp(m_szInput, szCommand, uCommandLength) == 0) {
        // The full command is tested ahead of the lone '/', which would match the same input and
        // hide this mode.
        SelectChatMode(kChatModeSlashCommand, "");
    } else if (m_szInput[0] == '/') {
        SelectChatMode(kChatModeSlash, "");
    }
}

// The remaining text must equal a rule in full: "--" cut to "-" returns to the dash mode, while
// "-a" matches no rule and leaves the mode as it is.
void SEditableText::ApplyChatModeAfterBackspace(bool bOnEmpty) {
    if (bOnEmpty) {
        SelectChatMode(kChatModeNormal, "");
        return;
    }
    struct Rule {
        const char* szInput;
        int32_t nMode;
    };
    static constexpr Rule kRules[] = {{"=", kChatModeEquals},
                                      {"-", kChatModeDash},
                                      {"--", kChatModeDoubleDash},
                                      {"@", kChatModeAt},
                                      {"@@", kChatModeDoubleAt}};
    for (const Rule& rRule : kRules) {
        if (std::strcmp(m_szInput, rRule.szInput) == 0) {
            SelectChatMode(rRule.nMode, rRule.szInput);
            return;
        }
    }
}

void SEditableText::RunBackspaceHooks() {
    SControlContainer* pContainer = GetCurrentContainer();
    if (m_nControlId == kShopBoxId) {
        if (IsShopWindowShown(pContainer) && m_bFocused != 0 && g_nPlayerShopSelectedEntry >= 0 && IsShopActionDue()) {
            SendPlayerShopSearchRequest(GetPlayerShopEntrySaleType(g_nPlayerShopSelectedEntry), "");
            GetPlayerShopActionTime() = GetUIGameTime();
        }
    } else if (m_nControlId == kPartySearchBoxId) {
        // Caret drawing can leave its bar in this buffer, so an empty box may read "|"; a length
        // of 1 therefore passes, as does a single typed character.
        if (strnlen(m_aLineSprites[0].m_szText, sizeof(m_aLineSprites[0].m_szText)) <= 1 && IsShopActionDue()) {
            GetPlayerShopActionTime() = GetUIGameTime();
            SendListaGrupoPage(1);
        }
    }
}

bool SEditableText::IsTextSettled() {
    char* szDisplay = m_aLineSprites[0].m_szText;
    // Cuts off a caret bar drawn after the input; "ab|" would not equal a stored "ab".
    szDisplay[GetInputLength()] = '\0';
    if (std::strcmp(szDisplay, m_szSettled) == 0) {
        if (g_TextSettle.m_pBox == this) {
            g_TextSettle.m_pBox = nullptr;
        }
        return false;
    }
    const uint32_t dwNow = GetUITickCount();
    if (g_TextSettle.m_pBox == this && std::strcmp(g_TextSettle.m_szText, szDisplay) == 0) {
        if (dwNow - g_TextSettle.m_dwTime < kTextSettleMs) {
            return false;
        }
        // Storing the text as settled makes the next call return false, so each change is reported
        // once.
        g_TextSettle.m_pBox = nullptr;
        CopyText(m_szSettled, sizeof(m_szSettled), szDisplay);
        return true;
    }
    // A new text or another box restarts the wait: after "a" and then "ab", the time counts from
    // "ab". Taking over the watch drops the other box's pending text.
    g_TextSettle.m_pBox = this;
    CopyText(g_TextSettle.m_szText, sizeof(g_TextSettle.m_szText), szDisplay);
    g_TextSettle.m_dwTime = dwNow;
    return false;
}

void SEditableText::RunSettleNotices() {
    SControlContainer* pContainer = GetCurrentContainer();
    if (pContainer == nullptr || m_bFocused == 0) {
        return;
    }
    if (pContainer->FindControl(kShopBoxId) != nullptr && pContainer->FindControl(kShopGridId) != nullptr) {
        if (m_nControlId == kShopBoxId && IsShopWindowShown(pContainer)) {
            // Asked only once the box is known to be the right one, because a true answer uses up
            // the change.
            if (IsTextSettled()) {
                if (m_szSettled[0] != '\0') {
                    SendPlayerShopSearchRequest(g_nPlayerShopSaleType, m_szSettled);
                } else {
                    SendPlayerShopPageRequest(g_nPlayerShopSaleType);
                }
            }
        } else if (m_nControlId == kPartySearchBoxId) {
            if (IsTextSettled() && m_szSettled[0] != '\0') {
                SearchPartyList(m_szSettled);
            }
        }
    }
    if (m_nControlId == kDropListSearchBoxId && IsTextSettled()) {
        OnDropListSearchChanged(m_szSettled);
    }
}
