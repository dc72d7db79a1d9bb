"""The gameplay scene's screen: the HUD, the driving controls and the panels."""

from scene_common.objects import (BACK, BACKDROP, GOLD, HIGHLIGHT, INK, PRIMARY, SOLID, TEXT,
                                  fill, group, image, rect, slider, stretched_rect)

from .guidance import respawn_notice
from .objects import UI_LAYER, button, calls, comp, label, obj, panel, switch

UI = "/Canvas"
OBJECTIVE = f"{UI}/Objective"
DRIVING_CONTROLS = f"{UI}/GameplayBtns"
PAUSE = f"{UI}/PausePanel"
SKIP = f"{UI}/SkipPanel"
REWARD = f"{UI}/RewardPanel"
COMPLETE = f"{UI}/LevelComplete"
FAILED = f"{UI}/LevelFailed"
HUD = f"{UI}/HUD"
SCHEMES = ("ArrowButton", "SteeringButton", "TiltButton")
# What a level shows and the test drive does not: the level's title and its countdown.
LEVEL_ONLY = ("LevelTitle", "Time", "TimeCaption", "CoinsCaption", "Coins")

# The driving controls where the thumbs rest, in canvas pixels (x, y, width, height) from the
# bottom-left corner for the arrows, from the bottom-right corner (x leftwards to the box's right
# edge) for the pedals. The 300 x 250 banner holds the bottom-left corner, so the arrows sit on
# the left edge just above it; the pedals keep the bottom-right corner. Each HoldButton's area is
# its widget's box; its fields hold that box on the reference canvas.
REFERENCE_WIDTH = 1280
LEFT_ARROW = (24, 266, 150, 150)
RIGHT_ARROW = (190, 266, 150, 150)
BRAKE = (204, 40, 150, 170)
ACCELERATOR = (24, 40, 160, 230)
# The steering wheel's disc (centre x, centre y, radius), in the arrows' place: only one scheme
# drives at a time.
WHEEL = (150, 382, 118)
HORN = (204, 230, 150, 80)
# The controls are see-through, so that the road stays in sight under the thumbs.
PAD = [0.14, 0.19, 0.29, 0.6]


def corner_rect(box):
    """A box given from the bottom-left corner of a canvas-filling parent."""
    return rect(*box, anchor=(0, 0))


def right_corner_rect(box):
    """A box given from the bottom-right corner of a canvas-filling parent."""
    x, y, width, height = box
    return rect(-x, y, width, height, anchor=(1, 0))


def hold(name, box, caption, colour, ink=TEXT, right=False):
    x, y, width, height = box
    at = right_corner_rect(box) if right else corner_rect(box)
    left = REFERENCE_WIDTH - x - width if right else x
    return obj(name, at, image(colour),
               comp("HoldButton", x=left, y=y, width=width, height=height), layer=UI_LAYER,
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
                 hold("Accelerate", ACCELERATOR, "GAS", see_through[0], ink=INK, right=True),
                 hold("Brake", BRAKE, "BRAKE", see_through[1], right=True),
                 hold("Left", LEFT_ARROW, "<", PAD),
                 hold("Right", RIGHT_ARROW, ">", PAD),
                 obj("Arrows", comp("ArrowControls", leftButton=f"{pads}/Left",
                                    rightButton=f"{pads}/Right", **pedals), layer=UI_LAYER),
                 wheel(pedals),
                 obj("Tilt", comp("TiltControls", **pedals), layer=UI_LAYER))


# The HUD's two rows along the top, under the top banners' 50-pixel row: the level, the
# countdown in the gap between the two banners, the coins and the pause button at the top right;
# below them the signal buttons on the left and RESPAWN on the right. The speedometer sits at the
# bottom, between the arrows' banner and the pedals.
FIRST_ROW = -58
SECOND_ROW = -142


def top_left(x, width=170, row=SECOND_ROW):
    return rect(x, row, width, 72, anchor=(0, 1))


def top_right(x, width, row=FIRST_ROW):
    return rect(-x, row, width, 72, anchor=(1, 1))


