// Text measuring and drawing on the 512 x 512 text surface, the way interface texts are laid out.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/text_surface.h"

namespace {

// Times three text operations: measuring a line, drawing it, and making and deleting a font. The
// first two build a Surface before their loop, which selects a 32-bit bitmap and a font into a
// memory DC, so setup is not timed. The font benchmark works without a surface.
struct Surface {
    Surface() {
        hFont = plat::CreateFontUtf8(20, plat::FW_NORMAL, "Microsoft YaHei");
        hDC = plat::CreateCompatibleDC(nullptr);
        plat::BITMAPINFO info{};
        // The negative height asks for a top-down bitmap, with row 0 at the top; at 32 bits a
        // pixel a row takes 2048 bytes.
        info.bmiHeader = {sizeof(plat::BITMAPINFOHEADER), 512, -512, 1, 32, plat::BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        hBitmap = plat::CreateDIBSection(hDC, &info, plat::DIB_RGB_COLORS, &pBits, nullptr, 0);
        plat::SelectObject(hDC, hBitmap);
        plat::SelectObject(hDC, hFont);
        plat::SetTextColor(hDC, plat::RGB(255, 255, 255));
        plat::SetBkColor(hDC, 0);
    }
    ~Surface() {
        plat::DeleteObject(hBitmap);
        plat::DeleteDC(hDC);
        plat::DeleteObject(hFont);
    }
    plat::HFONT hFont = nullptr;
    plat::HDC hDC = nullptr;
    plat::HBITMAP hBitmap = nullptr;
};

// Mixes Latin text, digits and Chinese characters. Each of these characters is one UTF-16 unit, so
// size() is also the character count.
const std::u16string kLine = u"Lv.57 \u6230\u58eb Ann \u653b\u64ca\u529b +125 (\u5f37\u5316 +7) 12,345,678";

void BM_MeasureLine(benchmark::State& state) {
    Surface surface;
    plat::SIZE size{};
    for (auto _ : state) {
        plat::GetTextExtentPoint32W(surface.hDC, kLine.data(), static_cast<int>(kLine.size()), &size);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(BM_MeasureLine);

void BM_DrawLine(benchmark::State& state) {
    Surface surface;
    for (auto _ : state) {
        plat::TextOutW(surface.hDC, 4, 4, kLine.data(), static_cast<int>(kLine.size()));
    }
}
BENCHMARK(BM_DrawLine);

void BM_CreateFont(benchmark::State& state) {
    for (auto _ : state) {
        plat::HFONT hFont =
            plat::CreateFontUtf8(static_cast<int>(8 + state.iterations() % 33), plat::FW_NORMAL, "Tahoma");
        plat::DeleteObject(hFont);
    }
}
BENCHMARK(BM_CreateFont);

} // namespace

BENCHMARK_MAIN();
