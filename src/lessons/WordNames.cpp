/*
 * Judges whether a name is an English word, finds the word behind the name of a copied file,
 * compares names without regard to case, and turns raw bytes into text fit to show.
 * WordNameProblem and CopiedWord both rest on IsEnglishWord, so they accept the same words.
 */
#include "lessons/WordNames.h"

#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <cstdio>

#include "lessons/MakerText.h"
#include "packtools/Terminal.h"

namespace lessonmaker {

namespace {

// Compares plain ASCII ranges, so the locale has no say and the bytes of accented letters do not
// count.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsJoiner(char c) { return c == ' ' || c == '-' || c == '\''; }

}  // namespace

bool IsEnglishWord(const std::string& text) {
    // The test of the last character also guards the look at text[i + 1] below: a joiner cannot be
    // last.
    if (text.empty() || !IsLetter(text.front()) || !IsLetter(text.back())) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsLetter(c)) continue;
        // A joiner stands between letters, never beside another joiner.
        if (!IsJoiner(c) || !IsLetter(text[i + 1])) return false;
    }
    return true;
}

std::optional<std::string> WordNameProblem(const std::string& word) {
    if (IsEnglishWord(word)) return std::nullopt;
    return Say(LessonMaker::tr("\"%1\" is no English word (letters, with single spaces, hyphens "
                               "or apostrophes between them)"),
               packtools::TerminalText(word));
}

QString WordKey(const QString& name) { return name.trimmed().toCaseFolded(); }

bool SameWord(const std::string& a, const std::string& b) {
    return WordKey(QString::fromStdString(a)) == WordKey(QString::fromStdString(b));
}

std::optional<std::string> CopiedWord(const std::string& baseName) {
    // Browsers number a second download "name (1)" or "name-1"; file managers
    // call a copy "name copy", "name copy 2" or "name - Copy (2)".
    static const QRegularExpression copy(
        R"(^(.+?)(?: \(\d+\)|-\d+| copy(?: \d+)?| - copy(?: \(\d+\))?)$)",
        QRegularExpression::CaseInsensitiveOption);
    // The lazy first group stops at the earliest point where one whole suffix fits, so "apple -
    // Copy (2)" gives "apple".
    const QRegularExpressionMatch match = copy.match(QString::fromStdString(baseName));
    if (!match.hasMatch()) return std::nullopt;
    const std::string word = match.captured(1).trimmed().toStdString();
    // "2 cats (1)" fits the pattern, but "2 cats" is no word, so nothing is returned.
    if (!IsEnglishWord(word)) return std::nullopt;
    return word;
}

bool IsUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts lazily; making the QString is what runs it, so hasError() means something
    // only afterwards.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

std::string ShownName(const std::string& bytes) {
    if (IsUtf8(bytes)) return packtools::TerminalText(bytes);
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // One bad byte sends the whole name through here, so its valid multi-byte letters are
        // escaped too.
        if (byte < 0x80) {
            shown += packtools::TerminalText(std::string(1, c));
        } else {
            char escape[8];
            // Each escape takes four characters and the closing null, as in \xE9.
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        }
    }
    return shown;
}

}  // namespace lessonmaker
