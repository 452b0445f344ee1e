// The chain's window keys (skills, inventory, character, world map, party, daily, lookup), auto-run, the
// zoom key and Enter on the chat line.
#include <cstdio>
#include <cstring>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_window_family.h"
#include "fieldinput/party_list_request.h"
#include "rules/string_table.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_panel.h"
#include "world/kx_ground.h"

namespace {

using windowfamily::IsShown;

constexpr int32_t kInventoryButtonId = 65791;
constexpr int32_t kCharacterButtonId = 65790;
constexpr int32_t kAutoRunButtonId = 316;
constexpr int32_t kDailyWindowId = 15715;
constexpr int32_t kChatInputPanelId = 65670;
constexpr int32_t kChatEditBoxId = 65671;
constexpr int32_t kChatBarId = 65672;
constexpr int32_t kChatModeIndicatorId = 90114;
constexpr int32_t kWhisperModeButtonId = 90130;
constexpr int32_t kChannelModeButtonId = 90136;
constexpr int32_t kChannelWordText = 389;
constexpr int32_t kZoomWideText = 1938;
constexpr int32_t kZoomResetText = 1939;
constexpr float kZoomNear = 18.0f;
constexpr float kZoomFar = 24.0f;
constexpr int kChatPrefixBytes = 32;

// Sizes and offsets here describe the wire layout OnDailyKey fills: 288 bytes in all, the size
// repeated at offset 0 and the command word at offset 12.
constexpr uint16_t kMsgChatCommand = 820;
constexpr uint16_t kChatCommandSize = 288;
constexpr int kChatCommandWordOffset = 12;

// The tiles where the auto-run key is taken and does nothing.
struct Tile {
    int32_t nX;
    int32_t nY;
};
constexpr Tile kNoAutoRunTiles[] = {{13, 31}, {14, 30}, {15, 31}, {9, 28}, {8, 27}, {10, 27}};

// The chat mode buttons whose caption the mode indicator copies, with the prefix each puts into the line.
struct ChatModePrefix {
    int32_t nButtonId;
    const char* szPrefix; // null: built from a text
};
// Rows are tried from top to bottom and the first equal caption wins. For a null prefix
// OnChatEnterKey uses the numbered text for the channel button and the whisper target for any
// other row, so a third null row would need its own branch.
constexpr ChatModePrefix kChatModePrefixes[] = {
    {90129, ""},
    {90131, "="},
    {90132, "-"},
    {90133, "--"},
    {90134, "@@"},
    {90135, "@"},
    {kChannelModeButtonId, nullptr},
    {kWhisperModeButtonId, nullptr},
};

// cLower must be a lowercase letter, because the capital is derived from it: for 's' the sum 115 -
// 97 + 65 gives 83, 'S'.
bool IsEither(int32_t nChar, char cLower) {
    return nChar == cLower || nChar == cLower - 'a' + 'A';
}

// A scene without a container and an id that is not found look the same to callers, which need
// only one null test.
SControl* FindIn(KXFieldScene& r, int32_t nId) {
    return r.m_pControlContainer != nullptr ? r.m_pControlContainer->FindControl(nId) : nullptr;
}

// Writes the flag of the button and nothing else; a control that is absent or is not an SButton is
// skipped silently.
void SetPressed(KXFieldScene& r, int32_t nId, int32_t bPressed) {
    if (auto* pButton = dynamic_cast<SButton*>(FindIn(r, nId))) {
        pButton->m_bPressed = bPressed;
    }
}

// Accepts null, since dynamic_cast of a null pointer yields null, so a FindControl result can be
// passed in untested. The text returned belongs to the panel and is not a copy.
const char* CaptionOf(SControl* pControl) {
    auto* pPanel = dynamic_cast<SPanel*>(pControl);
    return pPanel != nullptr ? pPanel->m_Sprite.m_szText : nullptr;
}

} // namespace

