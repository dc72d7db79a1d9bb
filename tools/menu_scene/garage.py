"""The garage: the buses on display with their camera points, the garage controller, and its
panel with the step, buy and select buttons, the game modes and the not-enough-coins panel."""

from gameplay_scene.buses import body_shape, display_wheels, door_shape
from gameplay_scene.levels import BUSES
from gameplay_scene.objects import shape
from scene_common.objects import (CARD, GOLD, SHADE, UI_LAYER, VEIL, call, camera_rig, comp, fill,
                                  group, image, label, look, look_at, obj, panel, rect)

from .garage_camera import with_orbit
from .widgets import (COINS_BUTTON_AT, GARAGE, GARAGE_UI, LEVELS, MAIN, TEST_DRIVE_LOADING,
                      TOP_LEFT_AT, WAY_OUT, button, closes, coins_label, garage, marker, menu,
                      opens)

VIEW = "/GarageView"
# Coins a bus costs, by bus number; bus 0 is owned from the start.
PRICES = [0, 1000, 2500, 4000, 6000]
SPOT = [0, 0, 0]  # where the bus on display stands, inside the garage view
AIM = [0, 1.4, 0]  # what the garage camera looks at: the middle of the bus on display
# The garage is a closed room this far from the bus on each side and this high: the camera's
# orbit (at most the orbit camera's greatest radius from AIM, at most its greatest pitch above
# it) stays inside it.
ROOM = 21
WALL_HEIGHT = 14
MODES = ("CareerButton", "TestDriveButton")  # game mode 0 and game mode 1
MODE_PANEL = f"{GARAGE_UI}/ModePanel"
NOT_ENOUGH = f"{GARAGE_UI}/NotEnoughCoins"
CONFIRM_BUY = f"{GARAGE_UI}/ConfirmBuy"


def camera_point(n):
    # Each bus is shown from its own side, a little further off for the longer ones, looking at
    # its middle, so that the orbit set up from the point frames it as the point does.
    back = 9 + BUSES[n].length / 2
    side = -1 if n % 2 else 1
    eye = [side * back * 0.6, AIM[1] + 3, back * 0.8]
    return obj(f"CamPoint{n}", position=eye, rotation=look_at(eye, AIM))


def walls(colour):
    """The room's four walls and its ceiling, their inner faces ROOM from the bus and
    WALL_HEIGHT above the floor."""
    half, thick = ROOM + 0.2, 0.4
    return [obj(name, shape(material, colour, "box", size=size), position=at)
            for name, material, size, at in (
                ("BackWall", "GarageWall", [2 * half, WALL_HEIGHT, thick],
                 [0, WALL_HEIGHT / 2, -half]),
                ("FrontWall", "GarageWall", [2 * half, WALL_HEIGHT, thick],
                 [0, WALL_HEIGHT / 2, half]),
                ("LeftWall", "GarageWall", [thick, WALL_HEIGHT, 2 * half],
                 [-half, WALL_HEIGHT / 2, 0]),
                ("RightWall", "GarageWall", [thick, WALL_HEIGHT, 2 * half],
                 [half, WALL_HEIGHT / 2, 0]),
                ("Ceiling", "GarageCeiling", [2 * half, thick, 2 * half],
                 [0, WALL_HEIGHT + thick / 2, 0]))]


def shown_bus(name, bus, active=True):
    """A bus as the menu shows it: body, door and wheels standing still."""
    door = obj("Door", door_shape(), position=[1.26, 1.4, bus.length / 2 - 1.5])
    return obj(name, body_shape(bus), active=active, children=[door, *display_wheels(bus)])


def view():
    buses = [shown_bus(f"Bus{n}", b, active=False) for n, b in enumerate(BUSES)]
    wall = [0.55, 0.57, 0.6]
    return obj("GarageView", shape("GarageFloor", [0.35, 0.35, 0.38], "plane",
                                   size=[2 * ROOM, 1, 2 * ROOM]),
               active=False, children=[
        obj("Buses", children=[obj("Spawn", position=SPOT, rotation=[0, 30, 0]),
                               obj("Aim", position=AIM), *buses]),
        obj("CamPoints", children=[camera_point(n) for n in range(len(BUSES))]),
        obj("Particles", comp("ParticleSystem", playOnAwake=False),
            shape("Sparkle", [1.0, 0.85, 0.3], "none"), position=[0, 0.2, 0]),
        *walls(wall),
        # Strip lights under the ceiling, above the camera's highest place.
        obj("Lamps", shape("GarageLamps", [1.0, 0.95, 0.8], "box", size=[12, 0.2, 1.0]),
            position=[0, WALL_HEIGHT - 0.1, 0]),
    ])


