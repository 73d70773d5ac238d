/*
 * Registers the built-in pictures with Qt once, on the first call.
 */
#include "forms/Pictures.h"

#include <QtGlobal>

void LoadBuiltInPictures() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)loaded;
}
