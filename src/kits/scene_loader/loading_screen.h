#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"

namespace kits {

// A loading screen: each time it is switched on it shows its progress panel, fills its
// progress bar over `minimumSeconds` of real time, then loads `sceneName`. The load begins at
// the screen's first start or update after it is switched on, so a name written just after
// switching it on is the one loaded. When the load fails the screen switches its own object off
// again, and its panel back off if it found it off.
class LoadingScreen final : public engine::Component {
  public:
    std::string sceneName;
    engine::Ref<engine::GameObject> progressPanel;
    engine::Ref<engine::Slider> progressBar;
    float minimumSeconds = 1;

    void onEnable() override;
    void start() override;
    void update() override;
    [[nodiscard]] float progress() const { return progress_; }

  private:
    void beginIfSwitchedOn();
    engine::Sequence loadBehindPanel(uint64_t showing);
    void loadFailed(uint64_t showing);

    float progress_ = 0;
    bool switchedOn_ = false;  // switched on since the last load began
    uint64_t showing_ = 0;     // times switched on, to tell a failure of an earlier showing
    bool panelWasActive_ = false;
};

void describe(engine::Type<LoadingScreen>& t);

}  // namespace kits
