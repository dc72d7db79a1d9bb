// The gameplay scene as committed: what every level and bus must carry for the level controller
// and for headless play, read from the built scene without running it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_file.h"
#include "engine/timeline/cut_scene.h"
#include "engine/ui/activation_events.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/camera_config.h"
#include "game/gameplay/checkpoint_hit.h"
#include "game/gameplay/drop_engineers.h"
#include "game/gameplay/enter_passenger.h"
#include "game/gameplay/fall_in_water.h"
#include "game/gameplay/finish_game_play.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/open_gate.h"
#include "game/gameplay/passengers_manager.h"
#include "game/gameplay/triggers_handler.h"
#include "game/register_types.h"
#include "kits/vehicle/autopilot.h"
#include "kits/vehicle/car_controller.h"
#include "kits/vehicle/driving_camera.h"
#include "scene_content_checks.h"
#include "support/process.h"

namespace app {
namespace {

// Levels are indexed from 0 to 10 in these tests, so the "third level" of a comment is index 2 and
// the "ninth" is index 8.
constexpr size_t kLevels = 11;
constexpr size_t kBuses = 5;

// The search starts at the object itself, so an object counts as under itself. A null object gives
// false, which lets the tests pass a reference that may be unset and have the check fail without a
// crash.
bool isUnder(const engine::GameObject* object, const engine::GameObject& root) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Builds the gameplay scene once for the whole suite and keeps the controller found in it. The
// tests share that one scene, so a test that changed it would affect those after it.
class GameplaySceneContent : public BuiltSceneContent {
  protected:
    static void SetUpTestSuite() {
        buildScene(kGameplayScene);
        // Checked before the loop below reads through the pointer; a scene that failed to build
        // stops the suite here.
        ASSERT_NE(scene_, nullptr);
        for (const auto& object : scene_->objects())
            if (auto* c = object->getComponent<game::MainGameController>()) controller_ = c;
        ASSERT_NE(controller_, nullptr);
    }
    static void TearDownTestSuite() {
        // The pointer leads into the built scene, so it is cleared before the base class does its
        // own teardown.
        controller_ = nullptr;
        BuiltSceneContent::TearDownTestSuite();
    }

