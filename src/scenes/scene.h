// KXScene: the base of every scene. It owns the control container with the notice panel, the reconnect
// panel, the two message boxes and the input-method labels, the group nodes, the cell-height grid and tile
// slots, the camera path of the login scenes and the fault report; it offers input to its controls first.
// The control files, the quest and text lists and the messages common to all scenes have files of their own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/node_ref.h"
#include "core/scene_interface.h"
#include "platform/gfx/d3dx9_math.h"
#include "ui/s_control_container.h"

class KXEffectBillBoard;
class KXGround;
class KXItem;
class KXObject;
class KXObjectContainer;
class KXSlotMove;
class KXSun;
template <class T> class Tracked;
class SListBox;

constexpr int kSceneGridSize = 256;
constexpr int kCameraPathMaxKeys = 1000;
constexpr int kSceneInfoLines = 10;
constexpr int kSceneStatusTexts = 4;
constexpr int kSceneReservedWords = 32;
constexpr int kSceneTileSlots = 2;
// The modal slots of the container that hold the two message boxes.
constexpr int kConfirmBoxModalSlot = 0;
constexpr int kNoticeBoxModalSlot = 4;

// One key of a camera path file ("<name>.bin": a u32 key count, then the keys).
#pragma pack(push, 1)
struct CameraPathKey {
    uint32_t m_uTime;    // ms from the path start
    int16_t m_nRelative; // 1: the offsets are added to the own character's position
    int16_t m_nReserved; // not read
    float m_fX;          // world offsets
    float m_fHeight;
    float m_fZ;
    float m_fYaw; // camera angles in radians
    float m_fPitch;
};
#pragma pack(pop)
static_assert(sizeof(CameraPathKey) == 28);

// The values a control record hands to the layout override: id, x, y, width, height and picture.
struct ControlLayout {
    int32_t m_nControlId;
    int32_t m_nX;
    int32_t m_nY;
    int32_t m_nWidth;
    int32_t m_nHeight;
    int32_t m_nPicture;
};

class KXScene : public SceneInterface {
public:
    KXScene();
    ~KXScene() override;

    // Every handler acts only while this is the current scene.
    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override;
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    int OnKeyDownEvent(int32_t nKey) override;
    int OnKeyUpEvent(int32_t nKey) override;
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    // The controls, the camera path, then the tile streaming; always 1.
    int FrameUpdate(uint32_t uTime) override;

    SControlContainer* GetControlContainer() override;
    int LoadControlFile(const char* szLayoutName) override;
    int ReservedSlot16(int32_t nA, int32_t nB, int32_t nC) override;
    int CreateSceneControls(const char* szFileName) override;
    int GetResourceId(const char* szName) override;
    int InitializeScene() override;
    int NotifyFocusedControl(int32_t nValue) override;
    int WantsAlphanumericInput() override;
    int OnControlEvent(int32_t nControlId, int32_t nValue) override = 0;
    int OnCommand(int32_t nCommandId) override;
    // Deletes the container with all its controls, then builds the scene again (from its base controls on).
    int ReinitializeScene() override;
    // A new container with the controls every scene has: the notice and reconnect panels, the two message
    // boxes, the centre text, the info and status lines and the input-method labels.
    void BuildBaseControls();
    void ReservedSlot25() override;

    int32_t GetSceneId() const override { return m_nSceneId; }
    TreeNode* GetEffectGroup() const override { return m_pEffectGroup; }
    TreeNode* GetObjectGroup() const override { return m_pObjectGroup; }
    TreeNode* GetItemGroup() const override { return m_pItemGroup; }
    SMessagePanel* GetMessagePanel() const override { return m_pMessagePanel; }
    SReconnectPanel* GetReconnectPanel() const override { return m_pReconnectPanel; }
    SMessageBox* GetConfirmBox() const override { return m_pConfirmBox; }
    SMessageBox* GetNoticeBox() const override { return m_pNoticeBox; }
    // The info lines show the candidates, the first two status texts the composition.
    SText* GetImeCandidateText(int nIndex) const override;
    SText* GetImeCompositionText(int nIndex) const override;
    SText* GetImeModeText() const override { return m_pImeModeText; }
    SText* GetImeDescText() const override { return m_pImeDescText; }
    KXHuman* GetOwnCharacter() const override { return m_pMyHuman; }
    KXSky* GetSky() const override { return m_pSky; }
    int32_t IsMapLoaded() const override { return m_bMapLoaded; }
    int32_t GetCameraInput() const override { return m_bCameraInput; }
    int16_t GetCameraPathMode() const override { return m_nCameraPathMode; }
    // Ground queries, forwarded to the loaded tile that holds the point (scene_ground.cpp).
    float GetTerrainHeight(float fX, float fZ) override;
    int32_t GetWaterHeight(float fX, float fZ, float fHeight, float* pfWaterHeight) override;
    // The current tile, then its links west, east, south, north; null when none holds the point.
    KXGround* FindGroundAt(float fX, float fZ) const;
    int32_t GetCellHeight(float fX, float fZ) const override;
    int32_t GetCellHeightByCell(int32_t nCellX, int32_t nCellZ) const;
    plat::D3DXCOLOR GetGroundColor(float fX, float fZ) const;
    int32_t GetGroundKind(float fX, float fZ) const;
    float GetSeaSurface(float fX, float fZ, float* pfOut) const;
    int32_t GetWaterHeightAtCell(float fX, float fZ, float* pfOut);
    void SetGroundVertexColor(float fX, float fZ, uint32_t dwColor);
    uint32_t GetReconnectNoticeTime() const override { return static_cast<uint32_t>(m_nReconnectNoticeTime); }
    void SetReconnectNoticeTime(uint32_t uTime) override { m_nReconnectNoticeTime = static_cast<int32_t>(uTime); }

