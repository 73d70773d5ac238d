#pragma once

namespace lexmoor {

// ALSA prints its own lines ("ALSA lib pcm.c:...") on standard error when SDL
// looks for a device where there is none, before the program says in one line
// that sounds will play silently. This hands ALSA an error handler that drops
// them. ALSA is opened here only if it is on the machine and stays open, so
// SDL's own opening of it finds the handler; nothing is linked against it.
// Call before SDL's audio starts; later calls do nothing.
void QuietenSoundLibraries();

}  // namespace lexmoor
