// The field pictures' fixture: a render device on the GL back end (Mesa, offscreen) in a game folder with
// the render files and the affect icons, design size equal to the window, and one frame of controls drawn
// and read back as the screen capture writes it.
#pragma once
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/object_manager.h"
#include "gl_fixture.h"
#include "platform/gfx/image_codec.h"
#include "render/render_fixture.h"
#include "render/sprite_drawing.h"
#include "rules/string_table.h"
#include "sampledata/sample_affect_icons.h"
#include "ui/s_control.h"
#include "ui/s_control_container.h"

namespace fieldtest {

class FieldGlTest : public qeltest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(sampledata::WriteAffectIconFiles(m_folder.Path()));
        m_pSavedTexts = std::make_unique<char[]>(sizeof(g_aStringTable));
        std::memcpy(m_pSavedTexts.get(), g_aStringTable, sizeof(g_aStringTable));
        m_fDesignWidth = g_fDesignWidth;
        m_fDesignHeight = g_fDesignHeight;
    }
    void TearDown() override {
        m_pDevice.reset();
        std::memcpy(g_aStringTable, m_pSavedTexts.get(), sizeof(g_aStringTable));
        g_fDesignWidth = m_fDesignWidth;
        g_fDesignHeight = m_fDesignHeight;
        RenderTest::TearDown();
    }

    // The window and the device of that size, the design size the same (so design units are pixels).
    bool OpenDevice(int nWidth, int nHeight) {
        m_pWindow = std::make_unique<gltest::HiddenWindow>(nWidth, nHeight);
        if (!m_pWindow->IsOpen()) {
            ADD_FAILURE() << m_pWindow->Error();
            return false;
        }
        if (!plat::SelectGfxBackend(plat::GfxBackendKind::OpenGL)) {
            ADD_FAILURE() << "no GL back end";
            return false;
        }
        m_pDevice = std::make_unique<RenderDevice>(uint32_t(nWidth), uint32_t(nHeight), 32, 0);
        if (m_pDevice->Init(m_pWindow->Handle()) != 1) {
            ADD_FAILURE() << Log();
            return false;
        }
        // The frame-rate line would stand in every picture.
        m_pDevice->m_pOverlayLabel.reset();
        g_fDesignWidth = float(nWidth);
        g_fDesignHeight = float(nHeight);
        g_fRenderScaleX = 1.0f;
        g_fRenderScaleY = 1.0f;
        return true;
    }

    // One placed control of the frame: drawn at its parent's screen offset into a render list.
    struct Placed {
        SControl* pControl;
        float fParentX;
        float fParentY;
    };

    // Draws the visible controls in order (one list each, so later ones lie above) and reads the capture.
    bool DrawFrame(const std::vector<Placed>& vControls, gltest::Picture& out) {
        SpriteRenderList aLists[kRenderListCount];
        int nList = 0;
        for (const Placed& r : vControls) {
            if (r.pControl->IsVisible() != 0) {
                r.pControl->Render(aLists, r.fParentX, r.fParentY, nList < kRenderListCount - 1 ? nList++ : nList, 0);
            }
        }
        return DrawLists(aLists, out);
    }
    // The container's own walk queues its controls; the lists are drawn as the frame draws them.
    bool DrawContainer(SControlContainer& rContainer, gltest::Picture& out) {
        rContainer.FrameUpdate(0);
        return DrawLists(rContainer.m_aRenderLists, out);
    }

    bool DrawLists(SpriteRenderList* pLists, gltest::Picture& out) {
        if (m_pDevice->BeginFrame(1) != 1) {
            return false;
        }
        for (int i = 0; i < kRenderListCount; ++i) {
            SpriteRenderList& rList = pLists[i];
            for (SpriteDesc* p = rList.m_pHead; p != nullptr;) {
                SpriteDesc* pNext = p->m_pNext;
                DrawSpriteDesc(*m_pDevice, p);
                p->m_nListIndex = -1;
                p->m_pNext = nullptr;
                p = pNext;
            }
            rList = SpriteRenderList{};
        }
        // Read before the frame is presented: after the swap the back buffer's content is undefined (under
        // load it can still hold the frame before).
        std::remove("ScreenShot/Capture0000.bmp");
        m_pDevice->CaptureScreen();
        if (m_pDevice->EndFrame(1) != 1) {
            return false;
        }
        FILE* pFile = std::fopen("ScreenShot/Capture0000.bmp", "rb");
        if (pFile == nullptr) {
            return false;
        }
        std::vector<uint8_t> v(4 << 20);
        v.resize(std::fread(v.data(), 1, v.size(), pFile));
        std::fclose(pFile);
        plat::DecodedImage bmp;
        if (plat::DecodeBmp(v.data(), v.size(), false, bmp) != plat::S_OK) {
            return false;
        }
        out = gltest::Picture{bmp.vLevels[0].uWidth, bmp.vLevels[0].uHeight, bmp.vLevels[0].vTexels};
        return true;
    }

    static uint32_t Rgb(uint32_t c) { return c & 0xFFFFFF; }
    // Texels of the rectangle whose every channel is at least nLevel.
    static int CountBright(const gltest::Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                           uint32_t nLevel) {
        int n = 0;
        for (uint32_t y = y0; y < y1 && y < p.uHeight; ++y) {
            for (uint32_t x = x0; x < x1 && x < p.uWidth; ++x) {
                const uint32_t c = p.At(x, y);
                n += (c >> 16 & 0xFF) >= nLevel && (c >> 8 & 0xFF) >= nLevel && (c & 0xFF) >= nLevel ? 1 : 0;
            }
        }
        return n;
    }
    // Each channel within nTolerance.
    static bool Near(uint32_t a, uint32_t b, int nTolerance) {
        for (int nShift : {0, 8, 16}) {
            const int d = int((a >> nShift) & 0xFF) - int((b >> nShift) & 0xFF);
            if (d > nTolerance || d < -nTolerance) {
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    ObjectManager m_manager;

private:
    std::unique_ptr<char[]> m_pSavedTexts;
    float m_fDesignWidth = 0.0f;
    float m_fDesignHeight = 0.0f;
};

} // namespace fieldtest
