; bumpvs4: the normal-map vertex shader for 4 bones per vertex. Registers as the skinning
; shaders: c0 = (1, power, phase, 765.01), c2..c5 PROJ, c6 FOG, c9 + 3i BONES (model to view),
; c92..c94 VIEWINV. Out: t0 the picture's coordinates, t1 the tangent, t2 the bitangent, t3 the
; normal, all in world space.
vs_2_0
dcl_position v0
dcl_blendweight v1
dcl_blendindices v2
dcl_normal v3
dcl_texcoord0 v4
dcl_texcoord1 v5

; index bytes in memory order, three registers per bone
mul r0, v2.zyxw, c0.w
; the weights: the stored ones, the last 1 minus their sum
mov r1.xyz, v1
add r1.w, c0.x, -v1.x
add r1.w, r1.w, -v1.y
add r1.w, r1.w, -v1.z

; bone 0
mova a0.x, r0.x
dp4 r5.x, v0, c[a0.x + 9]
dp4 r5.y, v0, c[a0.x + 10]
dp4 r5.z, v0, c[a0.x + 11]
dp3 r6.x, v3, c[a0.x + 9]
dp3 r6.y, v3, c[a0.x + 10]
dp3 r6.z, v3, c[a0.x + 11]
dp3 r7.x, v5, c[a0.x + 9]
dp3 r7.y, v5, c[a0.x + 10]
dp3 r7.z, v5, c[a0.x + 11]
mul r2.xyz, r5, r1.x
mul r3.xyz, r6, r1.x
mul r4.xyz, r7, r1.x

; bone 1
mova a0.x, r0.y
dp4 r5.x, v0, c[a0.x + 9]
dp4 r5.y, v0, c[a0.x + 10]
dp4 r5.z, v0, c[a0.x + 11]
dp3 r6.x, v3, c[a0.x + 9]
dp3 r6.y, v3, c[a0.x + 10]
dp3 r6.z, v3, c[a0.x + 11]
dp3 r7.x, v5, c[a0.x + 9]
dp3 r7.y, v5, c[a0.x + 10]
dp3 r7.z, v5, c[a0.x + 11]
mad r2.xyz, r5, r1.y, r2
mad r3.xyz, r6, r1.y, r3
mad r4.xyz, r7, r1.y, r4

; bone 2
mova a0.x, r0.z
dp4 r5.x, v0, c[a0.x + 9]
dp4 r5.y, v0, c[a0.x + 10]
dp4 r5.z, v0, c[a0.x + 11]
dp3 r6.x, v3, c[a0.x + 9]
dp3 r6.y, v3, c[a0.x + 10]
dp3 r6.z, v3, c[a0.x + 11]
dp3 r7.x, v5, c[a0.x + 9]
dp3 r7.y, v5, c[a0.x + 10]
dp3 r7.z, v5, c[a0.x + 11]
mad r2.xyz, r5, r1.z, r2
mad r3.xyz, r6, r1.z, r3
mad r4.xyz, r7, r1.z, r4

; bone 3
mova a0.x, r0.w
dp4 r5.x, v0, c[a0.x + 9]
dp4 r5.y, v0, c[a0.x + 10]
dp4 r5.z, v0, c[a0.x + 11]
dp3 r6.x, v3, c[a0.x + 9]
dp3 r6.y, v3, c[a0.x + 10]
dp3 r6.z, v3, c[a0.x + 11]
dp3 r7.x, v5, c[a0.x + 9]
dp3 r7.y, v5, c[a0.x + 10]
dp3 r7.z, v5, c[a0.x + 11]
mad r2.xyz, r5, r1.w, r2
mad r3.xyz, r6, r1.w, r3
mad r4.xyz, r7, r1.w, r4

; clip position from the view-space position
mov r2.w, c0.x
m4x4 oPos, r2, c2

; fog = min(max((FOG.y - view z) x FOG.z, FOG.w), FOG.x)
add r5.x, c6.y, -r2.z
mul r5.x, r5.x, c6.z
max r5.x, r5.x, c6.w
min oFog, r5.x, c6.x

; normal and tangent: normalised, to world space, normalised again
nrm r5.xyz, r3
m3x3 r6.xyz, r5, c92
nrm r7.xyz, r6
nrm r5.xyz, r4
m3x3 r6.xyz, r5, c92
nrm r8.xyz, r6

; the tangent made perpendicular to the normal; the bitangent by the tangent's w
dp3 r9.x, r8, r7
mad r8.xyz, r7, -r9.x, r8
nrm r9.xyz, r8
crs r10.xyz, r7, r9
mul r10.xyz, r10, v5.w

mov oT0, v4
mov oT1.xyz, r9
mov oT2.xyz, r10
mov oT3.xyz, r7
