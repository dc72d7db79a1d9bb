#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/reflect/type.h"

namespace game {

// A passenger pick-up point: parks the bus, plays the boarding cut-scene and boards the
// passengers. The scene calls AfterPassengerEnter when the cut-scene ends, which gives the
// player the bus back.
class EnterPassenger final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> MyparentObj;
    engine::Ref<engine::GameObject> CutScene;
    // The object of the collider that hit, kept to release its body afterwards.
    engine::Ref<engine::GameObject> Other;
    bool Onetime = false;
    engine::ClipRef ParkPointHit;

  private:
    engine::Ref<engine::AudioSource> AS;

  public:
    engine::Ref<engine::Transform> BusPosition;
    std::vector<engine::Ref<engine::GameObject>> passengers;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void AfterPassengerEnter();

  private:
    friend void describe(engine::Type<EnterPassenger>& t);

    // Makes the body of `Other` (on it or its nearest parent with one) kinematic or not.
    void holdOtherBody(bool kinematic) const;
};

void describe(engine::Type<EnterPassenger>& t);

}  // namespace game
