"""The menu scene's paths and its buttons: each plays the click sound, then runs its steps."""

from scene_common.objects import (CARD_SHIFT, GOLD, HIGHLIGHT, SOLID, TEXT, UI_LAYER, call, comp,
                                  fill, image, label, obj, rect, shift_centred, slider, switch,
                                  wired_button)

MENU = "/Menu"  # the menu controller, the coin counter and the calendar
GARAGE = "/Garage"  # the garage controller
UI = "/Canvas"
MAIN = f"{UI}/MenuPanel"
SETTINGS = f"{UI}/SettingPanel"
PRIVACY = f"{UI}/PrivacyPanel"
REWARD = f"{UI}/RewardPanel"
GARAGE_UI = f"{UI}/GaragePanel"
LEVELS = f"{UI}/LvlsPanel"
CALENDAR = f"{UI}/DailyBonusPanel"
FAKE_LOADING = f"{UI}/FakeLoading"
LEVEL_LOADING = f"{UI}/LevelLoading"
TEST_DRIVE_LOADING = f"{UI}/TestDriveLoading"


def menu(operation, arg=None):
    return call(MENU, operation, arg)


def garage(operation, arg=None):
    return call(GARAGE, operation, arg)


def button(name, *steps, at, caption=None, style="primary", sound=MENU, children=(), active=True,
           interactable=True, size=None, shortcut=None):
    """A button at `at` that clicks on the controller at `sound` (none: silent), then runs
    `steps` in order; `shortcut` is the key that taps it in a window."""
    click = [call(sound, "PlayBtnSound")] if sound else []
    return wired_button(name, [*click, *steps], at, caption=caption, style=style, size=size,
                        children=children, active=active, interactable=interactable,
                        shortcut=shortcut)


# The key that taps a panel's way out (BACK, CLOSE, OK): Escape, and a phone's back gesture.
WAY_OUT = "escape"


def closes(path):
    return switch(path, False)


def opens(path):
    return switch(path, True)


def marker(name="Selected", active=False, colour=HIGHLIGHT, caption=None):
    """A highlight or badge drawn over its parent; a tap goes through it to the parent."""
    words = [] if caption is None else [label("Label", caption, size=26)]
    return obj(name, fill(), image(colour, pointer=False), layer=UI_LAYER, active=active,
               children=words)


# The coin count's place at the top right of the panels that show it, left of a "+" button,
# under the top-right banner's row.
COINS_AT = rect(-140, -58, 150, 72, anchor=(1, 1))
COINS_BUTTON_AT = rect(-24, -58, 100, 72, anchor=(1, 1))
# A way back or out at the top left, under the top-left banner's row.
TOP_LEFT_AT = rect(24, -58, 160, 72, anchor=(0, 1))


def coins_label():
    """The wallet's count (room for six digits), its caption just left of it."""
    caption = label("Caption", "COINS", rect(-8, 0, 90, 30, anchor=(0, 0.5), pivot=(1, 0.5)),
                    size=22, align="right")
    return label("Coins", "0", COINS_AT, size=40, colour=GOLD, align="right", children=[caption])


def loading_screen(path, scene_name, active=False):
    """The scene loader's screen at `path`: its progress panel and bar; it loads `scene_name`
    when it starts."""
    return obj(path.rsplit("/", 1)[1],
               fill(),
               comp("LoadingScreen", sceneName=scene_name, progressPanel=f"{path}/Progress",
                    progressBar=f"{path}/Progress/Bar"),
               layer=UI_LAYER, active=active,
               children=[obj("Progress", fill(), image(SOLID),
                             children=loading_widgets("Label", "LOADING...", TEXT),
                             layer=UI_LAYER)])


def loading_widgets(label_name, words, colour=TEXT):
    """A loading screen's title, line and bar, clear of the banners."""
    return shift_centred([
        label("Title", "OFFROAD BUS", rect(0, 60, 600, 100), size=48, colour=GOLD),
        label(label_name, words, rect(0, -40, 560, 64), size=40, colour=colour),
        slider("Bar", rect(0, -110, 560, 40), minValue=0, maxValue=1, interactable=False)],
        CARD_SHIFT)
