// The scenes' incidental life as committed: walking figures, splashes, hands on the wheel, jolts,
// sparkles, fades, view distances and scrolling textures, each with what it needs on its object.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/activation_events.h"
#include "engine/ui/trigger_events.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/triggers_handler.h"
#include "game/register_types.h"
#include "game/scene/animationtexture.h"
#include "game/scene/cam_shake.h"
#include "game/scene/checkparticle.h"
#include "game/scene/cull_distance_handler.h"
#include "game/scene/disable_when_active.h"
#include "game/scene/fade_handler.h"
#include "game/scene/ikhandler.h"
#include "game/scene/npc_movement.h"
#include "kits/scene_loader/loading_screen.h"

namespace app {
namespace {

// One committed scene, built and not run.
class SceneLife : public ::testing::Test {
  protected:
    // Builds one scene into a fresh Runtime and hands both over through members, because a gtest
    // ASSERT can only return from a function that returns void. Types are registered first, so
    // that the scene file's components can be made. Calling it again replaces the scene, and
    // pointers taken from the earlier one no longer hold.
    void load(const char* name) {
        game::registerTypes();
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeConfig{{sceneDirectory()}});
        engine::SceneFileResult built =
            engine::loadSceneFile(*runtime_, runtime_->scenePath(name), name);
        ASSERT_TRUE(built.scene) << built.error;
        scene_ = std::move(built.scene);
    }
    // Collects the components of type T in the order of the scene's object list. The pointers are
    // borrowed from scene_ and last only until the next load. An empty result is no failure here,
    // so a test that needs at least one must say so itself.
    template <class T>
    std::vector<T*> everywhere() const {
        std::vector<T*> found;
        for (const auto& object : scene_->objects())
            for (T* c : object->getComponents<T>())
                found.push_back(c);
        return found;
    }
    // The reference is to the component inside the scene, not to the temporary vector. With no
    // controller in the scene, at(0) throws and gtest reports the test as failed.
    const game::MainGameController& controller() const {
        return *everywhere<game::MainGameController>().at(0);
    }
    // The canvas's fade panel: below every loading screen, each of which fades in as it opens.
    void expectFadePanel() const {
        // Exactly one handler, since the panel is taken from index 0 and every loading screen
        // below is compared with that same handler.
        const auto fades = everywhere<game::FadeHandler>();
        ASSERT_EQ(fades.size(), 1u);
        const engine::GameObject& panel = fades[0]->gameObject();
        const auto* animator = panel.getComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->hasParameter("FadeIn"));
        EXPECT_TRUE(animator->unscaledTime) << "a fade runs while the game is paused";
        ASSERT_EQ(panel.transform().childCount(), 1u);
        const auto* image = panel.transform().child(0)->gameObject().getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        // A single tint key means that no second flag can pull the panel's colour. The key's alpha
        // of 1 goes with the flag up, the image's own alpha of 0 with the flag down, so the two
        // values are the ends of the fade.
        ASSERT_EQ(image->tints().size(), 1u);
        EXPECT_EQ(image->tints()[0].flag, "FadeIn");
        EXPECT_EQ(image->tints()[0].alpha, 1);
        EXPECT_EQ(image->color.a, 0) << "clear while the flag is down";
        // Enabling the panel has to call the fade out by itself, which is why the only listener
        // sits on the panel's own activation.
        const auto* open = panel.getComponent<engine::ActivationEvents>();
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(open->onEnabled.listeners.size(), 1u);
        EXPECT_EQ(open->onEnabled.listeners[0].operation, "fadeout");
        ASSERT_NE(panel.transform().parent(), nullptr);
        EXPECT_EQ(panel.transform().parent()->gameObject().name(), "Canvas");
        const auto screens = everywhere<kits::LoadingScreen>();
        EXPECT_GE(screens.size(), 1u);
        // An empty list would let the loop below pass without looking at a single screen.
        ASSERT_FALSE(screens.empty());
        for (const kits::LoadingScreen* screen : screens) {
            SCOPED_TRACE(screen->gameObject().path());
            const auto* opening = screen->gameObject().getComponent<engine::ActivationEvents>();
            ASSERT_NE(opening, nullptr);
            ASSERT_EQ(opening->onEnabled.listeners.size(), 1u);
            EXPECT_EQ(opening->onEnabled.listeners[0].operation, "fadein");
            // Compared by address: the screen must call this panel's handler, not just some object
            // that knows the same operation.
            EXPECT_EQ(opening->onEnabled.listeners[0].target.get(), fades[0]);
        }
    }

    // Declared before scene_, so it is destroyed after it: members go in reverse order, and the
    // scene was built on this runtime.
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Scene> scene_;
};

