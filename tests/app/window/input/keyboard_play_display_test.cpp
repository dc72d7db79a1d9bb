// The first start to the first level's complete panel in a window: the menus by taps at the
// widgets' drawn boxes, the level driven with the keyboard's arrow keys as SDL key events.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "app/assets.h"
#include "app/scenario/parser.h"
#include "app/scenario/scenario_run.h"
#include "app/scenario/target.h"
#include "app/window/frame_drawing.h"
#include "engine/core/builtin_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_rect.h"
#include "game/register_types.h"
#include "kits/vehicle/autopilot.h"
#include "support/sdl_events.h"
#include "support/temp_dir.h"
#include "window/window_fixture.h"

namespace app::test {

namespace {

namespace fs = std::filesystem;

// The driving keys held, pressed and released through SDL's queue as they change.
class Keyboard {
  public:
    // Keeps a reference, so the session must outlive the keyboard.
    explicit Keyboard(WindowSession& session) : session_(session) {}
    // Everything starts released, so hold({}) lets go of whatever is down.
    struct Keys {
        bool up = false, down = false, left = false, right = false, space = false;
    };
    void hold(const Keys& keys) {
        change(SDLK_UP, SDL_SCANCODE_UP, held_.up, keys.up);
        change(SDLK_DOWN, SDL_SCANCODE_DOWN, held_.down, keys.down);
        change(SDLK_LEFT, SDL_SCANCODE_LEFT, held_.left, keys.left);
        change(SDLK_RIGHT, SDL_SCANCODE_RIGHT, held_.right, keys.right);
        change(SDLK_SPACE, SDL_SCANCODE_SPACE, held_.space, keys.space);
    }

  private:
    // `held` refers into held_, so the new state is remembered for the next call. Only a change
    // posts an event: a key held over hundreds of frames makes one press and one release.
    void change(SDL_Keycode key, SDL_Scancode code, bool& held, bool want) {
        if (held == want) return;
        held = want;
        SDL_Event event = support::sdl::key(code, want, false, key);
        event.key.timestamp = SDL_GetTicks();
        // The event carries the id of the session's window, as a key pressed in that window would.
        event.key.windowID = SDL_GetWindowID(session_.window().sdlWindow());
        // SDL copies the event into its queue, so the local may go out of scope here.
        SDL_PushEvent(&event);
    }
    WindowSession& session_;
    Keys held_;
};

// Degrees from `from` to `to`, -180..180.
float turnTo(float from, float to) {
    // Adding 540 and taking 180 off again brings the difference to the shorter way round: from 350
    // to 10 is 200 - 180 = 20, and from 10 to 350 is 160 - 180 = -20. fmod keeps the sign of its
    // argument, so `to - from` must not be below -540.
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}

class KeyboardPlayThrough : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::registerBuiltinTypes();
        game::registerTypes();
        if (std::string why = openTestWindow(session_); !why.empty()) GTEST_SKIP() << why;
    }

    // Runs one scenario line; false (with the test failed) when it did not hold.
    bool line(scenario::ScenarioRun& run, const std::string& text) {
        std::string error;
        auto step = scenario::parseLine(text, error);
        if (!step) {
            ADD_FAILURE() << text << ": " << error;
            return false;
        }
        const scenario::Outcome outcome = step->run(run);
        // Any other kind of outcome counts as held.
        if (outcome.kind == scenario::Outcome::Kind::Failed ||
            outcome.kind == scenario::Outcome::Kind::Unrunnable) {
            ADD_FAILURE() << text << ": " << outcome.reason;
            return false;
        }
        return true;
    }

    void useWindow(scenario::ScenarioRun& run) {
        // Only the frames a pointer goes through are shown, which spares the drive the drawing of
        // its thousands of frames.
        playInWindow(run, *session_, FrameDrawing::PointedAt);
    }
    // Returns void because the ASSERT macros need that. A failed one leaves only this function,
    // not the test that called it.
    void driveLevelOneByKeys(scenario::ScenarioRun& run);

    std::unique_ptr<WindowSession> session_;
    support::TempDir temp_{"keyboard"};
    // Must stay below temp_: members are initialised in order of declaration, and this one reads
    // temp_.
    const std::filesystem::path dir_ = temp_.path();
};

