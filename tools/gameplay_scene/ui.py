"""The gameplay scene's screen: the HUD, the driving controls and the panels."""

from .objects import UI_LAYER, button, calls, comp, label, obj, panel


def hold(name, x, y, size):
    return obj(name, comp("Image"), comp("HoldButton", x=x, y=y, width=size, height=size),
               layer=UI_LAYER)


def driving_controls():
    pads = "/Canvas/GameplayBtns"
    pedals = {"accelerateButton": f"{pads}/Accelerate", "brakeButton": f"{pads}/Brake"}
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
    b = button(name, operation)
    b["children"] = [obj("Selected", comp("Image"), layer=UI_LAYER, active=False)]
    return b


def canvas():
    return obj("Canvas", layer=UI_LAYER, children=[
        obj("HUD", layer=UI_LAYER, children=[
            label("Time", "00:00"),
            label("LevelTitle", "LEVEL 01"),
            label("LevelNumber", "1"),
            button("PauseButton", "OnClickPause"),
            button("HornButton", "PlayHorn"),
            button("IndicatorOnButton", "PlayIndicatorSound"),
            button("IndicatorOffButton", "StopIndicatorSound"),
            button("SeatBeltButton", "PlaySafetySound"),
            button("RespawnButton", "Respawn", active=False),
        ]),
        driving_controls(),
        panel("Objective",
              label("Text", "Pick up your passengers and reach the finish before the time "
                    "runs out."),
              button("StartButton", "StartTimer")),
        panel("PausePanel",
              label("Title", "PAUSED"),
              obj("Volume", comp("Slider", minValue=0, maxValue=1,
                                 onValueChanged=calls("OnSoundValueChanged")), layer=UI_LAYER),
              scheme_button("ArrowButton", "ArrowCntroller"),
              scheme_button("SteeringButton", "SteeringController"),
              scheme_button("TiltButton", "OnClicktILT"),
              button("ResumeButton", "OnResume"),
              button("RestartButton", "Restart"),
              button("HomeButton", "BackToHome"),
              button("MoreGamesButton", "PlayAd")),
        panel("LevelCompleteImage"),
        panel("LevelComplete",
              label("Title", "LEVEL COMPLETE"),
              label("Reward", "0"),
              label("Total", "0"),
              button("DoubleRewardButton", "DoubleReward"),
              button("NextButton", "Next"),
              button("RestartButton", "Restart"),
              button("HomeButton", "GoToHome")),
        panel("LevelFailed",
              label("Title", "LEVEL FAILED"),
              button("RestartButton", "Restart"),
              button("HomeButton", "GoToHome"),
              button("SkipButton", "SkipLevel")),
        panel("SkipPanel", label("Text", "Level skipped"), button("NextButton", "Next")),
        panel("RewardPanel", label("Amount", "0"), button("NextButton", "Next")),
        panel("GameComplete", label("Text", "You have driven every route!"),
              button("HomeButton", "GoToHomefROMTESTdRIVE")),
        obj("LoadingScreen",
            comp("LoadingScreen", sceneName="", progressPanel="/Canvas/LoadingScreen/Progress",
                 progressBar="/Canvas/LoadingScreen/Progress/Bar"),
            layer=UI_LAYER, active=False,
            children=[panel("Progress", obj("Bar", comp("Slider", minValue=0, maxValue=1),
                                            layer=UI_LAYER), active=True)]),
    ])
