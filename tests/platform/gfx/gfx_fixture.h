// A null-back-end device for the graphics tests, and a capture of the graphics log.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_null.h"
#include "platform/gfx/gfx_log.h"

namespace gfxtest {

// Collects the lines the graphics layer logs while it lives.
class LogCapture {
public:
    // Sink is static and finds its object through s_pActive, so the pointer is set before the sink
    // is installed. Only one capture can be active: a second one takes over the lines, and its
    // destructor leaves no sink for the first.
    LogCapture() {
        s_pActive = this;
        plat::SetGfxLogSink(&LogCapture::Sink);
        plat::ResetGfxLogOnce();
    }
    ~LogCapture() {
        plat::SetGfxLogSink(nullptr);
        s_pActive = nullptr;
    }
    const std::vector<std::string>& Lines() const { return m_vLines; }
    size_t CountContaining(const std::string& str) const {
        size_t n = 0;
        for (const std::string& s : m_vLines) {
            n += s.find(str) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    void Clear() { m_vLines.clear(); }

private:
    static void Sink(const char* sz) {
        if (s_pActive != nullptr) {
            // The text is copied into a std::string, so the logger's buffer need not outlive the
            // call.
            s_pActive->m_vLines.emplace_back(sz);
        }
    }
    static inline LogCapture* s_pActive = nullptr;
    std::vector<std::string> m_vLines;
};

inline plat::D3DPRESENT_PARAMETERS WindowedParameters(plat::UINT uWidth = 640, plat::UINT uHeight = 480) {
    plat::D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = uWidth;
    pp.BackBufferHeight = uHeight;
    pp.BackBufferFormat = plat::D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
    pp.Windowed = plat::TRUE;
    pp.EnableAutoDepthStencil = plat::TRUE;
    pp.AutoDepthStencilFormat = plat::D3DFMT_D24S8;
    pp.Flags = plat::D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    return pp;
}

// A device on the null back end with the default adapter.
class NullDeviceTest : public ::testing::Test {
protected:
    // The back end is selected before the Direct3D object and device are created. A failed ASSERT
    // ends SetUp and skips the test body, but TearDown still runs, which is why the pointers start
    // as null.
    void SetUp() override {
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        m_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        ASSERT_NE(m_pD3D, nullptr);
        m_pp = WindowedParameters();
        ASSERT_EQ(m_pD3D->CreateDevice(0, plat::D3DDEVTYPE_HAL, nullptr, plat::D3DCREATE_MIXED_VERTEXPROCESSING, &m_pp,
                                       &m_pDevice),
                  plat::D3D_OK);
        m_pNull = plat::GetNullBackend(m_pDevice);
        ASSERT_NE(m_pNull, nullptr);
    }
    void TearDown() override {
        // The device goes before the Direct3D object that created it.
        plat::SafeRelease(m_pDevice);
        plat::SafeRelease(m_pD3D);
    }

    // As a member, the capture exists before SetUp and outlives TearDown, so lines logged while
    // the device is created or released are collected too.
    LogCapture m_Log;
    plat::Direct3D9* m_pD3D = nullptr;
    plat::Device9* m_pDevice = nullptr;
    plat::NullBackend* m_pNull = nullptr;
    plat::D3DPRESENT_PARAMETERS m_pp{};
};

} // namespace gfxtest
