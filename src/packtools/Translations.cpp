#include "packtools/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include "toolkit/ProgramFolder.h"

namespace packtools {

namespace {

constexpr const char* kFileStart = "lexmoor";

bool Install(const QLocale& locale) {
    // Kept for the rest of the run: the application refers to it.
    static QTranslator* const translator = new QTranslator;
    if (!translator->load(locale, kFileStart, "_", QString::fromStdString(TranslationsFolder())))
        return false;
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

std::string TranslationsFolder() { return lexmoor::ProgramFolder() + "translations/"; }

bool FollowTheLocale() {
    const QLocale locale = QLocale::system();
    // The C locale asks for no language, whatever LANGUAGE says (as gettext
    // takes it); otherwise the locale's list of languages is followed, and
    // English finds no file: it is the language the messages are written in.
    if (locale.language() == QLocale::C) return false;
    return Install(locale);
}

bool SpeakChinese() { return Install(QLocale(QLocale::Chinese, QLocale::China)); }

}  // namespace packtools
