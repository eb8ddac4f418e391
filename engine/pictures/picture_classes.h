// Registers the picture classes (bitmaps, metafiles, picture frames, embedded objects), so that a
// reader can create them by name.
#pragma once

namespace vantre {

// Idempotent.
void RegisterPictureClasses();

}  // namespace vantre
