// What the server-select scene asks of the channel-list and server-status downloads and of the launcher
// file swap (their own files hold them).
#pragma once
#include "scenes/channel_list.h"
#include "scenes/launcher_swap.h"
#include "scenes/server_status.h"
