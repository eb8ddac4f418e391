#pragma once
#include <QWidget>
#include "engine/model/model_types.h"
