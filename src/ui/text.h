// SText (under its older file name).
#pragma once
#include "ui/s_text.h"
