// KXSelectCharScene: the character-select scene (scene code 5, id 30001): the account's four characters on
// a small set, their info panel and camera moves, entering the world, deleting, and the creation view with
// its class previews; the second password gates all of it.
#pragma once
#include "scenes/scene.h"

class KXHuman;
class SEditableText;
class SListBox;
class SPanel;
class SText;

// Controls of "UI\SelCharScene2.txt" that the scene uses.
constexpr int32_t kSelCharListPanelId = 1281;
constexpr int32_t kSelCharInfoPanelId = 1282;
constexpr int32_t kSelCharPassThroughId = 1283;
constexpr int32_t kSelCharNameTextId = 1286;
constexpr int32_t kSelCharClassTextId = 1288;
constexpr int32_t kSelCharLevelTextId = 1289;
constexpr int32_t kSelCharRegionTextId = 1296;
constexpr int32_t kSelCharFaceValueTextId = 1312;
constexpr int32_t kSelCharValueTextId = 1313;
constexpr int32_t kSelCharBigValueTextId = 1314;
constexpr int32_t kSelCharBackCodeTextId = 1315;
constexpr int32_t kSelCharStatTextIds[4] = {1316, 1317, 1318, 1319};
constexpr int32_t kSelCharMasteryTextIds[4] = {1321, 1322, 1323, 1324};
constexpr int32_t kSelCharBackPictureId = 1377;
constexpr int32_t kSelCharCreatePanelFirstId = 1537;
constexpr int32_t kSelCharCreatePanelLastId = 1541;
constexpr int32_t kSelCharClassPanelId = 1542;
constexpr int32_t kSelCharCreatePassThroughIds[2] = {1543, 1544};
constexpr int32_t kSelCharCreateButtonId = 1545;
constexpr int32_t kSelCharLeaveClassId = 1552;
constexpr int32_t kSelCharClassStatTextIds[4] = {1562, 1563, 1564, 1565};
constexpr int32_t kSelCharDeleteNamePanelId = 1568;
constexpr int32_t kSelCharDeleteNameInputId = 1569;
constexpr int32_t kSelCharDeleteNameOkId = 628;
constexpr int32_t kSelCharDeleteNameCancelId = 629;
constexpr int32_t kSelCharEnterId = 4612;
constexpr int32_t kSelCharNewId = 4613;
constexpr int32_t kSelCharDeleteId = 4615;
constexpr int32_t kSelCharPutBackId = 4616;
constexpr int32_t kSelCharNameInputId = 4626;
constexpr int32_t kSelCharImeToggleId = 4628;
constexpr int32_t kSelCharClassLineIds[4] = {5648, 5649, 5650, 5651};
constexpr int32_t kSelCharSideButtonIds[3] = {5654, 5655, 5672};
constexpr int32_t kSelCharLoweredTextId = 5656;
constexpr int32_t kSelCharClassNameId = 5666;
constexpr int32_t kSelCharClassBarIds[4] = {5667, 5668, 5669, 5670};
constexpr int32_t kSelCharClassDescListId = 5671;
constexpr int32_t kSelCharLeaveId = 5673;
constexpr int32_t kSelCharPasswordPanelId = 65885;
constexpr int32_t kSelCharPasswordOkId = 65886;
constexpr int32_t kSelCharPasswordCancelId = 65887;
constexpr int32_t kSelCharPasswordInputId = 65889;
constexpr int32_t kSelCharCentredPanelId = 66128;
constexpr int32_t kSelCharKeypadPanelId = 66432;
constexpr int32_t kSelCharSideAnchorId = 1054274;
// The confirm box's request codes of this scene.
constexpr int32_t kSelCharQuitQuestion = 65796;
constexpr int32_t kSelCharSlotDeleteQuestion = 1;

constexpr int32_t kViewModeList = 1;
constexpr int32_t kViewModeCreate = 0;
constexpr int kSelCharClasses = 4;

// One class line of "UI\selchar.txt": face, helmet, body, back piece, second hand, first hand, refine, wing.
struct SelCharClassLine {
    int32_t anField[8];
};

class KXSelectCharScene : public KXScene {
public:
    KXSelectCharScene();
    ~KXSelectCharScene() override;

    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override;
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    int OnKeyDownEvent(int32_t nKey) override;
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    int FrameUpdate(uint32_t uTime) override;
    // 1, or 0 when the set's object list is missing.
    int InitializeScene() override;
    int OnControlEvent(int32_t nControlId, int32_t nValue) override;
    TreeNode* GetSlotCharacter(int32_t nSlot) const override;
    SControl* GetSlotEntryControl(int32_t nIndex) const override;
    // 1 list view, anything else the creation view.
    virtual void SetViewMode(int32_t nMode);

