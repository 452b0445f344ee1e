// The C run time's rand() (0..32767) as one function, so tests can script the numbers effects draw.
#pragma once

using CrtRandSource = int (*)();
int CrtRand();
// Null restores the C run time's generator.
void SetCrtRandSource(CrtRandSource pfnSource);
