#pragma once

// Small generated lesson packs for the window tests: every word has a picture
// and a sound file of its own, so a test can tell them apart.

#include <QByteArray>
#include <QString>
#include <vector>

class TempProgramFolder;

// The path of lesson n, as the catalogue spells it.
QByteArray LessonPath(int lesson);
// The name of word i of lesson n.
QByteArray WordName(int lesson, int word);
// The sound file of word i of lesson n, relative to the program folder.
std::string WordSound(int lesson, int word);

// Writes lessons of the given sizes and a catalogue that lists them in order
// (or the given catalogue order, by lesson number).
void WriteLessonPack(const TempProgramFolder& folder, const std::vector<int>& sizes);
void WriteCatalogue(const TempProgramFolder& folder, const std::vector<int>& lessons);
