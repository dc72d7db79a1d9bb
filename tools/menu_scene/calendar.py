"""The daily reward calendar of the menu, and the small scene of the reduced calendar."""

from scene_common.objects import (CARD, CARD_SHIFT, GOLD, SHADE, SOLID, UI_LAYER, call, comp,
                                  group, image, label, obj, panel, rect)

from .widgets import CALENDAR, MENU, button, closes, coins_label, marker, menu, opens

DAYS = 7
POPUP = f"{CALENDAR}/RewardPopup"
# The countdown as the scene sets it: a claim sets a full day, and a restart resumes from a day
# minus the seconds recorded since the claim.
COUNTDOWN = 86400.0


def day_paths(panel_path, part):
    return [f"{panel_path}/Days/Day{n + 1}/{part}" for n in range(DAYS)]


# The day tiles in two rows across the panel: four, then three.
TILE = (140, 140)
TILE_GAP = 10
FIRST_ROW = 4
GLOW = [1.0, 0.84, 0.2, 0.35]


def day_at(n):
    row, column = (0, n) if n < FIRST_ROW else (1, n - FIRST_ROW)
    in_row = FIRST_ROW if row == 0 else DAYS - FIRST_ROW
    step = TILE[0] + TILE_GAP
    # The tiles lie in a group that fills the panel, so they take the panel's shift themselves.
    return rect(CARD_SHIFT + (column - (in_row - 1) / 2) * step,
                100 - row * (TILE[1] + TILE_GAP), *TILE)


def days(target, sound):
    """Day n's tile: its claim button, its claimable highlight and its claimed badge, the last
    two over the button and letting a tap through."""
    return group("Days", *[
        obj(f"Day{n + 1}", day_at(n), image(CARD, pointer=False), layer=UI_LAYER, children=[
            label("Label", f"DAY {n + 1}", rect(0, -12, 130, 44, anchor=(0.5, 1)), size=30),
            marker("Glow", colour=GLOW),
            button("Claim", call(target, "ClaimReward", n), sound=sound, active=False,
                   at=rect(0, 12, 120, 72, anchor=(0.5, 0)), caption="CLAIM", size=26),
            marker("Claimed", colour=SHADE, caption="CLAIMED"),
        ]) for n in range(DAYS)])


def reward_popup(close, sound=MENU):
    return panel("RewardPopup",
                 label("Title", "YOU GOT", rect(0, 100, 500, 60), size=36),
                 label("Text", "0", rect(0, 20, 500, 80), size=48, colour=GOLD),
                 button("CloseButton", *close, sound=sound, at=rect(0, -100, 240, 84),
                        caption="OK"),
                 card=(600, 380))


def daily_bonus():
    """The calendar's controller; it sits with the menu controller and its coin counter."""
    return comp("DailyBonus",
                ClaimBtns=day_paths(CALENDAR, "Claim"),
                aCTIVATEDrEWARDiMG=day_paths(CALENDAR, "Glow"),
                Claimed=day_paths(CALENDAR, "Claimed"),
                ThisPanel=CALENDAR,
                rEwardPanel=POPUP,
                CloseBtn=f"{CALENDAR}/CloseButton",
                timeRemaining=COUNTDOWN,
                timeText=f"{CALENDAR}/Time",
                rewardtxt=f"{POPUP}/Text")


def calendar_panel():
    # Leaving goes through the main menu's interstitial, which closes this panel itself.
    return panel(
        "DailyBonusPanel",
        label("Title", "DAILY REWARD", rect(0, 200, 560, 50), size=44),
        coins_label(),
        days(MENU, MENU),
        label("Time", "00:00:00", rect(0, -165, 500, 50), size=40, colour=GOLD),
        button("CloseButton", menu("OnClickbackFromDailyBonus"), at=rect(0, -250, 260, 84),
               caption="CLOSE", style="back"),
        reward_popup([menu("CloseMediumBanner"), closes(POPUP)]),
        colour=SOLID, clear_of_banners=True)


REDUCED = "/Canvas/DailyPanel"
REDUCED_POPUP = f"{REDUCED}/RewardPopup"


def reduced_calendar_scene():
    """A scene of its own for the reduced calendar: the wallet, the calendar, its panel and a
    button that opens the panel."""
    calendar = comp("MyDailyReward",
                    ClaimBtns=day_paths(REDUCED, "Claim"),
                    aCTIVATEDrEWARDiMG=day_paths(REDUCED, "Glow"),
                    Claimed=day_paths(REDUCED, "Claimed"),
                    ThisPanel=REDUCED,
                    RewardPanel=REDUCED_POPUP,
                    timeRemaining=COUNTDOWN,
                    RewardText=f"{REDUCED_POPUP}/Text")
    target = "/Calendar"
    return {"objects": [
        obj("Wallet", comp("DatabaseSaver")),
        obj("Calendar", comp("AudioSource", playOnAwake=False), calendar),
        obj("Canvas", layer=UI_LAYER, children=[
            button("OpenButton", call(target, "LoadAD"), opens(REDUCED), sound=None,
                   at=rect(0, 0, 380, 110), caption="DAILY REWARD", size=40),
            panel("DailyPanel",
                  label("Title", "DAILY REWARD", rect(0, 200, 560, 50), size=44),
                  days(target, None),
                  button("BackButton", call(target, "back"), closes(REDUCED), sound=None,
                         at=rect(0, -250, 260, 84), caption="BACK", style="back"),
                  reward_popup([closes(REDUCED_POPUP)], sound=None),
                  colour=SOLID, clear_of_banners=True),
        ]),
    ]}
