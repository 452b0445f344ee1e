// Fatal faults of the character data: a system-modal box over the main window, then a close request to it.
#pragma once

void ReportFatalCharacterData(const char* szText);
