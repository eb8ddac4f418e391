#include "engine/base/units.h"
#include "units.h"
#include <vector>
#include "generated_config.h"
#include "engine/paint/canvas.h"  // violation: a header of fx_paint, which fx_base does not link
// #include "engine/view/view.h" is a comment, not an include.
int Units() { return 1; }
