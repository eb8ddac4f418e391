#include "engine/view/view.h"
#include "engine/base/units.h"
#include "engine/store/stream.h"  // violation: a header of fx_store, which fx_view does not link
