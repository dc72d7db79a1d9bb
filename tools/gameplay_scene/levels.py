"""The gameplay scene's content as tables: the eleven levels and the five buses.

make_gameplay_scene.py turns these tables into assets/scenes/OffroadBusGamePlay.json. A level is
a road, given as a turtle drive from the world origin heading +z (every level starts at the
origin, so the one respawn marker of the scene suits them all), and the things placed along it
at fractions of its length. Only the chosen level is kept at start-up, so the levels may lie on
top of each other. The level run treats a few level indexes specially (the boarding finish, the
drop-off, the late pick-up); make_gameplay_scene.py checks that their content sits on them.
"""

from dataclasses import dataclass


def straight(metres):
    return ("straight", metres)


def left(degrees, radius):
    return ("turn", -degrees, radius)


def right(degrees, radius):
    return ("turn", degrees, radius)


@dataclass
class Level:
    title: str  # on the signpost at the start
    road: list
    countdown: float  # seconds
    reward: int  # coins
    checkpoints: tuple  # fractions of the road
    coins: tuple
    ground: str = "flat"  # "flat" (a box) or "hills" (a height field)
    mud: tuple = ()  # (from, to) fractions, each on a straight
    fords: tuple = ()  # shallow water on the road, tagged "Water"
    # A passenger pick-up point (fraction); its passengers board in a cut-scene.
    pickup: float = None
    # The pick-up point is the controller's LvlPickPointForNine instead of a level object.
    pickup_shown_after_intro: bool = False
    gate: float = None  # a barrier gate across the road
    pond: float = None  # deep water beside the road: driving in fails the level
    dropoff: float = None  # the workers' drop-off stop
    # The level ends with the waiting passengers boarding at the finish.
    boarding_at_finish: bool = False
    workers_board_in_intro: bool = False
    jeep: bool = False  # the controller's Jeep, parked beside this level's road
    crane: bool = False  # the controller's Crane, at the drop-off site
    cruise_kmh: float = 40  # the autopilot's speed on this level's road


LEVELS = [
    Level("Village stop", [straight(70), right(90, 40), straight(80), left(90, 45), straight(60)],
          countdown=150, reward=250, checkpoints=(0.3, 0.65), coins=(0.12, 0.22, 0.45, 0.55, 0.8),
          boarding_at_finish=True),
    Level("River road", [straight(80), left(60, 50), straight(70), right(60, 50), straight(90)],
          countdown=150, reward=300, checkpoints=(0.35, 0.7), coins=(0.1, 0.25, 0.5, 0.6, 0.85)),
    Level("Barrier crossing",
          [straight(100), right(45, 60), straight(110), left(45, 60), straight(110)],
          countdown=180, reward=350, checkpoints=(0.4, 0.75), coins=(0.08, 0.2, 0.5, 0.65, 0.9),
          pickup=0.16, gate=0.55, pond=0.47),
    Level("Muddy track", [straight(90), left(90, 45), straight(100), right(45, 50), straight(90)],
          countdown=160, reward=400, checkpoints=(0.33, 0.7), coins=(0.1, 0.3, 0.5, 0.62, 0.9),
          mud=((0.5, 0.62),)),
    Level("Site workers",
          [straight(60), right(60, 50), straight(150), left(60, 50), straight(80)],
          countdown=200, reward=450, checkpoints=(0.3, 0.75), coins=(0.1, 0.2, 0.4, 0.7, 0.88),
          ground="hills", dropoff=0.55, crane=True, workers_board_in_intro=True),
    Level("Shift change", [straight(80), left(45, 60), straight(120), right(90, 45), straight(80)],
          countdown=180, reward=500, checkpoints=(0.35, 0.72), coins=(0.12, 0.28, 0.5, 0.62, 0.9),
          ground="hills", workers_board_in_intro=True),
    Level("Farm lane", [straight(70), right(90, 45), straight(60), left(90, 45), straight(70),
                        right(45, 60), straight(60)],
          countdown=190, reward=550, checkpoints=(0.3, 0.66),
          coins=(0.1, 0.2, 0.42, 0.55, 0.78, 0.9), mud=((0.64, 0.72),), jeep=True),
    Level("Ford", [straight(100), left(60, 55), straight(90), right(60, 55), straight(100)],
          countdown=180, reward=600, checkpoints=(0.3, 0.7), coins=(0.1, 0.22, 0.45, 0.6, 0.88),
          ground="hills", fords=((0.52, 0.58),)),
    Level("Late riders", [straight(90), right(45, 60), straight(120), left(90, 45), straight(90)],
          countdown=200, reward=650, checkpoints=(0.4, 0.75), coins=(0.1, 0.3, 0.52, 0.66, 0.9),
          pickup=0.45, pickup_shown_after_intro=True),
    Level("Hill pass", [straight(80), left(45, 60), straight(100), right(90, 50), straight(80),
                        left(45, 60), straight(70)],
          countdown=200, reward=700, checkpoints=(0.3, 0.68),
          coins=(0.08, 0.2, 0.4, 0.55, 0.75, 0.9), ground="hills", mud=((0.03, 0.1),)),
    Level("Last run", [straight(100), right(60, 55), straight(110), left(90, 50), straight(90),
                       right(30, 80), straight(80)],
          countdown=220, reward=1000, checkpoints=(0.3, 0.55, 0.8),
          coins=(0.06, 0.18, 0.35, 0.48, 0.62, 0.72, 0.9), ground="hills",
          mud=((0.08, 0.14),), fords=((0.4, 0.45),)),
]


@dataclass
class Bus:
    name: str
    colour: list
    mass: float = 6000  # kg
    motor: float = 9000  # N per driven (rear) wheel
    brake: float = 9000  # N per wheel
    top_kmh: float = 60
    steer: float = 35  # degrees at full lock
    wheel_radius: float = 0.55
    wheel_base: float = 6.0
    track: float = 2.2
    length: float = 11.0
    # The driving camera's distance and height behind the bus: from there the road shows over
    # the roof from about 25 m ahead of the bus.
    camera: tuple = (14.0, 7.0)
    seats: int = 6


BUSES = [
    Bus("CityBus", [0.9, 0.75, 0.1]),
    Bus("SchoolBus", [1.0, 0.6, 0.0], mass=5500, motor=8500, top_kmh=58, camera=(13.5, 6.8)),
    Bus("MountainBus", [0.2, 0.5, 0.25], mass=6500, motor=11000, top_kmh=55,
        wheel_radius=0.6, camera=(14.5, 7.2)),
    Bus("Coach", [0.15, 0.3, 0.7], mass=7000, motor=11000, top_kmh=65, wheel_base=6.5,
        length=12.0, camera=(16.0, 7.5), seats=8),
    Bus("OffroadBus", [0.55, 0.35, 0.2], motor=10000, top_kmh=62, wheel_radius=0.6,
        camera=(14.0, 7.2)),
]
