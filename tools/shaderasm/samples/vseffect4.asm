; vseffect4: effect vertices with position and one texture coordinate, tinted by the effect colour.
; Constants: c0..c3 = world x view x projection (transposed), c4 = the effect colour.
vs_1_1
dcl_position v0
dcl_texcoord v1
m4x4 oPos, v0, c0
mov oD0, c4
mov oT0.xy, v1
