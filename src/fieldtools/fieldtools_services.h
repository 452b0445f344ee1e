// Services of the field tools offered to the other subsystems.
#pragma once
#include "fieldtools/premium_texts.h"
