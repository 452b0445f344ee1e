// The built-in ps_2_0 programs of post-processing: each one's assembly source, the token stream assembled
// from it (tests check that the two agree), and the constant table naming its registers, which goes in a
// comment after the version token as compilers place it. Constants and samplers by register:
//   composite  c0 cTexel, c1 cColor, c2 cBloom; s0 sScene, s1 sBloom
//   fxaa       c0 cTexel; s0 sScene
//   bright     c0 cTexel, c1 cBright; s0 sScene
//   blur       c0 cDir; s0 sSrc
#include "render/post_shaders.h"

#include <cstring>
#include <string>

namespace {

// The swizzles c0.xw and c0.wy lean on cTexel.w being zero: they give (dx, 0) and (0, dy), so r0
// to r3 are the left, right, lower and upper neighbours. The centre minus their mean, times
// sharpen, is added back to the centre, so sharpen 0 or a flat area changes nothing. Contrast
// turns about 0.5: with contrast 2 and brightness 0.1, 0.75 becomes 0.25 * 2 + 0.1 + 0.5 = 1.1.
// Clamping waits for mov_sat, after saturation has mixed the colour with its grey, so overshoot
// still counts in that mix. Alpha leaves as 1.
const char kCompositeSource[] =
    R"QELASM(; Composite: sharpening, bloom, contrast, brightness and saturation of the scene.
; c0 = cTexel (dx, dy, 0, 0); c1 = cColor (brightness, contrast, saturation, sharpen); c2 = cBloom (strength)
; s0 = sScene, s1 = sBloom
ps_2_0
def c3, 0.299, 0.587, 0.114, 0.5
def c4, 0.25, 1, 0, 0
dcl t0.xy
dcl_2d s0
dcl_2d s1
add r0.xy, t0, -c0.xw
add r1.xy, t0, c0.xw
add r2.xy, t0, c0.wy
add r3.xy, t0, -c0.wy
texld r4, t0, s0
texld r0, r0, s0
texld r1, r1, s0
texld r2, r2, s0
texld r3, r3, s0
texld r5, t0, s1
add r0, r0, r1
add r0, r0, r2
add r0, r0, r3
mul r0, r0, c4.x
sub r0, r4, r0
mad r0, r0, c1.w, r4
mad r0, r5, c2.x, r0
sub r0, r0, c3.w
mad r0, r0, c1.y, c1.x
add r0, r0, c3.w
dp3 r1, r0, c3
lrp r2, c1.z, r0, r1
mov_sat r2, r2
mov r2.w, c4.y
mov oC0, r2
)QELASM";

