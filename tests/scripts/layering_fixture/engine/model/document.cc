#include "engine/model/document.h"
#include "engine/model/model_types.h"
#include <QString>  // violation: <QString> is Qt, which fx_model below the view may not use
