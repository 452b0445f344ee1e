; bumpps: the normal-map pixel shader. c0 LDIR (world), c1 MDIF, c2 MAMB, c3 PARM (specular power,
; specular strength, lit-sphere strength, rim strength), c4..c6 VR0..VR2 (view matrix columns);
; s0 the picture, s1 the normal map (alpha weights specular, rim and lit sphere), s2 the lit sphere.
ps_2_0
dcl t0.xy
dcl t1.xyz
dcl t2.xyz
dcl t3.xyz
dcl_2d s0
dcl_2d s1
dcl_2d s2
def c10, 2, -1, 0.5, 4
def c11, 0, 0, -1, 1

texld r0, t0, s1
texld r9, t0, s0

; world normal from the tangent-space one
mad r1.xyz, r0, c10.x, c10.y
mul r2.xyz, t1, r1.x
mad r2.xyz, t2, r1.y, r2
mad r2.xyz, t3, r1.z, r2
nrm r3.xyz, r2

; m: the normal in view space; H: the half vector of the light (in view space) and (0, 0, -1)
dp3 r4.x, r3, c4
dp3 r4.y, r3, c5
dp3 r4.z, r3, c6
dp3 r5.x, c0, c4
dp3 r5.y, c0, c5
dp3 r5.z, c0, c6
add r5.xyz, r5, c11
nrm r6.xyz, r5

; the lit sphere at (0.5 + 0.5 m.x, 0.5 - 0.5 m.y)
mad r7.x, r4.x, c10.z, c10.z
mad r7.y, r4.y, -c10.z, c10.z
mov r7.zw, c11.x
texld r8, r7, s2

; light L = min(MAMB + saturate(n . LDIR) x MDIF, 1)
dp3_sat r10.x, r3, c0
mad r11.xyz, c1, r10.x, c2
min r11.xyz, r11, c11.w

; specular: saturate(m . H) ^ power x saturate(4 NL) x strength
dp3_sat r1.x, r4, r6
pow r1.x, r1.x, c3.x
mul_sat r1.y, r10.x, c10.w
mul r1.x, r1.x, r1.y
mul r1.x, r1.x, c3.y

; rim: (1 - saturate(-m.z))^3 x strength
mov_sat r2.x, -r4.z
add r2.x, c11.w, -r2.x
mul r2.y, r2.x, r2.x
mul r2.y, r2.y, r2.x
mul r2.y, r2.y, c3.w

; k = a x (specular + rim)
add r1.x, r1.x, r2.y
mul r1.x, r1.x, r0.w

; colour = D x L + S x D x (a x PARM.z) + k x L; alpha = D's
mul r5.xyz, r9, r11
mul r2.z, r0.w, c3.z
mul r6.xyz, r8, r9
mad r5.xyz, r6, r2.z, r5
mad r5.xyz, r11, r1.x, r5
mov r5.w, r9.w
mov oC0, r5