// BuildProgramTokens reads this table and not the text above, so an edit to the source has no
// effect on the device until the tokens are made again. Entry 0 must stay the version token,
// because the constant table is inserted right after it.
const uint32_t kCompositeTokens[] = {
    0xFFFF0200, 0x05000051, 0xA00F0003, 0x3E991687, 0x3F1645A2, 0x3DE978D5, 0x3F000000, 0x05000051, 0xA00F0004,
    0x3E800000, 0x3F800000, 0x00000000, 0x00000000, 0x0200001F, 0x80000000, 0xB0030000, 0x0200001F, 0x90000000,
    0xA00F0800, 0x0200001F, 0x90000000, 0xA00F0801, 0x03000002, 0x80030000, 0xB0E40000, 0xA1FC0000, 0x03000002,
    0x80030001, 0xB0E40000, 0xA0FC0000, 0x03000002, 0x80030002, 0xB0E40000, 0xA0570000, 0x03000002, 0x80030003,
    0xB0E40000, 0xA1570000, 0x03000042, 0x800F0004, 0xB0E40000, 0xA0E40800, 0x03000042, 0x800F0000, 0x80E40000,
    0xA0E40800, 0x03000042, 0x800F0001, 0x80E40001, 0xA0E40800, 0x03000042, 0x800F0002, 0x80E40002, 0xA0E40800,
    0x03000042, 0x800F0003, 0x80E40003, 0xA0E40800, 0x03000042, 0x800F0005, 0xB0E40000, 0xA0E40801, 0x03000002,
    0x800F0000, 0x80E40000, 0x80E40001, 0x03000002, 0x800F0000, 0x80E40000, 0x80E40002, 0x03000002, 0x800F0000,
    0x80E40000, 0x80E40003, 0x03000005, 0x800F0000, 0x80E40000, 0xA0000004, 0x03000003, 0x800F0000, 0x80E40004,
    0x80E40000, 0x04000004, 0x800F0000, 0x80E40000, 0xA0FF0001, 0x80E40004, 0x04000004, 0x800F0000, 0x80E40005,
    0xA0000002, 0x80E40000, 0x03000003, 0x800F0000, 0x80E40000, 0xA0FF0003, 0x04000004, 0x800F0000, 0x80E40000,
    0xA0550001, 0xA0000001, 0x03000002, 0x800F0000, 0x80E40000, 0xA0FF0003, 0x03000008, 0x800F0001, 0x80E40000,
    0xA0E40003, 0x04000012, 0x800F0002, 0xA0AA0001, 0x80E40000, 0x80E40001, 0x02000001, 0x801F0002, 0x80E40002,
    0x02000001, 0x80080002, 0xA0550004, 0x02000001, 0x800F0800, 0x80E40002, 0x0000FFFF,
};

// The corner lumas give a direction along the edge: r8 is (bottom - top, left - right), divided by
// its smaller magnitude plus a term of at least 1/128, which keeps rcp off zero on black, then
// clamped to 8 texels. With top lumas 1 and bottom lumas 0, r8 is (-2, 0), the term is 2/32, and
// -32 clamps to -8: samples fall 1.33 and 4 texels to either side, along the horizontal edge. The
// four-sample blend r2 is kept if its luma lies within the range of the five first lumas;
// otherwise cmp takes the inner pair, r0.
const char kFxaaSource[] =
    R"QELASM(; FXAA: the fast approximate anti-aliasing filter on the four diagonal neighbours and the centre.
; c0 = cTexel (dx, dy, 0, 0); s0 = sScene
ps_2_0
def c1, 0.299, 0.587, 0.114, 0.03125
def c2, 0.0078125, -8, 8, 0.16666667
def c3, 0.5, 0.25, 1, -1
dcl t0.xy
dcl_2d s0
mul r4.xy, c0, c3.zw
sub r0.xy, t0, c0
add r1.xy, t0, r4
sub r2.xy, t0, r4
add r3.xy, t0, c0
texld r0, r0, s0
texld r1, r1, s0
texld r2, r2, s0
texld r3, r3, s0
texld r4, t0, s0
dp3 r5.x, r0, c1
dp3 r5.y, r1, c1
dp3 r5.z, r2, c1
dp3 r5.w, r3, c1
dp3 r6.x, r4, c1
add r7.x, r5.x, r5.y
add r7.y, r5.z, r5.w
add r7.z, r5.x, r5.z
add r7.w, r5.y, r5.w
sub r8.x, r7.y, r7.x
sub r8.y, r7.z, r7.w
add r9.x, r7.x, r7.y
mul r9.x, r9.x, c1.w
max r9.x, r9.x, c2.x
abs r10.xy, r8
min r10.x, r10.x, r10.y
add r10.x, r10.x, r9.x
rcp r10.x, r10.x
mul r8.xy, r8, r10.x
max r8.xy, r8, c2.y
min r8.xy, r8, c2.z
mul r8.xy, r8, c0
mul r10.xy, r8, c2.w
mul r11.xy, r8, c3.x
sub r0.xy, t0, r10
add r1.xy, t0, r10
sub r2.xy, t0, r11
add r3.xy, t0, r11
texld r0, r0, s0
texld r1, r1, s0
texld r2, r2, s0
texld r3, r3, s0
add r0, r0, r1
mul r0, r0, c3.x
add r2, r2, r3
mul r2, r2, c3.y
mad r2, r0, c3.x, r2
dp3 r6.y, r2, c1
min r9.y, r5.x, r5.y
min r9.z, r5.z, r5.w
min r9.y, r9.y, r9.z
min r9.y, r9.y, r6.x
max r9.z, r5.x, r5.y
max r9.w, r5.z, r5.w
max r9.z, r9.z, r9.w
max r9.z, r9.z, r6.x
sub r10.x, r6.y, r9.y
sub r10.y, r9.z, r6.y
min r10.x, r10.x, r10.y
cmp r0, r10.x, r2, r0
mov r0.w, c3.z
mov oC0, r0
)QELASM";

