// The stops: boarding at a pick-up point or at the first level's finish, and the workers'
// drop-off with its own camera. The door moves half a second after each request.

#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/passengers_manager.h"
#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

// Drag that holds the bus at a stop, and the one that lets it go.
constexpr float kHoldDrag = 10;
constexpr float kReleaseDrag = 0.01f;

constexpr int kFirstLevel = 0;

constexpr float kBoardingDelaySeconds = 1;
constexpr float kDoorCloseAfterBoardingSeconds = 3.5f;
constexpr float kFirstLevelCompleteSeconds = 1.5f;
constexpr float kDropOffSeconds = 4.5f;

}  // namespace

void MainGameController::Level1End() {
    setBusDrag(kHoldDrag);
    invoke("ActiveCurrentBuspassengers", kBoardingDelaySeconds);
}

void MainGameController::ActiveCurrentBuspassengers() {
    if (levelIndex() == kFirstLevel) switchObject(PassengersWaitinglvl1, false);
    if (PassengersManager* passengers = busPassengers()) {
        passengers->ActiveWaitingcharacters();
        passengers->OpenDoor();
    }
    invoke("OffDoorCurrentBus", kDoorCloseAfterBoardingSeconds);
    if (levelIndex() == kFirstLevel) invoke("LevelComplete", kFirstLevelCompleteSeconds);
}

void MainGameController::ActiveCurrentBusWorker() {
    if (PassengersManager* passengers = busPassengers()) {
        passengers->ActiveWaitingWorkers();
        passengers->OpenDoor();
    }
    invoke("OffDoorCurrentBus", kDoorCloseAfterBoardingSeconds);
}

void MainGameController::OffDoorCurrentBus() {
    if (PassengersManager* passengers = busPassengers()) passengers->CloseDoor();
}

void MainGameController::ONReachStop1() {
    setBusDrag(kHoldDrag);
    switchObject(mainCam, false);
    switchObject(Lvl5Stop1Cam, true);
    switchObject(GameplayBtns, false);
    if (PassengersManager* passengers = busPassengers()) {
        passengers->OpenDoor();
        passengers->ActiveWorkersForOut();
    }
    invoke("ActiveNextStopLvl5", kDropOffSeconds);
    invoke("OffDoorCurrentBus", kDropOffSeconds);
}

void MainGameController::ActiveNextStopLvl5() {
    switchObject(Eng1, true);
    switchObject(Eng2, true);
    switchObject(Lvl5Stop1Cam, false);
    switchObject(mainCam, true);
    switchObject(GameplayBtns, true);
    setBusDrag(kReleaseDrag);
}

}  // namespace game
