#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"

namespace kits {

// A loading screen: when its object is switched on it shows its progress panel, fills its
// progress bar over `minimumSeconds` of real time, then loads `sceneName`.
class LoadingScreen final : public engine::Component {
  public:
    std::string sceneName;
    engine::Ref<engine::GameObject> progressPanel;
    engine::Ref<engine::Slider> progressBar;
    float minimumSeconds = 1;

    void start() override;
    [[nodiscard]] float progress() const { return progress_; }

  private:
    engine::Sequence loadBehindPanel();
    float progress_ = 0;
};

void describe(engine::Type<LoadingScreen>& t);

}  // namespace kits
