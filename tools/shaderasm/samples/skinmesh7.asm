; skinmesh7: skinned vertices with 3 bones per vertex, the set for model type 61: half-Lambert (wrapped) lighting.
; Constants: c0 = (1, power, phase, 765.01), c1 = light direction (world), c2..c5 = projection
; (transposed), c6 = (1, fog end, 1 / (end - start), 0), c7 = ambient + emissive, c8 = diffuse,
; c9 + 3i = bone i (model to view, three rows), c92..c94 = view to world (rows).
vs_1_1
dcl_position v0
dcl_blendweight v1
dcl_blendindices v2
dcl_normal v3
dcl_texcoord v4
def c91, 0.5, 0.5, 0.5, 0.5

; The index bytes arrive as (byte 2, byte 1, byte 0, byte 3) / 255: .zyxw puts them in memory order,
; and 765.01 turns each into three registers per bone.
mul r0, v2.zyxw, c0.w

; last weight = 1 - the stored weights
add r6.w, c0.x, -v1.x
add r6.w, r6.w, -v1.y

; bone 0
mov a0.x, r0.x
dp4 r1.x, v0, c[a0.x + 9]
dp4 r1.y, v0, c[a0.x + 10]
dp4 r1.z, v0, c[a0.x + 11]
dp3 r2.x, v3, c[a0.x + 9]
dp3 r2.y, v3, c[a0.x + 10]
dp3 r2.z, v3, c[a0.x + 11]
mul r1.xyz, r1, v1.x
mul r2.xyz, r2, v1.x

; bone 1
mov a0.x, r0.y
dp4 r3.x, v0, c[a0.x + 9]
dp4 r3.y, v0, c[a0.x + 10]
dp4 r3.z, v0, c[a0.x + 11]
dp3 r4.x, v3, c[a0.x + 9]
dp3 r4.y, v3, c[a0.x + 10]
dp3 r4.z, v3, c[a0.x + 11]
mad r1.xyz, r3, v1.y, r1
mad r2.xyz, r4, v1.y, r2

; bone 2
mov a0.x, r0.z
dp4 r3.x, v0, c[a0.x + 9]
dp4 r3.y, v0, c[a0.x + 10]
dp4 r3.z, v0, c[a0.x + 11]
dp3 r4.x, v3, c[a0.x + 9]
dp3 r4.y, v3, c[a0.x + 10]
dp3 r4.z, v3, c[a0.x + 11]
mad r1.xyz, r3, r6.w, r1
mad r2.xyz, r4, r6.w, r2

; clip position from the view-space position
mov r1.w, c0.x
m4x4 oPos, r1, c2

; world-space normal, normalised
m3x3 r5.xyz, r2, c92
dp3 r5.w, r5, r5
rsq r5.w, r5.w
mul r5.xyz, r5, r5.w

; colour = ambient + emissive + diffuse x (N.L x 0.5 + 0.5)
dp3 r7.x, r5, c1
mad r7.x, r7.x, c91.x, c91.y
max r7.x, r7.x, c6.w
mul r8, c8, r7.x
add oD0.xyz, r8, c7
mov oD0.w, c8.w

; fog factor = min(max((end - view z) x scale, 0), 1)
add r9.x, c6.y, -r1.z
mul r9.x, r9.x, c6.z
max r9.x, r9.x, c6.w
min oFog, r9.x, c6.x

; the picture, and the glow picture scrolled by the phase
mov oT0.xy, v4
add oT1.x, v4.x, c0.z
mov oT1.y, v4.y
