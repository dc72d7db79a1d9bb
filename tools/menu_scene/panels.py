"""The main menu's own panels: the main panel, settings, privacy, the video reward and the fake
loading panel."""

from scene_common.objects import UI_LAYER, comp, label, obj, panel

from .widgets import (CALENDAR, FAKE_LOADING, MAIN, PRIVACY, REWARD, SETTINGS, button, closes,
                      coins_label, marker, menu, opens)

SCHEMES = (("SteeringButton", "OnClickSteering"), ("ArrowButton", "OnClickArrow"),
           ("TiltButton", "OnClicktILT"))
FAKE_LOADING_SPEED = 25  # percent a second: about four seconds behind the panel


def main_panel():
    # The calendar's close button opens the main panel again, so the way in closes it.
    return panel(
        "MenuPanel",
        coins_label(),
        button("StartButton", menu("OnClickmenuStart")),
        button("SettingsButton", menu("OpenSetting")),
        button("DailyRewardButton", closes(MAIN), opens(CALENDAR)),
        button("FreeCoinsButton", menu("PlayrewardVideo")),
        button("FreeCoinsSmallButton", menu("PlayrewardVideo2")),
        button("MoreGamesButton", menu("MoreGames")),
        button("RateUsButton", menu("RateUs")),
        button("PrivacyButton", menu("Privacy")),
        button("AdButton", menu("OpenUrl")),
        button("ExitButton", menu("Exit")),
        active=True)


def settings_panel():
    # Each scheme operation moves the highlight itself.
    schemes = [button(name, menu(op), children=[marker()]) for name, op in SCHEMES]
    return panel(
        "SettingPanel",
        label("Title", "SETTINGS"),
        obj("Volume", comp("Slider", minValue=0, maxValue=1, value=1,
                           onValueChanged=[menu("OnSoundValueChanged")]),
            layer=UI_LAYER),
        *schemes,
        button("CloseButton", menu("CloseSettingPanel")))


def privacy_panel():
    return panel(
        "PrivacyPanel",
        label("Text", "Please read and accept our privacy policy to play."),
        button("PolicyButton", menu("Privacy")),
        button("AcceptButton", menu("aCCEPT"), closes(PRIVACY)))


def reward_panel():
    return panel(
        "RewardPanel",
        label("Amount", "0COINS"),
        button("CloseButton", menu("CloseMediumBanner"), closes(REWARD)))


def fake_loading_panel():
    return obj("FakeLoading",
               comp("Image"),
               comp("FakeLoading", loadingSlider=f"{FAKE_LOADING}/Bar",
                    loadingText=f"{FAKE_LOADING}/Label", fakeLoadingSpeed=FAKE_LOADING_SPEED),
               layer=UI_LAYER, active=False,
               children=[obj("Bar", comp("Slider", minValue=0, maxValue=1), layer=UI_LAYER),
                         label("Label", "Loading... 0%")])


def scheme_markers():
    return {"SteeringSlctd": f"{SETTINGS}/SteeringButton/Selected",
            "ArrowSlctd": f"{SETTINGS}/ArrowButton/Selected",
            "TILTsLCTD": f"{SETTINGS}/TiltButton/Selected"}
