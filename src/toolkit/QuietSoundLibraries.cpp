#include "toolkit/QuietSoundLibraries.h"

#include <dlfcn.h>

namespace lexmoor {

namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler, spelled out
// so that no ALSA header is needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietenSoundLibraries() {
    static const bool done = [] {
        // Deliberately never closed: the handler lives in the library's state.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa == nullptr) return true;
        const auto setHandler =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler != nullptr) setHandler(&DropAlsaError);
        return true;
    }();
    static_cast<void>(done);
}

}  // namespace lexmoor
