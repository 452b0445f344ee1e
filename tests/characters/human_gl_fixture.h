// The fixture of the character pictures drawn by the GL back end on Mesa (offscreen): the character
// initialisation fixture on a hidden window's GL device, the sample items and wings loaded, a mesh lookup
// that keeps every character in view, one frame drawn from an eye point and read back, and the screen
// controls of a character (labels, bars, bubble) drawn as the interface draws them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "characters/test_human_draw_fixture.h"
#include "field/field_scene.h"
#include "platform/gfx_gl/gl_fixture.h"

namespace humangl {

constexpr uint32_t kClear = 0xFF283848;

// Opens the hidden window and initialises a render device of that size on the GL back end.
void OpenGlDevice(std::unique_ptr<gltest::HiddenWindow>& rWindow, std::unique_ptr<RenderDevice>& rDevice, int nWidth,
                  int nHeight, const std::function<std::string()>& fnLog);

class HumanGlTest : public qeltest::HumanInitTest {
protected:
    // A derived fixture may change the picture size in its constructor.
    int m_nWidth = 192;
    int m_nHeight = 192;

    void MakeEffectDevice() override;
    void SetUp() override;
    void TearDown() override;

    // A player character of class 1 with the sample wing, at the origin, turned by the yaw.
    KXHuman* MakeDressed(float fYaw);
    // Poses the models of the character as its frame update would.
    static void Pose(KXHuman& h);
    // One frame from m_vEye toward the origin's up axis, read back into the picture.
    bool Frame(const std::function<void()>& fnDraw, gltest::Picture& rPicture);
    // Queues the controls (visible ones draw) and draws the queued records as the interface pass does.
    void DrawControls(std::initializer_list<SControl*> controls);
    static size_t CountWhere(const gltest::Picture& p, const std::function<bool(uint32_t)>& fn);

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    drawtest::RecordingMesh m_cull;
    MeshLookup m_pfnOldLookup = nullptr;
    plat::D3DXVECTOR3 m_vEye{0.0f, 1.3f, 3.4f};
    KXFieldScene* m_pField = nullptr;
};

} // namespace humangl
