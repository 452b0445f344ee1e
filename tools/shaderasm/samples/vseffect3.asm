; vseffect3: effect vertices with a position only, drawn in the effect colour.
; Constants: c0..c3 = world x view x projection (transposed), c4 = the effect colour.
vs_1_1
dcl_position v0
m4x4 oPos, v0, c0
mov oD0, c4