// Climbs from the object through its parents until it meets the root or runs out. The object
// itself counts as under itself, so a check that expects false also rules out the two being the
// same object.
bool isUnder(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

TEST_F(SceneLife, EveryLevelHasAFigureWalkingAtItsStops) {
    load(kGameplayScene);
    for (const auto& level : controller().Levels) {
        SCOPED_TRACE(level->path());
        const auto walkers = level->getComponentsInChildren<game::NPCMovement>(true);
        // Stops here when a level has no walker, as the loop below would otherwise pass with
        // nothing checked.
        ASSERT_GE(walkers.size(), 1u);
        for (const game::NPCMovement* walker : walkers) {
            // Two stops are the fewest that give a figure somewhere to walk to from where it
            // stands.
            EXPECT_GE(walker->targetPoints.size(), 2u);
            for (const auto& point : walker->targetPoints) {
                ASSERT_TRUE(point);
                // A point that moved with the figure would never be reached.
                EXPECT_FALSE(isUnder(point->gameObject(), walker->gameObject()));
            }
            // The reference must be set before the next lines reach through it. The animator has
            // to be on the walker's own object, not on a child or a neighbour.
            ASSERT_TRUE(walker->animator);
            EXPECT_EQ(&walker->animator->gameObject(), &walker->gameObject());
            EXPECT_TRUE(walker->animator->hasParameter("IsWalking"));
            EXPECT_GT(walker->speed, 0);
        }
    }
}

TEST_F(SceneLife, EveryBusSplashesAndItsDriverHoldsTheWheel) {
    load(kGameplayScene);
    for (const auto& bus : controller().PlayerCar) {
        SCOPED_TRACE(bus->path());
        const auto* splash = bus->getComponent<game::Checkparticle>();
        ASSERT_NE(splash, nullptr);
        // Set, and pointing at the bus itself: a body on another object would report that object's
        // motion instead.
        ASSERT_TRUE(splash->rb);
        EXPECT_EQ(&splash->rb->gameObject(), bus.get());
        // It hears the zones through the collider on its own object.
        EXPECT_NE(bus->getComponent<engine::Collider>(), nullptr);
        // Loops over the addresses of the two references, so neither is copied. That is why one
        // star gives the reference and two give the effect's object.
        for (const auto* effect : {&splash->MudParicles, &splash->WaterParticle}) {
            ASSERT_TRUE(*effect);
            // Each effect starts switched off, or the bus would splash from the moment the scene
            // opens. It hangs under the bus so that it travels along.
            EXPECT_FALSE((*effect)->activeSelf());
            EXPECT_NE((*effect)->getComponent<engine::ParticleSystem>(), nullptr);
            EXPECT_TRUE(isUnder(**effect, *bus));
        }
        // One driver per bus, no more and no fewer, which makes index 0 the driver in all the
        // checks that follow.
        const auto drivers = bus->getComponentsInChildren<game::Ikhandler>(true);
        ASSERT_EQ(drivers.size(), 1u);
        EXPECT_NE(drivers[0]->gameObject().getComponent<engine::Animator>(), nullptr);
        EXPECT_TRUE(drivers[0]->ikActive);
        ASSERT_TRUE(drivers[0]->rightHandObj);
        ASSERT_TRUE(drivers[0]->lefthandObj);
        // Both hand targets must move with the bus. A target outside its hierarchy would stay
        // behind and the hands would reach back for it.
        EXPECT_TRUE(isUnder(drivers[0]->rightHandObj->gameObject(), *bus));
        EXPECT_TRUE(isUnder(drivers[0]->lefthandObj->gameObject(), *bus));
    }
}

TEST_F(SceneLife, CompletionCamerasJoltCoinsSparkleAndWaterAndMudFlow) {
    load(kGameplayScene);
    const game::MainGameController& c = controller();
    // Levels and lvlCmpltCams run in parallel: entry i of one belongs to entry i of the other, so
    // the camera list must be at least as long as the level list.
    for (size_t i = 0; i < c.Levels.size(); ++i) {
        SCOPED_TRACE(c.Levels[i]->path());
        // The shake may sit on the listed object or below it, but the camera has to be on the same
        // object as the shake.
        const auto* shake = c.lvlCmpltCams[i]->getComponentInChildren<game::CamShake>(true);
        ASSERT_NE(shake, nullptr);
        EXPECT_NE(shake->gameObject().getComponent<engine::Camera>(), nullptr);
        // With either value at zero there would be no jolt to see.
        EXPECT_GT(shake->jerkIntensity, 0);
        EXPECT_GT(shake->jerkDuration, 0);

        for (const game::TriggersHandler* coin :
             c.Levels[i]->getComponentsInChildren<game::TriggersHandler>(true)) {
            // Picking up is wired as data: the coin's trigger answers to the Player tag and has a
            // single listener, whose object is the sparkle tested below.
            const auto* pickUp = coin->gameObject().getComponent<engine::TriggerEvents>();
            ASSERT_NE(pickUp, nullptr) << coin->gameObject().path();
            EXPECT_EQ(pickUp->tag, "Player");
            ASSERT_EQ(pickUp->onEntered.listeners.size(), 1u);
            const engine::GameObject* sparkle = pickUp->onEntered.listeners[0].object.get();
            ASSERT_NE(sparkle, nullptr);
            EXPECT_FALSE(sparkle->activeSelf());
            // Not under the coin, which goes off half a second after the hit.
            EXPECT_FALSE(isUnder(*sparkle, coin->gameObject()));
            const auto* effect = sparkle->getComponent<game::disableWhenActive>();
            ASSERT_NE(effect, nullptr);
            // The component must point back at the object it sits on, so that it watches its own
            // particles and not those of another coin.
            EXPECT_EQ(effect->particles.get(), sparkle);
            EXPECT_NE(sparkle->getComponent<engine::ParticleSystem>(), nullptr);
        }
    }
    // Only water adds to this count. Mud is held to the same checks but does not raise it: two
    // Water objects and one Mud object give 2, which is just enough.
    int flowing = 0;
    for (const game::Animationtexture* t : everywhere<game::Animationtexture>()) {
        const auto* renderer = t->gameObject().getComponent<engine::Renderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->material(), nullptr);
        // Scrolling needs a texture to move, so a material without one in this slot would show
        // nothing.
        EXPECT_TRUE(renderer->material()->hasTexture("_MainTex"));
        const std::string& tag = t->gameObject().tag();
        EXPECT_TRUE(tag == "Water" || tag == "Mud") << t->gameObject().path();
        flowing += tag == "Water";
    }
    EXPECT_GE(flowing, 2);
}

