; pseffect5: texture times diffuse colour, in ps_1_4.
ps_1_4
texld r0, t0
mul r0, r0, v0
