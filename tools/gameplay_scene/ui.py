"""The gameplay scene's screen: the HUD, the driving controls and the panels."""

from .objects import UI_LAYER, button, calls, comp, label, obj, panel, switch

UI = "/Canvas"
OBJECTIVE = f"{UI}/Objective"
DRIVING_CONTROLS = f"{UI}/GameplayBtns"
PAUSE = f"{UI}/PausePanel"
SKIP = f"{UI}/SkipPanel"
REWARD = f"{UI}/RewardPanel"
SCHEMES = ("ArrowButton", "SteeringButton", "TiltButton")


def hold(name, x, y, size):
    return obj(name, comp("Image"), comp("HoldButton", x=x, y=y, width=size, height=size),
               layer=UI_LAYER)


def driving_controls():
    pads = DRIVING_CONTROLS
    pedals = {"accelerateButton": f"{pads}/Accelerate", "brakeButton": f"{pads}/Brake"}
    # On for the test drive; a level's intro switches them off until the objective's start
    # button switches them on again.
    return obj("GameplayBtns", layer=UI_LAYER, children=[
        hold("Accelerate", 1700, 60, 160),
        hold("Brake", 1500, 60, 160),
        hold("Left", 60, 60, 160),
        hold("Right", 260, 60, 160),
        obj("Arrows", comp("ArrowControls", leftButton=f"{pads}/Left",
                           rightButton=f"{pads}/Right", **pedals), layer=UI_LAYER),
        obj("Wheel", comp("Image"), comp("SteeringWheelControls", centerX=260, centerY=240,
                                         radius=180, **pedals), layer=UI_LAYER),
        obj("Tilt", comp("TiltControls", **pedals), layer=UI_LAYER),
    ])


def scheme_button(name, operation):
    """Chooses a control scheme and moves the highlight to its own marker."""
    markers = [switch(f"{PAUSE}/{other}/Selected", other == name) for other in SCHEMES]
    b = button(name, operation, *markers)
    b["children"] = [obj("Selected", comp("Image"), layer=UI_LAYER, active=False)]
    return b


def closes(panel_path):
    return switch(panel_path, False)


def canvas():
    # Later siblings are drawn above earlier ones: the objective lies above the driving view,
    # the pause panel above the objective, the outcome panels above both, and the panels each
    # of them opens above it. The objective is modal: the driving controls stay off until its
    # start button closes it, and an outcome panel that opens while it is up closes it, so its
    # start button never lies under an outcome.
    outcome = {"on_open": [closes(OBJECTIVE)]}
    return obj("Canvas", layer=UI_LAYER, children=[
        obj("HUD", layer=UI_LAYER, children=[
            label("Time", "00:00"),
            label("LevelTitle", "LEVEL 01"),
            label("LevelNumber", "1"),
            button("PauseButton", "OnClickPause", switch(PAUSE, True)),
            button("HornButton", "PlayHorn"),
            button("IndicatorOnButton", "PlayIndicatorSound"),
            button("IndicatorOffButton", "StopIndicatorSound"),
            button("SeatBeltButton", "PlaySafetySound"),
            button("RespawnButton", "Respawn", active=False),
            button("TestDriveHomeButton", "GoToHomefROMTESTdRIVE"),
        ]),
        driving_controls(),
        panel("Objective",
              label("Text", "Pick up your passengers and reach the finish before the time "
                    "runs out."),
              button("StartButton", "StartTimer", closes(OBJECTIVE),
                     switch(DRIVING_CONTROLS, True))),
        panel("PausePanel",
              label("Title", "PAUSED"),
              obj("Volume", comp("Slider", minValue=0, maxValue=1,
                                 onValueChanged=calls("OnSoundValueChanged")), layer=UI_LAYER),
              scheme_button("ArrowButton", "ArrowCntroller"),
              scheme_button("SteeringButton", "SteeringController"),
              scheme_button("TiltButton", "OnClicktILT"),
              button("ResumeButton", "OnResume", closes(PAUSE)),
              button("RestartButton", "Restart"),
              button("HomeButton", "BackToHome"),
              button("MoreGamesButton", "PlayAd")),
        panel("LevelCompleteImage", **outcome),
        panel("LevelComplete",
              label("Title", "LEVEL COMPLETE"),
              label("Reward", "0"),
              label("Total", "0"),
              button("DoubleRewardButton", "DoubleReward"),
              button("NextButton", "Next"),
              button("RestartButton", "Restart"),
              button("HomeButton", "GoToHome"),
              **outcome),
        panel("LevelFailed",
              label("Title", "LEVEL FAILED"),
              button("RestartButton", "Restart"),
              button("HomeButton", "GoToHome"),
              button("SkipButton", "SkipLevel"),
              **outcome),
        # Over the fail panel, after the skip ad: on to the level list, or back to the fail
        # panel's own buttons.
        panel("SkipPanel", label("Text", "Level skipped"), button("NextButton", "Next"),
              button("CloseButton", closes(SKIP))),
        # Over the complete panel, after the doubled reward is paid.
        panel("RewardPanel", label("Amount", "0"), button("NextButton", "Next"),
              button("CloseButton", closes(REWARD))),
        panel("GameComplete", label("Text", "You have driven every route!"),
              button("HomeButton", "GoToHomefROMTESTdRIVE"), **outcome),
        obj("LoadingScreen",
            comp("LoadingScreen", sceneName="", progressPanel="/Canvas/LoadingScreen/Progress",
                 progressBar="/Canvas/LoadingScreen/Progress/Bar"),
            layer=UI_LAYER, active=False,
            children=[panel("Progress", obj("Bar", comp("Slider", minValue=0, maxValue=1),
                                            layer=UI_LAYER), active=True)]),
    ])
