#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/vec.h"
#include "engine/platform/network_reachability.h"

// What the browser build asks of the page around its canvas (web/index.html): its size, the
// phone's tilt, new tabs, and the save folder's copy in the browser's IndexedDB.

namespace app {

struct PageSize {
    int cssWidth = 0;  // the canvas's box in CSS pixels, landscape (see `turned`)
    int cssHeight = 0;
    float pixelRatio = 1;  // device pixels per CSS pixel
    // The page shows the game turned a quarter to the right: a phone held upright (or locked
    // that way) still gets the landscape layout across its long side.
    bool turned = false;
};

[[nodiscard]] PageSize pageSize();

// The device's acceleration in g along the game's screen axes, from the page's last
// deviceorientation event (the game's landscape view); none when the browser gives no tilt.
[[nodiscard]] std::optional<engine::Vec3> deviceTilt();

// Opens `url` in a new tab, with no access back to this page.
void openInNewTab(const std::string& url);

// The folder the save lives in, backed by IndexedDB. mountSave reads the stored copy into it
// and then calls `ready` (with the error text, empty on success); syncSave writes the folder
// back, one write at a time, the writes asked for meanwhile taken up by one more write.
inline constexpr const char* kSaveFolder = "/save";
void mountSave(std::function<void(std::string error)> ready);
void syncSave();

// The browser's own word on the network (navigator.onLine); it tells no carrier from a local
// network, so any connection counts as the local network's.
class BrowserReachability final : public engine::ReachabilitySource {
  public:
    [[nodiscard]] engine::NetworkReachability current() const override;
};

// Takes the canvas's touches instead of SDL's own handler, to place them on the turned view too:
// each becomes an SDL finger event in fractions of the landscape canvas.
void routeTouches();

}  // namespace app
