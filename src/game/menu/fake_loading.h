#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"

namespace game {

// A progress panel with no work behind it: it covers the switch between the main menu and the
// garage. The fake progress grows at `fakeLoadingSpeed` percent per second of game time; the
// shown progress chases it at no more than 10 % per second and pauses 2 s at 45 % and 3 s at
// 90 %. When the fake progress reaches 100 the main menu is told and the panel hides itself.
// Each activation starts again from 0.
class FakeLoading final : public engine::Component {
  public:
    engine::Ref<engine::Slider> loadingSlider;
    engine::Ref<engine::Text> loadingText;
    float fakeLoadingSpeed = 2.0f;

  private:
    float fakePercentage = 0;
    float realPercentage = 0;
    bool isLoading = false;
    bool reached45Percent = false;
    bool reached90Percent = false;

  public:
    void onEnable() override;
    void update() override;

    // Resumes the progress; no banner is shown.
    void ShowMediumbannerAd();
    void HideMediumbannerAd();

  private:
    friend void describe(engine::Type<FakeLoading>& t);

    [[nodiscard]] engine::Sequence LoadingDelay(float seconds);
    void startPause(float seconds);
    void OkOffIt();
};

void describe(engine::Type<FakeLoading>& t);

}  // namespace game
