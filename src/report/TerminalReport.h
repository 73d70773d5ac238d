#pragma once

#include <ostream>

#include "report/Report.h"

namespace recordreport {

// The report for a parent at a terminal, each line in Chinese and English.
void WriteTerminalReport(const Report& report, std::ostream& out);

}  // namespace recordreport