// The def constants are part of the stream, so tuning a number such as the 8-texel clamp means
// changing it here as well as in the text. The end token has to stay last, as BuildProgramTokens
// copies the tail of this array unchanged.
const uint32_t kFxaaTokens[] = {
    0xFFFF0200, 0x05000051, 0xA00F0001, 0x3E991687, 0x3F1645A2, 0x3DE978D5, 0x3D000000, 0x05000051, 0xA00F0002,
    0x3C000000, 0xC1000000, 0x41000000, 0x3E2AAAAB, 0x05000051, 0xA00F0003, 0x3F000000, 0x3E800000, 0x3F800000,
    0xBF800000, 0x0200001F, 0x80000000, 0xB0030000, 0x0200001F, 0x90000000, 0xA00F0800, 0x03000005, 0x80030004,
    0xA0E40000, 0xA0FE0003, 0x03000003, 0x80030000, 0xB0E40000, 0xA0E40000, 0x03000002, 0x80030001, 0xB0E40000,
    0x80E40004, 0x03000003, 0x80030002, 0xB0E40000, 0x80E40004, 0x03000002, 0x80030003, 0xB0E40000, 0xA0E40000,
    0x03000042, 0x800F0000, 0x80E40000, 0xA0E40800, 0x03000042, 0x800F0001, 0x80E40001, 0xA0E40800, 0x03000042,
    0x800F0002, 0x80E40002, 0xA0E40800, 0x03000042, 0x800F0003, 0x80E40003, 0xA0E40800, 0x03000042, 0x800F0004,
    0xB0E40000, 0xA0E40800, 0x03000008, 0x80010005, 0x80E40000, 0xA0E40001, 0x03000008, 0x80020005, 0x80E40001,
    0xA0E40001, 0x03000008, 0x80040005, 0x80E40002, 0xA0E40001, 0x03000008, 0x80080005, 0x80E40003, 0xA0E40001,
    0x03000008, 0x80010006, 0x80E40004, 0xA0E40001, 0x03000002, 0x80010007, 0x80000005, 0x80550005, 0x03000002,
    0x80020007, 0x80AA0005, 0x80FF0005, 0x03000002, 0x80040007, 0x80000005, 0x80AA0005, 0x03000002, 0x80080007,
    0x80550005, 0x80FF0005, 0x03000003, 0x80010008, 0x80550007, 0x80000007, 0x03000003, 0x80020008, 0x80AA0007,
    0x80FF0007, 0x03000002, 0x80010009, 0x80000007, 0x80550007, 0x03000005, 0x80010009, 0x80000009, 0xA0FF0001,
    0x0300000B, 0x80010009, 0x80000009, 0xA0000002, 0x02000023, 0x8003000A, 0x80E40008, 0x0300000A, 0x8001000A,
    0x8000000A, 0x8055000A, 0x03000002, 0x8001000A, 0x8000000A, 0x80000009, 0x02000006, 0x8001000A, 0x8000000A,
    0x03000005, 0x80030008, 0x80E40008, 0x8000000A, 0x0300000B, 0x80030008, 0x80E40008, 0xA0550002, 0x0300000A,
    0x80030008, 0x80E40008, 0xA0AA0002, 0x03000005, 0x80030008, 0x80E40008, 0xA0E40000, 0x03000005, 0x8003000A,
    0x80E40008, 0xA0FF0002, 0x03000005, 0x8003000B, 0x80E40008, 0xA0000003, 0x03000003, 0x80030000, 0xB0E40000,
    0x80E4000A, 0x03000002, 0x80030001, 0xB0E40000, 0x80E4000A, 0x03000003, 0x80030002, 0xB0E40000, 0x80E4000B,
    0x03000002, 0x80030003, 0xB0E40000, 0x80E4000B, 0x03000042, 0x800F0000, 0x80E40000, 0xA0E40800, 0x03000042,
    0x800F0001, 0x80E40001, 0xA0E40800, 0x03000042, 0x800F0002, 0x80E40002, 0xA0E40800, 0x03000042, 0x800F0003,
    0x80E40003, 0xA0E40800, 0x03000002, 0x800F0000, 0x80E40000, 0x80E40001, 0x03000005, 0x800F0000, 0x80E40000,
    0xA0000003, 0x03000002, 0x800F0002, 0x80E40002, 0x80E40003, 0x03000005, 0x800F0002, 0x80E40002, 0xA0550003,
    0x04000004, 0x800F0002, 0x80E40000, 0xA0000003, 0x80E40002, 0x03000008, 0x80020006, 0x80E40002, 0xA0E40001,
    0x0300000A, 0x80020009, 0x80000005, 0x80550005, 0x0300000A, 0x80040009, 0x80AA0005, 0x80FF0005, 0x0300000A,
    0x80020009, 0x80550009, 0x80AA0009, 0x0300000A, 0x80020009, 0x80550009, 0x80000006, 0x0300000B, 0x80040009,
    0x80000005, 0x80550005, 0x0300000B, 0x80080009, 0x80AA0005, 0x80FF0005, 0x0300000B, 0x80040009, 0x80AA0009,
    0x80FF0009, 0x0300000B, 0x80040009, 0x80AA0009, 0x80000006, 0x03000003, 0x8001000A, 0x80550006, 0x80550009,
    0x03000003, 0x8002000A, 0x80AA0009, 0x80550006, 0x0300000A, 0x8001000A, 0x8000000A, 0x8055000A, 0x04000058,
    0x800F0000, 0x8000000A, 0x80E40002, 0x80E40000, 0x02000001, 0x80080000, 0xA0AA0003, 0x02000001, 0x800F0800,
    0x80E40000, 0x0000FFFF,
};