bool KXFieldScene::OnSkillKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 's')) {
        return false;
    }
    // With the shop window shown the key still counts as taken, but the skill window stays as it
    // is.
    if (!IsShown(*this, windowfamily::kNpcShopWindowId)) {
        ShowSkillWindow(IsShown(*this, windowfamily::kSkillWindowId) ? 0 : 1);
    }
    return true;
}

bool KXFieldScene::OnInventoryKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'i') && !IsEither(nChar, 'g')) {
        return false;
    }
    ToggleInventory();
    // The button takes its state from the window after the toggle, not from an assumed flip, so
    // the two agree even if the toggle left the window unchanged.
    SetPressed(*this, kInventoryButtonId, IsShown(*this, windowfamily::kInventoryWindowId) ? 1 : 0);
    return true;
}

bool KXFieldScene::OnCharacterKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'c')) {
        return false;
    }
    // While buying or trading the character window would cover the window in use.
    if (IsShown(*this, windowfamily::kNpcShopWindowId) || IsShown(*this, windowfamily::kTradeWindowId)) {
        return true;
    }
    ToggleCharacterWindow();
    SetPressed(*this, kCharacterButtonId, IsShown(*this, windowfamily::kCharacterWindowId) ? 1 : 0);
    return true;
}

bool KXFieldScene::OnWorldMapKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'm')) {
        return false;
    }
    ToggleWorldMap();
    return true;
}

bool KXFieldScene::OnPartyKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'p')) {
        return false;
    }
    if (m_pPartyListWindow != nullptr && m_pPartyListWindow->IsVisible() != 0) {
        ClearListaGrupoList();
        // Straight to the socket: the list must not wait for the game messages' pacing.
        const uint16_t wOwnId = m_pMyHuman != nullptr ? static_cast<uint16_t>(m_pMyHuman->m_nValue) : 0;
        MsgListaGrupo msg = EncodeListaGrupo(wOwnId, 1);
        // Without a socket the request is dropped, yet the list has already been cleared and the
        // window is still toggled below.
        if (g_pMainSocket != nullptr) {
            g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&msg), sizeof(msg));
        }
    }
    TogglePartyWindow();
    return true;
}

bool KXFieldScene::OnDailyKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'd')) {
        return false;
    }
    uint8_t aby[kChatCommandSize] = {};
    SetMsgU16(aby, 0, kChatCommandSize);
    SetMsgType(aby, kMsgChatCommand);
    SetMsgId(aby, g_pObjectManager != nullptr ? static_cast<uint16_t>(g_pObjectManager->m_nOwnClientId) : 0);
    // Five bytes are copied without a terminator; the zeroed buffer supplies it at offset 17.
    std::memcpy(aby + kChatCommandWordOffset, "daily", 5);
    SendGameMessage(aby, kChatCommandSize);
    // The window flips at once, without waiting for an answer to the command just sent.
    if (SControl* pDaily = FindIn(*this, kDailyWindowId)) {
        pDaily->SetVisible(pDaily->IsVisible() != 0 ? 0 : 1);
    }
    return true;
}

bool KXFieldScene::OnCharacterLookupKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'f')) {
        return false;
    }
    if (IsCharacterLookupWindowOpen()) {
        CloseCharacterLookupWindow();
    } else {
        PromptCharacterLookup();
    }
    return true;
}

bool KXFieldScene::OnAutoRunKey(int32_t nChar, int32_t) {
    if (nChar != ']' && nChar != '}') {
        return false;
    }
    // A blocked character leaves the key untaken (false), unlike the listed tiles below, where it
    // is taken (true) without changing m_bAutoRun.
    if (m_pMyHuman != nullptr && m_pMyHuman->m_bAttackBlocked != 0) {
        return false;
    }
    if (m_pCurrentGround != nullptr) {
        for (const Tile& t : kNoAutoRunTiles) {
            if (m_pCurrentGround->m_nTileX == t.nX && m_pCurrentGround->m_nTileY == t.nY) {
                return true;
            }
        }
    }
    m_bAutoRun = m_bAutoRun != 0 ? 0 : 1;
    SetPressed(*this, kAutoRunButtonId, m_bAutoRun);
    return true;
}