def hud():
    return group(
        "HUD",
        obj("TopBar", stretched_rect(176), image([0.06, 0.09, 0.16, 0.55], pointer=False),
            layer=UI_LAYER),
        label("Time", "00:00", rect(0, -8, 220, 56, anchor=(0.5, 1)), size=44, colour=GOLD),
        label("TimeCaption", "TIME LEFT", rect(0, -66, 220, 28, anchor=(0.5, 1)), size=20),
        label("LevelTitle", "LEVEL 01", top_left(24, 200, FIRST_ROW), size=36, align="left"),
        label("CoinsCaption", "COINS", top_right(236, 110), size=24, align="right"),
        label("Coins", "0", top_right(128, 100), size=36, colour=GOLD, align="left"),
        label("Speed", "0 km/h", rect(0, 96, 240, 56, anchor=(0.5, 0)), size=44, colour=GOLD),
        label("SpeedCaption", "SPEED", rect(0, 152, 240, 28, anchor=(0.5, 0)), size=20),
        button("PauseButton", "OnClickPause", switch(PAUSE, True),
               at=top_right(24, 96), caption="II", size=40, shortcut="escape"),
        button("HornButton", "PlayHorn", at=right_corner_rect(HORN), caption="HORN",
               style="secondary", shortcut="h"),
        button("IndicatorOnButton", "PlayIndicatorSound", at=top_left(24), caption="SIGNAL ON",
               style="secondary", size=24),
        button("IndicatorOffButton", "StopIndicatorSound", at=top_left(210),
               caption="SIGNAL OFF", style="secondary", size=24),
        button("SeatBeltButton", "PlaySafetySound", at=top_left(396), caption="SEAT BELT",
               style="secondary", size=24),
        button("RespawnButton", "Respawn", active=False, at=top_right(24, 200, SECOND_ROW),
               caption="RESPAWN", style="secondary", size=28),
        # The test drive hides the level's title and puts its way home in that place.
        button("TestDriveHomeButton", "GoToHomefROMTESTdRIVE", at=top_left(24, 140, FIRST_ROW),
               caption="HOME", style="back"),
        respawn_notice(),
        obj("Readout", comp("HudReadout", speedText=f"{HUD}/Speed", coinsText=f"{HUD}/Coins",
                            levelCoinsText=f"{COMPLETE}/Coins", walletText=f"{COMPLETE}/Wallet",
                            failReasonText=f"{FAILED}/Reason", failPanel=FAILED,
                            completePanel=COMPLETE,
                            levelOnly=[f"{HUD}/{name}" for name in LEVEL_ONLY]),
            layer=UI_LAYER))


def scheme_button(name, operation, caption, x):
    """Chooses a control scheme and moves the highlight to its own marker."""
    markers = [switch(f"{PAUSE}/{other}/Selected", other == name) for other in SCHEMES]
    return button(name, operation, *markers, at=rect(x, 60, 190, 88), caption=caption,
                  style="secondary", children=[
                      obj("Selected", fill(), image(HIGHLIGHT, pointer=False), layer=UI_LAYER,
                          active=False)])


def closes(panel_path):
    return switch(panel_path, False)


def title(words, y, colour=TEXT, x=0, width=560):
    return label("Title", words, rect(x, y, width, 60), size=44, colour=colour)


def figure(name, caption, y):
    """A labelled number of an outcome panel: its caption on the left, the number on the right."""
    return [label(f"{name}Caption", caption, rect(-95, y, 370, 44), size=30, align="right"),
            label(name, "0", rect(190, y, 180, 44), size=34, colour=GOLD, align="left")]