    // The scene number of the resolution layout table: 3 field, 2 character select, 1 server select, else 0.
    static int32_t GetSceneKindRank(int32_t nSceneId);
    // May replace x, y, width and height from the application's layout table.
    void ApplyLayoutOverride(ControlLayout* pLayout);
    // Reads "<name>.bin" into the camera path (an unreadable file leaves it empty).
    void LoadCameraPath(const char* szName);
    // A new path's name, for the log line "Camera: the path NAME ends" written once when it reaches its last
    // key (scripted runs wait for it before they click what the camera shows).
    void NameCameraPath(const char* szName);
    // Per frame while m_nCameraPathMode is 0 or more.
    void PlayCameraPath();
    // Sends MSG_ClientFault with the code and the four values.
    void ReportClientFault(int32_t nCode, int32_t nA, int32_t nB, int32_t nC, int32_t nD);
    // True while this scene is g_pCurrentScene.
    bool IsCurrentScene() const { return g_pCurrentScene == this; }
    // Shows a text on the notice panel for the time given, with its sound.
    void ShowNotice(const char* szText, uint32_t uDurationMs);

    // Quest and text lists (one line per row; see scene_text_lists.cpp).
    int MarkQuestLevels(char* pMarks, const char* szFileName, char cMark);
    int FillQuestList(SListBox* pList, const char* szFileName, int32_t nPlayerLevel, int32_t nStage);
    uint32_t GetQuestMessage(char* szOut, size_t uOutSize, const char* szFileName, int32_t nLevel, int32_t nStage);
    int FillTextPage(SListBox* pList, const char* szFileName, int32_t nFirst, int32_t nLast);
    int FillColouredList(SListBox* pList, const char* szFileName);

    int32_t m_nSceneId = 0;
    std::unique_ptr<SControlContainer> m_pControlContainer;
    TreeNode* m_pEffectGroup = nullptr;
    TreeNode* m_pGroundEffectGroup = nullptr;
    TreeNode* m_pObjectGroup = nullptr;
    TreeNode* m_pItemGroup = nullptr; // made by the subclasses; deleted by the destructor
    TreeNode* m_pTextGroup = nullptr;
    KXGround* m_pCurrentGround = nullptr;
    KXSky* m_pSky = nullptr;
    KXSun* m_pSun = nullptr;
    KXHuman* m_pMyHuman = nullptr;
    int32_t m_bOutsideHoldArea = 0;
    int32_t m_bCriticalDataError = 0;
    SText* m_apInfoLines[kSceneInfoLines] = {};
    SText* m_apStatusTexts[kSceneStatusTexts] = {};
    SText* m_pImeDescText = nullptr;
    SText* m_pImeModeText = nullptr;
    int16_t m_aReservedWords[kSceneReservedWords] = {};
    TreeNode* m_pTileGroup = nullptr;
    KXGround* m_apGroundSlots[kSceneTileSlots] = {};
    KXObjectContainer* m_apObjectSlots[kSceneTileSlots] = {};
    int32_t m_nCurrentSlot = 0;
    KXHuman* m_pPickedHuman = nullptr;
    KXItem* m_pPickedGroundItem = nullptr;
    SMessagePanel* m_pMessagePanel = nullptr;
    SReconnectPanel* m_pReconnectPanel = nullptr;
    SControl* m_pRankingPanel = nullptr;
    KXSlotMove* m_pSlotMovePanel = nullptr;
    SText* m_pCenterText = nullptr;
    SMessageBox* m_pConfirmBox = nullptr;
    // The item tooltip panel (control 258); null in scenes without one.
    SControl* m_pTooltipPanel = nullptr;
    SMessageBox* m_pNoticeBox = nullptr;
    int8_t m_aCellHeights[kSceneGridSize][kSceneGridSize] = {};
    int8_t m_aBaseCellHeights[kSceneGridSize][kSceneGridSize] = {};
    int16_t m_nCameraPathMode = -1;
    uint32_t m_nCameraPathStart = 0;
    int32_t m_bMapOverlay = 0;
    uint32_t m_nTileLoadTime = 0;
    int32_t m_bMapLoaded = 0;
    int32_t m_nCameraKeyCount = 0;
    CameraPathKey m_aCameraKeys[kCameraPathMaxKeys] = {};
    char m_szCameraPathName[64] = {};
    int32_t m_bCameraPathEndLogged = 0;
    uint32_t m_nTimedCommandTime = 0;
    // Set while a server move waits for the connection to close (the field scene replays it then).
    int32_t m_bServerMovePending = 0;
    int32_t m_nReconnectNoticeTime = 0;
    // Set by the scenes whose camera the mouse may orbit; 0 at construction.
    int32_t m_bCameraInput = 0;
    // The state code of the last field-state message (signed); trees of types 354, 377 and 378 follow it
    // in the field scene.
    int8_t m_cFieldStateCode = 0;
    // The beacon of the object lists (the type-2035 object at world (2366.5, 3926.5)) and its two
    // billboards; empty until a list places it. The tile's object container owns them, so the references
    // clear themselves when the tile goes.
    NodeRef<Tracked<KXObject>> m_pBeaconObject;
    NodeRef<Tracked<KXEffectBillBoard>> m_pBeaconBillboardA;
    NodeRef<Tracked<KXEffectBillBoard>> m_pBeaconBillboardB;

