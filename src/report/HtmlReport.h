#pragma once

#include <QByteArray>
#include <string>

#include "report/Report.h"

namespace recordreport {

// Debian's libjs-chart.js, which draws the page's charts.
inline constexpr const char* kChartJsFile = "/usr/share/javascript/chart.js/chart.min.js";

// The report as one page that needs nothing beside it: the chart library,
// the figures and the pictures are all inside. `chartJs` is the library's
// source. Once drawn, the page marks its body with data-charts="drawn" and
// each chart's canvas with its place (data-box="x y width height"); an error
// in a script marks it with data-error, a picture that does not load with
// data-broken-pictures.
QByteArray HtmlReport(const Report& report, const QByteArray& chartJs);

// The chart library's source; fails with an Error naming the package when the
// file is missing.
QByteArray ReadChartJs(const std::string& path = kChartJsFile);

}  // namespace recordreport
