/*
 * Reads the monitors and the pointer's place from an X server with xcb requests that wait for
 * their replies. The default screen's root window is found first, then RandR is asked for the
 * monitors on it. Replies that must be freed are held by smart pointers, and a missing one becomes
 * an empty result instead of an error.
 */
#include "app/XMonitors.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace lexmoor {

namespace {

// A reply of xcb's, freed with free() as xcb asks.
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyOf<Reply> Owned(Reply* reply) {
    return ReplyOf<Reply>(reply, &std::free);
}

// One short-lived connection to the X server, closed however we leave.
class XConnection {
public:
    XConnection() : connection_(xcb_connect(nullptr, &screenNumber_)) {}
    // xcb_connect returns a connection object even when it fails, so there is one to disconnect in
    // either case.
    ~XConnection() { xcb_disconnect(connection_); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    std::optional<Monitors> monitors() const {
        const xcb_screen_t* screen = defaultScreen();
        if (!screen) return std::nullopt;
        Monitors found;
        found.list = randrMonitors(screen->root);
        // Reached when RandR is absent, too old or lists nothing usable: the whole screen then
        // stands in as one primary monitor.
        if (found.list.empty()) {
            found.list.push_back(
                {QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels), true});
        }
        found.pointer = pointer(screen->root);
        return found;
    }

private:
    const xcb_screen_t* defaultScreen() const {
        // Checked before the setup is read, since a failed connection has none.
        if (xcb_connection_has_error(connection_)) return nullptr;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        // The display name may pick a screen: with ":0.1" the number is 1 and the iterator steps
        // once.
        for (int i = 0; i < screenNumber_ && screens.rem; ++i) xcb_screen_next(&screens);
        return screens.rem ? screens.data : nullptr;
    }

    // The monitors RandR 1.5 lists (the ones Qt makes its screens of);
    // nothing from an older server.
    std::vector<Monitor> randrMonitors(xcb_window_t root) const {
        // This reply stays xcb's own, kept with the connection, so it is not wrapped in Owned and
        // must not be freed.
        const xcb_query_extension_reply_t* randr =
            xcb_get_extension_data(connection_, &xcb_randr_id);
        if (!randr || !randr->present) return {};
        const auto version = Owned(xcb_randr_query_version_reply(
            connection_, xcb_randr_query_version(connection_, 1, 5), nullptr));
        // The server answers with the version it can speak: 1.4 is turned away, 1.5 and 2.0 pass.
        if (!version || version->major_version < 1 ||
            (version->major_version == 1 && version->minor_version < 5)) {
            return {};
        }
        // The final 1 asks for active monitors only.
        const auto reply = Owned(xcb_randr_get_monitors_reply(
            connection_, xcb_randr_get_monitors(connection_, root, 1), nullptr));
        if (!reply) return {};
        std::vector<Monitor> monitors;
        for (auto each = xcb_randr_get_monitors_monitors_iterator(reply.get()); each.rem;
             xcb_randr_monitor_info_next(&each)) {
            const xcb_randr_monitor_info_t& info = *each.data;
            if (info.width == 0 || info.height == 0) continue;
            monitors.push_back({QRect(info.x, info.y, info.width, info.height), info.primary != 0});
        }
        return monitors;
    }

    std::optional<QPoint> pointer(xcb_window_t root) const {
        const auto reply = Owned(
            xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root), nullptr));
        // With the pointer on another X screen, the coordinates would not belong to this root
        // window.
        if (!reply || !reply->same_screen) return std::nullopt;
        return QPoint(reply->root_x, reply->root_y);
    }

    // Must stay declared before connection_: members are initialised in this order, and
    // xcb_connect writes the screen number, which a later initialiser would set back to 0.
    int screenNumber_ = 0;
    xcb_connection_t* connection_;
};

}  // namespace

std::optional<Monitors> ReadXMonitors() {
    if (!std::getenv("DISPLAY")) return std::nullopt;
    return XConnection().monitors();
}

}  // namespace lexmoor
