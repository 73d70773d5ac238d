#include "packtools/SoundCheck.h"

#include <cstdlib>
#include <exception>

namespace packtools {

SoundCheck::SoundCheck() {
    // Before the sound layer starts: checking a pack must stay silent.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    player_ = lexmoor::CreateMediaPlayer();
}

std::optional<std::string> SoundCheck::failure(const std::string& path) {
    const auto found = checked_.find(path);
    if (found != checked_.end()) return found->second;
    std::optional<std::string> failure;
    try {
        player_->setFileName(path);
        player_->open();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    checked_.emplace(path, failure);
    return failure;
}

}  // namespace packtools
