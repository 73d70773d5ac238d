#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "toolkit/MediaPlayer.h"

namespace packtools {

// Sounds opened as the program opens them, by its own sound layer, on SDL's
// silent driver so that a check never makes a sound, and decoded whole to
// hear whether they hold anything. The sound layer belongs to the thread
// that made this. Each file is looked at once.
class SoundCheck {
public:
    SoundCheck();
    SoundCheck(const SoundCheck&) = delete;
    SoundCheck& operator=(const SoundCheck&) = delete;

    // The text of the error the program raises opening the file at `path`
    // (as the lookups give it: the program folder and the stored path), or
    // nothing when it opens and decodes to its end.
    std::optional<std::string> failure(const std::string& path);

    // Whether a sound that opens is too quiet for a child to hear anything
    // (packtools/Loudness.h).
    bool silent(const std::string& path);

private:
    struct Looked {
        std::optional<std::string> failure;
        double heardSeconds = 0;
    };
    const Looked& look(const std::string& path);

    lexmoor::AudioSession session_;
    std::unique_ptr<lexmoor::SoundPlayer> player_;
    std::unordered_map<std::string, Looked> checked_;
};

}  // namespace packtools
