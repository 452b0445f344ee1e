// The "linkdoll" and "linkmerc" chat commands and the companion link request.
#include <cstdint>
#include <cstring>
#include <strings.h>

#include "core/game_clock.h"
#include "field/field_scene.h"
#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_commands.h"
#include "fieldtools/chat_link_state_internal.h"
#include "fieldtools/companion_link.h"
#include "rules/string_table.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"

namespace {


// The number after the command: -1 when none is given, -2 when the argument is not one the command takes.
int32_t ReadCommandValue(const char* p, bool bDoll) {
    // Only blanks in front are skipped. A blank after the number makes the argument refused,
    // because the text must end where the digits end.
    while (*p == ' ') {
        ++p;
    }
    if (*p == '\0') {
        return -1;
    }
    // The second set prefix exists for dolls only; for a mercenary the "s" stays in place and
    // fails the digit check.
    const bool bSecondSet = bDoll && (*p == 's' || *p == 'S');
    if (bSecondSet) {
        ++p;
    }
    bool bNegative = false;
    if (*p == '-' || *p == '+') {
        bNegative = *p == '-';
        ++p;
    }
    int64_t n = 0;
    int nDigits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++nDigits) {
        // The value stops growing once it reaches 1000, so a long run of digits cannot overflow,
        // while the loop still consumes them all for the end check.
        n = n < 1000 ? n * 10 + (*p - '0') : n; // anything this large is refused anyway
    }
    const int64_t nLimit = bDoll ? 50 : 6;
    if (nDigits == 0 || *p != '\0' || bNegative || n >= nLimit || (bSecondSet && n < 40)) {
        return -2;
    }
    // Second set numbers 40-49 are sent as 90-99, so "s45" becomes 95 and stays apart from plain
    // 45.
    return int32_t(n) + (bSecondSet ? 50 : 0);
}

} // namespace

// Returns true when the text was a link command, even one with a bad argument, and false with the
// input untouched otherwise. The leading slash is optional and case is ignored.
bool HandleChatLinkCommand(SEditableText* pInput) {
    if (pInput == nullptr) {
        return false;
    }
    const char* p = pInput->GetText();
    if (p == nullptr) {
        return false;
    }
    if (*p == '/') {
        ++p;
    }
    const bool bDoll = strncasecmp(p, "linkdoll", 8) == 0;
    if (!bDoll && strncasecmp(p, "linkmerc", 8) != 0) {
        return false;
    }
    // The command word must end here, so "linkdolls" is left alone as ordinary chat.
    if (p[8] != '\0' && p[8] != ' ') {
        return false;
    }
    // The argument is read before the input is cleared, because p points at text obtained from
    // that input.
    const int32_t nValue = ReadCommandValue(p + 8, bDoll);

    pInput->SetInputText("");
    if (KXFieldScene* pField = GetFieldScene(); pField != nullptr && pField->m_pControlContainer != nullptr) {
        pField->m_pControlContainer->SetFocus(nullptr);
    }
    if (nValue == -2) {
        ShowChatLinkNotice(GetStringById(kCompanionLinkUsageText, kCompanionLinkUsageDefault));
    } else {
        RequestCompanionLink(bDoll ? kLinkSourceDoll : kLinkSourceMercenary, nValue);
    }
    return true;
}

void RequestCompanionLink(int32_t nKind, int32_t nValue) {
    if (nKind != kLinkSourceDoll && nKind != kLinkSourceMercenary) {
        return;
    }
    ChatLinkState& s = MutableChatLinkState();
    if (s.linksEnabled == 0) {
        ShowChatLinkNotice(
            GetStringById(4692, "Cannot link: you do not have it, it is not out, or the companion system is closed."));
        return;
    }
    if (KXFieldScene* pField = GetFieldScene(); pField != nullptr && pField->m_pChatEditBox != nullptr) {
        // Pruning first lets a label deleted from the input free its place before the limit is
        // tested.
        PruneChatLinkLabels(pField->m_pChatEditBox->GetText());
    }
    if (s.labelCount >= 2) {
        ShowChatLinkNotice(GetStringById(2231, "Up to 2 item links in one message."));
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    // Zero means no request has been made yet. The unsigned difference stays right when the clock
    // wraps: from 0xFFFFFF00 to 0x100 is 512 ms, which passes. A request that comes too soon is
    // dropped without a notice.
    if (s.lastCreateTime != 0 && uNow - s.lastCreateTime < kLinkCreateIntervalMs) {
        return;
    }
    s.lastCreateTime = StampNotZero(uNow);
    RequestLinkSnapshot(1, nKind, nValue, 0);
}
