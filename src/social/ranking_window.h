// The ranking panel as the windows that open over it see it.
#pragma once

class SControl;

// The ranking panel's window, null while there is none.
SControl* GetRankingWindow();
