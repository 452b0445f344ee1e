// KXScene: the scene base (the part the client core relies on): scene kind, control container,
// group nodes and the message panel.
#pragma once
#include "core/tree_node.h"
#include "ui/control_container.h"
#include "ui/message_panel.h"

#include <cstdint>
#include <memory>

constexpr int32_t kSceneKindField = 30000;
constexpr int32_t kSceneKindSelectChar = 30001;
constexpr int32_t kSceneKindSelectServer = 30004;

class KXScene : public TreeNode {
public:
    KXScene();
    ~KXScene() override;

    virtual int32_t GetSceneId();
    virtual SControlContainer* GetControlContainer();
    // Non-zero on success; 0 makes the scene switch delete the scene and close the program.
    virtual int InitializeScene();
    virtual int OnControlEvent(int32_t nControlId, int32_t nValue);
    virtual int OnCommand(int32_t nCommandId);
    virtual int WantsAlphanumericInput();
    virtual int NotifyFocusedControl(int32_t nValue);

    int32_t m_nSceneKind = 0;
    std::unique_ptr<SControlContainer> m_pControlContainer;
    // Children of the scene.
    TreeNode* m_pEffectGroup = nullptr;
    TreeNode* m_pObjectContainer = nullptr;
    TreeNode* m_pObjectContainer2 = nullptr;
    SMessagePanel* m_pMessagePanel = nullptr; // under the container's root control
    int32_t m_bMapReady = 0;
};
