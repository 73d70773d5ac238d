#include "toolkit/Fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace lexmoor {

namespace {
const QString kChineseFont = QStringLiteral("WenQuanYi Micro Hei");
}

void InstallFontSubstitutes() {
    // Every family ends in the Chinese font so that Chinese text is drawn with
    // mainland glyph shapes whatever the font asked for.
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), kChineseFont});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), kChineseFont});
    QFont::insertSubstitutions(QString::fromUtf8("黑体"), {kChineseFont});
}

}  // namespace lexmoor
