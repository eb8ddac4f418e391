#include "engine/base/units.h"
#include "app/helper.h"
#include <QString>  // violation: <QString> is Qt, which fx_tool does not link