    // --- field tiles ---
    // Terrain tile streaming (scene_tiles.cpp). The neighbour in a direction (0 x - 1, 1 x + 1, 2 y - 1,
    // 3 y + 1) into the other slot; 1 when loaded.
    int LoadFieldTileMap(int32_t nDirection);
    // Makes tile (tx, ty) current, loading it (both slots replaced) unless it is one of the loaded pair.
    void LoadFieldTile(int32_t nTileX, int32_t nTileY);
    // LoadFieldTile with the own character's tile.
    void LoadPlayerTile();
    // The first tile of a scene into slot 0, made current: its rows into the grid, the grid origin, the
    // tile and its object container under m_pTileGroup. The bits of kStartTile* say what failed; the
    // caller reports its own fault codes. A tile whose terrain failed stays current, unloaded.
    int32_t LoadStartTile(const char* szTrnName, const char* szDatName);
    // LoadStartTile's two halves for a start that has work between them: the slots emptied, the terrain
    // loaded and made current with its minimap, its object container placed; then the object list, the
    // grid and its origin, the tile placed. Each returns the kStartTile* bit of what failed.
    int32_t BeginStartTile(const char* szTrnName);
    int32_t FinishStartTile(const char* szDatName);
    // Called after every successful load; empty here.
    virtual void OnFieldTileLoaded(const char* szTrnName);
    // The field scene's overlay switch control and its sky and map panel after a LoadFieldTile; empty here.
    virtual void ResetMapOverlayControl();
    virtual void OnFieldTileSettled();
    // Copy-grid byte at the point; -10000 outside the grid.
    int32_t GetBaseCellHeight(float fX, float fZ) const;
    // The terrain point under the mouse ray, preferring hits near the own character's height.
    struct Vector3 PickGroundPoint();
    // Makes a linked tile current (the other slot); nothing is loaded.
    void SwitchToLinkedTile(KXGround* pGround);
    // The edge tests of the frame update against the own character.
    void StreamFieldTiles();
    // The grid copy, the hook, the minimap and the load time after a neighbour load.
    void FinishTileLoad(const char* szTrnName);
    // LoadFieldTile's load into slot 0; false when it failed (the fault is reported).
    bool LoadTileIntoFirstSlot(int32_t nTileX, int32_t nTileY);

private:
    // The notices, the lost connection, the chat list row of MSG_ServerText (scene_messages.cpp).
    void OnConnectionLost();
    void OnServerTextId(const uint8_t* pMessage);
    void OnServerTextFormat(const uint8_t* pMessage);
    // 1: consumed without a chat row.
    int OnServerText(const uint8_t* pMessage);
    void AddServerTextRows(char* szText);
    void OnChatListText(const uint8_t* pMessage);
};

// KXDemoScene (scene code 8): its initialisation always fails, so it never becomes current.
class KXDemoScene : public KXScene {
public:
    KXDemoScene();
    ~KXDemoScene() override;

    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override;
    int OnMouseEvent(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY) override;
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    int FrameUpdate(uint32_t uTime) override;
    int InitializeScene() override;
    int OnControlEvent(int32_t nControlId, int32_t nValue) override;
};

// The current scene as a scene object, or null.
inline KXScene* GetCurrentKXScene() {
    return static_cast<KXScene*>(g_pCurrentScene);
}
