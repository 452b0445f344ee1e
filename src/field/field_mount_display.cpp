// The field scene's mount display.
#include "field/field_mount_display.h"

FieldMountDisplay g_FieldMountDisplay;

void ResetFieldMountDisplay() {
    g_FieldMountDisplay = FieldMountDisplay{};
}
