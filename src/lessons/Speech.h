#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lessons/MakerProgress.h"

namespace lessonmaker {

// Speaks words into mp3s as the shipped pronunciations are made: flite's rms
// voice, the clearest offline English voice Debian has, and lame encoding a
// small mono mp3. Where flite is missing, espeak-ng speaks instead, slowly
// and in an American voice.
class Speech {
public:
    // The Debian packages that speaking needs.
    static constexpr const char* kPackages = "flite (or espeak-ng) and lame";

    // Nothing when lame or both voices are missing from PATH.
    static std::optional<Speech> Find();

    // How the plan names the voice: "flite (voice rms)", or espeak-ng with
    // the reason it stands in.
    std::string voiceName() const;

    // Writes each word spoken to the mp3 of the same position, calling
    // `spoken` with each position once its mp3 is there. flite speaks all
    // the words in one run, cut into one recording per word afterwards;
    // where that cut is not certain, and with espeak-ng, each word is
    // spoken on its own. Fails with the failing program's own words, and
    // with Cancelled (the voice stopped) once `cancel` is set.
    void speakAll(const std::vector<std::string>& words, const std::vector<QString>& mp3Paths,
                  const QString& workDir, const std::function<void(std::size_t)>& spoken,
                  const CancelFlag* cancel = nullptr) const;

    // One word spoken into an mp3, as speakAll speaks a word on its own.
    void speakOne(const std::string& word, const QString& mp3Path, const QString& workDir,
                  const CancelFlag* cancel) const;

private:
    enum class Voice { Flite, Espeak };
    Speech(Voice voice, QString program, QString lame)
        : voice_(voice), program_(std::move(program)), lame_(std::move(lame)) {}

    bool speakInOneRun(const std::vector<std::string>& words, const std::vector<QString>& mp3Paths,
                       const QString& workDir, const std::function<void(std::size_t)>& spoken,
                       const CancelFlag* cancel) const;
    void encode(const QString& wave, const QString& mp3Path, const CancelFlag* cancel) const;

    Voice voice_;
    QString program_;
    QString lame_;
};

}  // namespace lessonmaker
