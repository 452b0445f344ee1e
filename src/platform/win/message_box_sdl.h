// The message box on a real display (SDL's message box); without one it falls back to the headless
// box, which prints and answers with the default button.
#pragma once
#include "platform/win/message_box.h"

#include <memory>

namespace plat {

std::unique_ptr<MessageBoxBackend> CreateSdlMessageBox();

} // namespace plat
