// The face code a character record is drawn with.
#pragma once

struct CharacterRecord;

// The face item's code; for class 2 with equipment slot 12 holding an item, the face item's first effect
// code (its byte 2) when that is not 0.
int GetModelFaceCode(const CharacterRecord& rRecord);