// Multiplying cTexel by (1, -1) gives the second diagonal, so two offsets, added and subtracted,
// reach the four corners. The threshold works on each colour channel by itself, not on luma: with
// threshold 0.6 and scale 2, a channel of 0.9 gives 0.6 and one of 0.5 gives 0, so a bright pixel
// can change hue. The cmp picks zero for negative differences, which keeps dark areas from taking
// light away when the result is added later. Alpha is set to 1.
const char kBrightSource[] =
    R"QELASM(; Bright pass: the mean of the four diagonal neighbours above the threshold, scaled.
; c0 = cTexel (dx, dy, 0, 0); c1 = cBright (threshold, scale, 0, 0); s0 = sScene
ps_2_0
def c2, 0.25, 0, 0, 1
def c3, 1, -1, 0, 0
dcl t0.xy
dcl_2d s0
mul r5.xy, c0, c3
add r0.xy, t0, r5
sub r1.xy, t0, c0
sub r2.xy, t0, r5
add r3.xy, t0, c0
texld r0, r0, s0
texld r1, r1, s0
texld r2, r2, s0
texld r3, r3, s0
add r0, r0, r1
add r0, r0, r2
add r0, r0, r3
mul r0, r0, c2.x
sub r6, r0, c1.x
mul r7, r6, c1.y
cmp r0, r6, r7, c2.y
mov r0.w, c2.w
mov oC0, r0
)QELASM";

