/*
 * Asks a Wayland compositor over one connection where its outputs lie and how large they are.
 * Outputs are bound as the registry announces them, and listener callbacks fill their Output
 * records while the roundtrips run. When the compositor offers the xdg-output extension, a further
 * roundtrip collects the logical geometry, which is preferred to the one worked out from mode and
 * scale. The connection object owns all it made, so leaving at any step releases what exists so
 * far.
 */
#include "app/WaylandOutputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <memory>

#include "xdg-output-unstable-v1-client-protocol.h"

namespace lexmoor {

namespace {

// What one output said of itself. The xdg-output extension gives its place
// and size in the compositor's logical pixels, as Qt takes them; without it
// they are worked out from the output's mode and its whole-number scale.
struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* described = nullptr;
    QPoint position;
    QSize mode;
    int scale = 1;
    bool turned = false;
    std::optional<QPoint> logicalPosition;
    std::optional<QSize> logicalSize;

    QRect area() const {
        // Both parts must have arrived: one alone would mix a logical value with one worked out
        // from the mode.
        if (logicalPosition && logicalSize) return {*logicalPosition, *logicalSize};
        // The mode is the output's size before turning: 1920 x 1080 turned by 90 degrees at scale
        // 2 becomes 1080 x 1920, then 540 x 960. The lower bound of 1 keeps the division from
        // meeting zero.
        const QSize size = turned ? mode.transposed() : mode;
        return {position, size / std::max(scale, 1)};
    }
};

const wl_output_listener kOutputListener = {
    .geometry =
        [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
           const char*, int32_t transform) {
            auto* output = static_cast<Output*>(data);
            output->position = QPoint(x, y);
            output->turned = transform % 2 == 1;  // 90 or 270 degrees, flipped or not
        },
    .mode =
        [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
            // A compositor may also describe modes that are not in use. Until a current one
            // arrives the size stays invalid, which makes the area empty.
            if (flags & WL_OUTPUT_MODE_CURRENT)
                static_cast<Output*>(data)->mode = QSize(width, height);
        },
    .done = [](void*, wl_output*) {},
    .scale = [](void* data, wl_output*,
                int32_t factor) { static_cast<Output*>(data)->scale = factor; },
    .name = [](void*, wl_output*, const char*) {},
    .description = [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener kDescriptionListener = {
    .logical_position =
        [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
            static_cast<Output*>(data)->logicalPosition = QPoint(x, y);
        },
    .logical_size =
        [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
            static_cast<Output*>(data)->logicalSize = QSize(width, height);
        },
    .done = [](void*, zxdg_output_v1*) {},
    .name = [](void*, zxdg_output_v1*, const char*) {},
    .description = [](void*, zxdg_output_v1*, const char*) {},
};

// One short-lived connection to the compositor, everything it made
// destroyed however we leave.
class WaylandConnection {
public:
    WaylandConnection() : display_(wl_display_connect(nullptr)) {}
    // Objects made over the connection go before the display itself, and an output's description
    // before the output. The null checks cover a refused connection and a reading that stopped
    // before the later steps.
    ~WaylandConnection() {
        for (const auto& output : outputs_) {
            if (output->described) zxdg_output_v1_destroy(output->described);
            wl_output_destroy(output->output);
        }
        if (describer_) zxdg_output_manager_v1_destroy(describer_);
        if (registry_) wl_registry_destroy(registry_);
        if (display_) wl_display_disconnect(display_);
    }
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    std::optional<Monitors> outputs() {
        if (!display_) return std::nullopt;
        registry_ = wl_display_get_registry(display_);
        static const wl_registry_listener kRegistryListener = {
            .global =
                [](void* data, wl_registry*, uint32_t name, const char* interface,
                   uint32_t version) {
                    static_cast<WaylandConnection*>(data)->announced(name, interface, version);
                },
            .global_remove = [](void*, wl_registry*, uint32_t) {},
        };
        // In place before the first roundtrip, whose dispatch calls announced(). The bind requests
        // sent from there are answered during the second roundtrip, so one alone would leave the
        // outputs without mode or scale.
        wl_registry_add_listener(registry_, &kRegistryListener, this);
        // The globals, then what each output says of itself when bound.
        if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
            return std::nullopt;
        }
        // Asked for only now because the manager may be announced after some of the outputs; by
        // this point both are known. The descriptions need a roundtrip of their own to arrive.
        if (describer_) {
            for (const auto& output : outputs_) {
                output->described =
                    zxdg_output_manager_v1_get_xdg_output(describer_, output->output);
                zxdg_output_v1_add_listener(output->described, &kDescriptionListener, output.get());
            }
            if (wl_display_roundtrip(display_) < 0) return std::nullopt;
        }
        Monitors found;
        for (const auto& output : outputs_) {
            const QRect area = output->area();
            // Outputs without a usable size are left out. The list may end up empty and is still
            // an answer, unlike nullopt: MonitorBeforeQt then stops with no monitor instead of
            // going on to the next platform.
            if (!area.isEmpty()) found.list.push_back({area, false});
        }
        return found;
    }

private:
    void announced(uint32_t name, const char* interface, uint32_t version) {
        const std::string_view kind(interface);
        if (kind == wl_output_interface.name) {
            // Held by pointer because the listener keeps the record's address: when the vector
            // grows, the Output itself stays where it is.
            auto output = std::make_unique<Output>();
            // Version 2 brings the scale.
            output->output = static_cast<wl_output*>(wl_registry_bind(
                registry_, name, &wl_output_interface, std::min<uint32_t>(version, 2)));
            wl_output_add_listener(output->output, &kOutputListener, output.get());
            outputs_.push_back(std::move(output));
        } else if (kind == zxdg_output_manager_v1_interface.name && !describer_) {
            describer_ = static_cast<zxdg_output_manager_v1*>(
                wl_registry_bind(registry_, name, &zxdg_output_manager_v1_interface, 1));
        }
    }

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    zxdg_output_manager_v1* describer_ = nullptr;
    // In the order the compositor announced them, which is Qt's order of screens.
    std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace

std::optional<Monitors> ReadWaylandOutputs() { return WaylandConnection().outputs(); }

}  // namespace lexmoor