def camera():
    return with_orbit(camera_rig("GarageCam", [6, 3, 8], [0, 1, 0], depth=0))


def controller():
    assert len(PRICES) == len(BUSES), "one price per bus"
    n = range(len(BUSES))
    return obj("Garage", comp("AudioSource", playOnAwake=False), comp(
        "SelectionManager",
        Cars=[f"{VIEW}/Buses/Bus{k}" for k in n],
        CarSpecs=[f"{GARAGE_UI}/Specs/Specs{k}" for k in n],
        Slctr=[f"{MODE_PANEL}/{m}/Selected" for m in MODES],
        CamPoints=[f"{VIEW}/CamPoints/CamPoint{k}" for k in n],
        carprice=PRICES,
        NxtBtn=f"{GARAGE_UI}/NextButton",
        PrvBtn=f"{GARAGE_UI}/PrevButton",
        BuyCar=f"{GARAGE_UI}/BuyButton",
        LockImg=f"{GARAGE_UI}/Lock",
        SelectBtn=f"{GARAGE_UI}/SelectButton",
        NotEnoughCoin=NOT_ENOUGH,
        LoadingCanvas=TEST_DRIVE_LOADING,
        SpawnPoint=f"{VIEW}/Buses/Spawn",
        Slctnparticle=f"{VIEW}/Particles",
        Price=f"{GARAGE_UI}/Price",
        garageCam="/GarageCam",
        Carprices=f"{GARAGE_UI}/Price/Label",
        ButtonSound="MenuClick"))


def specs(n, bus):
    # A card at the left edge, under the way back and clear of the bus in the middle: the bus's
    # name, then each figure after what it is.
    lines = [("Speed", "TOP SPEED", f"{bus.top_kmh} km/h"), ("Mass", "MASS", f"{bus.mass} kg"),
             ("Seats", "SEATS", str(bus.seats))]
    # Between the way back above and the previous-bus button below.
    return obj(f"Specs{n}", rect(24, -138, 290, 140, anchor=(0, 1)), image(CARD, pointer=False),
               layer=UI_LAYER, active=False, children=[
                   label("Name", bus.name, rect(16, -6, 260, 36, anchor=(0, 1)), size=26,
                         colour=GOLD, align="left"),
                   *[label(name, f"{what}  {words}", rect(16, -44 - 30 * k, 260, 28,
                                                          anchor=(0, 1)),
                           size=20, align="left") for k, (name, what, words) in enumerate(lines)]])


def gbutton(name, *steps, **options):
    return button(name, *steps, sound=GARAGE, **options)


# Where the bus's one action goes: buy while it is not owned, select once it is (the garage shows
# only one of the two).
# The row under the bus keeps between the bottom-left banner's column and the video button, even
# on a 4:3 screen.
ROW_X = 24
ACTION_AT = rect(ROW_X, 40, 320, 100, anchor=(0.5, 0), pivot=(0.5, 0))
# The price and the lock sit in a row above the action, under the bus.
PRICE_AT = rect(ROW_X - 90, 156, 220, 64, anchor=(0.5, 0), pivot=(0.5, 0))
LOCK_AT = rect(ROW_X + 120, 156, 180, 64, anchor=(0.5, 0), pivot=(0.5, 0))


def mode_panel():
    # Game mode 0 goes on to the level list; game mode 1 loads the test drive at once.
    return panel(
        "ModePanel",
        label("Title", "CHOOSE A MODE", rect(0, 210, 560, 70), size=48),
        gbutton("CareerButton", garage("OnClickMode", 0), closes(MODE_PANEL), closes(GARAGE_UI),
                opens(LEVELS), at=rect(-150, 20, 280, 160), caption="CAREER", size=40,
                children=[marker()]),
        gbutton("TestDriveButton", garage("OnClickMode", 1), garage("OnClickNext"),
                at=rect(150, 20, 280, 160), caption="TEST DRIVE", size=40, children=[marker()]),
        gbutton("CloseButton", closes(MODE_PANEL), at=rect(0, -200, 260, 84), caption="CLOSE",
                style="back", shortcut=WAY_OUT),
        card=(620, 560))


