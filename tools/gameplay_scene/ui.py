"""The gameplay scene's screen: the HUD, the driving controls and the panels."""

from scene_common.objects import (BACK, BACKDROP, GOLD, HIGHLIGHT, INK, PRIMARY, SOLID, TEXT,
                                  fill, group, image, rect, slider)

from .guidance import respawn_notice
from .objects import UI_LAYER, button, calls, comp, label, obj, panel, switch

UI = "/Canvas"
OBJECTIVE = f"{UI}/Objective"
DRIVING_CONTROLS = f"{UI}/GameplayBtns"
PAUSE = f"{UI}/PausePanel"
SKIP = f"{UI}/SkipPanel"
REWARD = f"{UI}/RewardPanel"
SCHEMES = ("ArrowButton", "SteeringButton", "TiltButton")

# The driving controls where the thumbs rest, in canvas pixels from the bottom-left corner
# (x, y, width, height): the arrows at the bottom left, the pedals at the bottom right. Each
# HoldButton's own area is its widget's box, both made from these numbers.
LEFT_ARROW = (40, 40, 170, 170)
RIGHT_ARROW = (240, 40, 170, 170)
BRAKE = (900, 40, 150, 170)
ACCELERATOR = (1080, 40, 160, 230)
# The steering wheel's disc (centre x, centre y, radius), in the arrows' place: only one scheme
# drives at a time.
WHEEL = (230, 230, 190)
HORN = (900, 250, 150, 80)
# The controls are see-through, so that the road stays in sight under the thumbs.
PAD = [0.14, 0.19, 0.29, 0.6]


def corner_rect(box):
    """A box given from the bottom-left corner of a canvas-filling parent."""
    return rect(*box, anchor=(0, 0))


def hold(name, box, caption, colour, ink=TEXT):
    x, y, width, height = box
    return obj(name, corner_rect(box), image(colour),
               comp("HoldButton", x=x, y=y, width=width, height=height), layer=UI_LAYER,
               children=[label("Label", caption, size=32, colour=ink)])


def wheel(pedals):
    cx, cy, radius = WHEEL
    return obj("Wheel", corner_rect((cx - radius, cy - radius, 2 * radius, 2 * radius)),
               image(PAD),
               comp("SteeringWheelControls", centerX=cx, centerY=cy, radius=radius, **pedals),
               layer=UI_LAYER)


def driving_controls():
    pads = DRIVING_CONTROLS
    pedals = {"accelerateButton": f"{pads}/Accelerate", "brakeButton": f"{pads}/Brake"}
    see_through = [[*c[:3], 0.6] for c in (PRIMARY, BACK)]
    # On for the test drive; a level's intro switches them off until the objective's start
    # button switches them on again.
    return group("GameplayBtns",
                 hold("Accelerate", ACCELERATOR, "GAS", see_through[0], ink=INK),
                 hold("Brake", BRAKE, "BRAKE", see_through[1]),
                 hold("Left", LEFT_ARROW, "<", PAD),
                 hold("Right", RIGHT_ARROW, ">", PAD),
                 obj("Arrows", comp("ArrowControls", leftButton=f"{pads}/Left",
                                    rightButton=f"{pads}/Right", **pedals), layer=UI_LAYER),
                 wheel(pedals),
                 obj("Tilt", comp("TiltControls", **pedals), layer=UI_LAYER))


def top_left(x, width=170):
    return rect(x, -116, width, 72, anchor=(0, 1))


