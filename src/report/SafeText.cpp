#include "report/SafeText.h"

namespace recordreport {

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
