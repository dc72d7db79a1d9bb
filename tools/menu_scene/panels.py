"""The main menu's own panels: the main panel, settings, privacy, the video reward and the fake
loading panel."""

from scene_common.objects import (GOLD, SOLID, UI_LAYER, VEIL, comp, fill, image, label, obj,
                                  panel, rect, slider)

from .widgets import (CALENDAR, COINS_BUTTON_AT, FAKE_LOADING, MAIN, PRIVACY, REWARD, SETTINGS,
                      TOP_LEFT_AT, WAY_OUT, button, closes, coins_label, loading_widgets, marker,
                      menu, opens)

SCHEMES = (("SteeringButton", "OnClickSteering", "STEERING"),
           ("ArrowButton", "OnClickArrow", "ARROWS"), ("TiltButton", "OnClicktILT", "TILT"))
FAKE_LOADING_SPEED = 25  # percent a second: about four seconds behind the panel

# The main panel's row of small buttons along the bottom, left to right.
BOTTOM_ROW = (("SettingsButton", "OpenSetting", "SETTINGS"),
              ("MoreGamesButton", "MoreGames", "MORE GAMES"),
              ("RateUsButton", "RateUs", "RATE US"),
              ("PrivacyButton", "Privacy", "PRIVACY"),
              ("AdButton", "OpenUrl", "AD CHOICES"))


def bottom_row():
    # Above the bottom-left banner, across the width of a 4:3 screen.
    return [button(name, menu(op), at=rect(-384 + 192 * k, -64, 180, 72),
                   caption=caption, style="secondary", size=24)
            for k, (name, op, caption) in enumerate(BOTTOM_ROW)]


def main_panel():
    # The calendar's close button opens the main panel again, so the way in closes it. A veil
    # only: the bus on show stays in sight.
    return panel(
        "MenuPanel",
        label("Title", "OFFROAD BUS", rect(0, 170, 560, 70), size=48, colour=GOLD),
        coins_label(),
        button("FreeCoinsSmallButton", menu("PlayrewardVideo2"), at=COINS_BUTTON_AT,
               caption="+250", style="secondary", size=26),
        button("ExitButton", menu("Exit"), at=TOP_LEFT_AT, caption="EXIT", style="back"),
        button("StartButton", menu("OnClickmenuStart"), at=rect(0, 60, 340, 120),
               caption="PLAY", size=48),
        button("DailyRewardButton", closes(MAIN), opens(CALENDAR), at=rect(-330, 60, 240, 96),
               caption="DAILY REWARD", style="secondary", size=28),
        button("FreeCoinsButton", menu("PlayrewardVideo"), at=rect(330, 60, 240, 96),
               caption="FREE COINS +500", style="secondary", size=24),
        *bottom_row(),
        active=True, colour=VEIL)


def settings_panel():
    # Each scheme operation moves the highlight itself.
    schemes = [button(name, menu(op), at=rect(-200 + 200 * k, 10, 190, 96), caption=caption,
                      style="secondary", children=[marker()])
               for k, (name, op, caption) in enumerate(SCHEMES)]
    return panel(
        "SettingPanel",
        label("Title", "SETTINGS", rect(0, 255, 560, 60), size=48),
        label("VolumeLabel", "VOLUME", rect(0, 195, 500, 44), size=32),
        slider("Volume", rect(0, 145, 500, 48), minValue=0, maxValue=1, value=1,
               onValueChanged=[menu("OnSoundValueChanged")]),
        label("SchemeLabel", "CONTROLS", rect(0, 90, 500, 44), size=32),
        *schemes,
        button("CloseButton", menu("CloseSettingPanel"), at=rect(0, -130, 260, 84),
               caption="CLOSE", style="back", shortcut=WAY_OUT),
        card=(620, 600))


def privacy_panel():
    return panel(
        "PrivacyPanel",
        label("Title", "PRIVACY", rect(0, 200, 560, 70), size=48),
        label("Text", "Please read and accept our privacy policy to play.",
              rect(0, 80, 560, 120), size=30),
        button("PolicyButton", menu("Privacy"), at=rect(-150, -120, 280, 96),
               caption="READ POLICY", style="secondary", size=30),
        button("AcceptButton", menu("aCCEPT"), closes(PRIVACY), at=rect(150, -120, 280, 96),
               caption="ACCEPT"),
        colour=SOLID, card=(620, 540))


def reward_panel():
    return panel(
        "RewardPanel",
        label("Title", "REWARD", rect(0, 120, 560, 64), size=40),
        label("Amount", "0COINS", rect(0, 40, 560, 80), size=48, colour=GOLD),
        button("CloseButton", menu("CloseMediumBanner"), closes(REWARD),
               at=rect(0, -110, 260, 84), caption="OK", shortcut=WAY_OUT),
        card=(620, 400))


def fake_loading_panel():
    return obj("FakeLoading",
               fill(),
               image(SOLID),
               comp("FakeLoading", loadingSlider=f"{FAKE_LOADING}/Bar",
                    loadingText=f"{FAKE_LOADING}/Label", fakeLoadingSpeed=FAKE_LOADING_SPEED),
               layer=UI_LAYER, active=False,
               children=loading_widgets("Label", "Loading... 0%"))


def scheme_markers():
    return {"SteeringSlctd": f"{SETTINGS}/SteeringButton/Selected",
            "ArrowSlctd": f"{SETTINGS}/ArrowButton/Selected",
            "TILTsLCTD": f"{SETTINGS}/TiltButton/Selected"}
