// The character GL picture fixture.
#include "characters/human_gl_fixture.h"

#include "characters/wing_lookup.h"
#include "render/sprite_drawing.h"
#include "render/texture_manager.h"
#include "rules/data_files.h"
#include "rules/small_rules.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_wings.h"
#include "ui/sprite_queue.h"

namespace humangl {

using namespace plat;

namespace {

// Draws real characters through the OpenGL back end and hands the pixels back to the test. SetUp
// writes and loads the sample data on a hidden window's device and puts its own mesh lookup in
// place. A test then dresses a character, poses it and passes a draw callback to Frame, which
// reads the picture that CountWhere examines. The lookup and the wing state are global, so
// TearDown resets them. This pointer lets the lookup, a free function, reach the running fixture's
// mesh.
KXMesh* g_pGlCullMesh = nullptr;
// Mesh 3 is answered with the fixture's own mesh, whose radius SetUp makes 1000; other numbers go
// on to the mesh manager, or give null when there is none.
KXMesh* GlMeshLookup(int32_t nMesh, int32_t bEffect, uint32_t uKeep) {
    if (nMesh == 3) {
        return g_pGlCullMesh;
    }
    return g_pMeshManager != nullptr ? g_pMeshManager->GetMesh(nMesh, bEffect, uKeep) : nullptr;
}

} // namespace

// Returns void because the ASSERT macros need it; a failure leaves only this function, so the
// caller carries on unless it checks. The window comes first since Init needs its handle, and the
// back end is chosen before the device is made.
void OpenGlDevice(std::unique_ptr<gltest::HiddenWindow>& rWindow, std::unique_ptr<RenderDevice>& rDevice, int nWidth,
                  int nHeight, const std::function<std::string()>& fnLog) {
    rWindow = std::make_unique<gltest::HiddenWindow>(nWidth, nHeight);
    ASSERT_TRUE(rWindow->IsOpen()) << rWindow->Error();
    ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
    rDevice = std::make_unique<RenderDevice>(uint32_t(nWidth), uint32_t(nHeight), 32, 0);
    ASSERT_EQ(rDevice->Init(rWindow->Handle()), 1) << fnLog();
    ASSERT_NE(GetGlBackendStats(rDevice->m_pDevice), nullptr);
}

void HumanGlTest::MakeEffectDevice() {
    OpenGlDevice(m_pWindow, m_pDevice, m_nWidth, m_nHeight, [this] { return Log(); });
}

void HumanGlTest::SetUp() {
    HumanInitTest::SetUp();
    ASSERT_TRUE(sampledata::WriteItemFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteWingFiles(m_folder.Path()));
    ASSERT_EQ(LoadItemList(), 1) << Log();
    // The old manager is destroyed before the skeleton table is cleared and a new one built;
    // assigning directly would construct the new one while the old still lived.
    m_pMeshes.reset();
    for (SkeletonDef& rDef : g_aSkeletonDefs) {
        rDef.Clear();
    }
    m_pMeshes = std::make_unique<MeshManager>();
    ASSERT_EQ(m_pMeshes->LoadBoneAnimations(), 1) << Log();
    ASSERT_TRUE(g_pTextureManager->LoadModelTextureList());
    ASSERT_TRUE(g_pTextureManager->LoadEffectTextureList());
    ResetWingFileState();
    ResetWingModelTypes();
    ResetAttachBindPoses();
    m_cull.m_fRadius = 1000.0f;
    g_pGlCullMesh = &m_cull;
    // The previous lookup is kept so that TearDown can put it back.
    m_pfnOldLookup = SetMeshLookup(GlMeshLookup);
    GetSettings().m_nWingMotion = 0;
    SetClock(50000);
}

void HumanGlTest::TearDown() {
    SetMeshLookup(m_pfnOldLookup);
    g_pGlCullMesh = nullptr;
    ResetWingFileState();
    ResetWingModelTypes();
    ResetAttachBindPoses();
    if (m_pField != nullptr) {
        // The current scene is moved off the field scene and the characters are released while
        // that scene still exists; only then is it deleted.
        g_pCurrentScene = m_pScene;
        m_vHumans.clear();
        delete m_pField;
        m_pField = nullptr;
    }
    HumanInitTest::TearDown();
    // The window goes last, after the base teardown, because the device was initialised on its
    // handle.
    m_pWindow.reset();
}

KXHuman* HumanGlTest::MakeDressed(float fYaw) {
    KXHuman* p = MakeHuman(1, 0);
    // The wing fields are set before InitObject, so that they are in place when the character is
    // initialised.
    p->m_sWingItem = int16_t(sampledata::kSampleWingItem);
    p->m_cWingGlowCode = 0;
    p->InitObject();
    p->SetAngle(0.0f, fYaw, 0.0f);
    p->SetPosition(0.0f, 0.0f, 0.0f);
    return p;
}

void HumanGlTest::Pose(KXHuman& h) {
    for (SkinnedModel* p : {h.m_pMountModel, h.m_pModel, h.m_pWingModel}) {
        if (p != nullptr) {
            p->UpdateAnimation();
        }
    }
}

bool HumanGlTest::Frame(const std::function<void()>& fnDraw, gltest::Picture& rPicture) {
    m_pDevice->m_pDevice->EndScene(); // the fixture opened one; the frame opens its own
    m_pDevice->m_dwClearColor = kClear;
    if (m_pDevice->BeginFrame(1) != 1) {
        return false;
    }
    m_pDevice->SetCameraView(m_vEye.x, m_vEye.y, m_vEye.z, 0.0f, 1.0f, 0.0f);
    m_pDevice->SetProjection();
    KXCamera* pCamera = m_pManager->GetCamera();
    // The eye is written to the scene camera as well as the device, so code that reads either one
    // sees the same viewpoint.
    pCamera->m_afEye[0] = m_vEye.x, pCamera->m_afEye[1] = m_vEye.y, pCamera->m_afEye[2] = m_vEye.z;
    fnDraw();
    // The pixels are read while the frame is still open, after the callback has drawn; the scene
    // opened below restores the state the fixture had on entry.
    const bool bOk = gltest::ReadBackBuffer(m_pDevice->m_pDevice, rPicture);
    m_pDevice->EndFrame(0);
    m_pDevice->m_pDevice->BeginScene();
    return bOk;
}

void HumanGlTest::DrawControls(std::initializer_list<SControl*> controls) {
    SpriteRenderList aLists[kRenderListCount];
    for (SControl* p : controls) {
        if (p != nullptr && p->IsVisible() != 0) {
            p->Render(aLists, 0.0f, 0.0f, 3, 0);
        }
    }
    for (SpriteRenderList& rList : aLists) {
        for (SpriteDesc* q = rList.m_pHead; q != nullptr;) {
            // The link is saved first because the record is unhooked below. Records are not freed
            // here, only reset, so none keeps a link from lists that end with this call.
            SpriteDesc* pNext = q->m_pNext;
            DrawSpriteDesc(*m_pDevice, q);
            q->m_nListIndex = -1;
            q->m_pNext = nullptr;
            q = pNext;
        }
        rList = SpriteRenderList{};
    }
}

size_t HumanGlTest::CountWhere(const gltest::Picture& p, const std::function<bool(uint32_t)>& fn) {
    size_t n = 0;
    for (uint32_t t : p.vTexels) {
        // The alpha byte is masked off, so the test sees 0xRRGGBB: a background pixel of kClear,
        // 0xFF283848, arrives as 0x283848.
        n += fn(t & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

} // namespace humangl
