#pragma once

#include <memory>

namespace lexmoor {

class SoundPlayer;

// Creates the program's windows in their fixed order, each running its
// creation handler as it is created: the home window (the main window), the
// trainer, the lobby. An error in a creation handler is shown at once and
// start-up goes on.
void CreateWindowSet(std::unique_ptr<SoundPlayer> trainerPlayer);
// Destroys them at the end of the run, the trainer's sound with it.
void DestroyWindowSet();

}  // namespace lexmoor
