#pragma once
#include "engine/view/view.h"  // violation: a header of fx_view, which fx_model does not link
