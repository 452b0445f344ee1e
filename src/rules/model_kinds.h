// A character's look from its items: model kinds by item class, mount models, armour model indexes and
// the small helpers of the appearance code.
#pragma once
#include <cstdint>

int ItemClassToModelKind(int nClass);
int GetSpecialMountModel(int nItemCode, int* pnFirst, int* pnSecond);
int GetMountModelIndex(int nItemCode);
int GetExtraMountModelKind(int nItemCode);
int GetItemModelIndex(int nItemCode);
float GetModelKindFactor(int nKind, int nSubKind);
int GroupIndex3to8(int nValue);

constexpr int kScoreRecordSize = 48;
// pScore: a character's 48-byte score record.
int GetMoveSpeedOfScore(const uint8_t* pScore);
