/*
 * Builds small pictures in five file formats and hands each to the sink under its own name.
 * Besides well-formed files, each format gets at least one from an overclaiming builder. Sizes and
 * pixel values are fixed, so every run adds the same pictures.
 */
#include "fuzz/seeds/image_seeds.h"

#include <string>

#include "platform/gfx/image_files.h"
#include "sampledata/sample_pictures.h"

namespace qelfuzz {

namespace {

using gfxtest::Picture;

// Starts from a 5 by 3 gradient and changes two of its 15 texels: one gets a partial alpha of
// 0x40, the other a zero alpha with its colour bits still set.
Picture Odd() {
    Picture p = gfxtest::Gradient(5, 3);
    p.vTexels[1] = 0x40102030;
    p.vTexels[7] = 0x00FFFFFF;
    return p;
}

} // namespace

void AddBmpSeeds(SeedSink& sink) {
    // BMP rows are padded to 4 bytes, and a width of 5 needs padding at 8 bits (5 to 8 bytes) and
    // at 24 bits (15 to 16).
    for (uint32_t uBits : {8u, 24u, 32u}) {
        sink.Add("gradient_" + std::to_string(uBits) + ".bmp", gfxtest::MakeBmp(gfxtest::Gradient(5, 3), uBits));
    }
    sink.Add("solid_8.bmp", gfxtest::MakeBmp(gfxtest::Solid(9, 2, 0xFF123456), 8));
    sink.Add("overclaiming.bmp", gfxtest::MakeOverclaimingBmp());
}

void AddTgaSeeds(SeedSink& sink) {
    for (uint32_t uBits : {16u, 24u, 32u}) {
        for (bool bRle : {false, true}) {
            sink.Add("odd_" + std::to_string(uBits) + (bRle ? "_rle" : "") + ".tga",
                     gfxtest::MakeTga(Odd(), uBits, bRle, uBits == 32));
        }
    }
    // A TGA run packet covers at most 128 pixels, so a row of 200 equal pixels needs more than
    // one.
    sink.Add("runs_32_rle.tga", gfxtest::MakeTga(gfxtest::Solid(200, 3, 0xFF336699), 32, true, false));
    sink.Add("sample_solid.tga", sampledata::BuildSolidTga32(8, 4, 0x80FF0000));
    sink.Add("overclaiming_true_colour.tga", gfxtest::MakeOverclaimingRleTga(false));
    sink.Add("overclaiming_colour_mapped.tga", gfxtest::MakeOverclaimingRleTga(true));
}

void AddDdsSeeds(SeedSink& sink) {
    sink.Add("argb.dds", gfxtest::MakeDdsArgb({Odd()}));
    // Each level halves the one before, down to 1 by 1.
    sink.Add("argb_levels.dds", gfxtest::MakeDdsArgb({gfxtest::Gradient(4, 2), gfxtest::Gradient(2, 1),
                                                     gfxtest::Gradient(1, 1)}));
    // Four levels are the full chain of an 8 by 8 picture: 8, 4, 2 and 1.
    sink.Add("dxt1_levels.dds", sampledata::BuildDxtDds(8, 8, 4, false, 0xF800, 0x001F, 0x1B1B1B1B));
    sink.Add("dxt3.dds", sampledata::BuildDxtDds(4, 4, 1, true, 0x07E0, 0xFFFF, 0xE4E4E4E4));
    sink.Add("overclaiming.dds", gfxtest::MakeOverclaimingDds());
}

void AddPngSeeds(SeedSink& sink) {
    sink.Add("rgba.png", gfxtest::MakePng(Odd(), true));
    sink.Add("rgb.png", gfxtest::MakePng(gfxtest::Gradient(5, 3), false));
    sink.Add("solid.png", gfxtest::MakePng(gfxtest::Solid(64, 64, 0xFF000000), true));
    sink.Add("overclaiming.png", gfxtest::MakeOverclaimingPng());
}

void AddJpegSeeds(SeedSink& sink) {
    sink.Add("gradient_q90.jpg", gfxtest::MakeJpeg(gfxtest::Gradient(5, 3), 90));
    // 17 by 9 is no multiple of the 8 by 8 JPEG block, so blocks at the right and bottom edges are
    // only partly covered.
    sink.Add("solid_q50.jpg", gfxtest::MakeJpeg(gfxtest::Solid(17, 9, 0xFF808080), 50));
    sink.Add("overclaiming.jpg", gfxtest::MakeOverclaimingJpeg());
}

} // namespace qelfuzz
