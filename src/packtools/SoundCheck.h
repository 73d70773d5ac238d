#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "toolkit/MediaPlayer.h"

namespace packtools {

// Sounds opened as the program opens them, by its own sound layer, on SDL's
// silent driver so that a check never makes a sound. The sound layer belongs
// to the thread that made this. Each file is opened once.
class SoundCheck {
public:
    SoundCheck();
    SoundCheck(const SoundCheck&) = delete;
    SoundCheck& operator=(const SoundCheck&) = delete;

    // The text of the error the program raises opening the file at `path`
    // (as the lookups give it: the program folder and the stored path), or
    // nothing when it opens.
    std::optional<std::string> failure(const std::string& path);

private:
    lexmoor::AudioSession session_;
    std::unique_ptr<lexmoor::SoundPlayer> player_;
    std::unordered_map<std::string, std::optional<std::string>> checked_;
};

}  // namespace packtools
