// Links of dolls and mercenaries into chat: the create request the chat commands and the mercenary window
// send.
#pragma once
#include <cstdint>

constexpr int32_t kCompanionLinkUsageText = 4693;
constexpr const char* kCompanionLinkUsageDefault = "linkdoll [0-49|s40-s49]   linkmerc [0-5]";

// Kind 3 a doll, 4 a mercenary (any other kind does nothing); the value is the caller's (-1 none) and
// reaches the server unchanged.
void RequestCompanionLink(int32_t nKind, int32_t nValue);
