"""The garage: the buses on display with their camera points, the garage controller, and its
panel with the step, buy and select buttons, the game modes and the not-enough-coins panel."""

from gameplay_scene.buses import body_shape, display_wheels, door_shape
from gameplay_scene.levels import BUSES
from gameplay_scene.objects import shape
from scene_common.objects import (CARD, GOLD, SHADE, UI_LAYER, VEIL, camera_rig, comp, fill,
                                  group, image, label, look, obj, panel, rect)

from .garage_camera import with_orbit
from .widgets import (COINS_BUTTON_AT, GARAGE, GARAGE_UI, LEVELS, MAIN, TEST_DRIVE_LOADING,
                      TOP_LEFT_AT, WAY_OUT, button, closes, coins_label, garage, marker, menu,
                      opens)

VIEW = "/GarageView"
# Coins a bus costs, by bus number; bus 0 is owned from the start.
PRICES = [0, 1000, 2500, 4000, 6000]
SPOT = [0, 0, 0]  # where the bus on display stands, inside the garage view
MODES = ("CareerButton", "TestDriveButton")  # game mode 0 and game mode 1
MODE_PANEL = f"{GARAGE_UI}/ModePanel"
NOT_ENOUGH = f"{GARAGE_UI}/NotEnoughCoins"


def camera_point(n):
    # Each bus is shown from its own side, a little further off for the longer ones.
    back = 9 + BUSES[n].length / 2
    return obj(f"CamPoint{n}", position=[-back * 0.6, 3, back * 0.8] if n % 2 else
               [back * 0.6, 3, back * 0.8], rotation=[12, 215 if n % 2 == 0 else 145, 0])


def shown_bus(name, bus, active=True):
    """A bus as the menu shows it: body, door and wheels standing still."""
    door = obj("Door", door_shape(), position=[1.26, 1.4, bus.length / 2 - 1.5])
    return obj(name, body_shape(bus), active=active, children=[door, *display_wheels(bus)])


def view():
    buses = [shown_bus(f"Bus{n}", b, active=False) for n, b in enumerate(BUSES)]
    wall = [0.55, 0.57, 0.6]
    return obj("GarageView", shape("GarageFloor", [0.35, 0.35, 0.38], "plane", size=[30, 1, 30]),
               active=False, children=[
        obj("Buses", children=[obj("Spawn", position=SPOT, rotation=[0, 30, 0]), *buses]),
        obj("CamPoints", children=[camera_point(n) for n in range(len(BUSES))]),
        obj("Particles", comp("ParticleSystem", playOnAwake=False),
            shape("Sparkle", [1.0, 0.85, 0.3], "none"), position=[0, 0.2, 0]),
        obj("BackWall", shape("GarageWall", wall, "box", size=[30, 8, 0.4]),
            position=[0, 4, -12]),
        obj("SideWall", shape("GarageWall", wall, "box", size=[0.4, 8, 30]),
            position=[-12, 4, 0]),
        obj("Lamps", shape("GarageLamps", [1.0, 0.95, 0.8], "box", size=[10, 0.2, 1.0]),
            position=[0, 7.5, 0]),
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
    # A card at the top left, under the way back: the bus's name, then its figures.
    lines = [("Speed", f"{bus.top_kmh} km/h"), ("Mass", f"{bus.mass} kg"),
             ("Seats", str(bus.seats))]
    return obj(f"Specs{n}", rect(150, -140, 340, 250, anchor=(0, 1)), image(CARD, pointer=False),
               layer=UI_LAYER, active=False, children=[
                   label("Name", bus.name, rect(20, -16, 300, 56, anchor=(0, 1)), size=36,
                         colour=GOLD, align="left"),
                   *[label(name, words, rect(20, -80 - 52 * k, 300, 44, anchor=(0, 1)), size=28,
                           align="left") for k, (name, words) in enumerate(lines)]])


def gbutton(name, *steps, **options):
    return button(name, *steps, sound=GARAGE, **options)


# Where the bus's one action goes: buy while it is not owned, select once it is (the garage shows
# only one of the two).
ACTION_AT = rect(0, 40, 320, 100, anchor=(0.5, 0), pivot=(0.5, 0))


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


def garage_panel():
    # A veil only, so that the bus on display stays in sight between the step buttons, and
    # touches that miss the buttons reach the garage camera's drag.
    return panel(
        "GaragePanel",
        coins_label(),
        # A hidden coin grant beside the coin count: a hit area with nothing drawn.
        button("CoinsButton", garage("Buycoin"), at=COINS_BUTTON_AT, style="hidden", sound=None),
        group("Specs", *[specs(n, b) for n, b in enumerate(BUSES)]),
        gbutton("NextButton", garage("Nxtbtn"),
                at=rect(-24, 0, 110, 160, anchor=(1, 0.5)), caption=">", size=48),
        gbutton("PrevButton", garage("Prvbtn"),
                at=rect(24, 0, 110, 160, anchor=(0, 0.5)), caption="<", size=48),
        obj("Lock", rect(0, 20, 200, 72), image(SHADE, pointer=False), layer=UI_LAYER,
            children=[label("Label", "LOCKED", size=32)]),
        obj("Price", rect(0, 160, 320, 72, anchor=(0.5, 0), pivot=(0.5, 0)),
            image(CARD, pointer=False), layer=UI_LAYER,
            children=[label("Label", "0", fill(8), size=40, colour=GOLD)]),
        gbutton("BuyButton", garage("Buy_car"), at=ACTION_AT, caption="BUY", size=44),
        gbutton("SelectButton", menu("OnClickGarageStart"), opens(MODE_PANEL), at=ACTION_AT,
                caption="SELECT", size=44),
        # The interstitial, then the main menu's way back behind the fake loading panel.
        gbutton("BackButton", garage("Back"), menu("backFromGarage"),
                at=TOP_LEFT_AT, caption="BACK", style="back", shortcut=WAY_OUT),
        gbutton("VideoButton", garage("PlayrewardVideo"),
                at=rect(-24, 40, 260, 100, anchor=(1, 0), pivot=(1, 0)),
                caption="FREE COINS +500", style="secondary", size=28),
        mode_panel(),
        not_enough_panel(),
        colour=VEIL, pointer=False)


def ways_to_main_menu():
    """The level list's way back: the main menu's panel, setting and camera, whichever way the
    list was reached."""
    return [closes(LEVELS), opens(MAIN), opens("/MenuView"), closes(VIEW), opens("/MenuCam"),
            closes("/GarageCam")]