// The bus's state a driver looks at.
struct BusState {
    engine::Vec3 position, velocity;
    float yaw = 0;
    float drag = 0;
    // Speed over the ground: height is left out, so bouncing or falling does not count towards the
    // pace.
    [[nodiscard]] float speed() const { return std::hypot(velocity.x, velocity.z); }
};

// The first level from its objective's start to its complete panel, by the arrow keys alone.
void KeyboardPlayThrough::driveLevelOneByKeys(scenario::ScenarioRun& run) {
    scenario::Target busTarget;
    busTarget.root = scenario::Target::Root::Bus;
    busTarget.text = "bus";
    // Looks the bus up anew at each call and fills `out` only when both the bus and its body are
    // found.
    auto look = [&](BusState& out) {
        const scenario::Resolution bus = scenario::resolve(busTarget, *run.runtime());
        if (bus.kind != scenario::Resolution::Kind::Found) return false;
        auto* body = bus.object->getComponent<engine::Rigidbody>();
        if (!body) return false;
        out.position = bus.object->transform().position();
        out.yaw = bus.object->transform().eulerAngles().y;
        out.velocity = body->velocity;
        out.drag = body->drag;
        return true;
    };
    std::string error;
    // Parsed once and run again before each frame. Unlike line(), a result other than Passed is no
    // failure here, only a sign that the level goes on.
    const auto done = scenario::parseLine("expect field MainGameController lvlCmplt true", error);
    ASSERT_TRUE(done) << error;
    auto completed = [&] { return done->run(run).kind == scenario::Outcome::Kind::Passed; };

    // The level's route, as its autopilot legs lay it out: the keys steer toward each waypoint
    // in turn and keep a pace, slower through the bends, until the finish holds the bus.
    std::vector<engine::Vec3> route;
    engine::GameObject* level = scenario::findPath(*run.runtime(), "/Levels/Level1");
    ASSERT_TRUE(level) << "no /Levels/Level1";
    for (const kits::Autopilot* leg : level->getComponentsInChildren<kits::Autopilot>(true))
        route.insert(route.end(), leg->waypoints.begin(), leg->waypoints.end());
    ASSERT_FALSE(route.empty()) << "level 1 has no route";
    size_t next = 0;
    bool held = false;
    Keyboard keys(*session_);
    // 5400 frames, 90 seconds at 60 frames a second. It ends a drive that got stuck, which the
    // check after the loop then reports.
    const int64_t mostFrames = 90 * 60;
    int64_t frame = 0;
    for (; frame < mostFrames && !completed(); ++frame) {
        BusState bus;
        ASSERT_TRUE(look(bus)) << "no bus with a Rigidbody";
        auto ground = [&](engine::Vec3 p) {
            return std::hypot(p.x - bus.position.x, p.z - bus.position.z);
        };
        // A loop rather than a single test, as several waypoints may lie within 5 of the bus at
        // once. `next` never goes back and may reach route.size(), which the code below allows
        // for.
        while (next < route.size() && ground(route[next]) < 5)
            ++next;
        // High drag is taken as the sign that the finish holds the bus. It latches: once seen, the
        // space key stays down and the arrows stay released, even if the drag drops again.
        held = held || bus.drag >= 10;
        Keyboard::Keys k;
        if (held) {
            k.space = true;
        } else {
            // Past the last waypoint, straight on to the finish.
            const engine::Vec3 aim = next < route.size() ? route[next] : route.back();
            // Stays 0 past the last waypoint, so neither steering key is held and the bus rolls on
            // straight.
            float error = 0;
            if (next < route.size()) {
                // x comes first, so that 0 degrees points along +z and 90 along +x, the same way
                // the bus's yaw counts.
                const float heading = std::atan2(aim.x - bus.position.x, aim.z - bus.position.z) *
                                      180.0f / 3.14159265f;
                error = turnTo(bus.yaw, heading);
            }
            // Within 2 degrees either way no key is held; without that gap the keys would flip
            // from side to side around the heading.
            k.right = error > 2;
            k.left = error < -2;
            // Between pace and pace + 2 the bus coasts. Driving at 9 into a bend sharper than 15
            // degrees lowers the pace to 5, and as 9 is over 7 the down key brakes.
            const float pace = std::fabs(error) > 15 ? 5.0f : 9.0f;
            k.up = bus.speed() < pace;
            k.down = bus.speed() > pace + 2;
        }
        // Sent before the frame, so that the events are waiting in SDL's queue when it runs.
        keys.hold(k);
        run.frame();
    }
    keys.hold({});
    // Asked once more because the loop also ends when the frames run out.
    EXPECT_TRUE(completed()) << "not completed after " << frame << " frames, at waypoint " << next
                             << " of " << route.size();
    // The results are not looked at: line() has already marked the failure, and each of these
    // checks is worth having without the others.
    line(run, "expect prefs Levels1 1");
    line(run, "wait-until visible MainGameController.levelCmpltPanel within 6");
    line(run, "expect hidden MainGameController.GameplayBtns");
}

