// KXFieldScene: the field scene (the part the scene switch creates, and the members and toggles that the
// messages common to all scenes write: server date and time of day, area boss, chat list and chat modes).
#pragma once
#include <cstdint>

#include "scenes/scene.h"

class KXHuman;
class KXItem;
class SControl;
class SListBox;

// The chat list and the two controls of the chat bar that the common messages read.
constexpr int32_t kFieldChatListId = 65667;
constexpr int32_t kFieldChatModeButtonId = 65677;
constexpr int32_t kFieldChatFilterTextId = 65614;

class KXFieldScene : public KXScene {
public:
    KXFieldScene();
    ~KXFieldScene() override;

    // Stamps the field start (g_nFieldEnterTime) and finds the chat controls of the scene's layout.
    int InitializeScene() override;
    int OnControlEvent(int32_t nControlId, int32_t nValue) override;

    // Keeps the reconnect settings for the next login: the server and channel of the account data and the
    // current macro settings of the reconnect panel.
    void SaveReconnectState();
    // Keep a chat mode (0 off, 1 on).
    void SetWhisperMode(int32_t bOn);
    void SetCitizenChatMode(int32_t bOn);
    void SetGuildChatMode(int32_t bOn);
    void SetKingdomChatMode(int32_t bOn);
    // The drop list's up and down arrows move its selection (wrapping to the first row); 1 when taken.
    int32_t OnDropListArrowKey(int32_t nKey, int32_t nSelection);

    // The drop list window's root panel; null until built.
    SControl* m_pDropListWindow = nullptr;
    // The server date ('!#' notices) and time of day ('!!' notices) with the game clock of its arrival.
    int32_t m_nServerYear = 0;
    int32_t m_nServerDayOfYear = 0;
    int16_t m_nServerHour = 0;
    int16_t m_nServerMinute = 0;
    int16_t m_nServerSecond = 0;
    uint32_t m_nServerTimeStamp = 0;
    // Server id of the area boss, 0 none.
    int32_t m_nAreaBossId = 0;
    // Game clock of the player's death, 0 none.
    uint32_t m_nDeathTime = 0;
    SListBox* m_pChatList = nullptr;
    uint32_t m_nLastChatClearTime = 0;
    SControl* m_pChatModeButton = nullptr;
    SControl* m_pChatFilterText = nullptr;
    int32_t m_bWhisperMode = 0;
    int32_t m_bCitizenChatMode = 0;
    int32_t m_bGuildChatMode = 0;
    int32_t m_bKingdomChatMode = 0;
    // The character under the mouse pointer (null when none) and its 64-byte hover block.
    KXHuman* m_pHoveredCharacter = nullptr;
    uint8_t m_abyHoverBlock[64] = {};

    // The ground item the player walks to for picking it up; the item clears it when it is deleted.
    KXItem* m_pPickUpItem = nullptr;
};
