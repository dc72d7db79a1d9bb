#!/usr/bin/env python3
"""Writes the gameplay scene, assets/scenes/OffroadBusGamePlay.json, from the tables of levels
and buses in gameplay_scene/levels.py. The output depends on nothing but those tables, so running
it again gives the same file byte for byte.

Usage: tools/make_gameplay_scene.py [--check] [OUTPUT]
  --check  write nothing; exit 1 when OUTPUT differs from what the tables give

The parts: scene_common/objects.py (scene objects, widgets and the file's text, shared with the
menu scene's generator), gameplay_scene/objects.py (the controller's buttons), geometry.py (roads,
ground, placements along a road), level.py (one level and its intro), buses.py, ui.py (the HUD,
driving controls and panels), test_drive.py (what game mode 1 drives on); this file adds the
managers and puts the scene together.
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of compiled files

from gameplay_scene.buses import bus_object  # noqa: E402
from gameplay_scene.guidance import objective_writer  # noqa: E402
from gameplay_scene.level import DEPTH_DRIVING, LevelBuilder  # noqa: E402
from gameplay_scene.levels import BUSES, LEVELS  # noqa: E402
from gameplay_scene.life import add_life  # noqa: E402
from gameplay_scene.objects import comp, dump, look, obj, shape  # noqa: E402
from scene_common.objects import generator_arguments, write_or_check  # noqa: E402
from gameplay_scene.test_drive import (TEST_DRIVE_BUS, test_drive_ground,  # noqa: E402
                                       test_drive_spawn)
from gameplay_scene.ui import canvas  # noqa: E402

DEFAULT_OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes" / \
    "OffroadBusGamePlay.json"

# The level run gives these level indexes behaviour of their own, so the content it drives must
# sit on them: the first level ends with the boarding at its finish, the fifth shows its
# drop-off stop after the intro, the ninth seats its passengers after its late pick-up, and
# Next ends the game after the eleventh.
LEVEL_COUNT = 11
SPECIAL_LEVELS = {"boarding_at_finish": 0, "dropoff": 4, "pickup_shown_after_intro": 8}


# The level run keeps the level, intro and bus of these saved choices and removes the others, in
# game mode 0 only; the test drive keeps everything as the scene holds it.
LEVEL_KEY, BUS_KEY, MODE_KEY, LEVEL_PLAY_MODE = "LevelSelected", "SelectedVehicle", "Mode", 0


def chosen_by(key, alternatives):
    """Marks the alternatives as variants picked by the saved index under `key`, so that a level
    load builds only the one the level run keeps (the first for an index outside them, as the
    controller reads it); a left-out one reads as removed."""
    marked = []
    for index, o in enumerate(alternatives):
        # Next to the name, where a reader of the file sees it first.
        marked.append({"name": o["name"],
                       "variant": {"key": key, "value": index, "count": len(alternatives),
                                   "when": {"key": MODE_KEY, "value": LEVEL_PLAY_MODE}},
                       **{k: v for k, v in o.items() if k != "name"}})
    return marked


def sound(name, clip, loop=False, volume=1.0, active=False):
    """An object that sounds while it is on."""
    return obj(name, comp("AudioSource", clip=clip, loop=loop, playOnAwake=True, volume=volume),
               active=active)


def the_level_with(levels, feature):
    """The one level that has `feature`, on the index the level run expects it."""
    found = [lb for lb in levels if getattr(lb.level, feature) not in (None, False)]
    expected = SPECIAL_LEVELS.get(feature)
    if len(found) != 1 or (expected is not None and found[0].index != expected):
        sys.exit(f"make_gameplay_scene: {feature} must be on exactly one level"
                 + (f", index {expected}" if expected is not None else ""))
    return found[0]


def managers(levels, buses):
    ui = "/Canvas"
    dropoff = the_level_with(levels, "dropoff")
    controller = comp(
        "MainGameController",
        PlayerCar=[f"/Buses/{b.name}" for b in buses],
        Levels=[lb.root for lb in levels],
        LevelSpawnPoint=[lb.path("Spawn") for lb in levels],
        lvlCmpltCams=[lb.path("CompleteCam") for lb in levels],
        LvlCutScens=[f"/CutScenes/Intro{lb.index + 1}" for lb in levels],
        LvlObj=[lb.path("AfterIntro") for lb in levels],
        levelCmpltPanel=f"{ui}/LevelComplete",
        levelFailPanel=f"{ui}/LevelFailed",
        SkipBtn=f"{ui}/LevelFailed/SkipButton",
        SkipPanel=f"{ui}/SkipPanel",
        SteeringSlctd=f"{ui}/PausePanel/SteeringButton/Selected",
        ArrowSlctd=f"{ui}/PausePanel/ArrowButton/Selected",
        LoadingScreen=f"{ui}/LoadingScreen",
        mainCam="/DrivingCamera",
        StartBtn=f"{ui}/Objective/StartButton",
        TILTsLCTD=f"{ui}/PausePanel/TiltButton/Selected",
        GameCmpltPanel=f"{ui}/GameComplete",
        GameplayBtns=f"{ui}/GameplayBtns",
        LvlObjective=f"{ui}/Objective",
        Rewardpanel=f"{ui}/RewardPanel",
        DoubleRewardBtn=f"{ui}/LevelComplete/DoubleRewardButton",
        slider1=f"{ui}/PausePanel/Volume",
        LevelReward=[lv.reward for lv in LEVELS],
        levelTime=[float(lv.countdown) for lv in LEVELS],
        LevelRewardText=f"{ui}/LevelComplete/Reward",
        TotalCashtext=f"{ui}/LevelComplete/Total",
        timeText=f"{ui}/HUD/Time",
        LevelNoTxt=f"{ui}/HUD/LevelTitle",
        LevelNoTxt2=f"{ui}/PausePanel/LevelNumber",
        Rewardtxt=f"{ui}/RewardPanel/Amount",
        LastCheckPoint="/Managers/LastCheckPoint",
        RespawnBtn=f"{ui}/HUD/RespawnButton",
        LvlCmpltImg=f"{ui}/LevelCompleteImage",
        TimerSOund="/Managers/TimerSound",
        IndicatorSound="/Managers/IndicatorSound",
        reverseSound="/Managers/ReverseSound",
        Stones="/Stones",
        Crane=the_level_with(levels, "crane").path("Crane"),
        Jeep=the_level_with(levels, "jeep").path("Jeep"),
        Music="/Managers/Music",
        SeatBeltSound="/Managers/SeatBeltSound",
        LvlPickPointForNine=the_level_with(levels, "pickup_shown_after_intro").path("PickUpPoint"),
        LoadingSceneName=f"{ui}/LoadingScreen",
        Lvl5Stop1Cam=dropoff.path("DropOffStop", "StopCam"),
        lvl5Stop1=dropoff.path("DropOffStop"),
        Eng1=dropoff.path("DropOffStop", "Eng1"),
        Eng2=dropoff.path("DropOffStop", "Eng2"),
        PassengersWaitinglvl1=the_level_with(levels, "boarding_at_finish").path(
            "WaitingPassengers"),
        sound="CheckpointChime",
        HornSound="Horn",
    )
    return obj("Managers", children=[
        obj("GameController", controller, comp("AudioSource")),
        obj("Wallet", comp("DatabaseSaver")),
        obj("LastCheckPoint", position=[0, 0.05, 0]),
        objective_writer(LEVELS),
        sound("Music", "MusicLoop", loop=True, volume=0.4, active=True),
        sound("TimerSound", "TimerWarning", loop=True),
        sound("IndicatorSound", "IndicatorTick", loop=True),
        sound("ReverseSound", "IndicatorTick", loop=True, volume=0.6),
        sound("SeatBeltSound", "SeatBeltAnnouncement"),
    ])


def driving_camera():
    # On, following the test drive's bus; a level's intro switches it off until its end.
    # High and far enough behind the bus, looking past it, that the road ahead shows over its
    # roof; each bus's Camera_Config sets its own distance and height when it takes the bus.
    return obj("DrivingCamera", comp("DrivingCamera", target=TEST_DRIVE_BUS, thirdPersonDistance=14,
                                     thirdPersonHeight=7, lookAhead=6, lookHeight=2.5),
               children=[obj("Camera", comp("Camera", depth=DEPTH_DRIVING, farClipPlane=1000))])


def scene():
    if len(LEVELS) != LEVEL_COUNT:
        sys.exit(f"make_gameplay_scene: the game has {LEVEL_COUNT} levels, the table {len(LEVELS)}")
    levels = [LevelBuilder(i, lv) for i, lv in enumerate(LEVELS)]
    return add_life({"objects": [
        managers(levels, BUSES),
        driving_camera(),
        obj("Buses", children=chosen_by(BUS_KEY, [
            bus_object(BUSES[0], active=True, position=test_drive_spawn(BUSES[0])),
            *[bus_object(b) for b in BUSES[1:]]])),
        obj("Levels", children=chosen_by(LEVEL_KEY, [lb.objects() for lb in levels])),
        obj("CutScenes", children=chosen_by(LEVEL_KEY, [lb.intro() for lb in levels])),
        obj("Stones", shape("Rocks", [0.5, 0.5, 0.5], "sphere", size=[4, 2, 3]),
            position=[-40, 0, -30]),
        canvas(),
        test_drive_ground(),
    ]}, levels, BUSES)


def main(argv):
    check, (output,) = generator_arguments("make_gameplay_scene", __doc__, argv, [DEFAULT_OUTPUT],
                                           ["OUTPUT"])
    return write_or_check("make_gameplay_scene", (check, output), dump(scene()) + "\n",
                          "the tables")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
