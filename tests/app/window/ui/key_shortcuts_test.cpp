// Keys that tap buttons in a window: Escape pauses and resumes, H sounds the horn.

#include <gtest/gtest.h>

#include "app/window/ui/key_shortcuts.h"
#include "engine/core/builtin_types.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/widgets.h"

namespace app {
namespace {

// Checks how a key name finds its button and how SDL codes become key names. The fixture creates
// buttons with a shortcut in a bare runtime; the tests then call pressShortcut, whose result says
// whether a button took the key, and read tapsTaken to see which one was tapped.
class KeyShortcut : public ::testing::Test {
  protected:
    KeyShortcut() { engine::registerBuiltinTypes(); }

    engine::Button& button(const char* name, const char* shortcut,
                           engine::Transform* parent = nullptr) {
        engine::GameObject& o = runtime.createObject(name, parent);
        engine::Button& b = o.addComponent<engine::Button>();
        b.shortcut = shortcut;
        return b;
    }

    engine::Runtime runtime;
};

TEST_F(KeyShortcut, TheTopmostLiveButtonWithTheKeyTakesIt) {
    engine::Button& pause = button("PauseButton", "escape");
    engine::Button& horn = button("HornButton", "h");
    engine::GameObject& panel = runtime.createObject("PausePanel");
    // Made after the pause button and sharing its key, but inside a panel that is switched off
    // next, so the first Escape goes to the pause button.
    engine::Button& resume = button("ResumeButton", "escape", &panel.transform());
    panel.setActive(false);

    EXPECT_TRUE(pressShortcut(runtime, "Escape"));  // SDL names keys in capitals
    EXPECT_EQ(pause.tapsTaken(), 1u);
    EXPECT_TRUE(pressShortcut(runtime, "H"));
    EXPECT_EQ(horn.tapsTaken(), 1u);

    // The open panel's button is drawn above the pause button and takes the key alone.
    panel.setActive(true);
    EXPECT_TRUE(pressShortcut(runtime, "escape"));
    EXPECT_EQ(resume.tapsTaken(), 1u);
    EXPECT_EQ(pause.tapsTaken(), 1u);
}

TEST_F(KeyShortcut, AKeyNoLiveButtonHasGoesOnToTheDriving) {
    button("PauseButton", "escape").setEnabled(false);
    // A button with an empty shortcut must not match the empty key name tried last.
    button("Plain", "");
    EXPECT_FALSE(pressShortcut(runtime, "Escape"));
    EXPECT_FALSE(pressShortcut(runtime, "Up"));
    EXPECT_FALSE(pressShortcut(runtime, ""));
}

TEST_F(KeyShortcut, ADisabledButtonOnTopTakesTheKeyAndDoesNothing) {
    engine::Button& pause = button("PauseButton", "escape");
    engine::Button& locked = button("Locked", "escape");
    // Unlike setEnabled(false), which takes a button out of the search, this leaves it in: the key
    // counts as taken, yet neither this button nor the pause button beneath it records a tap.
    locked.interactable = false;
    EXPECT_TRUE(pressShortcut(runtime, "Escape"));
    EXPECT_EQ(locked.tapsTaken(), 0u);
    EXPECT_EQ(pause.tapsTaken(), 0u);
}

TEST(KeyShortcutName, APhonesBackGestureIsEscape) {
    // Both codes of the back key give the name that the Escape key gives, so a button whose
    // shortcut is "escape" answers to either.
    EXPECT_EQ(shortcutName(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), "Escape");
    EXPECT_EQ(shortcutName(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "Escape");
    EXPECT_EQ(shortcutName(SDL_SCANCODE_H, SDLK_h), "H");
}

}  // namespace
}  // namespace app
