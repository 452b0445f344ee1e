// SControl, the base of the interface controls (under its older file name).
#pragma once
#include "ui/s_control.h"
