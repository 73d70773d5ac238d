#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace recordreport {

// Word names and lesson titles come from files anyone can write. Each place
// they are shown in gets them in a form that can only show text there.

// For a terminal: packtools::TerminalText, the one filter of all the tools.

// For HTML text and attribute values.
QString HtmlText(const std::string& text);

// A JSON document made safe to stand inside a <script> element: nothing in
// it can end the element or open a comment there, and the two line
// separators that older script parsers take for line ends are escaped. It
// stays the same JSON.
QByteArray ScriptSafeJson(const QByteArray& json);

}  // namespace recordreport
