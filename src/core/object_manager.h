// ObjectManager: the root of the scene graph, the current scene and its switch by scene code, the event
// walks and deferred deletion, and the logged-in account's data blocks; the motion and resource tables.
#pragma once
#include "core/item_request_buffers.h"
#include "core/scene_interface.h"
#include "core/tree_node.h"
#include "rules/character_record.h"
#include "rules/item_slot.h"

#include <cstddef>
#include <cstdint>

class KXCamera;

constexpr int kCharacterListBytes = 968;
constexpr int kStorageSlots = 168;
constexpr int kPartySlots = 12;
constexpr int kPartySlotBytes = 56;
constexpr int kSkillBarSlots = 20;
constexpr int kCharacterSlotRecords = 4;
constexpr int kResourceRecords = 2560;
constexpr int kResourceNameBytes = 48;
constexpr int kFieldSceneBlockBytes = 13200;
constexpr int kModelKinds = 256;
constexpr int kMotionRows = 56;
constexpr int kPlayerMotionVariants = 4;
constexpr uint8_t kNoSelectedCharacter = 255;
constexpr uint8_t kEmptySkillBarSlot = 255;

// Scene codes of ObjectManager::SwitchScene.
constexpr int32_t kSceneCodeField = 0;
constexpr int32_t kSceneCodeSelectChar = 5;
constexpr int32_t kSceneCodeSelectServer = 7;
constexpr int32_t kSceneCodeDemo = 8;
constexpr int32_t kSceneCodeFieldAgain = 9;

// One record of "UI\RC.bin".
struct ResourceEntry {
    char m_szName[kResourceNameBytes]; // NUL-terminated
    int32_t m_nId;
};
static_assert(sizeof(ResourceEntry) == 52);

// From MSG_CharacterSlotPosition: two 32-bit values, a 16-bit value and a byte.
struct CharacterSlotRecord {
    int32_t m_nValue0;
    int32_t m_nValue1;
    int16_t m_nValue2;
    uint8_t m_byValue3;
    uint8_t m_byPadding;
};
static_assert(sizeof(CharacterSlotRecord) == 12);

struct MotionEntry {
    int32_t m_nAnimation;
    int32_t m_nTiming;
    int32_t m_nSound;
};

struct MotionVariant {
    int32_t m_nAnimation;
    int32_t m_nTiming;
};

// Filled by ObjectManager::LoadAnimationSounds; read by the character code.
extern MotionEntry g_aMotionTable[kModelKinds][kMotionRows];
// Model kinds 0 and 1: four (animation, timing) variants per motion row.
extern MotionVariant g_aPlayerMotionVariants[2][kMotionRows][kPlayerMotionVariants];
// Width and height per model type; the character code holds the start values.
extern float ModelSizeTable[kModelKinds][2];

// Makes the scene of a scene code (null for unknown codes): CreateSceneForCode unless a test installs its own.
using SceneFactory = SceneInterface* (*)(int32_t nCode);
// Null restores CreateSceneForCode; returns the previous factory.
// test seam: tests put their own in place
SceneFactory SetSceneFactory(SceneFactory pFactory);

class ObjectManager {
public:
    // Publishes itself in g_pObjectManager, loads "UI\RC.bin" and "AniSound4.txt", builds root and camera.
    ObjectManager();
    // Deletes the root (camera and every scene under it).
    virtual ~ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    virtual void ReservedOperation();
    // Event walks from the current scene; 1 when a node consumed the event.
    virtual int DispatchPacket(int32_t nType, const uint8_t* pMessage);
    virtual int DispatchMouse(uint32_t uMessage, uint32_t uButtons, int32_t nX, int32_t nY);
    virtual int DispatchKeyDown(int32_t nKey);
    virtual int DispatchKeyUp(int32_t nKey);
    virtual int DispatchChar(int32_t nChar, uint32_t uFlags);
    virtual void CheckImeMode();
    virtual void NotifyScene(int32_t nValue);
    virtual int DispatchExtraEvent(int32_t nA, int32_t nB);
    virtual void FrameUpdate(uint32_t uTime);
    virtual void CountNodes(TreeNode* pStart, uint32_t uTime);
    virtual TreeNode* FindNodeByValue(int32_t nValue);
    virtual TreeNode* FindObjectByValue(int32_t nValue);
    virtual TreeNode* FindEffectByValue(int32_t nValue);
    virtual void RestoreDeviceObjects();
    virtual void InvalidateDeviceObjects();
    virtual void DrawRenderBuckets();
    virtual void Draw();
    virtual void DrawPreviewModel(float fDistance);
    virtual void SwitchScene(int32_t nCode);
    virtual void SetCurrentScene(SceneInterface* pScene);
    virtual SceneInterface* GetCurrentScene();
    // Clears every link to the object in the effect group of its owning scene, when that is a field scene.
    virtual void ForgetObject(TreeNode* pObject, SceneInterface* pOwningScene);
    // 0 when read, 1 when the file could not be opened.
    virtual int LoadResourceTable();
    virtual void LoadAnimationSounds();
    virtual KXCamera* GetCamera();

