#include <QWidget>
#include "app/helper.h"
#include "engine/base/units.h"
#include "engine/store/stream.h"  // violation: a header of fx_store, which fx_app does not link
#include "engine/view/view.h"
