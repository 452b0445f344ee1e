// PlayUISound: the interface's sound effects through the client core's sound manager.
#include "ui/ui_sound.h"

#include "core/sound_manager.h"

void PlayUISound(int32_t nSoundId) {
    PlaySoundById(nSoundId, 0, 0);
}
