/*
 * Checks the trigger components that react to the bus: checkpoints, finishes, water, coins, gates,
 * pick-ups and drop-offs. A test starts a level, builds the trigger it needs on a fresh object,
 * fills in the fields a scene would set, and then usually calls onTriggerEnter itself with a
 * chosen collider. One checkpoint test moves the bus instead and lets the physics step deliver the
 * contact. Effects that come later are checked shortly before and after they are due, and a second
 * bus collider often shows that a trigger fires once.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/camera_config.h"
#include "game/gameplay/checkpoint_hit.h"
#include "game/gameplay/drop_engineers.h"
#include "game/gameplay/enter_passenger.h"
#include "game/gameplay/fall_in_water.h"
#include "game/gameplay/finish_game_play.h"
#include "game/gameplay/open_gate.h"
#include "game/gameplay/triggers_handler.h"
#include "gameplay_fixture.h"

namespace game {
namespace {

using test::GameplayTest;
using test::RecordingAds;
using test::SceneShape;

// The level's trigger volumes, made after the scene so that the tests can place them freely.
class TriggerTest : public GameplayTest {
  protected:
    // A trigger object carrying T (and an audio source for the ones that play a clip), with a
    // marker child for the triggers that remove their marker.
    template <class T>
    T& trigger(const std::string& name) {
        engine::GameObject& object = runtime.createObject(name);
        // Kept silent on creation, so that a recorded sound comes from the trigger's own action.
        object.addComponent<engine::AudioSource>().playOnAwake = false;
        object.addComponent<engine::BoxCollider>().setTrigger(true);
        // Ends up at "/<name>/Marker", the path the tests look up after the trigger has fired.
        runtime.createObject("Marker", &object.transform());
        return object.addComponent<T>();
    }
    // Works for triggers made by trigger(), which gives them the child; the result of find is used
    // without a check.
    engine::Ref<engine::GameObject> marker(const engine::Component& trigger) {
        return &trigger.transform().find("Marker")->gameObject();
    }
    engine::Animator& barrier() {
        engine::GameObject& object = runtime.createObject("Barrier");
        engine::Animator& animator = object.addComponent<engine::Animator>();
        // The gate works through this parameter, so it has to exist before the gate is entered. It
        // starts as closed.
        animator.addParameter("Open", engine::AnimatorParameter::makeBool(false));
        return animator;
    }
};

TEST_F(TriggerTest, BodiesWithoutThePlayerTagTriggerNothing) {
    // A known balance, so that a coin paid by mistake would show.
    prefs().setInt(keys::kCash, 10);
    startLevel(1);
    frames(1);
    auto& checkpoint = trigger<CheckpointHit>("Checkpoint");
    checkpoint.parent = marker(checkpoint);
    auto& finish = trigger<FinishGamePlay>("Finish");
    auto& water = trigger<FallInWater>("Water");
    auto& pickUp = trigger<EnterPassenger>("PickUp");
    auto& dropOff = trigger<DropEngineers>("DropOff");
    auto& coin = trigger<TriggersHandler>("Coin");
    auto& gate = trigger<OpenGate>("Gate");
    engine::Animator& bar = barrier();
    gate.Barrier = &bar.gameObject();
    // Opened beforehand, so that an exit wrongly accepted from the stranger would be seen closing
    // it.
    bar.setBool("Open", true);
    frames(1);

    engine::Collider& traffic = strangerCollider();
    // The pointers share the Component base, which lets one loop send the same stranger to the
    // seven triggers.
    for (engine::Component* c : std::initializer_list<engine::Component*>{
             &checkpoint, &finish, &water, &pickUp, &dropOff, &coin, &gate})
        c->onTriggerEnter(traffic);
    gate.onTriggerExit(traffic);
    // 40 frames are about 0.67 s, longer than the half second after which a collected coin
    // disappears.
    frames(40);

    EXPECT_NE(find("/Checkpoint/Marker"), nullptr);
    EXPECT_FALSE(active("/Canvas/RespawnBtn"));
    EXPECT_FALSE(controller().lvlCmplt);
    EXPECT_FALSE(active("/Canvas/FailPanel"));
    EXPECT_FALSE(pickUp.Onetime);
    EXPECT_FALSE(dropOff.Onetime);
    EXPECT_TRUE(coin.gameObject().activeSelf());
    EXPECT_EQ(prefs().getInt(keys::kCash), 10);
    EXPECT_TRUE(bar.getBool("Open"));
}

TEST_F(TriggerTest, ACoinPaysOncePerColliderEntryAndGoesAwayHalfASecondLater) {
    prefs().setInt(keys::kCash, 100);
    startLevel(0);
    frames(1);
    auto& coin = trigger<TriggersHandler>("Coin");
    coin.coinSound = engine::ClipRef::named("CoinPickup");
    frames(1);

    coin.onTriggerEnter(busCollider());
    waitFor(0.3);
    // At 0.3 s the coin is still there, so a second bus collider earns again: 100 plus two
    // payments of 25 makes 150.
    coin.onTriggerEnter(extraBusCollider("Roof"));
    EXPECT_EQ(prefs().getInt(keys::kCash), 150);
    EXPECT_EQ(playedCount("CoinPickup"), 2);
    waitFor(0.3);  // 0.6 s after the first entry
    // The removal is timed from the first entry. The second one, 0.3 s ago by now, has not put it
    // off.
    EXPECT_FALSE(coin.gameObject().activeSelf());
}

TEST_F(TriggerTest, GateClosesOnTheFirstTaggedExitAndReopensOnTheNextEntry) {
    startLevel(0);
    frames(1);
    auto& gate = trigger<OpenGate>("Gate");
    engine::Animator& bar = barrier();
    // The gate drives the animator on this object, so the field is set before the first entry.
    gate.Barrier = &bar.gameObject();
    engine::Collider& front = busCollider();
    engine::Collider& rear = extraBusCollider("Rear");

    gate.onTriggerEnter(front);
    gate.onTriggerEnter(rear);
    EXPECT_TRUE(bar.getBool("Open"));
    gate.onTriggerExit(front);
    EXPECT_FALSE(bar.getBool("Open")) << "the rear is still inside, but the gate keeps no count";
    gate.onTriggerEnter(front);
    EXPECT_TRUE(bar.getBool("Open"));
}

TEST_F(TriggerTest, CheckpointMovesTheRespawnPoseToTheBusAndRemovesItself) {
    startLevel(1);
    frames(1);
    auto& checkpoint = trigger<CheckpointHit>("Checkpoint");
    // The checkpoint removes the object held in `parent`. Here that is the marker child, so the
    // checkpoint itself stays.
    checkpoint.parent = marker(checkpoint);
    const engine::Vec3 reached{12, 0.5f, -30};
    const engine::Quat facing = engine::fromEuler({0, 45, 0});
    // The pose is set before the entry because the checkpoint copies the bus's position and
    // rotation at that moment.
    bus().transform().setPosition(reached);
    bus().transform().setRotation(facing);

    checkpoint.onTriggerEnter(busCollider());
    EXPECT_TRUE(active("/Canvas/RespawnBtn"));
    EXPECT_EQ(playedCount("CheckpointChime"), 1);
    engine::Transform& respawn = object("/LastCheckPoint").transform();
    EXPECT_NEAR(engine::distance(respawn.position(), reached), 0, 1e-4);
    EXPECT_NEAR(engine::angle(respawn.rotation(), facing), 0, 1e-3);
    // The removal shows up once a frame has passed.
    frames(1);
    EXPECT_EQ(find("/Checkpoint/Marker"), nullptr);

    // Moved far off, so that finding the bus back at the reached pose can only be the work of
    // Respawn.
    bus().transform().setPosition({300, 0, 300});
    controller().Respawn();
    EXPECT_NEAR(engine::distance(bus().transform().position(), reached), 0, 1e-4);
    EXPECT_NEAR(engine::angle(bus().transform().rotation(), facing), 0, 1e-3);
    // The body must be left to the physics again, or the bus could not drive on.
    EXPECT_FALSE(busBody().isKinematic);
}

// Kept outside the component so that the count can still be read after the checkpoint and its
// components are gone. The test sets it to zero before use.
int entersHeard = 0;

// Counts the enters its object hears, past the object's removal.
class EnterCounter final : public engine::Component {
  public:
    void onTriggerEnter(engine::Collider&) override { ++entersHeard; }
};

TEST_F(TriggerTest, ACheckpointReachedByTwoBusCollidersInOneStepFiresOnce) {
    // The component type is made known to the engine before an object gets one.
    engine::registerType<EnterCounter>("TriggerTestEnterCounter");
    startLevel(1);
    frames(1);
    extraBusCollider("Roof");
    auto& checkpoint = trigger<CheckpointHit>("Checkpoint");
    // Here `parent` is the checkpoint's own object, so the first contact removes the trigger and
    // the counter with it.
    checkpoint.parent = &checkpoint.gameObject();
    checkpoint.gameObject().transform().setPosition({200, 0, 200});
    // Much larger than the bus's 2 by 2 by 6 body, so that a bus placed at its centre brings both
    // of its colliders inside in the same step.
    checkpoint.gameObject().getComponent<engine::BoxCollider>()->setSize({14, 8, 14});
    checkpoint.gameObject().addComponent<EnterCounter>();
    entersHeard = 0;
    // A frame with the bus still elsewhere shows that the count starts from nothing.
    frames(1);
    ASSERT_EQ(entersHeard, 0);
    const engine::Vec3 reached{200, 1, 200};
    bus().transform().setPosition(reached);

    frames(1);
    // Both colliders overlap the volume, yet one enter is heard: the removal caused by the first
    // contact stops the second from being delivered.
    EXPECT_EQ(entersHeard, 1) << "the body and the roof reach in together";
    EXPECT_EQ(playedCount("CheckpointChime"), 1);
    EXPECT_TRUE(active("/Canvas/RespawnBtn"));
    // The tolerance is looser than in the direct-call test because a simulated frame lies between
    // placing the bus and copying its pose.
    EXPECT_NEAR(engine::distance(object("/LastCheckPoint").transform().position(), reached), 0,
                0.05f);
    EXPECT_EQ(find("/Checkpoint"), nullptr);
    frames(5);
    EXPECT_EQ(playedCount("CheckpointChime"), 1);
}

TEST_F(TriggerTest, FinishCompletesOnceWithItsSound) {
    startLevel(1);
    frames(1);
    auto& finish = trigger<FinishGamePlay>("Finish");
    finish.MyparentObj = marker(finish);
    finish.LvlCmpltSound = engine::ClipRef::named("LevelComplete");
    frames(1);

    finish.onTriggerEnter(busCollider());
    // Onetime is already set by the first collider, so the event and the sound below are counted
    // once.
    finish.onTriggerEnter(extraBusCollider("Roof"));
    EXPECT_TRUE(controller().lvlCmplt);
    EXPECT_TRUE(finish.Onetime);
    EXPECT_EQ(eventCount("LvlCmpltNo is 1"), 1);
    EXPECT_EQ(playedCount("LevelComplete"), 1);
    frames(1);
    EXPECT_EQ(find("/Finish/Marker"), nullptr);
}

TEST_F(TriggerTest, TheFirstLevelsFinishHandsOverToTheBoarding) {
    startLevel(0);
    frames(1);
    auto& finish = trigger<FinishGamePlay>("Finish");
    finish.LvlCmpltSound = engine::ClipRef::named("LevelComplete");
    frames(1);

    // At level index 0 the finish does not complete the level. It brakes the bus with a drag of 10
    // and starts the boarding, and completion follows within 2.6 s; its clip is not played.
    finish.onTriggerEnter(busCollider());
    EXPECT_FALSE(controller().lvlCmplt);
    EXPECT_FLOAT_EQ(busBody().drag, 10);
    EXPECT_EQ(playedCount("LevelComplete"), 0);
    waitFor(2.6);
    EXPECT_TRUE(controller().lvlCmplt);
}

TEST_F(TriggerTest, WaterDetachesTheCameraAndFailsOnce) {
    RecordingAds& ads = addAdManager();
    startLevel(1);
    frames(1);
    // Ending the opening cut scene gives the driving camera its target, which the water must then
    // take away. The assertion below makes sure there is one to lose.
    controller().OnEndCutScene();
    auto& camera = *object("/MainCam").getComponent<kits::DrivingCamera>();
    ASSERT_TRUE(camera.target);
    auto& water = trigger<FallInWater>("Water");

    water.onTriggerEnter(busCollider());
    // The second collider finds OneTime set, which keeps the fail advertisement at a single
    // request.
    water.onTriggerEnter(extraBusCollider("Roof"));
    EXPECT_FALSE(camera.target);
    EXPECT_TRUE(active("/Canvas/FailPanel"));
    EXPECT_TRUE(water.OneTime);
    EXPECT_EQ(ads.count("PlayIntAd PlayAdAfterLevelFail scaled"), 1);
}

TEST_F(TriggerTest, WaterAfterTheFinishLeavesTheLevelComplete) {
    startLevel(1);
    frames(1);
    auto& water = trigger<FallInWater>("Water");
    // Completion comes first, so the water meets a level that is already won and must not fail it.
    controller().LevelComplete();
    water.onTriggerEnter(busCollider());
    EXPECT_FALSE(active("/Canvas/FailPanel"));
    // Long enough for the complete panel, which appears with a delay, to be up.
    waitFor(3.2);
    EXPECT_TRUE(active("/Canvas/CompletePanel"));
}

TEST_F(TriggerTest, PickUpPointParksTheBusBoardsAndGivesItBackAfterTheCutScene) {
    // The flag tells when the seated passengers appear: at index 2 as soon as the bus parks, at
    // index 8 not until AfterPassengerEnter.
    const struct {
        int level;
        bool seatedAfterBoarding;
    } cases[] = {{2, false}, {8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        // Index 8 needs nine levels in the scene, where the default shape has two.
        startLevel(c.level, 1, SceneShape{.levels = 9});
        frames(1);
        controller().OnEndCutScene();
        // The sound log belongs to the platform and carries over from one pass to the next, so
        // without this the second pass would count two park sounds.
        runtime.platform().playedSounds().clear();
        auto& pickUp = trigger<EnterPassenger>("PickUp");
        pickUp.MyparentObj = marker(pickUp);
        pickUp.ParkPointHit = engine::ClipRef::named("ParkPoint");
        engine::GameObject& parking = runtime.createObject("Parking");
        parking.transform().setPosition({7, 0, 70});
        parking.transform().setRotation(engine::fromEuler({0, 270, 0}));
        pickUp.BusPosition = &parking.transform();
        engine::GameObject& cutScene = runtime.createObject("BoardingCut");
        cutScene.setActive(false);
        pickUp.CutScene = &cutScene;
        engine::GameObject& waiting = runtime.createObject("WaitingHere");
        pickUp.passengers = {&waiting};
        frames(1);

        pickUp.onTriggerEnter(busCollider());
        pickUp.onTriggerEnter(extraBusCollider("Roof"));
        // Still the body's object: the roof that came second was ignored and did not replace it.
        EXPECT_EQ(pickUp.Other.get(), &busCollider().gameObject());
        // Kinematic while parked, so that physics cannot push the bus off the parking pose.
        EXPECT_TRUE(busBody().isKinematic);
        EXPECT_NEAR(engine::distance(bus().transform().position(), {7, 0, 70}), 0, 1e-4);
        EXPECT_NEAR(engine::angle(bus().transform().rotation(), parking.transform().rotation()), 0,
                    1e-3);
        EXPECT_EQ(playedCount("ParkPoint"), 1);
        EXPECT_TRUE(cutScene.activeSelf());
        EXPECT_FALSE(active("/MainCam"));
        EXPECT_FALSE(active("/Canvas/GameplayBtns"));
        EXPECT_FALSE(waiting.activeSelf());
        EXPECT_TRUE(active("/Buses/Bus1/Waiting"));
        EXPECT_TRUE(active("/Stops/Waiting1")) << "only the first level's group is switched off";
        EXPECT_EQ(active("/Buses/Bus1/Seated"), !c.seatedAfterBoarding);

        waitFor(0.6);
        EXPECT_TRUE(doorOpen());
        // The door is open at 0.6 s and shut again by 4.1 s, with no call from the test in
        // between.
        waitFor(3.5);  // t = 4.1
        EXPECT_FALSE(doorOpen());
        EXPECT_FALSE(controller().lvlCmplt)
            << "a pick-up outside the first level completes nothing";
        EXPECT_EQ(find("/PickUp/Marker"), nullptr);

        // Called by hand at the point where the cut scene would be over. It returns the camera,
        // the buttons and the physics to the player.
        pickUp.AfterPassengerEnter();
        EXPECT_TRUE(active("/MainCam"));
        EXPECT_TRUE(active("/Canvas/GameplayBtns"));
        EXPECT_FALSE(busBody().isKinematic);
        EXPECT_TRUE(active("/Buses/Bus1/Seated"));
    }
}

TEST_F(TriggerTest, DropOffLetsTheWorkersOffUnderItsOwnCamera) {
    // Index 4 is the last of the five levels built here.
    startLevel(4, 0, SceneShape{.levels = 5});
    frames(1);
    controller().OnEndCutScene();
    auto& dropOff = trigger<DropEngineers>("DropOff");
    dropOff.MyparentObj = marker(dropOff);
    engine::GameObject& next = runtime.createObject("NextStop");
    next.setActive(false);
    dropOff.NextStop = &next;
    dropOff.PrvStop = find("/Stops/Stop1");
    frames(1);

    dropOff.onTriggerEnter(busCollider());
    dropOff.onTriggerEnter(extraBusCollider("Roof"));
    EXPECT_TRUE(dropOff.Onetime);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(active("/Stops/Stop1"));
    // The high drag holds the bus while the workers get off; it is back at 0.01 when the driving
    // view returns.
    EXPECT_FLOAT_EQ(busBody().drag, 10);
    EXPECT_FALSE(active("/MainCam"));
    EXPECT_TRUE(active("/Stops/StopCam"));
    EXPECT_FALSE(active("/Canvas/GameplayBtns"));
    EXPECT_TRUE(active("/Buses/Bus0/WorkerOut"));

    waitFor(0.6);
    EXPECT_TRUE(doorOpen());
    // The two checks at 4.4 s and 4.6 s enclose the moment when the workers appear outside and the
    // view goes back to the bus.
    waitFor(3.8);  // t = 4.4
    EXPECT_FALSE(active("/Stops/Eng1"));
    waitFor(0.2);  // t = 4.6
    for (const char* on : {"/Stops/Eng1", "/Stops/Eng2", "/MainCam", "/Canvas/GameplayBtns"})
        EXPECT_TRUE(active(on)) << on;
    EXPECT_FALSE(active("/Stops/StopCam"));
    EXPECT_FLOAT_EQ(busBody().drag, 0.01f);
    // The door closes on its own schedule, after the view has returned: open at 4.6 s, shut by 5.1
    // s.
    EXPECT_TRUE(doorOpen());
    waitFor(0.5);  // t = 5.1
    EXPECT_FALSE(doorOpen());
    EXPECT_EQ(playedCount("DoorOpen"), 2);
}

TEST_F(TriggerTest, WorkersBoardingOpensAndClosesTheDoor) {
    startLevel(0);
    frames(1);
    // Calls the boarding directly, without a pick-up point. The door keeps the same times as
    // there, open at 0.6 s and shut by 4.1 s.
    controller().ActiveCurrentBusWorker();
    EXPECT_TRUE(active("/Buses/Bus0/WaitingWorker"));
    waitFor(0.6);
    EXPECT_TRUE(doorOpen());
    waitFor(3.5);
    EXPECT_FALSE(doorOpen());
}

TEST_F(TriggerTest, AFramingWithNoDrivingCameraWarns) {
    // No level is started, so there is no driving camera for the component to configure.
    engine::GameObject& object = runtime.createObject("LoneBus");
    object.addComponent<Camera_Config>();
    frames(1);
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "Camera_Config on /LoneBus"));
}

TEST_F(TriggerTest, TriggersWithNoRunningControllerWarnInsteadOfCrashing) {
    startLevel(0);
    frames(1);
    // Replacing the level with an empty scene takes the controller away while the runtime carries
    // on.
    runtime.installScene(std::make_unique<engine::Scene>("Empty"));
    engine::GameObject& stray = runtime.createObject("Stray");
    // The tag lets the stray past the player check, so the checkpoint gets as far as looking for
    // the controller.
    stray.setTag("Player");
    engine::Collider& tagged = stray.addComponent<engine::BoxCollider>();
    auto& checkpoint = trigger<CheckpointHit>("Checkpoint");
    checkpoint.onTriggerEnter(tagged);
    EXPECT_TRUE(
        logged(engine::LogLevel::Warning, "CheckpointHit on /Checkpoint: no level controller"));
}

}  // namespace
}  // namespace game
