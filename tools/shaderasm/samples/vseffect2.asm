; vseffect2: effect vertices with position, normal and one texture coordinate; the normal goes on in oT1.
; Constants: c0..c3 = world x view x projection (transposed), c4 = the effect colour.
vs_1_1
dcl_position v0
dcl_normal v1
dcl_texcoord v2
m4x4 oPos, v0, c0
mov oD0, c4
mov oT0.xy, v2
mov oT1.xyz, v1