def hud():
    return group(
        "HUD",
        obj("TopBar", rect(0, 0, 1280, 100, anchor=(0.5, 1)),
            image([0.06, 0.09, 0.16, 0.55], pointer=False), layer=UI_LAYER),
        label("Time", "00:00", rect(0, -18, 240, 64, anchor=(0.5, 1)), size=48, colour=GOLD),
        label("LevelTitle", "LEVEL 01", rect(24, -22, 260, 56, anchor=(0, 1)), size=36,
              align="left"),
        label("LevelNumber", "1", rect(290, -22, 80, 56, anchor=(0, 1)), size=36, colour=GOLD,
              align="left"),
        button("PauseButton", "OnClickPause", switch(PAUSE, True),
               at=rect(-24, -10, 96, 80, anchor=(1, 1)), caption="II", size=40,
               shortcut="escape"),
        button("HornButton", "PlayHorn", at=corner_rect(HORN), caption="HORN",
               style="secondary", shortcut="h"),
        button("IndicatorOnButton", "PlayIndicatorSound", at=top_left(24), caption="SIGNAL ON",
               style="secondary", size=24),
        button("IndicatorOffButton", "StopIndicatorSound", at=top_left(210),
               caption="SIGNAL OFF", style="secondary", size=24),
        button("SeatBeltButton", "PlaySafetySound", at=top_left(396), caption="SEAT BELT",
               style="secondary", size=24),
        button("RespawnButton", "Respawn", active=False,
               at=rect(-24, -116, 200, 72, anchor=(1, 1)), caption="RESPAWN", style="secondary",
               size=28),
        button("TestDriveHomeButton", "GoToHomefROMTESTdRIVE",
               at=rect(-136, -10, 140, 80, anchor=(1, 1)), caption="HOME", style="back"),
        respawn_notice())


def scheme_button(name, operation, caption, x):
    """Chooses a control scheme and moves the highlight to its own marker."""
    markers = [switch(f"{PAUSE}/{other}/Selected", other == name) for other in SCHEMES]
    return button(name, operation, *markers, at=rect(x, -20, 240, 88), caption=caption,
                  style="secondary", children=[
                      obj("Selected", fill(), image(HIGHLIGHT, pointer=False), layer=UI_LAYER,
                          active=False)])


def closes(panel_path):
    return switch(panel_path, False)


def title(words, y, colour=TEXT):
    return label("Title", words, rect(0, y, 800, 70), size=48, colour=colour)


def pause_panel():
    # Escape closes the panel as it opened it.
    actions = (("ResumeButton", ("OnResume", closes(PAUSE)), "RESUME", "primary", "escape"),
               ("RestartButton", ("Restart",), "RESTART", "secondary", None),
               ("HomeButton", ("BackToHome",), "HOME", "back", None),
               ("MoreGamesButton", ("PlayAd",), "MORE GAMES", "secondary", None))
    return panel(
        "PausePanel",
        title("PAUSED", 215),
        label("VolumeLabel", "VOLUME", rect(0, 145, 600, 44), size=30),
        slider("Volume", rect(0, 95, 600, 48), minValue=0, maxValue=1,
               onValueChanged=calls("OnSoundValueChanged")),
        # In the settings panel's order.
        scheme_button("SteeringButton", "SteeringController", "STEERING", -270),
        scheme_button("ArrowButton", "ArrowCntroller", "ARROWS", 0),
        scheme_button("TiltButton", "OnClicktILT", "TILT", 270),
        *[button(name, *steps, at=rect(-360 + 240 * k, -170, 220, 88), caption=caption,
                 style=style, size=26, shortcut=key)
          for k, (name, steps, caption, style, key) in enumerate(actions)],
        card=(1040, 560))


def three_buttons(y, *buttons):
    """Buttons side by side across a card, left to right: (name, steps, caption, style)."""
    return [button(name, *steps, at=rect(-250 + 250 * k, y, 230, 92), caption=caption,
                   style=style, size=32)
            for k, (name, steps, caption, style) in enumerate(buttons)]


def two_buttons(close_path, next_operation="Next"):
    return [button("NextButton", next_operation, at=rect(150, -90, 260, 92), caption="NEXT"),
            button("CloseButton", closes(close_path), at=rect(-150, -90, 260, 92),
                   caption="CLOSE", style="back", shortcut="escape")]


