#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"

namespace game {

// The finish of a level. The first level ends with its passengers boarding at the finish, so
// there it hands over to the boarding sequence instead of completing at once.
class FinishGamePlay final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> MyparentObj;
    bool Onetime = false;
    engine::ClipRef LvlCmpltSound;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    friend void describe(engine::Type<FinishGamePlay>& t);

    engine::Ref<engine::AudioSource> AS;
};

void describe(engine::Type<FinishGamePlay>& t);

}  // namespace game
