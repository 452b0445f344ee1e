// SCursor (under its older file name).
#pragma once
#include "ui/s_cursor.h"
