// SceneInterface: the current scene as the client core, the renderer, the controls and the world objects
// reach it. The scene base (KXScene, src/scenes) implements it; nothing below the scenes includes a scene
// class, so the scene classes change without touching these folders.
#pragma once
#include <cstdint>

#include "core/tree_node.h"

class KXHuman;
class KXSky;
class SControl;
class SControlContainer;
class SMessageBox;
class SMessagePanel;
class SReconnectPanel;
class SText;
struct FieldReconnectFields;

// Scene ids (KXScene::GetSceneId).
constexpr int32_t kSceneKindField = 30000;
constexpr int32_t kSceneKindSelectChar = 30001;
constexpr int32_t kSceneKindSelectServer = 30004;

// Height of a point that no loaded terrain tile holds.
constexpr float kNoTerrainHeight = -10000.0f;

constexpr int kImeCandidateTexts = 10;
constexpr int kImeCompositionTexts = 2;
constexpr int kSelectSceneSlots = 4;
constexpr int kSelectSceneEntryControls = 3;

class SceneInterface : public TreeNode {
public:
    SceneInterface() : TreeNode(0) {}
    ~SceneInterface() override = default;

    // The scene base's own operations after TreeNode's, in their order.
    virtual SControlContainer* GetControlContainer() = 0;
    virtual int LoadControlFile(const char* szLayoutName) = 0;
    virtual int ReservedSlot16(int32_t nA, int32_t nB, int32_t nC) = 0;
    virtual int CreateSceneControls(const char* szFileName) = 0;
    virtual int GetResourceId(const char* szName) = 0;
    // Non-zero on success; 0 makes the scene switch delete the scene and close the program.
    virtual int InitializeScene() = 0;
    virtual int NotifyFocusedControl(int32_t nValue) = 0;
    virtual int WantsAlphanumericInput() = 0;
    virtual int OnControlEvent(int32_t nControlId, int32_t nValue) = 0;
    virtual int OnCommand(int32_t nCommandId) = 0;
    virtual int ReinitializeScene() = 0;
    virtual void ReservedSlot25() = 0;

    // What the folders below the scenes read and write of a scene.
    virtual int32_t GetSceneId() const = 0;
    // Group nodes: effects; characters and placed objects; ground items (null in scenes without one).
    virtual TreeNode* GetEffectGroup() const = 0;
    virtual TreeNode* GetObjectGroup() const = 0;
    virtual TreeNode* GetItemGroup() const = 0;
    virtual SMessagePanel* GetMessagePanel() const = 0;
    virtual SReconnectPanel* GetReconnectPanel() const = 0;
    // The OK/Cancel box (control 4617) and the OK box.
    virtual SMessageBox* GetConfirmBox() const = 0;
    virtual SMessageBox* GetNoticeBox() const = 0;
    // The input method's texts: candidates 0..9, composition texts 0..1, the mode label ("Ch"/"En") and the
    // input-method name label; null outside the ranges.
    virtual SText* GetImeCandidateText(int nIndex) const = 0;
    virtual SText* GetImeCompositionText(int nIndex) const = 0;
    virtual SText* GetImeModeText() const = 0;
    virtual SText* GetImeDescText() const = 0;
    // The player's own character; null while there is none.
    virtual KXHuman* GetOwnCharacter() const = 0;
    virtual KXSky* GetSky() const = 0;
    // 1 once the current tile has been loaded for a while; the clock synchronisation waits for it.
    virtual int32_t IsMapLoaded() const = 0;
    // Non-zero lets the mouse orbit the camera.
    virtual int32_t GetCameraInput() const = 0;
    // Negative while no camera path runs; the mouse drives the camera only then.
    virtual int16_t GetCameraPathMode() const = 0;
    // Ground queries over the loaded tiles.
    virtual float GetTerrainHeight(float fX, float fZ) = 0;
    virtual int32_t GetWaterHeight(float fX, float fZ, float fHeight, float* pfWaterHeight) = 0;
    // The cell-height grid's byte under a point (tenths of a unit); 0 in scenes without one.
    virtual int32_t GetCellHeight(float /*fX*/, float /*fZ*/) const { return 0; }
    // Game clock of the last reconnect notice or login attempt, 0 none.
    virtual uint32_t GetReconnectNoticeTime() const = 0;
    virtual void SetReconnectNoticeTime(uint32_t uTime) = 0;
    // Character select: the character shown in a slot and the list controls hidden when one is entered.
    virtual TreeNode* GetSlotCharacter(int32_t nSlot) const { return nullptr; }
    virtual SControl* GetSlotEntryControl(int32_t nIndex) const { return nullptr; }
    // The field scene's chat prefix buffer (kChatPrefixBufferBytes bytes); null in other scenes.
    virtual char* GetChatPrefixBuffer() { return nullptr; }
    // The field scene's reconnect references (its CC-macro controls and hunt anchor); null elsewhere.
    virtual FieldReconnectFields* GetReconnectFields() { return nullptr; }
};

// The current scene; null between scenes.
extern SceneInterface* g_pCurrentScene;

// Creates the scene of a scene code (7 server select, 5 character select, 0 and 9 field, 8 demo) with its
// constructor, not yet initialised; null for other codes. Defined with the scene classes.
SceneInterface* CreateSceneForCode(int32_t nCode);

// The current scene's own character, or null.
inline KXHuman* GetCurrentOwnCharacter() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetOwnCharacter() : nullptr;
}