TEST_F(SceneLife, TheDrivingCameraLimitsItsViewPerLayerAndSmallPropsLieOnTheirLayer) {
    load(kGameplayScene);
    const auto handlers = everywhere<game::CullDistanceHandler>();
    ASSERT_EQ(handlers.size(), 1u);
    const auto* camera = handlers[0]->gameObject().getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // The handler's camera must belong to the controller's driving camera, not to a completion
    // camera or another view.
    EXPECT_TRUE(isUnder(handlers[0]->gameObject(), *controller().mainCam));
    // Coins and walking figures share one layer number, so a distance set for that layer reaches
    // both kinds. The path in the message tells which object strayed.
    for (const game::TriggersHandler* coin : everywhere<game::TriggersHandler>())
        EXPECT_EQ(coin->gameObject().layer(), 3) << coin->gameObject().path();
    for (const game::NPCMovement* walker : everywhere<game::NPCMovement>())
        EXPECT_EQ(walker->gameObject().layer(), 3) << walker->gameObject().path();
}

TEST_F(SceneLife, BothScenesFadeAcrossTheirSceneChanges) {
    // Each pass loads its scene anew, and the trace names the scene in any failure, since the
    // checks are the same for both.
    for (const char* name : {kGameplayScene, kMenuScene}) {
        SCOPED_TRACE(name);
        load(name);
        expectFadePanel();
    }
}

// The names the game writes and the names the tables follow are the same: every key names a bool
// of the animator on its object or above it, every door that opens and every gate arm moves with
// its flag, and every coin spins.
TEST_F(SceneLife, EveryPoseAndTintFollowsAFlagItsAnimatorDeclares) {
    // False in three cases: no animator on the object or above it, no parameter of that name, or a
    // parameter of another type. A Float called "Open", for example, does not count.
    auto declares = [](const engine::Component& holder, const std::string& flag) {
        const auto* animator = holder.gameObject().getComponentInParent<engine::Animator>();
        const engine::AnimatorParameter* p = animator ? animator->findParameter(flag) : nullptr;
        return p && p->type == engine::AnimatorParameterType::Bool;
    };
    int opening = 0;
    for (const char* name : {kGameplayScene, kMenuScene}) {
        SCOPED_TRACE(name);
        load(name);
        for (const engine::Renderer* r : everywhere<engine::Renderer>()) {
            SCOPED_TRACE(r->gameObject().path());
            // Kept as a list and not as a set, so the comparisons below also catch a repeated key:
            // {"Open", "Open"} is not equal to {"Open"}.
            std::vector<std::string> flags;
            for (const engine::PoseKey& key : r->poses()) {
                EXPECT_TRUE(declares(*r, key.flag)) << key.flag;
                flags.push_back(key.flag);
            }
            using Flags = std::vector<std::string>;
            if (r->mesh == engine::MeshKind::Door) {
                // The animator decides what is expected of a door. If it declares the flag, the
                // door needs exactly that one pose key; if not, the door may have no pose keys at
                // all. A door half set up fails either way.
                const bool opens = declares(*r, "OpenDoor");
                opening += opens;
                EXPECT_EQ(flags, opens ? Flags{"OpenDoor"} : Flags{});
            }
            // A gate arm has no such choice. It must carry the key, and the loop above has already
            // checked that its animator declares it.
            if (r->mesh == engine::MeshKind::Barrier) {
                EXPECT_EQ(flags, Flags{"Open"});
            }
            if (r->mesh == engine::MeshKind::Coin) {
                // The whole vector is compared, so a coin that also turns about x or z fails too.
                EXPECT_EQ(r->spin(), (engine::Vec3{0, 120, 0}));
            }
        }
        for (const engine::Image* image : everywhere<engine::Image>())
            for (const engine::TintKey& key : image->tints())
                EXPECT_TRUE(declares(*image, key.flag))
                    << image->gameObject().path() << " " << key.flag;
    }
    // Summed over both scenes. Without it, doors that all stay shut would satisfy the test.
    EXPECT_GT(opening, 0);
}

}  // namespace
}  // namespace app
