// The timed commands' signs are reported here by name ("town portal", "skill copy"; null: none) so a
// test can count them without a render device.
#pragma once

using TimedCommandProbe = void (*)(const char* szSign);
TimedCommandProbe SetTimedCommandProbe(TimedCommandProbe pfnProbe);
