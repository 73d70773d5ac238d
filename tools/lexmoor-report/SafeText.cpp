#include "lexmoor-report/SafeText.h"

namespace recordreport {

namespace {

bool TurnsTextDirection(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C;
}

}  // namespace

std::string TerminalText(const std::string& text) {
    QString shown;
    for (const QChar c : QString::fromUtf8(text)) {
        if (c.category() == QChar::Other_Control || TurnsTextDirection(c.unicode())) continue;
        shown += c;
    }
    return shown.toStdString();
}

QString HtmlText(const std::string& text) { return QString::fromUtf8(text).toHtmlEscaped(); }

QByteArray ScriptSafeJson(const QByteArray& json) {
    // Outside strings JSON holds none of these characters, so each escape
    // lands inside a string, where it means the same character.
    QByteArray safe = json;
    safe.replace("<", "\\u003c");
    safe.replace(">", "\\u003e");
    safe.replace("&", "\\u0026");
    safe.replace("\xE2\x80\xA8", "\\u2028");
    safe.replace("\xE2\x80\xA9", "\\u2029");
    return safe;
}

}  // namespace recordreport