    // Marking never deletes; the next DeleteDeadNodes does.
    void MarkDead(TreeNode* pNode);
    void MarkDeadByValue(int32_t nValue);
    void DeleteDeadNodes();
    void ClearRenderBuckets();

    // Account data from the login road's messages (each checked against its size first); false when short.
    bool StoreLoginReply(const uint8_t* pMessage);
    bool StoreCharacterList(const uint8_t* pMessage);
    bool StoreEnterWorld(const uint8_t* pMessage);
    // A 56-byte party record: over the slot with its key, else the first free slot, else slot 0.
    void StorePartySlot(const uint8_t* pRecord);
    // The id of a "UI\RC.bin" name; false when it is not in the table.
    bool FindResourceId(const char* szName, int32_t* pnId) const;

    bool IsDeletionPending() const { return m_nPendingDeletion != 0; }
    int32_t GetCurrentSceneCode() const { return m_nCurrentSceneCode; }
    TreeNode* GetRootNode() const { return m_pRootNode; } // test seam
    SceneInterface* GetHeldPreviousScene() const { return m_pHeldPreviousScene; }
    // The scene being deleted clears the pointer itself, so nothing deletes it twice.
    void ClearHeldPreviousScene() { m_pHeldPreviousScene = nullptr; }

    // Account and character data, read and written by the scenes and windows.
    uint8_t m_abyCharacterList[kCharacterListBytes];
    ItemSlot m_aStorage[kStorageSlots];
    CharacterRecord m_OwnCharacter;
    uint8_t m_aabyPartySlots[kPartySlots][kPartySlotBytes];
    int32_t m_nEnterWorldValue = 0;
    int32_t m_nLoginValue = 0;
    int32_t m_anFieldSceneWords[2] = {};
    int32_t m_nOwnClientId = 0;
    uint8_t m_bySelectedCharacter = kNoSelectedCharacter;
    uint8_t m_bySkillBarSlot = 0;
    uint8_t m_abySkillBar[kSkillBarSlots];
    int32_t m_nShopValue = 0;
    int16_t m_anSkillMoveFields[2] = {};
    CharacterSlotRecord m_aCharacterSlots[kCharacterSlotRecords];
    ResourceEntry m_aResourceTable[kResourceRecords];
    TreeNode* m_pPreviewModel = nullptr;
    int32_t m_anServerChoice[2] = {-1, -1};
    int32_t m_anLoginRoadWords[2] = {};
    int32_t m_nSessionFlag = 0;
    // Set by the alternative NPC shop list (464) before the list is shown.
    int32_t m_bNpcShopActive = 0;
    // The server number logged in to (-1 before a login) and the last value of message 2778.
    int32_t m_nCurrentServer = -1;
    int32_t m_nServerValue2778 = 0;
    uint8_t m_abyFieldSceneBlock[kFieldSceneBlockBytes];
    // The trade offer (899) and the eight- and three-slot combine requests (934, 960); bag slots -1.
    TradeStateMsg m_TradeStateMsg;
    ItemCombineMsg m_EightSlotCombineMsg;
    ItemCombineMsg m_ThreeSlotCombineMsg;
    // The own guild emblem key (index in the low 12 bits, group in the high four), 0 for none.
    uint16_t m_wOwnGroupSign = 0;
    // The allied guild word of 936 (0 none): the attack, skill and bar rules treat its members as friends.
    uint16_t m_nAllyGuildWord = 0;

private:
    TreeNode* m_pRootNode = nullptr;
    int32_t m_nCurrentSceneCode = -1;
    KXCamera* m_pCamera = nullptr;
    SceneInterface* m_pHeldPreviousScene = nullptr;
    int32_t m_nPendingDeletion = 0;
};

extern ObjectManager* g_pObjectManager;
// Filled by ObjectManager::CountNodes.
extern int32_t g_nStatLiveNodes;
extern int32_t g_nStatVisitedNodes;

// The eye and target of the preview model's own look-at camera.
void ComputePreviewView(float fModelX, float fModelY, float fModelHeight, float fFacing, float fDistance, float* pfEye,
                        float* pfTarget);
