// The title text: RenderTitleText of a 27-byte title (font, text bitmap, glow and outline texels into a
// texture) on the null back end; MeasureTextWidth of a cached font (hit) and of a pair refused by a full
// cache (miss: a font made and deleted on every call).
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gfx/d3d9.h"
#include "platform/gfx/device_null.h"
#include "platform/text/text_surface.h"
#include "render/render_device.h"
#include "render/ui_font.h"
#include "social/text_font.h"
#include "social/title_pictures.h"

namespace {

using namespace plat;

// Textures from a device of the null back end; the game's device is not needed for the text.
class BenchFiles : public RankTitleFiles {
public:
    // If either creation call yields nothing, m_pDevice stays null and HasDevice returns false.
    // CreateTextTexture needs the device, so HasDevice must be true before it is called.
    BenchFiles() {
        SelectGfxBackend(GfxBackendKind::Null);
        m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = 256;
        pp.BackBufferHeight = 256;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.Windowed = TRUE;
        if (m_pD3D != nullptr) {
            m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &m_pDevice);
        }
        if (m_pDevice != nullptr) {
            GetNullBackend(m_pDevice)->SetRecording(false);
        }
    }
    ~BenchFiles() override {
        // The device is released before the Direct3D object that created it.
        SafeRelease(m_pDevice);
        SafeRelease(m_pD3D);
    }
    bool HasDevice() override { return m_pDevice != nullptr; }
    IDirect3DTexture9* CreateTextTexture(int32_t nWidth, int32_t nHeight) override {
        Texture9* p = nullptr;
        // The texture has a single level. Its reference passes to the caller, as nothing here
        // keeps or releases it; p starts as null, so a creation that stores nothing returns null.
        m_pDevice->CreateTexture(UINT(nWidth), UINT(nHeight), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &p, nullptr);
        return p;
    }
    Direct3D9* m_pD3D = nullptr;
    Device9* m_pDevice = nullptr;
};

void BM_RenderTitleText27(benchmark::State& state) {
    BenchFiles files;
    if (!files.HasDevice()) {
        state.SkipWithError("no null device");
        return;
    }
    // Installs the local object as the global source of textures. The old one must be put back
    // before this function ends, because files is destroyed then.
    RankTitleFiles* pOld = SetRankTitleFiles(&files);
    TitleEntry entry;
    entry.record.index = 1;
    entry.record.plateStyle = 1;
    entry.record.textGradient = 2;
    entry.record.fontFace = 5;
    entry.record.fontHeight = 15;
    // Copies just the 27 characters, without the literal's closing zero.
    std::memcpy(entry.record.text, "Keeper of the Northern Gate", 27); // 27 bytes
    for (auto _ : state) {
        RenderTitleText(entry);
        benchmark::DoNotOptimize(entry.textTexture);
        if (entry.textTexture == nullptr) {
            state.SkipWithError("no texture");
            // Leaves the loop but not the function, so the old texture source is still restored
            // below.
            break;
        }
        // Resetting and refilling gives each iteration the same title to start from. Both are
        // timed together with the render.
        ResetTitleEntry(entry);
        entry.record.index = 1;
        entry.record.plateStyle = 1;
        entry.record.textGradient = 2;
        entry.record.fontFace = 5;
        entry.record.fontHeight = 15;
        std::memcpy(entry.record.text, "Keeper of the Northern Gate", 27);
    }
    SetRankTitleFiles(pOld);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_RenderTitleText27)->Unit(benchmark::kMicrosecond);

// A render device that only lends its text surface.
struct TextSurfaceDevice {
    // The RenderDevice is constructed but Init is not called; it only receives a memory DC with a
    // font selected. Putting it in g_pRenderDevice lets code that reads that global find this DC.
    TextSurfaceDevice() : device(1024, 768, 32, 0) {
        device.m_hLabelDC = CreateCompatibleDC(nullptr);
        hInterface = CreateFontUtf8(12, 400, "Tahoma");
        SelectObject(device.m_hLabelDC, hInterface);
        pOld = g_pRenderDevice;
        g_pRenderDevice = &device;
    }
    // The global is restored first, so it no longer points at a device being taken down. The DC
    // goes before the font that is selected into it, and its handle is cleared because the
    // device's own destructor runs after this body. Emptying the font cache keeps this run's fonts
    // from the next benchmark.
    ~TextSurfaceDevice() {
        g_pRenderDevice = pOld;
        DeleteDC(device.m_hLabelDC);
        device.m_hLabelDC = nullptr;
        DeleteObject(hInterface);
        ClearFontCache();
    }
    RenderDevice device;
    HFONT hInterface = nullptr;
    RenderDevice* pOld = nullptr;
};

void BM_MeasureTextWidthHit(benchmark::State& state) {
    TextSurfaceDevice surface;
    ClearFontCache();
    // An untimed call that puts this font into the emptied cache, so the timed calls find it
    // there.
    MeasureTextWidth("Keeper of the Northern Gate", 5, 15);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeasureTextWidth("Keeper of the Northern Gate", 5, 15));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_MeasureTextWidthHit);

void BM_MeasureTextWidthMiss(benchmark::State& state) {
    TextSurfaceDevice surface;
    ClearFontCache();
    // Fills every slot with a different pair: i = 0 gives (0, 8), i = 7 gives (7, 8), i = 8 gives
    // (0, 9) and i = 19 gives (3, 10).
    for (int32_t i = 0; i < kFontCacheSlots; ++i) {
        int32_t nUsed = 0;
        GetCachedFont(i % 8, 8 + i / 8, &nUsed);
    }
    for (auto _ : state) {
        // The pair (3, 33) must not be among those cached above. The loop would reach it at i = 25
        // * 8 + 3 = 203, so this measures a miss only while kFontCacheSlots is at most 203.
        benchmark::DoNotOptimize(MeasureTextWidth("Keeper of the Northern Gate", 3, 33));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_MeasureTextWidthMiss);

} // namespace
BENCHMARK_MAIN();