def not_enough_panel():
    return panel(
        "NotEnoughCoins",
        label("Text", "Not enough coins", rect(0, 90, 560, 80), size=44),
        button("VideoButton", menu("PlayrewardVideo"), at=rect(-150, -80, 280, 96),
               caption="FREE COINS +500", style="secondary", size=26),
        gbutton("CloseButton", closes(NOT_ENOUGH), at=rect(150, -80, 280, 96), caption="CLOSE",
                style="back", shortcut=WAY_OUT),
        card=(620, 420))


def confirm_buy_panel():
    # Asked once before a bus is bought, over the buy button: the price card, drawn above this
    # panel, shows what it costs.
    return panel(
        "ConfirmBuy",
        obj("Card", rect(ROW_X + 10, 24, 420, 280, anchor=(0.5, 0), pivot=(0.5, 0)),
            image(CARD, pointer=False), layer=UI_LAYER),
        label("Question", "BUY THIS BUS FOR", rect(ROW_X + 10, 228, 400, 56, anchor=(0.5, 0),
                                                   pivot=(0.5, 0)), size=36),
        label("Coins", "COINS?", rect(ROW_X + 120, 156, 180, 64, anchor=(0.5, 0),
                                      pivot=(0.5, 0)), size=36, colour=GOLD),
        gbutton("YesButton", closes(CONFIRM_BUY), garage("Buy_car"),
                at=rect(ROW_X - 90, 44, 190, 96, anchor=(0.5, 0), pivot=(0.5, 0)),
                caption="YES", size=40),
        gbutton("NoButton", closes(CONFIRM_BUY),
                at=rect(ROW_X + 110, 44, 190, 96, anchor=(0.5, 0), pivot=(0.5, 0)),
                caption="NO", style="back", size=40),
        colour=VEIL)


def garage_panel():
    # A veil only, so that the bus on display stays in sight between the step buttons, and
    # touches that miss the buttons reach the garage camera's drag.
    return panel(
        "GaragePanel",
        coins_label(),
        # A hidden coin grant beside the coin count: a hit area with nothing drawn.
        button("CoinsButton", garage("Buycoin"), at=COINS_BUTTON_AT, style="hidden", sound=None),
        group("Specs", *[specs(n, b) for n, b in enumerate(BUSES)]),
        # Each step puts the camera on the new bus's camera point; the orbit then starts over
        # from there, so every bus keeps its own framing.
        gbutton("NextButton", garage("Nxtbtn"), call("/GarageCam", "SetUp"),
                at=rect(-24, 0, 110, 160, anchor=(1, 0.5)), caption=">", size=48),
        gbutton("PrevButton", garage("Prvbtn"), call("/GarageCam", "SetUp"),
                at=rect(24, 0, 110, 160, anchor=(0, 0.5)), caption="<", size=48),
        obj("Lock", LOCK_AT, image(SHADE, pointer=False), layer=UI_LAYER,
            children=[label("Label", "LOCKED", size=32)]),
        # The interstitial, then the main menu's way back behind the fake loading panel.
        gbutton("BackButton", garage("Back"), menu("backFromGarage"),
                at=TOP_LEFT_AT, caption="BACK", style="back", shortcut=WAY_OUT),
        gbutton("VideoButton", garage("PlayrewardVideo"),
                at=rect(-24, 40, 260, 100, anchor=(1, 0), pivot=(1, 0)),
                caption="FREE COINS +500", style="secondary", size=28),
        gbutton("BuyButton", opens(CONFIRM_BUY), at=ACTION_AT, caption="BUY", size=44),
        gbutton("SelectButton", menu("OnClickGarageStart"), opens(MODE_PANEL), at=ACTION_AT,
                caption="SELECT", size=44),
        # Drawn under the price, which shows through it what the bus costs.
        confirm_buy_panel(),
        obj("Price", PRICE_AT, image(CARD, pointer=False), layer=UI_LAYER,
            children=[label("Label", "0", fill(8), size=40, colour=GOLD)]),
        mode_panel(),
        not_enough_panel(),
        colour=VEIL, pointer=False)


def ways_to_main_menu():
    """The level list's way back: the main menu's panel, setting and camera, whichever way the
    list was reached."""
    return [closes(LEVELS), opens(MAIN), opens("/MenuView"), closes(VIEW), opens("/MenuCam"),
            closes("/GarageCam")]
