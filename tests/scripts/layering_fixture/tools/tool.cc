#include <QString>  // violation: <QString> is Qt, which fx_tool does not link
#include "app/helper.h"
#include "engine/base/units.h"
