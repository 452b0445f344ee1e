// The link state's writable instance, for the link module's own files only.
#pragma once
#include "fieldtools/chat_link_state.h"

ChatLinkState& MutableChatLinkState();
