// KXObject construction.
#include "world/kx_object.h"

#include "effects/weapon_effects.h"

KXObject::KXObject(int32_t nValue) : TreeNode(nValue) {}

// The bone positions its models stored go with it: a later object at the same address starts clean.
KXObject::~KXObject() {
    ForgetFx3DBoneRecord(this);
}