// The registers used in here are the ones kBrightRegisters names; moving a constant in the source
// means changing both this table and that one.
const uint32_t kBrightTokens[] = {
    0xFFFF0200, 0x05000051, 0xA00F0002, 0x3E800000, 0x00000000, 0x00000000, 0x3F800000, 0x05000051, 0xA00F0003,
    0x3F800000, 0xBF800000, 0x00000000, 0x00000000, 0x0200001F, 0x80000000, 0xB0030000, 0x0200001F, 0x90000000,
    0xA00F0800, 0x03000005, 0x80030005, 0xA0E40000, 0xA0E40003, 0x03000002, 0x80030000, 0xB0E40000, 0x80E40005,
    0x03000003, 0x80030001, 0xB0E40000, 0xA0E40000, 0x03000003, 0x80030002, 0xB0E40000, 0x80E40005, 0x03000002,
    0x80030003, 0xB0E40000, 0xA0E40000, 0x03000042, 0x800F0000, 0x80E40000, 0xA0E40800, 0x03000042, 0x800F0001,
    0x80E40001, 0xA0E40800, 0x03000042, 0x800F0002, 0x80E40002, 0xA0E40800, 0x03000042, 0x800F0003, 0x80E40003,
    0xA0E40800, 0x03000002, 0x800F0000, 0x80E40000, 0x80E40001, 0x03000002, 0x800F0000, 0x80E40000, 0x80E40002,
    0x03000002, 0x800F0000, 0x80E40000, 0x80E40003, 0x03000005, 0x800F0000, 0x80E40000, 0xA0000002, 0x03000003,
    0x800F0006, 0x80E40000, 0xA0000001, 0x03000005, 0x800F0007, 0x80E40006, 0xA0550001, 0x04000058, 0x800F0000,
    0x80E40006, 0x80E40007, 0xA0550002, 0x02000001, 0x80080000, 0xA0FF0002, 0x02000001, 0x800F0800, 0x80E40000,
    0x0000FFFF,
};

// Each outer sample stands for two neighbouring taps and relies on linear filtering to weigh them.
// Taps 1 and 2 with weights 0.1945946 and 0.1216216 add up to 0.3162162, and their weighted
// position is (0.1945946 + 2 * 0.1216216) / 0.3162162 = 1.3846154; taps 3 and 4 fold in the same
// way into 3.2307692. With point filtering the offsets would snap to single texels and the curve
// would be wrong. The weights sum to one, 0.2270270 + 2 * (0.3162162 + 0.0702703), so the blur
// keeps brightness. One run blurs along cDir alone; a blur in two directions takes two runs.
const char kBlurSource[] = R"QELASM(; Blur: a 9-tap Gaussian folded into 5 linear samples along the step.
; c0 = cDir (step x, step y, 0, 0); s0 = sSrc
ps_2_0
def c1, 0.2270270, 0.3162162, 0.0702703, 1.3846154
def c2, 3.2307692, 0, 0, 1
dcl t0.xy
dcl_2d s0
mul r0.xy, c0, c1.w
mul r1.xy, c0, c2.x
add r2.xy, t0, r0
sub r3.xy, t0, r0
add r4.xy, t0, r1
sub r5.xy, t0, r1
texld r6, t0, s0
texld r2, r2, s0
texld r3, r3, s0
texld r4, r4, s0
texld r5, r5, s0
mul r6, r6, c1.x
add r2, r2, r3
mad r6, r2, c1.y, r6
add r4, r4, r5
mad r6, r4, c1.z, r6
mov r6.w, c2.w
mov oC0, r6
)QELASM";

