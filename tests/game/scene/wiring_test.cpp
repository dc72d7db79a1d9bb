/*
 * Loads a small menu scene from JSON text and checks that its fields and button calls reach the
 * live components. The wallet holds the saved cash and publishes changes through a static event
 * that the coin label follows, while the counter keeps its own displayed amount, which the buttons
 * change. The wallet, the counter and the event are all reached through statics, so the second
 * test swaps the scene and checks what those statics answer afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/scene_file.h"
#include "game/core/coin_text_animator.h"
#include "game/core/database.h"
#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"
#include "game_fixture.h"

namespace game {
namespace {

// A menu-like scene: the coin label comes before the wallet, so the label is created while no
// scene wallet has started yet, as it can be in any scene the editor saves.
constexpr const char* kMenuScene = R"({
  "objects": [
    { "name": "Canvas", "children": [
        { "name": "CoinLabel", "components": [ { "type": "Text", "text": "" } ] },
        { "name": "Coins1", "components": [ { "type": "Text" } ] },
        { "name": "Coins2", "components": [ { "type": "Text" } ] },
        { "name": "Coins3", "components": [ { "type": "Text" } ] },
        { "name": "Earn", "components": [ { "type": "Button",
            "onClick": [ { "target": "/Counter", "call": "EarnCoins", "arg": 50 } ] } ] },
        { "name": "Spend", "components": [ { "type": "Button",
            "onClick": [ { "target": "/Counter", "call": "UseCOins", "arg": 20 } ] } ] }
    ] },
    { "name": "Label", "components": [ { "type": "Database", "CashText": "/Canvas/CoinLabel" } ] },
    { "name": "Wallet", "components": [ { "type": "DatabaseSaver" } ] },
    { "name": "Counter", "components": [ { "type": "CoinTextAnimator",
        "coinsText": "/Canvas/Coins1", "coinTxt2": "/Canvas/Coins2", "coinTxt3": "/Canvas/Coins3",
        "animationSpeed": 10 } ] }
  ]
})";

class SceneWiringTest : public test::GameTest {
  protected:
    // A fatal assertion returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on without its scene.
    void load(const std::string& text) {
        engine::SceneFileResult result =
            engine::parseSceneText(runtime, text, "WalletScene.json", "WalletScene");
        ASSERT_TRUE(result.scene) << result.error;
        runtime.installScene(std::move(result.scene));
    }
    // Nothing is checked before the dereference: the path must name an object of the active scene
    // that has a Text.
    engine::Text& text(const char* path) {
        return *runtime.activeScene()->find(path)->getComponent<engine::Text>();
    }
};

TEST_F(SceneWiringTest, SceneFieldsAndButtonWiringReachTheWalletAndCounter) {
    // Set before the load, because the labels are expected to show 250 without a single frame run
    // in between.
    prefs().setInt(keys::kCash, 250);
    ASSERT_NO_FATAL_FAILURE(load(kMenuScene));
    auto* sceneWallet = runtime.findObjectOfType<DatabaseSaver>();
    auto* counter = runtime.findObjectOfType<CoinTextAnimator>();
    ASSERT_NE(sceneWallet, nullptr);
    ASSERT_NE(counter, nullptr);

    // Compares addresses: the scene's own wallet must be the instance, even though the label was
    // created before it.
    EXPECT_EQ(&DatabaseSaver::Instance(), sceneWallet);
    EXPECT_EQ(CoinTextAnimator::instance.get(), counter);
    EXPECT_EQ(counter->animationSpeed, 10.0f);
    EXPECT_EQ(text("/Canvas/CoinLabel").text, "250");
    for (const char* label : {"/Canvas/Coins1", "/Canvas/Coins2", "/Canvas/Coins3"})
        EXPECT_EQ(text(label).text, "250") << label;

    // 250 + 50 - 20 = 280. The amount changes at the press, while the text is checked after ten
    // frames.
    runtime.activeScene()->find("/Canvas/Earn")->getComponent<engine::Button>()->press();
    runtime.activeScene()->find("/Canvas/Spend")->getComponent<engine::Button>()->press();
    EXPECT_EQ(counter->currentCoins, 280);
    frames(10);
    EXPECT_EQ(text("/Canvas/Coins1").text, "280");

    // The counter only displays: the wallet still holds what was saved.
    EXPECT_EQ(text("/Canvas/CoinLabel").text, "250");
    // Starts from the wallet's own 250, so the label shows 350 and not the 380 that the counter's
    // 280 would give.
    DatabaseSaver::Instance().addCash(100);
    EXPECT_EQ(text("/Canvas/CoinLabel").text, "350");
}

TEST_F(SceneWiringTest, LeavingTheSceneLeavesAWalletAndNoSubscribers) {
    ASSERT_NO_FATAL_FAILURE(load(kMenuScene));
    // Without a subscriber here, finding none after the scene change would prove nothing.
    ASSERT_TRUE(DatabaseSaver::allCashUpdate.hasSubscribers());
    runtime.installScene(std::make_unique<engine::Scene>("Empty"));

    // The event is static and outlives the scene, so a subscriber left behind would belong to a
    // label that is gone.
    EXPECT_FALSE(DatabaseSaver::allCashUpdate.hasSubscribers());
    EXPECT_FALSE(CoinTextAnimator::instance);
    // The new scene has no wallet, yet Instance() must still give one that writes the prefs.
    DatabaseSaver::Instance().setCash(5);
    EXPECT_EQ(prefs().getInt(keys::kCash), 5);
}

}  // namespace
}  // namespace game
