"""The level list: one button per level with its lock and highlight, and the button that loads
the chosen level behind the loading canvas."""

from scene_common.objects import UI_LAYER, call, comp, label, obj, panel

from .garage import ways_to_main_menu
from .widgets import LEVEL_LOADING, LEVELS, button, loading_screen, marker

LEVEL_COUNT = 11


def level_button(i):
    # Every level button starts unusable; the list makes the unlocked ones usable.
    return button(f"Level{i + 1}", call(LEVELS, "LevelClick", i), interactable=False, children=[
        label("Number", str(i + 1)),
        obj("Lock", comp("Image"), layer=UI_LAYER),
        marker(),
    ])


def level_list():
    n = range(LEVEL_COUNT)
    controller = comp(
        "LevelsData",
        Levels=[f"{LEVELS}/Level{i + 1}" for i in n],
        ClickedLvl=[f"{LEVELS}/Level{i + 1}/Selected" for i in n],
        lockImage=[f"{LEVELS}/Level{i + 1}/Lock" for i in n],
        LoadingCanvas=LEVEL_LOADING,
        NEXT=f"{LEVELS}/NextButton",
        loadingSceneName=f"{LEVEL_LOADING}/Screen")
    p = panel("LvlsPanel", label("Title", "SELECT LEVEL"), *[level_button(i) for i in n],
              button("NextButton", call(LEVELS, "next"), active=False),
              button("BackButton", *ways_to_main_menu()))
    p["components"].append(controller)
    return p


def level_loading():
    # The list writes the scene's name into the screen, then the screen starts and loads it.
    return obj("LevelLoading", comp("Image"), layer=UI_LAYER, active=False,
               children=[loading_screen(f"{LEVEL_LOADING}/Screen", "", active=True)])
