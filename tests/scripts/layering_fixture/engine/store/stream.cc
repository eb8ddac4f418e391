#include "engine/store/stream.h"
#include "engine/base/units.h"
#include "engine/model/sheet.h"
#include "app/helper.h"  // violation: a header of fx_app, which fx_store does not link
