#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>
#include <type_traits>

namespace packtools {

// The tools' messages are written in English and shown in the language of
// the translation installed (Translations.h). Each is a tr() pattern whose
// %1, %2 ... Say fills in one pass, so that a value holding "%1" (a title, a
// file name) stays as it is, and gives back UTF-8.

inline QString SaidValue(const std::string& text) { return QString::fromStdString(text); }
inline QString SaidValue(const char* text) { return QString::fromUtf8(text); }
inline QString SaidValue(const QString& text) { return text; }
template <typename Number>
requires std::is_arithmetic_v<Number> QString SaidValue(Number number) {
    return QString::number(number);
}

template <typename... Values>
std::string Say(const QString& pattern, const Values&... values) {
    if constexpr (sizeof...(values) == 0) {
        return pattern.toStdString();
    } else {
        return pattern.arg(SaidValue(values)...).toStdString();
    }
}

// The context of the messages of the tools' shared parts (packtools).
struct PackTools {
    Q_DECLARE_TR_FUNCTIONS(PackTools)
};

}  // namespace packtools