// The weights and offsets are held here as float bit patterns, so they have to be changed together
// with the def lines of the source; a weight changed alone would brighten or darken the picture
// with every pass.
const uint32_t kBlurTokens[] = {
    0xFFFF0200, 0x05000051, 0xA00F0001, 0x3E6879C4, 0x3EA1E717, 0x3D8FE9E0, 0x3FB13B14, 0x05000051, 0xA00F0002,
    0x404EC4EC, 0x00000000, 0x00000000, 0x3F800000, 0x0200001F, 0x80000000, 0xB0030000, 0x0200001F, 0x90000000,
    0xA00F0800, 0x03000005, 0x80030000, 0xA0E40000, 0xA0FF0001, 0x03000005, 0x80030001, 0xA0E40000, 0xA0000002,
    0x03000002, 0x80030002, 0xB0E40000, 0x80E40000, 0x03000003, 0x80030003, 0xB0E40000, 0x80E40000, 0x03000002,
    0x80030004, 0xB0E40000, 0x80E40001, 0x03000003, 0x80030005, 0xB0E40000, 0x80E40001, 0x03000042, 0x800F0006,
    0xB0E40000, 0xA0E40800, 0x03000042, 0x800F0002, 0x80E40002, 0xA0E40800, 0x03000042, 0x800F0003, 0x80E40003,
    0xA0E40800, 0x03000042, 0x800F0004, 0x80E40004, 0xA0E40800, 0x03000042, 0x800F0005, 0x80E40005, 0xA0E40800,
    0x03000005, 0x800F0006, 0x80E40006, 0xA0000001, 0x03000002, 0x800F0002, 0x80E40002, 0x80E40003, 0x04000004,
    0x800F0006, 0x80E40002, 0xA0550001, 0x80E40006, 0x03000002, 0x800F0004, 0x80E40004, 0x80E40005, 0x04000004,
    0x800F0006, 0x80E40004, 0xA0AA0001, 0x80E40006, 0x02000001, 0x80080006, 0xA0FF0002, 0x02000001, 0x800F0800,
    0x80E40006, 0x0000FFFF,
};

// The names are what a lookup through the constant table finds, and the indices must be the c and
// s numbers of the source. Constants and samplers are numbered apart, so cTexel and sScene can
// both have index 0.
const PostShaderRegister kCompositeRegisters[] = {{"cTexel", kRegisterSetFloat4, 0},
                                                  {"cColor", kRegisterSetFloat4, 1},
                                                  {"cBloom", kRegisterSetFloat4, 2},
                                                  {"sScene", kRegisterSetSampler, 0},
                                                  {"sBloom", kRegisterSetSampler, 1}};
// c1 to c3 are left out because def lines in the program fill them; a caller has nothing to set
// there.
const PostShaderRegister kFxaaRegisters[] = {{"cTexel", kRegisterSetFloat4, 0}, {"sScene", kRegisterSetSampler, 0}};
// c2 and c3 belong to the program's own def lines, so caller constants must stay below c2 unless
// the source is renumbered.
const PostShaderRegister kBrightRegisters[] = {
    {"cTexel", kRegisterSetFloat4, 0}, {"cBright", kRegisterSetFloat4, 1}, {"sScene", kRegisterSetSampler, 0}};
// One step vector is enough: the caller picks the blur's direction by what it puts in cDir, for
// example (dx, 0) and then (0, dy).
const PostShaderRegister kBlurRegisters[] = {{"cDir", kRegisterSetFloat4, 0}, {"sSrc", kRegisterSetSampler, 0}};

// Builds one PostShaderProgram initialiser from the three arrays that share a prefix, in the field
// order of the struct. The counts come from sizeof, so the names must be real arrays; with
// pointers sizeof would give the pointer's size and the counts would be wrong.
#define QEL_PROGRAM(name, prefix)                                                                                      \
    {                                                                                                                  \
        name, k##prefix##Source, k##prefix##Tokens, sizeof(k##prefix##Tokens) / sizeof(uint32_t),                      \
            k##prefix##Registers, sizeof(k##prefix##Registers) / sizeof(PostShaderRegister)                            \
    }

