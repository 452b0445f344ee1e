// LoadExtraPicture: whether an extra picture is there for a panel to show (picture code -30310 - index).
#pragma once
#include <cstdint>

// The picture code of extra picture 0; picture i is this minus i.
constexpr int32_t kExtraPictureCodeBase = -30310;

// True when slot 0..599 holds a picture. The least form: it loads nothing itself and answers for the
// pictures already put into the table.
bool LoadExtraPicture(int32_t nIndex);
