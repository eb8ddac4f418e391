#include "engine/text/layout/pour_state.h"

namespace vantre {
namespace {

// The model is single-threaded: one counter serves the whole process.
int g_pours = 0;

}  // namespace

bool PourInProgress() { return g_pours > 0; }

PourScope::PourScope() { ++g_pours; }

PourScope::~PourScope() { --g_pours; }

}  // namespace vantre
