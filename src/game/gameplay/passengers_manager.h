#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/reflect/type.h"

namespace game {

// The figures and the door of one bus. The figures are placed, animated objects that are only
// switched on (their own animation decides what they do next); the door is an animator with the
// flag "OpenDoor". The door moves half a second after it is asked to, with its sound.
class PassengersManager final : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> Waitingcharacters;
    std::vector<engine::Ref<engine::GameObject>> InBusCharacters;
    std::vector<engine::Ref<engine::GameObject>> WaitingWorkers;
    std::vector<engine::Ref<engine::GameObject>> WorkerForOut;
    std::vector<engine::Ref<engine::GameObject>> SittingCharactersInBus;
    engine::ClipRef doorOpenSound;
    engine::Ref<engine::GameObject> Door;

    void start() override;

    void ActiveWaitingcharacters();
    void ActiveInBusCharacters();
    void ActiveWaitingWorkers();
    void ActiveWorkersForOut();
    void OnCharactersSittingInBus();
    void OffCharactersSittingInBus();
    void OpenDoor();
    void OpenDoorAfterTime();
    void CloseDoor();
    void CloseDoorAfterTime();

  private:
    friend void describe(engine::Type<PassengersManager>& t);

    void moveDoor(bool open);

    engine::Ref<engine::AudioSource> As;
};

void describe(engine::Type<PassengersManager>& t);

}  // namespace game
