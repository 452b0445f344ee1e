// The affect lookups the field scene, the status panel and the automatic hunting share: an affect
// type's name and its skill icon number, and the picture set the affect icons are drawn from.
#pragma once
#include <cstdint>

// The interface picture set the affect icons' frames come from.
constexpr int32_t kAffectIconPictureSet = 29;
// Affect types the icon table knows (0..121); types 63..121 have icon 0.
constexpr int32_t kAffectIconTypes = 122;
// Values from this on are date codes (span code x 1,000,000 + year x 10,000 + day of the year).
constexpr int32_t kAffectDateCodeBase = 1000000;

// The name of affect type 0..49 from the effect name table; " " for any other type.
const char* GetEffectName(int32_t nType);
// The skill icon number of an affect type: -1 for type 0 and any type outside 0..121.
int32_t GetAffectSkill(int32_t nType);

// Other parts name the two lookups so.
inline constexpr auto& GetAffectName = GetEffectName;
inline constexpr auto& GetAffectIconFrame = GetAffectSkill;

// The whole days a date-coded affect has left on the server's day (year two-digit, day of the year):
// span + (day coded - day now) - (year now - year coded) x the coded year's length, the span 7, 15 or 30
// days for codes 4, 5, 6 and 0 for the others. False for code 0, which shows no time.
bool GetDatedAffectDays(int32_t nValue, int32_t nServerYear, int32_t nServerDayOfYear, int32_t* pnDays);
