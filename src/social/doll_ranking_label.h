// The caption the doll ranking window gives the mercenary window's ranking button.
#pragma once

const char* GetRankingLabel();
