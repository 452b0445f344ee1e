; pseffect4: texture colour times diffuse colour, with the texture's own alpha (co-issued).
ps_1_1
tex t0
mul r0.rgb, t0, v0
+mov r0.a, t0
