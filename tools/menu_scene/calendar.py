"""The daily reward calendar of the menu, and the small scene of the reduced calendar."""

from scene_common.objects import (CARD, CARD_SHIFT, GOLD, SHADE, SOLID, UI_LAYER, call, comp,
                                  fill, group, image, label, obj, panel, rect)

from gameplay_scene.levels import BUSES

from .widgets import CALENDAR, MENU, WAY_OUT, button, closes, coins_label, marker, menu, opens

DAYS = 7
POPUP = f"{CALENDAR}/RewardPopup"
# The countdown as the scene sets it: a claim sets a full day, and a restart resumes from a day
# minus the seconds recorded since the claim.
COUNTDOWN = 86400.0


def day_paths(panel_path, part):
    return [f"{panel_path}/Days/Day{n + 1}/{part}" for n in range(DAYS)]


# The day tiles in two rows across the panel: four, then three.
TILE = (140, 180)
TILE_GAP = 10
FIRST_ROW = 4
GLOW = [1.0, 0.84, 0.2, 0.35]


def day_at(n):
    step = TILE[0] + TILE_GAP
    row, column = (0, n) if n < FIRST_ROW else (1, n - FIRST_ROW)
    in_row = FIRST_ROW if row == 0 else DAYS - FIRST_ROW
    # The tiles lie in a group that fills the panel, so they take the panel's shift themselves.
    return rect(CARD_SHIFT + (column - (in_row - 1) / 2) * step,
                80 - row * (TILE[1] + TILE_GAP), *TILE)


# What each day of the full calendar gives, as its card shows it: coins, or a bus by number.
# DailyBonus pays the same.
DAY_REWARDS = [1000, 2000, ("bus", 3), 3000, 4000, 5500, ("bus", 4)]
# The coins of the reduced calendar's days; MyDailyReward pays the same.
REDUCED_DAY_COINS = [1000, 1500, 2000, 2500, 3000, 3500, 5000]


def bus_title(bus):
    """A bus's name as the player reads it: "OffroadBus" is OFFROAD BUS."""
    return "".join(f" {c}" if c.isupper() and k else c for k, c in enumerate(bus.name)).upper()


def bus_picture(bus, at):
    """A small side view of the bus: its body in its colour, a row of windows, two wheels."""
    dark = [0.08, 0.08, 0.1, 1.0]
    glass = [0.75, 0.88, 0.95, 1.0]
    return obj("Picture", at, layer=UI_LAYER, children=[
        obj("Body", rect(0, 3, 84, 24), image([*bus.colour, 1.0], pointer=False),
            layer=UI_LAYER),
        obj("Windows", rect(-5, 8, 62, 8), image(glass, pointer=False), layer=UI_LAYER),
        obj("FrontWheel", rect(-26, -11, 14, 14), image(dark, pointer=False), layer=UI_LAYER),
        obj("BackWheel", rect(26, -11, 14, 14), image(dark, pointer=False), layer=UI_LAYER)])


# The claim button's place on a day's card, and the middle of the card above it.
CLAIM_AT = rect(0, 8, 120, 64, anchor=(0.5, 0))
REWARD_AT = rect(0, 74, 136, 56, anchor=(0.5, 0), pivot=(0.5, 0))


def day_reward(reward):
    """What a day gives, on its card: the coins with their amount, or the bus by picture and
    name."""
    if isinstance(reward, int):
        return group("Reward", label("Amount", str(reward), rect(0, 13, 130, 30), size=26,
                                     colour=GOLD),
                     label("What", "COINS", rect(0, -16, 130, 24), size=18), at=REWARD_AT)
    bus = BUSES[reward[1]]
    return group("Reward", bus_picture(bus, rect(0, 10, 90, 38)),
                 label("What", bus_title(bus), rect(0, -19, 136, 20), size=18), at=REWARD_AT)


def days(target, sound, rewards=DAY_REWARDS):
    """Day n's tile: what it gives, its claim button, its claimable highlight and its claimed
    badge, the last two over the button and letting a tap through."""
    return group("Days", *[
        obj(f"Day{n + 1}", day_at(n), image(CARD, pointer=False), layer=UI_LAYER, children=[
            label("Label", f"DAY {n + 1}", rect(0, -8, 130, 40, anchor=(0.5, 1)), size=28),
            day_reward(rewards[n]),
            marker("Glow", colour=GLOW),
            button("Claim", call(target, "ClaimReward", n), sound=sound, active=False,
                   at=CLAIM_AT, caption="CLAIM", size=26),
            # Over the whole card, its word where the claim button was.
            obj("Claimed", fill(), image(SHADE, pointer=False), layer=UI_LAYER, active=False,
                children=[label("Label", "CLAIMED", CLAIM_AT, size=26)]),
        ]) for n in range(DAYS)])


def reward_popup(close, sound=MENU):
    # "YOU GOT", the amount (or the kind of bus day), then what it is: COINS or the bus's name.
    return panel("RewardPopup",
                 label("Title", "YOU GOT", rect(0, 120, 500, 60), size=36),
                 label("Text", "0", rect(0, 50, 540, 80), size=48, colour=GOLD),
                 label("What", "COINS", rect(0, -25, 540, 50), size=32),
                 button("CloseButton", *close, sound=sound, at=rect(0, -110, 240, 84),
                        caption="OK", shortcut=WAY_OUT),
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
                rewardtxt=f"{POPUP}/Text",
                rewardWhat=f"{POPUP}/What",
                busNames=[bus_title(b) for b in BUSES],
                claimSound="CoinPickup")


def calendar_panel():
    # Leaving goes through the main menu's interstitial, which closes this panel itself.
    return panel(
        "DailyBonusPanel",
        label("Title", "DAILY REWARD", rect(0, 200, 560, 50), size=44),
        coins_label(),
        days(MENU, MENU),
        # The countdown beside the way out, below the tiles; it is hidden while a claim is due.
        label("Time", "00:00:00", rect(-150, -250, 300, 50), size=36, colour=GOLD),
        button("CloseButton", menu("OnClickbackFromDailyBonus"), at=rect(165, -250, 260, 84),
               caption="CLOSE", style="back", shortcut=WAY_OUT),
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
                  days(target, None, REDUCED_DAY_COINS),
                  button("BackButton", call(target, "back"), closes(REDUCED), sound=None,
                         at=rect(0, -250, 260, 84), caption="BACK", style="back",
                         shortcut=WAY_OUT),
                  reward_popup([closes(REDUCED_POPUP)], sound=None),
                  colour=SOLID, clear_of_banners=True),
        ]),
    ]}