def canvas():
    # Later siblings are drawn above earlier ones: the objective lies above the driving view,
    # the pause panel above the objective, the outcome panels above both, and the panels each
    # of them opens above it. The objective is modal: the driving controls stay off until its
    # start button closes it, and an outcome panel that opens while it is up closes it, so its
    # start button never lies under an outcome.
    outcome = {"on_open": [closes(OBJECTIVE)]}
    return obj("Canvas", layer=UI_LAYER, children=[
        hud(),
        driving_controls(),
        panel("Objective",
              title("OBJECTIVE", 140, GOLD),
              label("Text", "Pick up your passengers and reach the finish\nbefore the time "
                    "runs out.", rect(0, 30, 900, 120), size=32),
              button("StartButton", "StartTimer", closes(OBJECTIVE),
                     switch(DRIVING_CONTROLS, True), at=rect(0, -120, 300, 96),
                     caption="START", size=40),
              card=(1000, 440)),
        pause_panel(),
        panel("LevelCompleteImage",
              label("Text", "WELL DONE!", rect(0, 0, 900, 120), size=48, colour=GOLD),
              colour=[*BACKDROP[:3], 0.5], **outcome),
        panel("LevelComplete",
              title("LEVEL COMPLETE", 230, GOLD),
              label("RewardCaption", "REWARD", rect(-140, 130, 260, 60), size=36, align="right"),
              label("Reward", "0", rect(140, 130, 260, 60), size=40, colour=GOLD, align="left"),
              label("TotalCaption", "TOTAL", rect(-140, 60, 260, 60), size=36, align="right"),
              label("Total", "0", rect(140, 60, 260, 60), size=40, colour=GOLD, align="left"),
              button("DoubleRewardButton", "DoubleReward", at=rect(0, -50, 420, 96),
                     caption="2x REWARD", style="secondary", size=34),
              *three_buttons(-190, ("HomeButton", ("GoToHome",), "HOME", "back"),
                             ("RestartButton", ("Restart",), "RESTART", "secondary"),
                             ("NextButton", ("Next",), "NEXT", "primary")),
              card=(900, 620), **outcome),
        panel("LevelFailed",
              title("LEVEL FAILED", 130),
              *three_buttons(-40, ("HomeButton", ("GoToHome",), "HOME", "back"),
                             ("RestartButton", ("Restart",), "RESTART", "primary"),
                             ("SkipButton", ("SkipLevel",), "SKIP TO NEXT LEVEL",
                              "secondary")),
              card=(900, 420), **outcome),
        # Over the fail panel, after the skip ad: on to the next level, unlocked by the skip, or
        # back to the fail panel's own buttons.
        panel("SkipPanel", label("Text", "Level skipped", rect(0, 80, 600, 70), size=44),
              *two_buttons(SKIP, "NextAfterSkip"), card=(720, 400)),
        # Over the complete panel, after the doubled reward is paid.
        panel("RewardPanel", label("Amount", "0", rect(0, 80, 600, 80), size=48, colour=GOLD),
              *two_buttons(REWARD), card=(720, 400)),
        panel("GameComplete",
              label("Text", "You have driven every route!", rect(0, 70, 800, 100), size=40,
                    colour=GOLD),
              button("HomeButton", "GoToHomefROMTESTdRIVE", at=rect(0, -100, 280, 96),
                     caption="HOME", style="back"),
              card=(900, 420), **outcome),
        obj("LoadingScreen",
            fill(),
            comp("LoadingScreen", sceneName="", progressPanel="/Canvas/LoadingScreen/Progress",
                 progressBar="/Canvas/LoadingScreen/Progress/Bar"),
            layer=UI_LAYER, active=False,
            children=[panel("Progress",
                            label("Title", "OFFROAD BUS", rect(0, 60, 900, 100), size=48,
                                  colour=GOLD),
                            label("Label", "LOADING...", rect(0, -120, 800, 64), size=40),
                            slider("Bar", rect(0, -200, 800, 40), minValue=0, maxValue=1,
                                   interactable=False),
                            active=True, colour=SOLID)]),
    ])
