#pragma once

#include <string>

namespace packtools {

// True when standard error is a terminal, where a progress bar belongs.
bool StderrIsTerminal();

// Qt's own warnings (a decoder's complaint about a file that is reported
// anyway) would break into the report: they are dropped.
void DropQtWarnings();

// Text for one line of a terminal: control characters (a line break in a
// stored path, an escape sequence) are shown as escapes instead of acting.
std::string OneLine(const std::string& text);

}  // namespace packtools