TEST_F(KeyboardPlayThrough, FirstLevelDrivenByTheArrowKeys) {
    scenario::ScenarioRun run(dir_ / "data", {sceneDirectory()}, adUnitCatalogue());
    useWindow(run);
    // The objective's start is tapped on the widget itself; the keys are what this looks at.
    run.setPointer(std::make_unique<scenario::DirectPointer>());
    // The level and vehicle are stored before the start because this test skips the menus where a
    // player would pick them. Index 0 is the level found at /Levels/Level1. The first line that
    // does not hold ends the test, as the later ones build on it.
    for (const char* text : {"prefs set LevelSelected int 0", "prefs set SelectedVehicle int 0",
                             "start OffroadBusGamePlay no-ads",
                             "wait-until visible MainGameController.StartBtn within 15",
                             "press MainGameController.StartBtn",
                             "expect field MainGameController timerIsRunning true"})
        if (!line(run, text)) return;
    driveLevelOneByKeys(run);
}

TEST_F(KeyboardPlayThrough, FirstStartToTheFirstLevelsCompletePanel) {
    // The data directory is new for each test, so this run begins without a saved game and meets
    // the privacy question and the first day's bonus.
    scenario::ScenarioRun run(dir_ / "data", {sceneDirectory()}, adUnitCatalogue());
    useWindow(run);
    if (!line(run, "start")) return;
    // Taps land where the widgets are laid out; a menu without a layout stacks them all on
    // the whole canvas.
    if (!line(run, "wait-until scene MainMenu within 3")) return;
    engine::GameObject* start = scenario::findPath(*run.runtime(), "/Canvas/MenuPanel/StartButton");
    ASSERT_TRUE(start);
    if (!start->getComponent<engine::UIRect>()) GTEST_SKIP() << "the menu's widgets have no layout";

    // The waits keep a press from coming too early, while a panel is still fading or loading. The
    // coins show that the claim took effect: 1000 before it and 2000 after.
    const char* toTheLevel[] = {
        "wait-until text /Canvas/MenuPanel/Coins \"1000\" within 5",
        "press /Canvas/PrivacyPanel/AcceptButton",
        "press /Canvas/DailyBonusPanel/Days/Day1/Claim",
        "wait-until text /Canvas/DailyBonusPanel/Coins \"2000\" within 5",
        "press /Canvas/DailyBonusPanel/RewardPopup/CloseButton",
        "press /Canvas/DailyBonusPanel/CloseButton",
        "wait-until hidden /Canvas/DailyBonusPanel within 3",
        "wait-until showing nothing within 5",
        "press /Canvas/MenuPanel/StartButton",
        "wait-until hidden /Canvas/FakeLoading within 10",
        "press /Canvas/GaragePanel/SelectButton",
        "press /Canvas/GaragePanel/ModePanel/CareerButton",
        "frames 1",
        "press /Canvas/LvlsPanel/Level1",
        "press /Canvas/LvlsPanel/NextButton",
        "wait-until scene OffroadBusGamePlay within 5",
        "wait-until visible MainGameController.LvlObjective within 15",
        "wait-until showing nothing within 5",
        "press /Canvas/Objective/StartButton",
        "expect field MainGameController timerIsRunning true",
    };
    for (const char* text : toTheLevel)
        if (!line(run, text)) return;

    driveLevelOneByKeys(run);
}

}  // namespace

}  // namespace app::test
