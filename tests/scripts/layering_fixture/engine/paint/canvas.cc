#include "engine/paint/canvas.h"
