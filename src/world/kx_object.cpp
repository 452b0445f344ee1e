// KXObject construction.
#include "world/kx_object.h"

KXObject::KXObject(int32_t nValue) : TreeNode(nValue) {}

KXObject::~KXObject() = default;
