// Least body until the gain texts are built: nothing is shown.
#include "fieldinput/field_gain_texts.h"

void ShowGainTexts(KXFieldScene*, int64_t, int32_t) {}
