#pragma once
#include "engine/base/units.h"
