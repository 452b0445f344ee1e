; vseffect1: effect vertices with position, diffuse colour (D3DCOLOR) and one texture coordinate.
; Constants: c0..c3 = world x view x projection (transposed), c4 = the effect colour.
vs_1_1
dcl_position v0
dcl_color v1
dcl_texcoord v2
m4x4 oPos, v0, c0
mov oD0, v1
mov oT0.xy, v2
