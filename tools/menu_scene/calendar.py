"""The daily reward calendar of the menu, and the small scene of the reduced calendar."""

from scene_common.objects import UI_LAYER, call, comp, label, obj, panel

from .widgets import CALENDAR, MENU, button, closes, coins_label, marker, menu, opens

DAYS = 7
POPUP = f"{CALENDAR}/RewardPopup"
# The countdown as the scene sets it: a claim sets a full day, and a restart resumes from a day
# minus the seconds recorded since the claim.
COUNTDOWN = 86400.0


def day_paths(panel_path, part):
    return [f"{panel_path}/Days/Day{n + 1}/{part}" for n in range(DAYS)]


def days(target, sound):
    """Day n's tile: its claim button, its claimable highlight and its claimed badge."""
    return obj("Days", layer=UI_LAYER, children=[
        obj(f"Day{n + 1}", comp("Image"), layer=UI_LAYER, children=[
            label("Label", f"DAY {n + 1}"),
            marker("Glow"),
            button("Claim", call(target, "ClaimReward", n), sound=sound, active=False),
            marker("Claimed"),
        ]) for n in range(DAYS)])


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
        label("Title", "DAILY REWARD"),
        coins_label(),
        days(MENU, MENU),
        label("Time", "00:00:00"),
        button("CloseButton", menu("OnClickbackFromDailyBonus")),
        panel("RewardPopup", label("Text", "0"),
              button("CloseButton", menu("CloseMediumBanner"), closes(POPUP))))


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
            button("OpenButton", call(target, "LoadAD"), opens(REDUCED), sound=None),
            panel("DailyPanel",
                  label("Title", "DAILY REWARD"),
                  days(target, None),
                  button("BackButton", call(target, "back"), closes(REDUCED), sound=None),
                  panel("RewardPopup", label("Text", "0"),
                        button("CloseButton", closes(REDUCED_POPUP), sound=None))),
        ]),
    ]}
