"""The menu scene's paths and its buttons: each plays the click sound, then runs its steps."""

from scene_common.objects import UI_LAYER, call, comp, label, obj, switch, wired_button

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


def button(name, *steps, sound=MENU, children=(), active=True, interactable=True):
    """A button that clicks on the controller at `sound` (none: silent), then runs `steps` in
    order."""
    click = [call(sound, "PlayBtnSound")] if sound else []
    return wired_button(name, [*click, *steps], children=children,
                        active=active, interactable=interactable)


def closes(path):
    return switch(path, False)


def opens(path):
    return switch(path, True)


def marker(name="Selected", active=False):
    """A highlight or badge drawn over its parent."""
    return obj(name, comp("Image"), layer=UI_LAYER, active=active)


def coins_label():
    return label("Coins", "0")


def loading_screen(path, scene_name, active=False):
    """The scene loader's screen at `path`: its progress panel and bar; it loads `scene_name`
    when it starts."""
    return obj(path.rsplit("/", 1)[1],
               comp("LoadingScreen", sceneName=scene_name, progressPanel=f"{path}/Progress",
                    progressBar=f"{path}/Progress/Bar"),
               layer=UI_LAYER, active=active,
               children=[obj("Progress", comp("Image"),
                             children=[obj("Bar", comp("Slider", minValue=0, maxValue=1),
                                           layer=UI_LAYER)],
                             layer=UI_LAYER)])