    // With at(), an index past the list throws instead of reading outside it.
    static engine::GameObject& level(size_t index) { return *controller_->Levels.at(index); }
    template <class T>
    static std::vector<T*> inLevel(size_t index) {
        // Level roots are held switched off, so the search has to take in inactive objects;
        // otherwise it would find nothing in them.
        return level(index).getComponentsInChildren<T>(true);
    }
    static game::MainGameController* controller_;
};

game::MainGameController* GameplaySceneContent::controller_ = nullptr;

TEST_F(GameplaySceneContent, ListsEveryLevelAndBusWithEveryFieldSet) {
    const game::MainGameController& c = *controller_;
    // The controller's lists run in parallel: one index picks the level's root, spawn point,
    // cameras, intro, objects, reward and time. A list of another length would leave some level
    // without its entry.
    EXPECT_EQ(c.Levels.size(), kLevels);
    EXPECT_EQ(c.PlayerCar.size(), kBuses);
    for (size_t size : {c.LevelSpawnPoint.size(), c.lvlCmpltCams.size(), c.LvlCutScens.size(),
                        c.LvlObj.size(), c.LevelReward.size(), c.levelTime.size()})
        EXPECT_EQ(size, kLevels);
    for (size_t i = 0; i < kLevels; ++i) {
        EXPECT_GT(c.LevelReward[i], 0) << "level index " << i;
        // The lowest time accepted is 120, and the reward must be above 0; an entry left at zero
        // fails both checks.
        EXPECT_GE(c.levelTime[i], 120) << "level index " << i;
    }
    // Only the controller's own start-up fills the audio source, the ad manager and its state.
    expectEveryFieldSet(c, {"audioSource", "adManager", "instance", "x", "LevelNo", "timeRemaining",
                            "timerIsRunning", "lvlCmplt"});
}

// The controller keeps one level and removes the others, so what a level uses during its run has
// to lie under its own root, to stay or go with it.
TEST_F(GameplaySceneContent, EveryLevelHoldsItsWholeRunUnderItsRoot) {
    const game::MainGameController& c = *controller_;
    for (size_t i = 0; i < kLevels; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        const engine::GameObject& root = level(i);
        // The roots are held off; a level that was on would show up in the test drive, which
        // removes nothing.
        EXPECT_FALSE(root.activeSelf());
        EXPECT_TRUE(isUnder(c.LevelSpawnPoint[i].get(), root));
        EXPECT_TRUE(isUnder(c.LvlObj[i].get(), root));
        EXPECT_FALSE(c.LvlObj[i]->activeSelf());
        EXPECT_TRUE(isUnder(c.lvlCmpltCams[i].get(), root));
        // The list may hold a parent of the camera and not the camera itself, so the check looks
        // below it as well.
        EXPECT_NE(c.lvlCmpltCams[i]->getComponentInChildren<engine::Camera>(true), nullptr);
        EXPECT_GE(inLevel<game::CheckpointHit>(i).size(), 2u);
        EXPECT_GE(inLevel<game::TriggersHandler>(i).size(), 5u);
        // The checkpoints and triggers have a lower bound, but there must be exactly one finish.
        EXPECT_EQ(inLevel<game::FinishGamePlay>(i).size(), 1u);

        const auto legs = inLevel<kits::Autopilot>(i);
        EXPECT_GE(legs.size(), 1u);
        for (const kits::Autopilot* leg : legs) {
            // The autopilot is held disabled, so it does not take over the bus just because its
            // level is switched on.
            EXPECT_FALSE(leg->enabled());
            // A route needs a start and an end, so two points are the least that make a leg.
            EXPECT_GE(leg->waypoints.size(), 2u);
        }

        // The intro ends by handing over to the driving view; the objective's start button, not
        // the intro, starts the countdown.
        const auto* intro = c.LvlCutScens[i]->getComponent<engine::CutScene>();
        // ASSERT leaves the whole test, not just this level, so later levels go unchecked once an
        // intro is missing.
        ASSERT_NE(intro, nullptr);
        EXPECT_FALSE(c.LvlCutScens[i]->activeSelf());
        // An empty event list has no last element, so this must hold before back() is called.
        ASSERT_FALSE(intro->events().empty());
        const engine::CutSceneEvent& last = intro->events().back();
        // The last event has to fall exactly at the intro's end: earlier, it would cut the intro
        // short.
        EXPECT_DOUBLE_EQ(last.time, intro->duration);
        ASSERT_EQ(last.calls.listeners.size(), 1u);
        EXPECT_EQ(last.calls.listeners[0].operation, "OnEndCutScene");
        // The name of the operation is not enough; the call must also go to this scene's
        // controller.
        EXPECT_EQ(last.calls.listeners[0].target.get(), controller_);
    }
}

TEST_F(GameplaySceneContent, EveryLevelTriggerIsATriggerVolume) {
    // Seven kinds of component are gathered as plain components, so that one loop can put the same
    // demand on them all.
    std::vector<engine::Component*> triggers;
    for (size_t i = 0; i < kLevels; ++i) {
        for (auto* t : inLevel<game::CheckpointHit>(i))
            triggers.push_back(t);
        for (auto* t : inLevel<game::TriggersHandler>(i))
            triggers.push_back(t);
        for (auto* t : inLevel<game::FinishGamePlay>(i))
            triggers.push_back(t);
        for (auto* t : inLevel<game::EnterPassenger>(i))
            triggers.push_back(t);
        for (auto* t : inLevel<game::DropEngineers>(i))
            triggers.push_back(t);
        for (auto* t : inLevel<game::OpenGate>(i))
            triggers.push_back(t);
        for (auto* t : inLevel<game::FallInWater>(i))
            triggers.push_back(t);
    }
    for (const engine::Component* t : triggers) {
        // The collider is looked for on the object of the trigger component itself; one on a child
        // or parent does not count.
        const auto* volume = t->gameObject().getComponent<engine::Collider>();
        ASSERT_NE(volume, nullptr) << t->gameObject().path();
        // A collider that is not a trigger would stop the bus like a wall instead of letting it
        // drive through.
        EXPECT_TRUE(volume->isTrigger()) << t->gameObject().path();
    }
    // A component that removes its marker must not remove itself: the pick-up point is still
    // needed when its cut-scene ends, the finish when its sound plays.
    for (const auto* p : everywhere<game::EnterPassenger>())
        EXPECT_FALSE(isUnder(&p->gameObject(), *p->MyparentObj)) << p->gameObject().path();
    // As isUnder counts an object as under itself, this also fails when MyparentObj is the
    // finish's own object.
    for (const auto* f : everywhere<game::FinishGamePlay>())
        EXPECT_FALSE(isUnder(&f->gameObject(), *f->MyparentObj)) << f->gameObject().path();
}

TEST_F(GameplaySceneContent, SpecialLevelsCarryTheirOwnStops) {
    const game::MainGameController& c = *controller_;
    EXPECT_TRUE(isUnder(c.PassengersWaitinglvl1.get(), level(0)));

    // The third level: a pick-up whose boarding cut-scene gives the bus back, a gate, a pond.
    const auto pickups = inLevel<game::EnterPassenger>(2);
    // Exactly one is asserted, which also makes the access to element 0 below valid.
    ASSERT_EQ(pickups.size(), 1u);
    const game::EnterPassenger& pickup = *pickups[0];
    // Being under the level's LvlObj, the pick-up stays off until that object is switched on.
    EXPECT_TRUE(isUnder(&pickup.gameObject(), *c.LvlObj[2]));
    EXPECT_TRUE(pickup.BusPosition);
    EXPECT_FALSE(pickup.passengers.empty());
    const auto* boarding = pickup.CutScene->getComponent<engine::CutScene>();
    ASSERT_NE(boarding, nullptr);
    ASSERT_FALSE(boarding->events().empty());
    // The last event of the boarding scene hands control back. If it has no listener, at(0) throws
    // and the test fails instead of reading past the list.
    const engine::EventListener& release = boarding->events().back().calls.listeners.at(0);
    EXPECT_EQ(release.operation, "AfterPassengerEnter");
    // The call must reach this very pick-up; another object with the same operation would not do.
    EXPECT_EQ(release.target.get(), &pickup);
    const auto gates = inLevel<game::OpenGate>(2);
    ASSERT_EQ(gates.size(), 1u);
    const auto* barrier = gates[0]->Barrier->getComponent<engine::Animator>();
    ASSERT_NE(barrier, nullptr);
    // The barrier is moved through an animator parameter, so the name must exist on it exactly as
    // written here.
    EXPECT_TRUE(barrier->hasParameter("Open"));
    EXPECT_EQ(inLevel<game::FallInWater>(2).size(), 1u);

    // The fifth level: the workers' drop-off with its camera and engineers.
    EXPECT_EQ(inLevel<game::DropEngineers>(4).size(), 1u);
    // All four parts must lie in the level at index 4, so that they go with it when another level
    // is played.
    for (const auto& part : {c.lvl5Stop1, c.Lvl5Stop1Cam, c.Eng1, c.Eng2})
        EXPECT_TRUE(isUnder(part.get(), level(4)));
    EXPECT_NE(c.Lvl5Stop1Cam->getComponentInChildren<engine::Camera>(true), nullptr);

    // The ninth level: its pick-up point is the one the controller shows after the intro.
    EXPECT_TRUE(isUnder(c.LvlPickPointForNine.get(), level(8)));
    // The component has to sit on the object itself, since that is the object the controller
    // switches on; it is held off until then.
    EXPECT_NE(c.LvlPickPointForNine->getComponent<game::EnterPassenger>(), nullptr);
    EXPECT_FALSE(c.LvlPickPointForNine->activeSelf());

    // Mud and shallow water lie on the roads of a few levels.
    int mud = 0, water = 0;
    // Counts levels, not zones: a level with three mud patches adds 1 to the mud count.
    for (size_t i = 0; i < kLevels; ++i) {
        bool hasMud = false, hasWater = false;
        for (const engine::Collider* zone : inLevel<engine::Collider>(i)) {
            hasMud = hasMud || zone->gameObject().tag() == "Mud";
            // Water that carries FallInWater is a pond that ends the drive's progress, not a
            // shallow stretch, so it is left out. The third level's pond alone therefore does not
            // count as water.
            hasWater = hasWater || (zone->gameObject().tag() == "Water" &&
                                    !zone->gameObject().getComponent<game::FallInWater>());
        }
        // A bool adds 0 or 1, so each level counts at most once for each kind.
        mud += hasMud;
        water += hasWater;
    }
    EXPECT_GE(mud, 2);
    EXPECT_GE(water, 2);
}

TEST_F(GameplaySceneContent, EveryBusCarriesWhatTheLevelRunUses) {
    // The level run may keep any one of the buses, so all of them must carry the same set of
    // parts.
    for (const auto& bus : controller_->PlayerCar) {
        SCOPED_TRACE(bus->path());
        // The first bus is on for the test drive; the level run switches on the one it keeps.
        EXPECT_EQ(bus->activeSelf(), bus == controller_->PlayerCar[0]);
        EXPECT_NE(bus->getComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(bus->getComponent<kits::CarController>(), nullptr);
        EXPECT_NE(bus->getComponent<engine::AudioSource>(), nullptr);
        const auto* framing = bus->getComponent<game::Camera_Config>();
        ASSERT_NE(framing, nullptr);
        // The framing is held disabled, yet its distance must already be set to more than 0.
        EXPECT_FALSE(framing->enabled());
        EXPECT_GT(framing->Distance, 0);

        // Counts solid colliders tagged "Player". A trigger volume on the bus does not count, even
        // with the tag.
        int tagged = 0;
        for (const engine::Collider* collider :
             bus->getComponentsInChildren<engine::Collider>(true))
            tagged += !collider->isTrigger() && collider->gameObject().tag() == "Player";
        EXPECT_GE(tagged, 2);

        const auto* passengers = bus->getComponent<game::PassengersManager>();
        ASSERT_NE(passengers, nullptr);
        // The five lists must be filled, and their figures must belong to this bus and be off. A
        // figure borrowed from another bus would vanish when that bus is removed.
        for (const auto* list : {&passengers->Waitingcharacters, &passengers->InBusCharacters,
                                 &passengers->WaitingWorkers, &passengers->WorkerForOut,
                                 &passengers->SittingCharactersInBus}) {
            EXPECT_FALSE(list->empty());
            for (const auto& figure : *list) {
                // An empty entry stops the test here, before the lines below read through it.
                ASSERT_TRUE(figure);
                EXPECT_TRUE(isUnder(figure.get(), *bus));
                EXPECT_FALSE(figure->activeSelf());
            }
        }
        ASSERT_TRUE(passengers->Door);
        const auto* door = passengers->Door->getComponent<engine::Animator>();
        ASSERT_NE(door, nullptr);
        // As with the barrier, the door's animator is driven by a parameter name, so that name
        // must be there.
        EXPECT_TRUE(door->hasParameter("OpenDoor"));
        EXPECT_TRUE(passengers->doorOpenSound);
    }
}

TEST_F(GameplaySceneContent, EveryButtonOperationOfTheControllerIsWired) {
    // Collects the operations that buttons call over the whole scene; which button makes the call
    // does not matter here.
    std::set<std::string> wired;
    for (const engine::Button* button : everywhere<engine::Button>())
        for (const engine::EventListener& call : button->onClick.listeners) {
            // This asks whether the optional holds a value, not whether the value is true, so a
            // step that switches an object off also counts as a switch. Such a step needs an
            // object; any other step is a call and needs a target.
            if (call.activate) {
                EXPECT_TRUE(call.object) << button->gameObject().path();
                continue;
            }
            EXPECT_EQ(call.target.get(), controller_) << button->gameObject().path();
            wired.insert(call.operation);
        }
    // The check runs one way: each operation listed must be wired, while a wired operation that is
    // not listed passes.
    for (const char* operation :
         {"DoubleReward", "SkipLevel", "Next", "Restart", "BackToHome", "GoToHome",
          "GoToHomefROMTESTdRIVE", "Respawn", "OnClickPause", "OnResume", "ArrowCntroller",
          "SteeringController", "OnClicktILT", "PlayHorn", "PlayIndicatorSound",
          "StopIndicatorSound", "PlaySafetySound", "PlayAd", "StartTimer"})
        EXPECT_TRUE(wired.count(operation)) << operation;
    ASSERT_TRUE(controller_->slider1);
    const auto& changed = controller_->slider1->onValueChanged.listeners;
    // With exactly one listener, moving the slider sets the sound once and does nothing else.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].operation, "OnSoundValueChanged");
}

// The wiring of every button and hook in the scene, with the object that raises it.
struct Wired {
    const engine::GameObject* raiser;
    // Points at the listener inside its component, not at a copy, so the result may be used only
    // while the scene stands.
    const engine::EventListener* step;
};

// Gathers the steps of buttons, sliders, activation hooks and cut-scene events under a root,
// inactive objects included, since panels are held off.
std::vector<Wired> wiringOf(const engine::GameObject& root) {
    std::vector<Wired> found;
    auto add = [&](const engine::Component& c, const engine::UIEvent& event) {
        for (const engine::EventListener& l : event.listeners)
            found.push_back({&c.gameObject(), &l});
    };
    for (const auto* b : root.getComponentsInChildren<engine::Button>(true))
        add(*b, b->onClick);
    for (const auto* s : root.getComponentsInChildren<engine::Slider>(true))
        add(*s, s->onValueChanged);
    for (const auto* h : root.getComponentsInChildren<engine::ActivationEvents>(true))
        add(*h, h->onEnabled);
    for (const auto* cut : root.getComponentsInChildren<engine::CutScene>(true))
        for (const engine::CutSceneEvent& e : cut->events())
            add(*cut, e.calls);
    return found;
}

// On while its own flag and every parent's below `top` are on, as the scene file sets them.
bool onBelow(const engine::GameObject& object, const engine::GameObject& top) {
    // The walk stops before `top`, so the flag of `top` itself plays no part: a panel that is held
    // off can still be asked what will show once it opens.
    for (const engine::Transform* t = &object.transform(); t && &t->gameObject() != &top;
         t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

TEST_F(GameplaySceneContent, EveryPanelThatOpensHasAButtonLeadingOut) {
    const game::MainGameController& c = *controller_;
    // The canvas is reached as the parent of one known panel, so its name is not needed.
    const engine::GameObject& canvas = c.levelFailPanel->transform().parent()->gameObject();
    std::vector<const engine::GameObject*> roots;
    // Only objects without a parent are kept. wiringOf goes down from each of them, so starting
    // from children too would visit the same steps again.
    for (const auto& object : scene_->objects())
        if (!object->transform().parent()) roots.push_back(object.get());

    // What opens: every object the controller switches on, and every target of a switch-on.
    std::set<const engine::GameObject*> opened;
    // Reads the controller's fields through their type description. A field that reads as a string
    // is tried as an object path; lists, numbers and strings that name no object are passed over.
    for (const engine::FieldInfo* field : c.type().allFields())
        if (const engine::Json value = field->read(c); value.is_string())
            if (const engine::GameObject* object = scene_->find(value.get<std::string>()))
                opened.insert(object);
    for (const engine::GameObject* root : roots)
        for (const Wired& w : wiringOf(*root))
            if (w.step->activate.value_or(false)) opened.insert(w.step->object.get());

    // The scene-leaving operations; Next shows the game-complete panel after the last level.
    const std::set<std::string> leaving = {"Restart", "BackToHome", "GoToHome",
                                           "GoToHomefROMTESTdRIVE", "Next"};
    // Remembers which panels were really looked at, so the filter below cannot make the test pass
    // by skipping them.
    std::set<std::string> checked;
    for (const engine::Transform* child : canvas.transform().children()) {
        const engine::GameObject& panel = child->gameObject();
        // Takes the canvas's direct children that have an image and that something opens; plain
        // groups without a picture are not panels here.
        if (!panel.getComponent<engine::Image>() || !opened.count(&panel)) continue;
        SCOPED_TRACE(panel.path());
        checked.insert(panel.name());
        if (&panel == c.LvlCmpltImg.get()) {
            // The complete picture has no controls: the complete panel opens over it.
            EXPECT_TRUE(panel.getComponentsInChildren<engine::Button>(true).empty());
            continue;
        }
        bool wayOut = false;
        for (const Wired& w : wiringOf(panel)) {
            // Only a button can lead out, and only one that is visible when the panel opens. A
            // button inside a switched-off group would leave the player stuck.
            if (!w.raiser->getComponent<engine::Button>() || !onBelow(*w.raiser, panel)) continue;
            const engine::EventListener& step = *w.step;
            // Comparing the optional with false is true only for a step that holds false. A call
            // holds no value, so it does not pass as closing the panel and is judged by its
            // operation instead.
            wayOut = wayOut || (step.activate == false && step.object.get() == &panel) ||
                     (!step.activate && leaving.count(step.operation));
        }
        EXPECT_TRUE(wayOut) << "no button under it closes it or leaves the scene";
    }
    // The names must match exactly: a panel that drops out of the check fails the test, and so
    // does a new one until it is added here.
    EXPECT_EQ(checked, (std::set<std::string>{"Objective", "PausePanel", "LevelCompleteImage",
                                              "LevelComplete", "LevelFailed", "SkipPanel",
                                              "RewardPanel", "GameComplete"}));
}

TEST_F(GameplaySceneContent, TheObjectiveIsModalAndNeverLiesOverAnOutcome) {
    const game::MainGameController& c = *controller_;
    const engine::GameObject& objective = *c.LvlObjective;
    // On for the test drive; every level's intro switches them off (see the test drive's case).
    EXPECT_TRUE(c.GameplayBtns->activeSelf());

    const engine::Button* start = c.StartBtn->getComponent<engine::Button>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(isUnder(c.StartBtn.get(), objective));
    std::vector<std::string> steps;
    // Turns each step into text, "on" or "off" with the path for a switch and the operation's name
    // for a call, so that one comparison covers both kinds and their order.
    for (const engine::EventListener& l : start->onClick.listeners)
        steps.push_back(l.activate ? (*l.activate ? "on " : "off ") + l.object->path()
                                   : l.operation);
    // One press starts the countdown, closes the objective and brings up the driving buttons.
    // Without the last step the clock would run with nothing to steer by.
    EXPECT_EQ(steps, (std::vector<std::string>{"StartTimer", "off " + objective.path(),
                                               "on " + c.GameplayBtns->path()}));

    // Later siblings are drawn above earlier ones; each outcome closes the objective as it opens.
    auto order = [](const engine::GameObject& o) {
        // The distance from the first sibling gives the place in drawing order, 0 being the
        // lowest.
        const auto& siblings = o.transform().parent()->children();
        return std::find(siblings.begin(), siblings.end(), &o.transform()) - siblings.begin();
    };
    for (const auto& outcome : {c.LvlCmpltImg, c.levelCmpltPanel, c.levelFailPanel,
                                c.GameCmpltPanel, c.SkipPanel, c.Rewardpanel}) {
        SCOPED_TRACE(outcome->path());
        // Places can be compared only among children of one parent, so this must hold for the next
        // check to mean anything.
        EXPECT_EQ(outcome->transform().parent(), objective.transform().parent());
        EXPECT_GT(order(*outcome), order(objective));
    }
    // Some outcomes open on top of others. Together these lines put GameCmpltPanel above
    // SkipPanel, and SkipPanel above levelFailPanel.
    EXPECT_GT(order(*c.SkipPanel), order(*c.levelFailPanel));
    EXPECT_GT(order(*c.Rewardpanel), order(*c.levelCmpltPanel));
    EXPECT_GT(order(*c.GameCmpltPanel), order(*c.levelCmpltPanel));
    EXPECT_GT(order(*c.GameCmpltPanel), order(*c.SkipPanel));
    // SkipPanel and Rewardpanel are not in this list; they lie above the fail and complete panels,
    // which are.
    for (const auto& outcome :
         {c.LvlCmpltImg, c.levelCmpltPanel, c.levelFailPanel, c.GameCmpltPanel}) {
        SCOPED_TRACE(outcome->path());
        const auto* hook = outcome->getComponent<engine::ActivationEvents>();
        ASSERT_NE(hook, nullptr);
        ASSERT_EQ(hook->onEnabled.listeners.size(), 1u);
        // The value must be present and false: a call, which holds no value, would not equal
        // false.
        EXPECT_EQ(hook->onEnabled.listeners[0].activate, false);
        EXPECT_EQ(hook->onEnabled.listeners[0].object.get(), &objective);
    }
}

TEST_F(GameplaySceneContent, EachSchemeButtonMovesTheHighlightToItsOwnMarker) {
    const game::MainGameController& c = *controller_;
    // Pairs the operation a scheme's button calls with the marker that button must light.
    const std::vector<std::pair<std::string, const engine::GameObject*>> schemes = {
        {"ArrowCntroller", c.ArrowSlctd.get()},
        {"SteeringController", c.SteeringSlctd.get()},
        {"OnClicktILT", c.TILTsLCTD.get()}};
    for (const auto& [operation, marker] : schemes) {
        SCOPED_TRACE(operation);
        EXPECT_FALSE(marker->activeSelf());
        const engine::Button* button = nullptr;
        // The button is found by what it calls, not by its name or place, so it can be moved or
        // renamed freely.
        for (const engine::Button* b : everywhere<engine::Button>())
            for (const engine::EventListener& l : b->onClick.listeners)
                if (!l.activate && l.operation == operation) button = b;
        ASSERT_NE(button, nullptr);
        // Keyed by object, so the order of the switches does not matter; if a button switches one
        // object twice, the later step counts, as it does when the steps run in turn.
        std::map<const engine::GameObject*, bool> switched;
        for (const engine::EventListener& l : button->onClick.listeners)
            if (l.activate) switched[l.object.get()] = *l.activate;
        // For "ArrowCntroller" the map must be ArrowSlctd on, SteeringSlctd off and TILTsLCTD off.
        // Leaving out an "off" would keep two markers lit, and a switch of any other object fails
        // too.
        EXPECT_EQ(switched, (std::map<const engine::GameObject*, bool>{
                                {c.ArrowSlctd.get(), marker == c.ArrowSlctd.get()},
                                {c.SteeringSlctd.get(), marker == c.SteeringSlctd.get()},
                                {c.TILTsLCTD.get(), marker == c.TILTsLCTD.get()}}));
    }
}

// Game mode 1 starts nothing and removes nothing, so the scene as held must be a free drive; a
// level's intro, which only the level run switches on, turns that drive off.
TEST_F(GameplaySceneContent, TheSceneAsHeldIsTheTestDriveUntilAnIntroStarts) {
    const game::MainGameController& c = *controller_;
    const engine::GameObject& bus = *c.PlayerCar.at(0);
    EXPECT_TRUE(bus.activeSelf());
    const engine::GameObject* ground = scene_->find("/TestDriveGround");
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->activeSelf());
    // Without a collider the bus would fall through the ground.
    EXPECT_NE(ground->getComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(c.mainCam->activeSelf());
    const auto* camera = c.mainCam->getComponent<kits::DrivingCamera>();
    ASSERT_NE(camera, nullptr);
    // The camera must follow the first bus, the one that is held on; the others are off in the
    // test drive.
    EXPECT_EQ(camera->target.get(), bus.getComponent<kits::CarController>());
    EXPECT_TRUE(c.GameplayBtns->activeSelf());
    EXPECT_FALSE(c.LvlObjective->activeSelf()) << "no countdown to start";
    const engine::GameObject* home = scene_->find("/Canvas/HUD/TestDriveHomeButton");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->activeSelf());
    const engine::Button* button = home->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // One step only: the button leaves the test drive and switches nothing.
    ASSERT_EQ(button->onClick.listeners.size(), 1u);
    EXPECT_EQ(button->onClick.listeners[0].operation, "GoToHomefROMTESTdRIVE");

    // The four objects that make up the free drive besides the bus, which is absent because the
    // level run deals with the buses itself.
    const std::set<const engine::GameObject*> drive = {ground, c.mainCam.get(),
                                                       c.GameplayBtns.get(), home};
    for (const auto& intro : c.LvlCutScens) {
        SCOPED_TRACE(intro->path());
        const auto* hook = intro->getComponent<engine::ActivationEvents>();
        ASSERT_NE(hook, nullptr);
        std::set<const engine::GameObject*> off;
        for (const engine::EventListener& l : hook->onEnabled.listeners)
            if (l.activate == false) off.insert(l.object.get());
        // The sets must be equal: an object missing here would stay on into the level, and one too
        // many would take away something the level needs.
        EXPECT_EQ(off, drive);
    }
}

// The committed scene is what tools/make_gameplay_scene.py makes of its tables.
TEST(GameplaySceneFile, IsWhatTheGeneratorWrites) {
    // A machine without Python skips this test instead of failing it.
    if (!support::onPath("python3")) GTEST_SKIP() << "no python3";
    // The tools directory is found as a neighbour of the source assets directory, so the test does
    // not depend on where it is started.
    const std::filesystem::path tools =
        std::filesystem::path(OFFROAD_SOURCE_ASSETS).parent_path() / "tools";
    const support::ProcessRun run =
        support::runProcess({"python3", (tools / "make_gameplay_scene.py").string(), "--check",
                             (sceneDirectory() / "OffroadBusGamePlay.json").string()});
    // A status other than 0 fails the test, and the generator's own output is shown to say what
    // differs.
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

// The pause panel lists the control schemes in the order of the menu's settings panel, left to
// right: the same choice sits in the same place on both.
TEST_F(GameplaySceneContent, ThePausePanelListsTheSchemesInTheSettingsPanelsOrder) {
    // The menu is built in the same runtime but not installed, so the shared gameplay scene stays
    // as it is. The result owns the menu scene until the test ends.
    engine::SceneFileResult menu =
        engine::loadSceneFile(*runtime_, runtime_->scenePath(kMenuScene), kMenuScene);
    ASSERT_TRUE(menu.scene) << menu.error;
    auto leftToRight = [](const engine::Scene& scene, const std::string& panel) {
        // The names stand in the order expected from left to right, so a panel laid out that way
        // gives positions that do not decrease.
        const char* schemes[] = {"SteeringButton", "ArrowButton", "TiltButton"};
        std::vector<float> xs;
        for (const char* name : schemes) {
            const engine::GameObject* button = scene.find(panel + "/" + name);
            // EXPECT is used because ASSERT cannot return from a function that gives back a value.
            // A missing button leaves the list short, and the size checks below stop the test.
            EXPECT_NE(button, nullptr) << panel << "/" << name;
            if (button) xs.push_back(engine::canvasBox(*button).x);
        }
        return xs;
    };
    const std::vector<float> settings = leftToRight(*menu.scene, "/Canvas/SettingPanel");
    const std::vector<float> pause = leftToRight(*scene_, "/Canvas/PausePanel");
    ASSERT_EQ(settings.size(), 3u);
    ASSERT_EQ(pause.size(), 3u);
    // Each panel is held to the same order of names on its own, so the two may differ in size and
    // spacing.
    EXPECT_TRUE(std::is_sorted(settings.begin(), settings.end()));
    EXPECT_TRUE(std::is_sorted(pause.begin(), pause.end()));
}

}  // namespace
}  // namespace app
