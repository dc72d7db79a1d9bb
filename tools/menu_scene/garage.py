"""The garage: the buses on display with their camera points, the garage controller, and its
panel with the step, buy and select buttons, the game modes and the not-enough-coins panel."""

from gameplay_scene.levels import BUSES
from scene_common.objects import UI_LAYER, camera_rig, comp, label, look, obj, panel

from .garage_camera import with_orbit
from .widgets import (GARAGE, GARAGE_UI, LEVELS, MAIN, TEST_DRIVE_LOADING, button, closes,
                      coins_label, garage, marker, menu, opens)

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


def view():
    buses = [obj(f"Bus{n}", look(b.name, b.colour), active=False) for n, b in enumerate(BUSES)]
    return obj("GarageView", look("GarageFloor", [0.35, 0.35, 0.38]), active=False, children=[
        obj("Buses", children=[obj("Spawn", position=SPOT, rotation=[0, 30, 0]), *buses]),
        obj("CamPoints", children=[camera_point(n) for n in range(len(BUSES))]),
        obj("Particles", comp("ParticleSystem", playOnAwake=False), position=[0, 0.2, 0]),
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
    return obj(f"Specs{n}", comp("Image"), layer=UI_LAYER, active=False, children=[
        label("Name", bus.name),
        label("Speed", f"{bus.top_kmh} km/h"),
        label("Mass", f"{bus.mass} kg"),
        label("Seats", str(bus.seats)),
    ])


def gbutton(name, *steps, **options):
    return button(name, *steps, sound=GARAGE, **options)


def mode_panel():
    # Game mode 0 goes on to the level list; game mode 1 loads the test drive at once.
    return panel(
        "ModePanel",
        label("Title", "CHOOSE A MODE"),
        gbutton("CareerButton", garage("OnClickMode", 0), closes(MODE_PANEL), closes(GARAGE_UI),
                opens(LEVELS), children=[marker()]),
        gbutton("TestDriveButton", garage("OnClickMode", 1), garage("OnClickNext"),
                children=[marker()]),
        gbutton("CloseButton", closes(MODE_PANEL)))


def not_enough_panel():
    return panel(
        "NotEnoughCoins",
        label("Text", "Not enough coins"),
        button("VideoButton", menu("PlayrewardVideo")),
        gbutton("CloseButton", closes(NOT_ENOUGH)))


def garage_panel():
    return panel(
        "GaragePanel",
        coins_label(),
        # The coin counter's badge is a button of its own.
        gbutton("CoinsButton", garage("Buycoin")),
        obj("Specs", layer=UI_LAYER, children=[specs(n, b) for n, b in enumerate(BUSES)]),
        gbutton("NextButton", garage("Nxtbtn")),
        gbutton("PrevButton", garage("Prvbtn")),
        obj("Lock", comp("Image"), layer=UI_LAYER),
        obj("Price", comp("Image"), layer=UI_LAYER, children=[label("Label", "0")]),
        gbutton("BuyButton", garage("Buy_car")),
        gbutton("SelectButton", menu("OnClickGarageStart"), opens(MODE_PANEL)),
        # The interstitial, then the main menu's way back behind the fake loading panel.
        gbutton("BackButton", garage("Back"), menu("backFromGarage")),
        gbutton("VideoButton", garage("PlayrewardVideo")),
        mode_panel(),
        not_enough_panel())


def ways_to_main_menu():
    """The level list's way back: the main menu's panel, setting and camera, whichever way the
    list was reached."""
    return [closes(LEVELS), opens(MAIN), opens("/MenuView"), closes(VIEW), opens("/MenuCam"),
            closes("/GarageCam")]
