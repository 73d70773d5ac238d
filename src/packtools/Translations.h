#pragma once

#include <string>

namespace packtools {

// The tools' messages in other languages, from lexmoor_<language>.qm in the
// translations/ folder beside the programs (built by lrelease from
// resources/translations/*.ts).

// For the command-line tools: the language the locale asks for (LC_ALL,
// LC_MESSAGES, LANG, and LANGUAGE's list, as any program follows them); the
// C locale and English keep the English the tools are written in. Needs a
// QCoreApplication. True when a translation was installed.
bool FollowTheLocale();

// For the parents' window, which is Chinese whatever the locale. False (and
// the English stays) when the translation is not there.
bool SpeakChinese();

// Where the translations are looked for.
std::string TranslationsFolder();

}  // namespace packtools
