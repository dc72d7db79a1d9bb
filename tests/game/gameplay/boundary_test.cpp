// The ground's edges: a bus that leaves the watched area, or falls below it, is put back where
// Respawn puts it, at rest, and the notice says why for a while.

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/boundary_watch.h"
#include "gameplay_fixture.h"

namespace game {
namespace {

using test::GameplayTest;

// The fixture's respawn marker stands at (100, 0, 50).
const engine::Vec3 kMarker{100, 0, 50};

// Sets up a watched area of 200 by 100 with its floor at -10, so the respawn marker lies in the
// middle and a bus put back there is not caught again.
class BoundaryTest : public GameplayTest {
  protected:
    BoundaryWatch& watch() {
        engine::GameObject& label = runtime.createObject("Notice");
        label.addComponent<engine::Text>();
        // Starts hidden, so an active notice later proves that the watch showed it.
        label.setActive(false);
        BoundaryWatch& w = runtime.createObject("Edges").addComponent<BoundaryWatch>();
        w.minX = 0;
        w.maxX = 200;
        w.minZ = 0;
        w.maxZ = 100;
        w.lowestY = -10;
        w.noticeSeconds = 2;
        w.notice = label.getComponent<engine::Text>();
        return w;
    }
    // Sets position and velocity together, by default at rest, so no speed is carried over from an
    // earlier step.
    void putBus(engine::Vec3 at, engine::Vec3 velocity = {}) {
        bus().transform().setPosition(at);
        busBody().velocity = velocity;
    }
};

// One way out of the area, with the notice it has to produce.
struct Leaving {
    const char* name;
    engine::Vec3 at;
    const char* notice;
};

TEST_F(BoundaryTest, ABusPastAnyEdgeOrBelowTheGroundIsPutBackAtRestAndTold) {
    const Leaving cases[] = {
        {"west", {-1, 1, 50}, "THE BUS LEFT THE AREA: BACK AT THE START"},
        {"east", {201, 1, 50}, "THE BUS LEFT THE AREA: BACK AT THE START"},
        {"south", {100, 1, -1}, "THE BUS LEFT THE AREA: BACK AT THE START"},
        {"north", {100, 1, 101}, "THE BUS LEFT THE AREA: BACK AT THE START"},
        {"below", {100, -11, 50}, "THE BUS FELL OFF THE EDGE: BACK AT THE START"},
    };
    for (const Leaving& c : cases) {
        startLevel(1);
        BoundaryWatch& w = watch();
        frames(1);
        // Falling and moving forward at once, so the check for rest below has a real velocity to
        // see cancelled.
        putBus(c.at, {0, -30, 12});
        frames(1);
        EXPECT_EQ(w.respawns, 1) << c.name;
        // The frame may still move the bus a little after the put-back, hence the half-unit
        // tolerance.
        EXPECT_NEAR(engine::distance(bus().transform().position(), kMarker), 0, 0.5f) << c.name;
        EXPECT_NEAR(engine::length(busBody().velocity), 0, 0.5f) << c.name;
        // A bus left kinematic would look at rest but could not be driven on.
        EXPECT_FALSE(busBody().isKinematic) << c.name;
        EXPECT_TRUE(active("/Notice")) << c.name;
        EXPECT_EQ(text("/Notice"), c.notice) << c.name;
    }
}

TEST_F(BoundaryTest, ABusInsideOrHeldByAStopIsLeftAlone) {
    startLevel(1);
    BoundaryWatch& w = watch();
    frames(1);
    // Half a unit inside the west and north edges, which must not trigger anything.
    putBus({0.5f, 1, 99.5f});
    frames(1);
    EXPECT_EQ(w.respawns, 0);
    // A pick-up point holds the bus kinematic while it places it; the watch waits.
    busBody().isKinematic = true;
    putBus({-50, 1, 50});
    frames(2);
    EXPECT_EQ(w.respawns, 0);
    busBody().isKinematic = false;
    // The bus is still at x = -50, so releasing it is enough for the next frame to put it back.
    frames(1);
    EXPECT_EQ(w.respawns, 1);
}

TEST_F(BoundaryTest, AfterACheckpointTheNoticeNamesItAndGoesAfterItsTime) {
    startLevel(1);
    BoundaryWatch& w = watch();
    frames(1);
    // The respawn button being active is what makes the notice name the checkpoint instead of the
    // start.
    object("/Canvas/RespawnBtn").setActive(true);
    putBus({-5, 1, 50});
    frames(1);
    EXPECT_EQ(text("/Notice"), "THE BUS LEFT THE AREA: BACK AT THE LAST CHECKPOINT");
    waitFor(1.5);
    putBus({-5, 1, 50});
    frames(1);
    EXPECT_EQ(w.respawns, 2);
    // By now 3.3 s have passed since the first put-back but only 1.8 s since the second. With a 2
    // s notice, it is still visible only if the second put-back restarted the time; 0.4 s later,
    // at 2.2 s, it must be gone.
    waitFor(1.8);
    EXPECT_TRUE(active("/Notice")) << "the second put-back shows the notice for its full time";
    waitFor(0.4);
    EXPECT_FALSE(active("/Notice"));
}

}  // namespace
}  // namespace game
