#pragma once

// Makes the pictures built into the program reachable under ":/". The forms
// live in a static library, where the linker would otherwise drop them.
void LoadBuiltInPictures();