bool KXFieldScene::OnZoomKey(int32_t nChar, int32_t) {
    if (!IsEither(nChar, 'u')) {
        return false;
    }
    // Exact comparison works because this key assigns only the two constants. Any other distance
    // counts as not near: 18 goes to 24, 24 goes to 18, and 20 would also go to 18.
    const bool bWiden = g_fCameraDistance == kZoomNear;
    g_fCameraDistance = bWiden ? kZoomFar : kZoomNear;
    const char* szText =
        bWiden ? GetStringById(kZoomWideText, "Zoom ampliado") : GetStringById(kZoomResetText, "Zoom redefinido");
    if (KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr) {
        pCamera->m_fMaxDistance = g_fCameraDistance;
        // Widening always moves the camera out to 24. Going back to 18 pulls it in only when it
        // stands farther away: from 22 it moves to 18, while at 15 it stays and only the maximum
        // changes.
        if (g_fCameraDistance > kZoomNear || pCamera->m_fDistance > g_fCameraDistance) {
            pCamera->m_fDistance = g_fCameraDistance;
            pCamera->m_fZoomDistance = g_fCameraDistance;
        }
    }
    ShowSystemLine(szText);
    return true;
}

// Opens or closes the chat line. Both the panel and the edit box must exist, otherwise the key is
// left untaken.
bool KXFieldScene::OnChatEnterKey(int32_t nChar, int32_t) {
    if (nChar != '\r') {
        return false;
    }
    SControl* pPanel = FindIn(*this, kChatInputPanelId);
    auto* pEdit = dynamic_cast<SEditableText*>(FindIn(*this, kChatEditBoxId));
    if (pPanel == nullptr || pEdit == nullptr) {
        return false;
    }
    // Dereferencing is valid here because FindIn returned two controls, which it can do only when
    // the container exists.
    SControlContainer& rControls = *m_pControlContainer;
    SControl* pBar = rControls.FindControl(kChatBarId);
    // A focused edit box means the line is open, so Enter closes it: the panel is hidden, the bar
    // returns and focus is released. The text itself is not touched.
    if (rControls.m_pFocus == pEdit) {
        pPanel->SetVisible(0);
        if (pBar != nullptr) {
            pBar->SetVisible(1);
        }
        rControls.SetFocus(nullptr);
        return true;
    }
    pPanel->SetVisible(1);
    if (pBar != nullptr) {
        pBar->SetVisible(0);
    }
    rControls.SetFocus(pEdit);
    // The current mode is known only by the caption on the indicator. Without one the line still
    // opens, with whatever text it already held.
    const char* szMode = CaptionOf(rControls.FindControl(kChatModeIndicatorId));
    if (szMode == nullptr) {
        return true;
    }
    for (const ChatModePrefix& r : kChatModePrefixes) {
        const char* szCaption = CaptionOf(rControls.FindControl(r.nButtonId));
        if (szCaption == nullptr || std::strcmp(szCaption, szMode) != 0) {
            continue;
        }
        if (r.szPrefix != nullptr) {
            pEdit->SetInputText(r.szPrefix);
            return true;
        }
        const char* szWord =
            r.nButtonId == kChannelModeButtonId ? GetStringById(kChannelWordText, "") : m_szWhisperTarget;
        // The whisper target is measured within its own array, so a name that fills it without a
        // terminator is not read past its end.
        const size_t uLimit = r.nButtonId == kChannelModeButtonId ? kChatPrefixBytes : sizeof(m_szWhisperTarget);
        char szPrefix[kChatPrefixBytes];
        // A target "Ana" becomes "/Ana ". Slash, space and terminator leave 29 of the 32 bytes for
        // the word; snprintf cuts anything longer, and the closing space is then lost.
        std::snprintf(szPrefix, sizeof(szPrefix), "/%.*s ", static_cast<int>(strnlen(szWord, uLimit)), szWord);
        pEdit->SetInputText(szPrefix);
        return true;
    }
    return true;
}
