#pragma once

#include <string>

namespace packtools {

// True when standard error is a terminal, where a progress bar belongs.
bool StderrIsTerminal();

// Qt's own warnings (a decoder's complaint about a file that is reported
// anyway) would break into the report: they are dropped.
void DropQtWarnings();

// Word names, titles and paths come from files anyone can write. On a
// terminal they are shown by this one filter: control characters (escape
// sequences, a C1 CSI, line breaks), the line and paragraph separators and
// the marks that turn the direction of text are left out, and bytes that are
// no UTF-8 show as U+FFFD. A piece of a line so filtered never breaks it.
std::string TerminalText(const std::string& text);

// Every line the tool writes to standard output and standard error passes
// TerminalText on its way (the line breaks between lines stay), whatever
// wrote it: a name inside an error of the data layer as much as a title the
// tool shows. Once, at the start of main.
void FilterTerminalOutput();

}  // namespace packtools