    // The character shown in each slot (null when none) and the three list controls; not owned.
    TreeNode* m_apSlotCharacters[kSelectSceneSlots] = {};
    SControl* m_apEntryControls[kSelectSceneEntryControls] = {};

    // --- scene data, life cycle, messages, creation view, slot characters, camera ---
    // Builds the slot characters from the character list: mode 0 at start, 1 after list A, 2 after list B.
    void RefreshSlots(int32_t nMode);
    // Plays the camera path file "<name>.bin" from now.
    void StartCameraPath(const char* szName);
    // A two-key path between the eye point of the set and a spot in front of slot character or class
    // preview nIndex; bToward 1 moves in, 0 back.
    void MoveCameraToCharacter(int32_t nIndex, int32_t bToward, int32_t bIsSlot);
    // The class previews from "UI\selchar.txt" (none when it cannot be opened).
    void BuildClassPreviews();
    // The left button release in each view, after the common checks; 1 consumed.
    int PickSlotCharacter();
    int PickClassPreview();
    // Control 1545 (also Enter in the name input).
    void RequestCreate();
    // Control 1552 (also Escape while the class panel shows).
    void LeaveClassPreview();
    // The delete requests of the three roads.
    void SendDelete(int32_t nSlot, const char* szConfirm);
    void OnDeleteNameConfirmed();
    void OnDeletePasswordConfirmed();
    void OnDeleteReply(const uint8_t* pMessage);
    void OnEnterWorld(const uint8_t* pMessage);
    void OnSlotEffect(const uint8_t* pMessage);
    void FillInfoPanel(int32_t nSlot);
    // The notice panel with a numbered text (a "%s"-free default when the table has none).
    void ShowTextNotice(int32_t nTextId, uint32_t uMs);
    SControl* Find(int32_t nControlId) const;
    void SetShown(int32_t nControlId, int32_t bShown) const;
    void SetEnabledById(int32_t nControlId, int32_t bEnabled) const;
    bool IsShown(int32_t nControlId) const;
    void SetTextById(int32_t nControlId, const char* szText) const;
    // The name bytes of slot s in the character list (null without an ObjectManager).
    static const char* SlotName(int32_t nSlot);

    int32_t m_bDeletePending = 0;
    KXHuman* m_apSlotHumans[kSelectSceneSlots] = {};
    KXHuman* m_apClassHumans[kSelCharClasses] = {};
    // The class lines read from "UI\selchar.txt" (m_nClassLines of them).
    SelCharClassLine m_aClassLines[kSelCharClasses] = {};
    int32_t m_nClassLines = 0;
    uint32_t m_nDeleteRequestTime = 0;
    uint32_t m_nEnterRequestTime = 0;
    uint32_t m_nCreateRequestTime = 0;
    float m_afSlotEffectOrigin[2] = {2052.0f, 2052.0f};
    int32_t m_nViewMode = kViewModeList;

    // --- second password and automatic re-entry ---
    // New random digit order, new button captions, empty input.
    void ShuffleKeypad();
    // Appends the digit of button nButton (0..9) unless six are typed.
    void OnKeypadDigit(int32_t nButton);
    // The digit shown on each button, the digits typed so far, the first entry of a new password
    // and the old password sent with a change request until the server accepts it; each wiped after use.
    uint8_t m_abyKeypadDigits[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    char m_szKeypadInput[10] = {};
    char m_szFirstNewPassword[10] = {};
    char m_szPendingPassword[10] = {};
    uint32_t m_uPasswordSendTime = 0;
    // The scene's handlers offer these first; 1 when the second password took the event.
    int OnPasswordControl(int32_t nControlId, int32_t nValue);
    int OnPasswordMouse(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY);
    int OnPasswordPacket(int32_t nType, const uint8_t* pMessage);
    // Each frame: the automatic re-entry after a lost connection.
    void RunAutomaticReentry(uint32_t uNow);

    // --- title labels (the social folder's select_char_title_labels.cpp) ---
    // Each frame after the base update: the labels over the four slot characters and the selected one's.
    void UpdateTitleLabels();
    // One label's controls, owned by the control container (made once, kept for the scene).
    struct TitleLabelControls {
        SText* pText = nullptr;
        SPanel* pBacking = nullptr;
        SPanel* pPicture = nullptr;
    };
    TitleLabelControls m_aSlotTitleLabels[kSelectSceneSlots];
    TitleLabelControls m_SelectedTitleLabel;
};
