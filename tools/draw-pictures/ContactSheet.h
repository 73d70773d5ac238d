#pragma once

#include <QString>
#include <QStringList>

namespace draw {

// Reads the written pictures back from disk and lays them out on one PNG with
// their file names, to look over them all at once.
void WriteContactSheet(const QStringList& pictures, const QString& repo, const QString& output);

}  // namespace draw
