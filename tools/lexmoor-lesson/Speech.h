#pragma once

#include <QString>
#include <optional>
#include <string>

namespace lessonmaker {

// Speaks a word into an mp3 as the sample pack's pronunciations are made:
// espeak-ng speaks it slowly and clearly in an American voice and lame
// encodes a small mono mp3.
class Speech {
public:
    // The Debian packages that speaking needs.
    static constexpr const char* kPackages = "espeak-ng and lame";

    // Nothing when either program is missing from PATH.
    static std::optional<Speech> Find();

    // Writes the spoken word to mp3Path, using workDir for the steps between.
    // Fails with the failing program's own words.
    void speak(const std::string& word, const QString& mp3Path, const QString& workDir) const;

private:
    Speech(QString espeak, QString lame) : espeak_(std::move(espeak)), lame_(std::move(lame)) {}

    QString espeak_;
    QString lame_;
};

}  // namespace lessonmaker
