#include "app/ScreenSize.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace lexmoor {

namespace {

// One short-lived connection to the X server, closed however we leave.
class XConnection {
public:
    XConnection() : connection_(xcb_connect(nullptr, &screenNumber_)) {}
    ~XConnection() { xcb_disconnect(connection_); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    std::optional<QSize> defaultScreenSize() const {
        if (xcb_connection_has_error(connection_)) return std::nullopt;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber_ && screens.rem; ++i) xcb_screen_next(&screens);
        if (!screens.rem) return std::nullopt;
        return QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
    }

private:
    int screenNumber_ = 0;
    xcb_connection_t* connection_;
};

}  // namespace

std::optional<QSize> ScreenSizeBeforeQt() {
    // Qt would take Wayland or another platform when told to; only an X
    // screen is asked here.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform).substr(0, 3) != "xcb") {
        return std::nullopt;
    }
    if (!std::getenv("DISPLAY")) return std::nullopt;
    return XConnection().defaultScreenSize();
}

}  // namespace lexmoor
