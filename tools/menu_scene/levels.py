"""The level list: one button per level with its lock and highlight, and the button that loads
the chosen level behind the loading canvas."""

from scene_common.objects import (GOLD, INK, SHADE, SOLID, UI_LAYER, call, comp, fill, image,
                                  label, obj, panel, rect)

from .garage import ways_to_main_menu
from .widgets import LEVEL_LOADING, LEVELS, TOP_LEFT_AT, WAY_OUT, button, loading_screen, marker

LEVEL_COUNT = 11
DONE = GOLD  # the completed badge's face
# The grid: rows of up to COLUMNS buttons, each row centred, the first row at the top.
COLUMNS = 4
TILE = (130, 120)
GAP = (16, 16)
GRID_TOP = 170  # the first row's centre, above the middle of the panel


def tile_at(i):
    row, column = divmod(i, COLUMNS)
    in_row = min(COLUMNS, LEVEL_COUNT - row * COLUMNS)
    step_x, step_y = TILE[0] + GAP[0], TILE[1] + GAP[1]
    x = (column - (in_row - 1) / 2) * step_x
    return rect(x, GRID_TOP - row * step_y, *TILE)


def level_button(i):
    # Every level button starts unusable; the list makes the unlocked ones usable. Its lock and
    # highlight lie over it and let a tap through.
    return button(f"Level{i + 1}", call(LEVELS, "LevelClick", i), at=tile_at(i),
                  style="secondary", interactable=False, children=[
                      label("Number", str(i + 1), rect(0, -6, 120, 56, anchor=(0.5, 1)),
                            size=40),
                      obj("Lock", rect(0, 8, 120, 40, anchor=(0.5, 0)),
                          image(SHADE, pointer=False), layer=UI_LAYER,
                          children=[label("Label", "LOCKED", size=24)]),
                      # In the lock's place: a completed level is open.
                      obj("Completed", rect(0, 8, 120, 40, anchor=(0.5, 0)),
                          image(DONE, pointer=False), layer=UI_LAYER, active=False,
                          children=[label("Label", "COMPLETED", size=18, colour=INK)]),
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
        loadingSceneName=f"{LEVEL_LOADING}/Screen",
        completedMark=[f"{LEVELS}/Level{i + 1}/Completed" for i in n])
    p = panel("LvlsPanel",
              label("Title", "SELECT LEVEL", rect(0, 270, 560, 60), size=48),
              *[level_button(i) for i in n],
              button("NextButton", call(LEVELS, "next"), active=False,
                     at=rect(-40, 40, 280, 96, anchor=(1, 0)), caption="PLAY", size=40),
              button("BackButton", *ways_to_main_menu(), at=TOP_LEFT_AT, caption="BACK",
                     style="back", shortcut=WAY_OUT),
              colour=SOLID, clear_of_banners=True)
    p["components"].append(controller)
    return p


def level_loading():
    # The list writes the scene's name into the screen, then the screen starts and loads it.
    return obj("LevelLoading", fill(), image(SOLID), layer=UI_LAYER, active=False,
               children=[loading_screen(f"{LEVEL_LOADING}/Screen", "", active=True)])
