// The face code a character record is drawn with (the least of the field scene's look helpers).
#pragma once

struct CharacterRecord;

// The face item's code; for class 2 with equipment slot 12 filled, the face item's second effect code
// when that is not 0.
int GetModelFaceCode(const CharacterRecord& rRecord);
