// SControlContainer (under its older file name).
#pragma once
#include "ui/s_control_container.h"
