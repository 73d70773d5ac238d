#pragma once

#include <QByteArray>

#include "report/Report.h"

namespace recordreport {

// The report as one JSON document (indented, UTF-8): "words", "days",
// "lessons", "review" and "totals".
QByteArray JsonReport(const Report& report);

}  // namespace recordreport