// The order must follow the values of PostShader, since both getters index by the enum value. A
// new program needs an entry here, an enumerator, a larger kPostShaderCount and another entry in
// GetPostShaderTokens.
const PostShaderProgram g_aPrograms[kPostShaderCount] = {
    QEL_PROGRAM("composite", Composite),
    QEL_PROGRAM("fxaa", Fxaa),
    QEL_PROGRAM("bright", Bright),
    QEL_PROGRAM("blur", Blur),
};

#undef QEL_PROGRAM

// The low 16 bits mark a comment token; the number of tokens that follow it goes in the bits from
// 16 up, which lets a shader parser step over the whole table.
constexpr uint32_t kCommentOpcode = 0xFFFE;
// As a little-endian value its bytes lie in memory as C, T, A, B, which is what a reader of the
// comment looks for.
constexpr uint32_t kFourCcCtab = 0x42415443; // "CTAB"
// Seven 32-bit fields, the ones written at offsets 0 to 24 in BuildConstantTable.
constexpr uint32_t kTableHeaderBytes = 28;
// Name offset (4), register set, index and count (2 each), 2 reserved bytes, type offset (4) and
// default value offset (4).
constexpr uint32_t kConstantInfoBytes = 20;
// Six 16-bit fields and a 32-bit offset to struct members, which stays zero here.
constexpr uint32_t kTypeInfoBytes = 16;
// Type classes and types of the constant table.
constexpr uint16_t kClassVector = 1;
constexpr uint16_t kClassObject = 4;
constexpr uint16_t kTypeFloat = 3;
constexpr uint16_t kTypeSampler2D = 12;

// Writes over bytes that already exist and does not grow the vector, so the caller must have sized
// it first. memcpy lets uAt be any offset without an aligned pointer.
void Put32(std::vector<uint8_t>& v, size_t uAt, uint32_t dw) {
    std::memcpy(v.data() + uAt, &dw, 4);
}

void Put16(std::vector<uint8_t>& v, size_t uAt, uint16_t w) {
    std::memcpy(v.data() + uAt, &w, 2);
}

// The constant table: header, one record per register, a float4 and a sampler type, then the strings.
std::vector<uint8_t> BuildConstantTable(const PostShaderProgram& rProgram) {
    // The layout is worked out before anything is written, because header and records hold offsets
    // counted from the start of the table. For blur, with two registers, the types start at 28 + 2
    // * 20 = 68 and the strings at 68 + 2 * 16 = 100.
    const uint32_t uCount = static_cast<uint32_t>(rProgram.uRegisterCount);
    const uint32_t uTypes = kTableHeaderBytes + uCount * kConstantInfoBytes;
    uint32_t uStrings = uTypes + 2 * kTypeInfoBytes;
    std::string strStrings;
    std::vector<uint32_t> vNameOffsets;
    for (size_t i = 0; i < rProgram.uRegisterCount; ++i) {
        // The offset is taken before the name is appended, so it points at its first character:
        // for blur, cDir is at 100 and sSrc at 105, after four letters and a terminator.
        vNameOffsets.push_back(uStrings + static_cast<uint32_t>(strStrings.size()));
        strStrings += rProgram.pRegisters[i].szName;
        strStrings.push_back('\0');
    }
    const uint32_t uTarget = uStrings + static_cast<uint32_t>(strStrings.size());
    strStrings += "ps_2_0";
    strStrings.push_back('\0');
    const uint32_t uCreator = uStrings + static_cast<uint32_t>(strStrings.size());
    strStrings += "QEL";
    strStrings.push_back('\0');
    // Rounds up to whole 32-bit tokens: blur's strings end at 121, so the table takes 124 bytes.
    // The zero fill also supplies the fields that are not written below, such as the default value
    // offset, where zero means no default.
    std::vector<uint8_t> v((uStrings + strStrings.size() + 3) & ~size_t(3), 0);
    Put32(v, 0, kTableHeaderBytes);
    Put32(v, 4, uCreator);
    // The table repeats the program's own version token, so the two cannot disagree.
    Put32(v, 8, rProgram.pAssembled[0]);
    Put32(v, 12, uCount);
    Put32(v, 16, kTableHeaderBytes);
    Put32(v, 20, 0);
    Put32(v, 24, uTarget);
    for (uint32_t i = 0; i < uCount; ++i) {
        const PostShaderRegister& rRegister = rProgram.pRegisters[i];
        const size_t uAt = kTableHeaderBytes + i * kConstantInfoBytes;
        Put32(v, uAt, vNameOffsets[i]);
        Put16(v, uAt + 4, rRegister.wSet);
        Put16(v, uAt + 6, rRegister.wIndex);
        // One register each: the float4 constants and the samplers here are not arrays.
        Put16(v, uAt + 8, 1);
        // Records share two type descriptions: the float4 one comes first and the sampler one
        // follows kTypeInfoBytes later, in the order of the two copies below.
        Put32(v, uAt + 12, uTypes + (rRegister.wSet == kRegisterSetSampler ? kTypeInfoBytes : 0));
    }
    // Class, type, rows, columns, elements, struct members. These 12 bytes leave the last 4 of the
    // 16-byte type record at zero.
    const uint16_t awFloat4[6] = {kClassVector, kTypeFloat, 1, 4, 1, 0};
    const uint16_t awSampler[6] = {kClassObject, kTypeSampler2D, 1, 1, 1, 0};
    std::memcpy(v.data() + uTypes, awFloat4, sizeof(awFloat4));
    std::memcpy(v.data() + uTypes + kTypeInfoBytes, awSampler, sizeof(awSampler));
    std::memcpy(v.data() + uStrings, strStrings.data(), strStrings.size());
    return v;
}

