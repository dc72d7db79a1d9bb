/*
 * Boarding runs in two halves. The player's entry holds the bus still, parks it, and swaps the
 * gameplay view for the cutscene; AfterPassengerEnter, registered as an operation so that it can
 * be called by name, later gives camera, physics and buttons back. The collider's object
 * remembered in the first half is what lets the second release the same body.
 */
#include "game/gameplay/enter_passenger.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/passengers_manager.h"
#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

// The level whose seated passengers appear only after its boarding.
constexpr int kLevelSeatedAfterBoarding = 8;

}  // namespace

void EnterPassenger::start() {
    AS = gameObject().getComponent<engine::AudioSource>();
}

void EnterPassenger::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other) || Onetime) return;
    MainGameController* controller = runningController(*this);
    if (!controller) return;

    // Must be stored before the hold, because holdOtherBody() finds the body through it.
    Other = &other.gameObject();
    // Held before the bus is placed, so that physics does not carry it off the parking position
    // during the cutscene.
    holdOtherBody(true);

    engine::GameObject* bus = controller->currentBus();
    if (bus && BusPosition) placeAt(*bus, *BusPosition);

    // A missing audio source costs only the sound; boarding goes on.
    if (engine::AudioSource* source = AS.get())
        source->playOneShot(ParkPointHit);
    else
        engine::log().warning("EnterPassenger on " + gameObject().path() +
                              ": no audio source for ParkPointHit");

    switchObject(CutScene, true);
    switchObject(controller->mainCam, false);
    switchObject(controller->GameplayBtns, false);

    for (const engine::Ref<engine::GameObject>& waiting : passengers)
        switchObject(waiting, false);

    controller->ActiveCurrentBuspassengers();

    destroyObject(MyparentObj);
    Onetime = true;
}

void EnterPassenger::AfterPassengerEnter() {
    MainGameController* controller = runningController(*this);
    if (!controller) return;
    switchObject(controller->mainCam, true);
    holdOtherBody(false);
    switchObject(controller->GameplayBtns, true);
    // On level index 8 the seated passengers are shown here, once the boarding is over.
    if (controller->levelIndex() == kLevelSeatedAfterBoarding) {
        engine::GameObject* bus = controller->currentBus();
        if (auto* seated = bus ? findOn<PassengersManager>(*bus) : nullptr)
            seated->OnCharactersSittingInBus();
    }
}

void EnterPassenger::holdOtherBody(bool kinematic) const {
    engine::GameObject* hit = Other.get();
    if (!hit) return;
    // The search goes up through the parents because the collider that was hit may sit on a child
    // of the object with the body.
    if (auto* body = hit->getComponentInParent<engine::Rigidbody>()) body->isKinematic = kinematic;
}

void describe(engine::Type<EnterPassenger>& t) {
    using E = EnterPassenger;
    t.field("MyparentObj", &E::MyparentObj)
        .field("CutScene", &E::CutScene)
        .field("Other", &E::Other)
        .field("Onetime", &E::Onetime)
        .field("ParkPointHit", &E::ParkPointHit)
        .field("AS", &E::AS)
        .field("BusPosition", &E::BusPosition)
        .field("passengers", &E::passengers)
        .operation("AfterPassengerEnter", &E::AfterPassengerEnter);
}

}  // namespace game
