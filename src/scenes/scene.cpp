// KXScene: builds the control container, the message panel and the three group nodes.
#include "scenes/scene.h"

KXScene::KXScene() : TreeNode(0), m_pControlContainer(std::make_unique<SControlContainer>(this)) {
    m_pMessagePanel = new SMessagePanel("Message Panel", 160, 80, 480, 24, 2000);
    m_pControlContainer->AddControl(m_pMessagePanel);
    m_pObjectContainer2 = new TreeNode(0);
    m_pObjectContainer = new TreeNode(0);
    m_pEffectGroup = new TreeNode(0);
    AddChild(m_pObjectContainer2);
    AddChild(m_pObjectContainer);
    AddChild(m_pEffectGroup);
}

// The group nodes go with the subtree (TreeNode), the controls with the container.
KXScene::~KXScene() = default;

int32_t KXScene::GetSceneId() {
    return m_nSceneKind;
}

SControlContainer* KXScene::GetControlContainer() {
    return m_pControlContainer.get();
}

int KXScene::InitializeScene() {
    return 1;
}

int KXScene::OnControlEvent(int32_t, int32_t) {
    return 0;
}

int KXScene::OnCommand(int32_t) {
    return 1;
}

int KXScene::WantsAlphanumericInput() {
    return 0;
}

int KXScene::NotifyFocusedControl(int32_t) {
    return 0;
}
