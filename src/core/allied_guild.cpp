/*
 * Defines the one shared allied guild number, starting at 0.
 */
#include "core/allied_guild.h"

uint16_t g_wAlliedGroupSign = 0;
