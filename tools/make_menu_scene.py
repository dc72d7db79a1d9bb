#!/usr/bin/env python3
"""Writes the menu scene, assets/scenes/MainMenu.json (also loaded as MainMenuOffroadTulvane,
through assets/scenes/aliases.txt), and the reduced calendar's own scene,
tests/scenarios/scenes/MenuDailyReward.json. The output depends on nothing but the tables in
menu_scene/ and the gameplay scene's bus table, so running it again gives the same files byte for
byte.

Usage: tools/make_menu_scene.py [--check] [MENU_OUTPUT [CALENDAR_OUTPUT]]
  --check  write nothing; exit 1 when an output differs from what the tables give

The parts: scene_common/objects.py (scene objects, widgets and the file's text, shared with the
gameplay scene's generator), menu_scene/widgets.py (paths and buttons), panels.py (the main
menu's panels), garage.py, levels.py (the level list), calendar.py (the daily rewards); this file
adds the menu controller, the scenery and the cameras, and puts the scene together.
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of compiled files

from gameplay_scene.levels import BUSES  # noqa: E402
from gameplay_scene.objects import shape  # noqa: E402
from menu_scene import calendar, garage, levels, panels  # noqa: E402
from menu_scene.widgets import (CALENDAR, FAKE_LOADING, GARAGE_UI, LEVELS, MAIN,  # noqa: E402
                                PRIVACY, REWARD, SETTINGS, TEST_DRIVE_LOADING, loading_screen)
from scene_common.fade import add_fade_panel  # noqa: E402
from scene_common.objects import (UI_LAYER, camera_rig, comp, dump,  # noqa: E402
                                  generator_arguments, look, obj, write_or_check)

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_OUTPUTS = [ROOT / "assets" / "scenes" / "MainMenu.json",
                   ROOT / "tests" / "scenarios" / "scenes" / "MenuDailyReward.json"]
GAMEPLAY_SCENE = "OffroadBusGamePlay"


def menu_controller():
    fields = dict(
        slider1=f"{SETTINGS}/Volume",
        PrivacyPanel=PRIVACY,
        Env="/Env",
        RewardPanel=REWARD,
        MenuPanel=MAIN,
        GaragePanel=GARAGE_UI,
        LvlsPanel=LEVELS,
        SettingPanel=SETTINGS,
        DailyBonusPanel=CALENDAR,
        FakeLoading=FAKE_LOADING,
        MoreGamesLink="https://example.com/offroad-bus/more-games",
        privacyLink="https://example.com/offroad-bus/privacy",
        RateUsLink="https://example.com/offroad-bus/rate",
        ADLInk="https://example.com/offroad-bus/ad-choices",
        RewardTxt=f"{REWARD}/Amount",
        ButtonSound="MenuClick",
        MenuView="/MenuView",
        GarageView="/GarageView",
        MenuCam="/MenuCam",
        GarageCam="/GarageCam",
        **panels.scheme_markers())
    # One coin counter for the main panel, the garage and the calendar. It starts before the menu
    # controller, so that it reads the balance before the first-run gift is counted up onto it.
    counter = comp("CoinTextAnimator", coinsText=f"{MAIN}/Coins", coinTxt2=f"{GARAGE_UI}/Coins",
                   coinTxt3=f"{CALENDAR}/Coins")
    return obj("Menu", comp("AudioSource", playOnAwake=False), counter, comp("MyMenu", **fields),
               calendar.daily_bonus())


def scenery():
    return [
        obj("Env", shape("MenuScenery", [0.3, 0.55, 0.3], "plane", size=[400, 1, 400],
                         center=[0, -0.02, 0]), active=False),
        obj("MenuView", shape("MenuGround", [0.45, 0.4, 0.3], "plane", size=[60, 1, 60]),
            children=[garage.shown_bus("ShowBus", BUSES[0])]),
        garage.view(),
        camera_rig("MenuCam", [8, 3, 10], [0, 1, 0], depth=0, active=True),
        garage.camera(),
    ]


def canvas():
    # Later siblings are drawn above earlier ones: the calendar and the reward above the main
    # panel, the privacy question above both, the loading screens above everything.
    return add_fade_panel(obj("Canvas", layer=UI_LAYER, children=[
        panels.main_panel(),
        garage.garage_panel(),
        levels.level_list(),
        panels.settings_panel(),
        calendar.calendar_panel(),
        panels.reward_panel(),
        panels.privacy_panel(),
        panels.fake_loading_panel(),
        levels.level_loading(),
        loading_screen(TEST_DRIVE_LOADING, GAMEPLAY_SCENE),
    ]))


def scene():
    return {"objects": [
        obj("Wallet", comp("DatabaseSaver")),
        menu_controller(),
        garage.controller(),
        # The menu's music, on from the start, at the listener's volume like every sound.
        obj("MenuMusic", comp("AudioSource", clip="MenuMusic", loop=True, playOnAwake=True,
                              volume=0.5)),
        *scenery(),
        canvas(),
    ]}


def main(argv):
    check, outputs = generator_arguments("make_menu_scene", __doc__, argv, DEFAULT_OUTPUTS,
                                         ["MENU_OUTPUT", "CALENDAR_OUTPUT"])
    status = 0
    for output, content in zip(outputs, (scene(), calendar.reduced_calendar_scene())):
        status |= write_or_check("make_menu_scene", (check, output), dump(content) + "\n",
                                 "the tables")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
