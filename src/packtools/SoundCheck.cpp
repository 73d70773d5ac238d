#include "packtools/SoundCheck.h"

#include <cstdlib>
#include <exception>

#include "packtools/Loudness.h"

namespace packtools {

SoundCheck::SoundCheck() {
    // Before the sound layer starts: checking a pack must stay silent.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    player_ = lexmoor::CreateMediaPlayer();
}

std::optional<std::string> SoundCheck::failure(const std::string& path) {
    return look(path).failure;
}

bool SoundCheck::silent(const std::string& path) {
    const Looked& looked = look(path);
    return !looked.failure && looked.heardSeconds < kShortestHeardSeconds;
}

const SoundCheck::Looked& SoundCheck::look(const std::string& path) {
    const auto found = checked_.find(path);
    if (found != checked_.end()) return found->second;
    Looked looked;
    try {
        player_->setFileName(path);
        player_->open();
        const lexmoor::DecodedSound sound = lexmoor::DecodeSound(path);
        looked.heardSeconds = SecondsAbove(sound.samples.data(), sound.samples.size(),
                                           sound.sampleRate, sound.channels);
    } catch (const std::exception& e) {
        looked.failure = e.what();
    }
    return checked_.emplace(path, std::move(looked)).first->second;
}

}  // namespace packtools
