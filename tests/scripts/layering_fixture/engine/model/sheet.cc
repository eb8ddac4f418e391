#include "engine/model/sheet.h"
#include "misc/loose.h"  // violation: belongs to no target
