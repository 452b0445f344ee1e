// One painting of the launcher window (each invalidation paints it whole): the default 800 x 450 with
// the gradient and a notice, and 1164 x 655 over the sample's background picture scaled to it.
#include "launcher/launcher_layout.h"
#include "launcher/launcher_state.h"
#include "launcher/launcher_texts.h"
#include "packs/language.h"
#include "sampledata/sample_launcher.h"

#include <benchmark/benchmark.h>

namespace {

using namespace plat::Gdiplus;

// Fills a launcher state with fixed sample texts for the given window size. The layout comes last,
// because it works on the size and texts set before it.
LauncherState MakeState(int nWidth, int nHeight) {
    LauncherState state;
    state.nWidth = nWidth;
    state.nHeight = nHeight;
    state.strTitle = u"Q.E.L - Sample Realm";
    state.strStatus = u"Downloading 12 / 40 : Mesh\\character_01.msh";
    // Two line breaks make three lines, the middle one Chinese, so a painting has to handle both
    // Latin and Chinese glyphs.
    state.strNotice = u"Server maintenance on Tuesday from 06:00 to 08:00.\n維護期間無法登入遊戲。\n"
                      u"New: the casino opens its doors in every town; visit the dealer near the fountain.";
    state.nProgress = 300;
    state.bReady = true;
    state.strLinkText = u"Website";
    state.strLinkAddress = u"https://example.org/";
    LayoutLauncher(state);
    return state;
}

void BM_PaintDefault(benchmark::State& rBench) {
    // The language is a global, so it is fixed before the state is made; layout and painting then
    // run under the same one.
    g_nSelectedLanguage = 0;
    LauncherState state = MakeState(800, 450);
    Bitmap picture(800, 450, PixelFormat32bppARGB);
    for (auto _ : rBench) {
        // A new Graphics is made for each painting and its cost counts, while the bitmap is
        // reused. Flush keeps pending drawing inside the timed pass.
        Graphics graphics(&picture);
        PaintLauncherInto(state, graphics);
        graphics.Flush();
    }
    // One item is one painting of the whole window.
    rBench.SetItemsProcessed(rBench.iterations());
}
BENCHMARK(BM_PaintDefault)->Unit(benchmark::kMillisecond);

void BM_PaintOverPicture(benchmark::State& rBench) {
    g_nSelectedLanguage = 0;
    LauncherState state = MakeState(1164, 655);
    const std::vector<uint32_t> vRgb = sampledata::BuildLauncherBackgroundPixels(sampledata::kLauncherPictureWidth,
                                                                                 sampledata::kLauncherPictureHeight);
    const sampledata::Bytes vPng =
        sampledata::BuildPng24(sampledata::kLauncherPictureWidth, sampledata::kLauncherPictureHeight, vRgb);
    // Decoded from the bytes in vPng, which is declared first and therefore outlives the bitmap.
    Bitmap decoded(vPng.data(), vPng.size());
    // The premultiplied format already has alpha multiplied into the colours, which saves that
    // step when the background is drawn in each pass.
    state.pScaledBackground = std::make_unique<Bitmap>(1164, 655, PixelFormat32bppPARGB);
    {
        // The block closes this Graphics before the loop starts to read the bitmap it draws on.
        Graphics scale(state.pScaledBackground.get());
        scale.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        scale.DrawImage(&decoded, 0, 0, 1164, 655);
    }
    Bitmap picture(1164, 655, PixelFormat32bppARGB);
    for (auto _ : rBench) {
        Graphics graphics(&picture);
        PaintLauncherInto(state, graphics);
        graphics.Flush();
    }
    rBench.SetItemsProcessed(rBench.iterations());
}
BENCHMARK(BM_PaintOverPicture)->Unit(benchmark::kMillisecond);

// Scaling the picture happens once per fit (start, and after a reload).
void BM_ScaleBackground(benchmark::State& rBench) {
    // Building, encoding and decoding the picture stay outside the loop, so only the scaling is
    // timed.
    const std::vector<uint32_t> vRgb = sampledata::BuildLauncherBackgroundPixels(sampledata::kLauncherPictureWidth,
                                                                                 sampledata::kLauncherPictureHeight);
    const sampledata::Bytes vPng =
        sampledata::BuildPng24(sampledata::kLauncherPictureWidth, sampledata::kLauncherPictureHeight, vRgb);
    Bitmap decoded(vPng.data(), vPng.size());
    Bitmap scaled(1164, 655, PixelFormat32bppPARGB);
    for (auto _ : rBench) {
        Graphics graphics(&scaled);
        // Set in each pass because the mode belongs to the Graphics, which is new every time.
        graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        // Size, pixel format and interpolation match the set-up of BM_PaintOverPicture, so this
        // measures the step which that benchmark leaves untimed. Every pass draws over the same
        // target.
        graphics.DrawImage(&decoded, 0, 0, 1164, 655);
        graphics.Flush();
    }
}
BENCHMARK(BM_ScaleBackground)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
