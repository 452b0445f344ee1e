// The timed commands' signs are reported here by name ("town portal", "skill copy"; null: none) so a
// test can count them without a render device.
#pragma once

using TimedCommandProbe = void (*)(const char* szSign);
// test seam: lets tests record the command that ran
TimedCommandProbe SetTimedCommandProbe(TimedCommandProbe pfnProbe);
