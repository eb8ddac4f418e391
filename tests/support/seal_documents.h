// Documents holding seals, shared by the seal tests and the seed generator of the fuzz targets.
#pragma once

#include <memory>

#include "engine/model/vexa_data.h"

namespace vantre::samples {

// One page with a round seal of the default look plus a lower text, a bottom text and both
// passwords; an oval seal; a square seal with a password; a rounded button with a caption and an
// instruction; a shaped text box of three points. Marks are fixed so that the bytes are the same
// at every run.
std::unique_ptr<CVexaData> MakeSealsDocument();

}  // namespace vantre::samples
