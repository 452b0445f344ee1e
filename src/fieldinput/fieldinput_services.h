// What the field scene's input and message handling offers the other subsystems.
#pragma once
#include "fieldinput/move_pacing.h"
#include "fieldinput/party_list_search.h"
#include "fieldinput/party_list_request.h"
#include "fieldinput/machine_adapter_id.h"
#include "fieldinput/hunt_recovery.h"
