// SMessagePanel, the scene's notice bar (under its older file name).
#pragma once
#include "ui/s_message_box.h"
