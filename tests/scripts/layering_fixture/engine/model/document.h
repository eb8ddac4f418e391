#pragma once
#include "engine/base/units.h"
#include "engine/store/stream.h"
