; pseffect3: the diffuse colour alone.
ps_1_1
mov r0, v0
