// What the client core offers the other subsystems.
#pragma once
#include "core/camera.h"
#include "core/core_messages.h"
#include "core/event_translator.h"
#include "core/game_clock.h"
#include "core/game_send.h"
#include "core/game_socket.h"
#include "core/message_check.h"
#include "core/msg_header.h"
#include "core/object_manager.h"
#include "core/protocol_profile.h"
#include "core/tree_node.h"
#include "rules/character_record.h"

// The own character's record held by the object manager; a zeroed record while no object manager exists.
CharacterRecord& GetOwnCharacterRecord();