def pause_panel():
    # Escape closes the panel as it opened it.
    actions = (("ResumeButton", ("OnResume", closes(PAUSE)), "RESUME", "primary", "escape"),
               ("RestartButton", ("Restart",), "RESTART", "secondary", None),
               ("HomeButton", ("BackToHome",), "HOME", "back", None),
               ("MoreGamesButton", ("PlayAd",), "MORE GAMES", "secondary", None))
    return panel(
        "PausePanel",
        title("PAUSED", 235, x=-90, width=360),
        label("LevelCaption", "LEVEL", rect(150, 235, 120, 60), size=32, align="right"),
        label("LevelNumber", "1", rect(260, 235, 80, 60), size=36, colour=GOLD, align="left"),
        label("VolumeLabel", "VOLUME", rect(0, 180, 500, 40), size=28),
        slider("Volume", rect(0, 137, 500, 44), minValue=0, maxValue=1,
               onValueChanged=calls("OnSoundValueChanged")),
        # In the settings panel's order.
        scheme_button("SteeringButton", "SteeringController", "STEERING", -200),
        scheme_button("ArrowButton", "ArrowCntroller", "ARROWS", 0),
        scheme_button("TiltButton", "OnClicktILT", "TILT", 200),
        *[button(name, *steps, at=rect(-150 + 300 * (k % 2), -55 - 110 * (k // 2), 280, 88),
                 caption=caption, style=style, size=28, shortcut=key)
          for k, (name, steps, caption, style, key) in enumerate(actions)],
        card=(620, 540))


def three_buttons(y, *buttons):
    """Buttons side by side across a card, left to right: (name, steps, caption, style)."""
    return [button(name, *steps, at=rect(-205 + 205 * k, y, 190, 88), caption=caption,
                   style=style, size=30)
            for k, (name, steps, caption, style) in enumerate(buttons)]


def two_buttons(close_path, next_operation="Next"):
    return [button("NextButton", next_operation, at=rect(140, -90, 260, 92), caption="NEXT"),
            button("CloseButton", closes(close_path), at=rect(-140, -90, 260, 92),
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
                    "runs out.", rect(0, 30, 600, 120), size=26),
              button("StartButton", "StartTimer", closes(OBJECTIVE),
                     switch(DRIVING_CONTROLS, True), at=rect(0, -120, 300, 96),
                     caption="START", size=40),
              card=(620, 440)),
        pause_panel(),
        panel("LevelCompleteImage",
              label("Text", "WELL DONE!", rect(0, 0, 600, 120), size=48, colour=GOLD),
              colour=[*BACKDROP[:3], 0.5], clear_of_banners=True, **outcome),
        panel("LevelComplete",
              title("LEVEL COMPLETE", 250, GOLD),
              *figure("Reward", "REWARD", 185),
              *figure("Total", "TOTAL REWARD", 135),
              *figure("Coins", "COINS PICKED UP", 85),
              *figure("Wallet", "YOUR COINS", 35),
              button("DoubleRewardButton", "DoubleReward", at=rect(0, -55, 420, 88),
                     caption="2x REWARD", style="secondary", size=32),
              *three_buttons(-170, ("HomeButton", ("GoToHome",), "HOME", "back"),
                             ("RestartButton", ("Restart",), "RESTART", "secondary"),
                             ("NextButton", ("Next",), "NEXT", "primary")),
              card=(620, 580), **outcome),
        panel("LevelFailed",
              title("LEVEL FAILED", 110),
              label("Reason", "", rect(0, 35, 600, 50), size=32, colour=GOLD),
              *three_buttons(-80, ("HomeButton", ("GoToHome",), "HOME", "back"),
                             ("RestartButton", ("Restart",), "RESTART", "primary"),
                             ("SkipButton", ("SkipLevel",), "SKIP LEVEL", "secondary")),
              card=(620, 420), **outcome),
        # Over the fail panel, after the skip ad: on to the next level, unlocked by the skip, or
        # back to the fail panel's own buttons.
        panel("SkipPanel", label("Text", "Level skipped", rect(0, 80, 560, 70), size=44),
              *two_buttons(SKIP, "NextAfterSkip"), card=(620, 400)),
        # Over the complete panel, after the doubled reward is paid.
        panel("RewardPanel", label("Amount", "0", rect(0, 80, 560, 80), size=48, colour=GOLD),
              *two_buttons(REWARD), card=(620, 400)),
        panel("GameComplete",
              label("Text", "You have driven every route!", rect(0, 70, 600, 100), size=36,
                    colour=GOLD),
              button("HomeButton", "GoToHomefROMTESTdRIVE", at=rect(0, -100, 280, 96),
                     caption="HOME", style="back"),
              card=(620, 420), **outcome),
        obj("LoadingScreen",
            fill(),
            comp("LoadingScreen", sceneName="", progressPanel="/Canvas/LoadingScreen/Progress",
                 progressBar="/Canvas/LoadingScreen/Progress/Bar"),
            layer=UI_LAYER, active=False,
            children=[panel("Progress",
                            label("Title", "OFFROAD BUS", rect(0, 60, 600, 100), size=48,
                                  colour=GOLD),
                            label("Label", "LOADING...", rect(0, -40, 560, 64), size=40),
                            slider("Bar", rect(0, -110, 560, 40), minValue=0, maxValue=1,
                                   interactable=False),
                            active=True, colour=SOLID, clear_of_banners=True)]),
    ])
