#include "engine/view/view.h"
#include "engine/base/units.h"
#include "app/helper.h"
#include <QWidget>
#include "engine/store/stream.h"  // violation: a header of fx_store, which fx_app does not link
