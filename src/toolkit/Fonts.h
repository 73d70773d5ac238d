#pragma once

namespace lexmoor {

// Maps the font names the windows ask for onto the fonts we ship with:
// "Comic Sans MS" onto Comic Neue, "MS Sans Serif" onto a plain sans, and
// Chinese onto WenQuanYi Micro Hei. Call once after the application exists.
void InstallFontSubstitutes();

}  // namespace lexmoor
