#pragma once

// Every word's mp3 as a lesson's sounds are made: trimmed and levelled
// (SoundShape), then encoded by lame so that it starts at once in any
// player.

#include <QString>

#include "lessons/Loudness.h"
#include "lessons/MakerProgress.h"
#include "lessons/Wave.h"

namespace lessonmaker {

// The lame on PATH; empty when it is not installed.
QString FindLame();

Samples SamplesOf(const Wave& wave);
Wave WaveOf(const Samples& sound);

// Writes `recording` shaped into `mp3Path` with the lame at `lame`, through
// a WAV in `workDir`. Fails with SilentSound when nothing in it is audible,
// with lame's own words when lame fails, and with Cancelled once `cancel` is
// set.
void WriteShapedMp3(const QString& lame, const Wave& recording, const QString& mp3Path,
                    const QString& workDir, const CancelFlag* cancel);

// The mp3 at `mp3Path` decoded by lame, which leaves out the encoder's delay
// as the program's player does.
Wave DecodedMp3(const QString& lame, const QString& mp3Path, const QString& workDir,
                const CancelFlag* cancel);

}  // namespace lessonmaker