std::vector<uint32_t> BuildProgramTokens(const PostShaderProgram& rProgram) {
    const std::vector<uint8_t> vTable = BuildConstantTable(rProgram);
    // Counts the CTAB token and the table but not the comment token itself: blur's 124 bytes make
    // 31 + 1 = 32. Too small a count would make the device read table bytes as instructions.
    const uint32_t uCommentTokens = 1 + static_cast<uint32_t>(vTable.size() / 4);
    std::vector<uint32_t> vTokens;
    vTokens.reserve(rProgram.uAssembledCount + 1 + uCommentTokens);
    vTokens.push_back(rProgram.pAssembled[0]);
    vTokens.push_back(kCommentOpcode | (uCommentTokens << 16));
    vTokens.push_back(kFourCcCtab);
    // The table's size is a multiple of four, so the last copy ends exactly at its end.
    for (size_t i = 0; i < vTable.size(); i += 4) {
        uint32_t dw = 0;
        std::memcpy(&dw, vTable.data() + i, 4);
        vTokens.push_back(dw);
    }
    // Starts at entry 1 because the version token is already in place; the end token comes along
    // as the last entry.
    vTokens.insert(vTokens.end(), rProgram.pAssembled + 1, rProgram.pAssembled + rProgram.uAssembledCount);
    return vTokens;
}

} // namespace

// The enum value is used as an index without a range check, so it must be one of the four
// enumerators. The reference is to static data and stays valid.
const PostShaderProgram& GetPostShaderProgram(PostShader eShader) {
    return g_aPrograms[static_cast<int>(eShader)];
}

// The first call builds all four streams, and later calls return the same vectors, so a pointer to
// their data can be kept. Initialisation of a local static is done once even if threads arrive
// together.
const std::vector<uint32_t>& GetPostShaderTokens(PostShader eShader) {
    static const std::vector<uint32_t> s_avTokens[kPostShaderCount] = {
        BuildProgramTokens(g_aPrograms[0]), BuildProgramTokens(g_aPrograms[1]), BuildProgramTokens(g_aPrograms[2]),
        BuildProgramTokens(g_aPrograms[3])};
    return s_avTokens[static_cast<int>(eShader)];
}
