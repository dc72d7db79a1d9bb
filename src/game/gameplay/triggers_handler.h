#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"

namespace game {

// A coin: pays 25 for every entry of a bus collider, and switches itself off half a second
// after the first one. A bus whose several colliders pass through it is paid once per collider.
class TriggersHandler final : public engine::Component {
  public:
    engine::ClipRef coinSound;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

    void OffIt();

  private:
    friend void describe(engine::Type<TriggersHandler>& t);

    engine::Ref<engine::AudioSource> audiosource;
};

void describe(engine::Type<TriggersHandler>& t);

}  // namespace game
