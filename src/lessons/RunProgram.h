#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "lessons/MakerProgress.h"

namespace lessonmaker {

// Runs a program to its end and gives what it printed on standard output.
// Fails with the program's own words when it fails; a run cancelled
// meanwhile kills the program and fails with Cancelled.
QByteArray Run(const QString& program, const QStringList& arguments, const CancelFlag* cancel);

}  // namespace lessonmaker
