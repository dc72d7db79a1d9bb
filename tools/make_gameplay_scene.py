#!/usr/bin/env python3
"""Writes the gameplay scene, assets/scenes/OffroadBusGamePlay.json, from the tables in
gameplay_levels.py. The output depends on nothing but those tables, so running it again gives
the same file byte for byte.

Usage: tools/make_gameplay_scene.py [--check] [OUTPUT]
  --check  write nothing; exit 1 when OUTPUT differs from what the tables give
"""

import json
import math
import pathlib
import sys

from gameplay_levels import BUSES, LEVELS

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_OUTPUT = HERE.parent / "assets" / "scenes" / "OffroadBusGamePlay.json"

CONTROLLER = "/Managers/GameController"
UI_LAYER = 5
GRAVITY = 9.81
SUSPENSION_STIFFNESS = 20  # the vehicle kit's spring, per kilogram of chassis
SUSPENSION_REST = 0.5
WAYPOINT_SPACING = 20  # metres between route points on straights
WAYPOINT_TURN_STEP = 10  # degrees between route points in turns
STOP_APPROACH = 40  # metres of straight road before each stop

# Cameras are drawn in increasing depth: the driving camera covers the intro's, and the stop,
# boarding and completion cameras cover the driving camera while they are on.
DEPTH_INTRO, DEPTH_DRIVING, DEPTH_STOP, DEPTH_COMPLETE = 0, 1, 2, 3


# --- scene objects -------------------------------------------------------------------------

def r3(v):
    return [round(float(c), 3) + 0.0 for c in v]


def obj(name, *components, children=(), position=None, rotation=None, scale=None, tag=None,
        layer=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = r3(position)
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = r3(scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def look(material, colour):
    return comp("Renderer", materials=[{"name": material, "color": r3(colour)}])


def box_trigger(size, center=(0, 0, 0)):
    return comp("BoxCollider", isTrigger=True, center=r3(center), size=r3(size))


def calls(*operations, target=CONTROLLER):
    return [{"target": target, "call": op} for op in operations]


def button(name, operation, target=CONTROLLER, active=True):
    return obj(name, comp("Image"), comp("Button", onClick=calls(operation, target=target)),
               layer=UI_LAYER, active=active)


def label(name, text, active=True):
    return obj(name, comp("Text", text=text), layer=UI_LAYER, active=active)


def panel(name, *children, active=False):
    return obj(name, comp("Image"), children=children, layer=UI_LAYER, active=active)


def camera_rig(name, eye, target, depth, active=False):
    """A rig at `eye` whose child camera looks at `target`."""
    return obj(name, position=eye, rotation=look_at(eye, target), active=active,
               children=[obj("Camera", comp("Camera", depth=depth, farClipPlane=1000))])


def look_at(eye, target):
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0]


# --- roads ---------------------------------------------------------------------------------

class Road:
    """A turtle drive on the ground plane from the origin, heading +z. Yaw grows clockwise seen
    from above, so forward is (sin h, 0, cos h) and right is (cos h, 0, -sin h)."""

    def __init__(self, program):
        self.pieces = []  # (kind, start distance, length, start pose, turn degrees, radius)
        x = z = heading = s = 0.0
        for step in program:
            if step[0] == "straight":
                self.pieces.append(("straight", s, step[1], (x, z, heading), 0, 0))
                x, z, _ = self._along_straight((x, z, heading), step[1])
                s += step[1]
            else:
                _, degrees, radius = step
                length = math.radians(abs(degrees)) * radius
                self.pieces.append(("turn", s, length, (x, z, heading), degrees, radius))
                x, z, heading = self._along_turn((x, z, heading), degrees, radius, 1.0)
                s += length
        self.length = s

    @staticmethod
    def _along_straight(pose, d):
        x, z, h = pose
        return x + d * math.sin(math.radians(h)), z + d * math.cos(math.radians(h)), h

    @staticmethod
    def _along_turn(pose, degrees, radius, share):
        x, z, h = pose
        side = 1 if degrees > 0 else -1
        cx = x + side * radius * math.cos(math.radians(h))
        cz = z - side * radius * math.sin(math.radians(h))
        h2 = h + degrees * share
        return (cx - side * radius * math.cos(math.radians(h2)),
                cz + side * radius * math.sin(math.radians(h2)), h2)

    def piece_at(self, s):
        for piece in self.pieces:
            if piece[1] <= s <= piece[1] + piece[2]:
                return piece
        return self.pieces[-1]

    def pose(self, s):
        """(x, z, heading) at distance s; past the end the last straight goes on."""
        kind, start, length, pose, degrees, radius = self.piece_at(min(max(s, 0), self.length))
        if s > self.length:
            return self._along_straight(self.pose(self.length), s - self.length)
        if kind == "straight":
            return self._along_straight(pose, s - start)
        return self._along_turn(pose, degrees, radius, (s - start) / length)

    def on_straight(self, a, b):
        return any(k == "straight" and st <= a and b <= st + ln
                   for k, st, ln, *_ in self.pieces)

    def route_distances(self, end):
        """Distances of the route points up to `end`: sparse on straights, denser in turns."""
        points = [0.0]
        for kind, start, length, _, degrees, radius in self.pieces:
            if kind == "straight":
                count = max(1, math.ceil(length / WAYPOINT_SPACING))
            else:
                count = max(1, math.ceil(abs(degrees) / WAYPOINT_TURN_STEP))
            points += [start + length * (k + 1) / count for k in range(count)]
        if end > self.length:
            points.append(end)
        return [p for p in points if p <= end + 1e-6]

    def bounds(self, margin):
        xs, zs = [], []
        for k in range(int(self.length) + 40):
            x, z, _ = self.pose(k)
            xs.append(x)
            zs.append(z)
        return min(xs) - margin, max(xs) + margin, min(zs) - margin, max(zs) + margin


# --- ground --------------------------------------------------------------------------------

class Ground:
    """Flat ground at height 0, or gentle hills sampled on a grid (a TerrainCollider). The hills
    fade out near the origin so that every level's spawn point lies at height 0."""

    SPACING = 8.0

    def __init__(self, kind, road, seed):
        self.kind = kind
        self.x0, x1, self.z0, z1 = road.bounds(60)
        self.width, self.depth = x1 - self.x0, z1 - self.z0
        if kind == "hills":
            self.resolution = int(math.ceil(max(self.width, self.depth) / self.SPACING)) + 1
            self.size = (self.resolution - 1) * self.SPACING
            self.heights = [round(self._hill(self.x0 + c * self.SPACING, self.z0 + r * self.SPACING,
                                             seed), 2)
                            for r in range(self.resolution) for c in range(self.resolution)]

    @staticmethod
    def _hill(x, z, seed):
        fade = min(1.0, math.hypot(x, z) / 60.0)
        fade = fade * fade * (3 - 2 * fade)
        h = (1.5 * math.sin(2 * math.pi * x / 200 + seed) * math.sin(2 * math.pi * z / 240 + seed)
             + 0.75 * math.sin(2 * math.pi * (x + z) / 130 + 2 * seed))
        return h * fade

    def height(self, x, z):
        """The grid's height at (x, z), read between samples as the ground's triangles are."""
        if self.kind != "hills":
            return 0.0
        fx = min(max((x - self.x0) / self.SPACING, 0), self.resolution - 1.001)
        fz = min(max((z - self.z0) / self.SPACING, 0), self.resolution - 1.001)
        c, r = int(fx), int(fz)
        tx, tz = fx - c, fz - r
        at = lambda cc, rr: self.heights[rr * self.resolution + cc]
        return ((at(c, r) * (1 - tx) + at(c + 1, r) * tx) * (1 - tz)
                + (at(c, r + 1) * (1 - tx) + at(c + 1, r + 1) * tx) * tz)

    def objects(self):
        if self.kind == "hills":
            return obj("Ground", comp("TerrainCollider", width=self.size, depth=self.size,
                                      resolution=self.resolution, heights=self.heights),
                       look("Grass", [0.35, 0.55, 0.25]), position=[self.x0, 0, self.z0])
        cx, cz = self.x0 + self.width / 2, self.z0 + self.depth / 2
        return obj("Ground", comp("BoxCollider", size=r3([self.width, 1, self.depth])),
                   look("Dirt", [0.55, 0.45, 0.3]), position=[cx, -0.5, cz])


# --- buses ---------------------------------------------------------------------------------

def resting_axle_height(bus):
    """Mount height at which the bus's origin rests on the ground: the springs carry a quarter
    of the weight each, g / (4 x stiffness) short of their rest length."""
    return bus.wheel_radius + SUSPENSION_REST - GRAVITY / (4 * SUSPENSION_STIFFNESS)


def figure(name, position, heading=0, walking=False, material="Passenger"):
    return obj(name, comp("Animator", parameters={"IsWalking": walking}),
               look(material, [0.8, 0.6, 0.5]), position=position, rotation=[0, heading, 0],
               active=False)


def figure_group(name, prefix, places, heading, walking, material="Passenger"):
    figures = [figure(f"{prefix}{k + 1}", p, heading, walking, material)
               for k, p in enumerate(places)]
    return obj(name, children=figures), [f"{name}/{f['name']}" for f in figures]


def bus_object(index, bus):
    root = f"/Buses/{bus.name}"
    half = bus.length / 2
    door_z = half - 1.5  # the door is at the front, on the right
    groups = {
        "Waitingcharacters": figure_group("Boarding", "Passenger",
                                          [[3.0, 0, door_z - 0.9 * k] for k in range(4)], -90, True),
        "InBusCharacters": figure_group("Alighting", "Passenger",
                                        [[2.2, 0, door_z + 0.9 * k] for k in range(4)], 90, True),
        "WaitingWorkers": figure_group("WorkersBoarding", "Worker",
                                       [[3.0, 0, door_z - 1.0 * k] for k in range(3)], -90, True,
                                       "Worker"),
        "WorkerForOut": figure_group("WorkersAlighting", "Worker",
                                     [[2.2, 0, door_z + 1.0 * k] for k in range(3)], 90, True,
                                     "Worker"),
        "SittingCharactersInBus": figure_group(
            "Seated", "Seated",
            [[0.6 if k % 2 else -0.6, 1.3, half - 3 - 1.4 * (k // 2)] for k in range(bus.seats)],
            0, False),
    }
    manager = comp("PassengersManager", doorOpenSound="DoorOpen", Door=f"{root}/Door",
                   **{key: [f"{root}/{path}" for path in paths]
                      for key, (_, paths) in groups.items()})
    axle = resting_axle_height(bus)
    return obj(
        bus.name,
        comp("Rigidbody", mass=bus.mass, angularDrag=0.5),
        comp("BoxCollider", center=[0, 1.6, 0], size=r3([2.5, 1.8, bus.length])),
        comp("CarController", motorForce=bus.motor, brakeForce=bus.brake, maxSteerAngle=bus.steer,
             maxSpeedKmh=bus.top_kmh, wheelRadius=bus.wheel_radius, wheelBase=bus.wheel_base,
             trackWidth=bus.track, suspensionRest=SUSPENSION_REST, axleCenter=r3([0, axle, 0])),
        manager,
        comp("AudioSource"),
        comp("Camera_Config", enabled=False, Distance=bus.camera[0], Height=bus.camera[1]),
        look(bus.name, bus.colour),
        tag="Player", active=False,
        children=[
            # A second body collider, so the bus enters a trigger with more than one collider,
            # as a real bus's several colliders do. It sits above the coins' reach.
            obj("Roof", comp("BoxCollider", center=[0, 2.95, 0],
                             size=r3([2.4, 0.9, bus.length - 0.6])), tag="Player"),
            obj("Door", comp("Animator", parameters={"OpenDoor": False}),
                look("Door", [0.2, 0.2, 0.25]), position=[1.26, 1.4, door_z]),
        ] + [group for group, _ in groups.values()])


# --- levels --------------------------------------------------------------------------------

class Placer:
    """World placements along one level's road, at the ground's height."""

    def __init__(self, road, ground):
        self.road, self.ground = road, ground

    def at(self, s, side=0.0, up=0.0):
        """World position `side` metres right of the road at distance s, `up` above ground."""
        x, z, h = self.road.pose(s)
        x += side * math.cos(math.radians(h))
        z -= side * math.sin(math.radians(h))
        return [x, self.ground.height(x, z) + up, z]

    def heading(self, s):
        return self.road.pose(s)[2]

    def placed(self, name, s, *components, side=0.0, up=0.0, **options):
        """An object at distance s, turned along the road."""
        return obj(name, *components, position=self.at(s, side, up),
                   rotation=[0, self.heading(s), 0], **options)


def local_to(parent_position, parent_heading, world):
    """`world` in the space of a parent that is only turned about y."""
    dx, dy, dz = (w - p for w, p in zip(world, parent_position))
    h = math.radians(parent_heading)
    return [dx * math.cos(h) - dz * math.sin(h), dy, dx * math.sin(h) + dz * math.cos(h)]


class LevelBuilder:
    def __init__(self, index, level):
        self.index, self.level = index, level
        self.root = f"/Levels/Level{index + 1}"
        self.road = Road(level.road)
        self.ground = Ground(level.ground, self.road, seed=0.7 * index)
        self.place = Placer(self.road, self.ground)
        self.finish = self.road.length - 10
        for a, b in level.mud + level.fords:
            if not self.road.on_straight(a * self.road.length, b * self.road.length):
                sys.exit(f"make_gameplay_scene: level {index}: a zone from {a} to {b} of the road "
                         "must lie on one straight")

    def path(self, *names):
        return "/".join([self.root, *names])

    # Things along the road.

    def checkpoint(self, k, share):
        name = f"Checkpoint{k + 1}"
        return self.place.placed(
            name, share * self.road.length, box_trigger([14, 8, 3], [0, 4, 0]),
            comp("CheckpointHit", parent=self.path("AfterIntro", name)),
            look("CheckpointArch", [0.1, 0.6, 1.0]))

    def coin(self, k, share):
        return self.place.placed(
            f"Coin{k + 1}", share * self.road.length,
            comp("SphereCollider", isTrigger=True, center=[0, 1.5, 0], radius=0.9),
            comp("TriggersHandler", coinSound="CoinPickup"), comp("AudioSource"),
            look("Coin", [1.0, 0.85, 0.1]))

    def finish_line(self):
        return self.place.placed(
            "Finish", self.finish, box_trigger([14, 8, 4], [0, 4, 0]),
            comp("FinishGamePlay", MyparentObj=self.path("AfterIntro", "Finish", "Banner"),
                 LvlCmpltSound="LevelComplete"),
            comp("AudioSource"),
            children=[obj("Banner", look("FinishBanner", [1, 1, 1]), position=[0, 6, 0])])

    def zone(self, name, tag, span, material, colour):
        a, b = (share * self.road.length for share in span)
        return self.place.placed(name, (a + b) / 2, box_trigger([12, 3, b - a], [0, 1, 0]),
                                 look(material, colour), tag=tag)

    def gate(self, share):
        return self.place.placed(
            "Gate", share * self.road.length, box_trigger([12, 6, 10], [0, 3, 0]),
            comp("OpenGate", Barrier=self.path("AfterIntro", "Gate", "Barrier")),
            children=[obj("Barrier", comp("Animator", parameters={"Open": False}),
                          look("BarrierArm", [0.9, 0.1, 0.1]), position=[-5, 1.2, 0]),
                      obj("Posts", look("GatePosts", [0.6, 0.6, 0.6]))])

    def pond(self, share):
        # Deep water off the left of the road: a bus that leaves the road here sinks.
        return self.place.placed(
            "Pond", share * self.road.length, box_trigger([14, 3, 26], [0, 0, 0]),
            comp("FallInWater"), look("DeepWater", [0.1, 0.3, 0.6]), side=-21, tag="Water")

    def pickup_point(self, share, parent_path, active):
        """A stop where passengers wait; the bus is parked 8 m on and they board in a
        cut-scene whose end hands the bus back."""
        s = share * self.road.length
        here, heading = self.place.at(s), self.place.heading(s)
        me = f"{parent_path}/PickUpPoint"
        rel = lambda world: local_to(here, heading, world)
        park = self.place.at(s + 8, up=0.05)
        waiting = [figure(f"Passenger{k + 1}", rel(self.place.at(s + 6 - 1.2 * k, side=4.5)),
                          -90) for k in range(4)]
        for f in waiting:
            f.pop("active")
        eye = self.place.at(s + 20, side=12, up=4)
        boarding = obj(
            "BoardingCutScene",
            comp("CutScene", duration=5,
                 events=[{"time": 5, "calls": [{"target": me, "call": "AfterPassengerEnter"}]}]),
            active=False,
            children=[camera_rig("Rig", rel(eye), rel(self.place.at(s + 8, up=1.5)), DEPTH_STOP,
                                 active=True)])
        return obj(
            "PickUpPoint",
            box_trigger([10, 6, 6], [0, 3, 0]),
            comp("EnterPassenger", MyparentObj=f"{me}/Marker", CutScene=f"{me}/BoardingCutScene",
                 ParkPointHit="ParkPoint", BusPosition=f"{me}/BusPosition",
                 passengers=[f"{me}/Waiting/{f['name']}" for f in waiting]),
            comp("AudioSource"),
            position=here, rotation=[0, heading, 0], active=active,
            children=[obj("Marker", look("StopMarker", [0.2, 0.9, 0.3]), position=[0, 0.05, 0]),
                      obj("BusPosition", position=rel(park), rotation=[0, 0, 0]),
                      obj("Shelter", look("Shelter", [0.5, 0.5, 0.55]), position=[6, 0, 4]),
                      obj("Waiting", children=waiting),
                      boarding])

    def dropoff_stop(self, share):
        """The workers' drop-off (the controller's lvl5Stop1, shown when the intro ends): the
        bus is held while the workers get off, then the two engineers stand at the stop."""
        s = share * self.road.length
        here, heading = self.place.at(s), self.place.heading(s)
        me = self.path("DropOffStop")
        rel = lambda world: local_to(here, heading, world)
        engineers = [figure(f"Eng{k + 1}", rel(self.place.at(s + 2 - 2 * k, side=5)), -90,
                            material="Worker") for k in range(2)]
        eye = self.place.at(s + 18, side=10, up=4)
        return obj(
            "DropOffStop", position=here, rotation=[0, heading, 0], active=False,
            children=[
                obj("DropPoint", box_trigger([10, 6, 6], [0, 3, 0]),
                    comp("DropEngineers", MyparentObj=f"{me}/DropPoint/Marker",
                         NextStop=self.path("NextStop"), PrvStop=f"{me}/StopSign",
                         Enginer1=f"{me}/Eng1", Engineer2=f"{me}/Eng2"),
                    children=[obj("Marker", look("StopMarker", [1.0, 0.6, 0.1]),
                                  position=[0, 0.05, 0])]),
                obj("StopSign", look("SiteSign", [1.0, 0.8, 0.0]), position=[5, 0, 3]),
                *engineers,
                camera_rig("StopCam", rel(eye), rel(self.place.at(s, up=1.5)), DEPTH_STOP),
            ])

    def parked(self, name, share, side, size, material, colour):
        """A vehicle parked off the road, solid, shown when the intro ends."""
        return self.place.placed(name, share * self.road.length,
                                 comp("BoxCollider", center=[0, size[1] / 2, 0], size=r3(size)),
                                 look(material, colour), side=side, active=False)

    # The level.

    def after_intro(self):
        lv, length = self.level, self.road.length
        content = [self.checkpoint(k, c) for k, c in enumerate(lv.checkpoints)]
        content += [self.coin(k, c) for k, c in enumerate(lv.coins)]
        content += [self.zone(f"MudZone{k + 1}", "Mud", span, "Mud", [0.35, 0.25, 0.15])
                    for k, span in enumerate(lv.mud)]
        content += [self.zone(f"Ford{k + 1}", "Water", span, "ShallowWater", [0.3, 0.5, 0.8])
                    for k, span in enumerate(lv.fords)]
        if lv.gate is not None:
            content.append(self.gate(lv.gate))
        if lv.pond is not None:
            content.append(self.pond(lv.pond))
        if lv.pickup is not None and not lv.pickup_shown_after_intro:
            content.append(self.pickup_point(lv.pickup, self.path("AfterIntro"), active=True))
        content.append(self.finish_line())
        content.append(self.place.placed("Signpost", 0.02 * length, look("Sign", [0.9, 0.9, 0.9]),
                                         side=6))
        return obj("AfterIntro", children=content, active=False)

    def stops(self):
        """Distances where the bus must come to a halt: pick-up, drop-off, boarding finish."""
        lv, length = self.level, self.road.length
        found = [share * length for share in (lv.pickup, lv.dropoff) if share is not None]
        if lv.boarding_at_finish:
            found.append(self.finish)
        return sorted(found)

    def route(self):
        """The way a player drives the level, as legs that each end where the bus must halt
        (or past the finish): disabled autopilots that headless play hands the bus to in turn."""
        ends = self.stops()
        if not self.level.boarding_at_finish:
            ends.append(self.road.length + 20)
        distances = self.road.route_distances(ends[-1])
        legs, start = [], 0.0
        for k, end in enumerate(ends):
            # The autopilot slows for the last point of a leg only on its way there, so a
            # leg that ends at a stop comes in on one long straight piece.
            approach = STOP_APPROACH if k < len(self.stops()) else 2
            points = [d for d in distances if start + 2 < d < end - approach] + [end]
            legs.append(obj(f"Leg{k + 1}", comp(
                "Autopilot", enabled=False, targetSpeedKmh=self.level.cruise_kmh, stoppingDeceleration=1.5,
                waypoints=[r3(self.place.at(d)) for d in points])))
            start = end + 8 if self.level.pickup is not None and abs(
                end - self.level.pickup * self.road.length) < 1e-6 else end
        return obj("Route", children=legs)

    def objects(self):
        lv, length = self.level, self.road.length
        for s in self.stops():
            if not self.road.on_straight(s - STOP_APPROACH, min(s + 12, self.road.length)):
                sys.exit(f"make_gameplay_scene: level {self.index}: a stop at {s:.0f} m must lie "
                         "on a straight")
        children = [
            self.ground.objects(),
            obj("Spawn", position=[0, 0.05, 0]),
            self.route(),
            camera_rig("CompleteCam", self.place.at(self.finish + 4, side=12, up=5),
                       self.place.at(self.finish + 14, up=1.5), DEPTH_COMPLETE),
            self.after_intro(),
        ]
        if lv.boarding_at_finish:
            waiting = [figure(f"Passenger{k + 1}", self.place.at(self.finish + 6 - 1.2 * k, 4.5),
                              self.place.heading(self.finish) - 90) for k in range(4)]
            for f in waiting:
                f.pop("active")
            children.append(obj("WaitingPassengers", children=waiting))
        if lv.pickup is not None and lv.pickup_shown_after_intro:
            children.append(self.pickup_point(lv.pickup, self.root, active=False))
        if lv.dropoff is not None:
            children.append(self.dropoff_stop(lv.dropoff))
            children.append(self.place.placed("NextStop", self.finish + 15,
                                              look("SiteSign", [1.0, 0.8, 0.0]), side=6,
                                              active=False))
        if lv.crane:
            children.append(self.parked("Crane", lv.dropoff, 25, [4, 12, 8], "Crane",
                                        [1.0, 0.7, 0.0]))
        if lv.jeep:
            children.append(self.parked("Jeep", 0.3, -12, [2, 1.8, 4.2], "Jeep",
                                        [0.3, 0.4, 0.2]))
        return obj(f"Level{self.index + 1}", children=children, active=False)

    def intro(self):
        """The intro: the camera looks at the bus on its spawn point; the seat-belt
        announcement starts; in the workers' levels the workers board; the end hands over to
        the driving camera and starts the countdown."""
        events = [{"time": 0.3, "calls": calls("PlaySafetySound")}]
        duration = 4.0
        if self.level.workers_board_in_intro:
            events.append({"time": 0.5, "calls": calls("ActiveCurrentBusWorker")})
            duration = 5.0
        events.append({"time": duration, "calls": calls("OnEndCutScene", "StartTimer")})
        eye = self.place.at(22, side=9, up=5)
        return obj(f"Intro{self.index + 1}", comp("CutScene", duration=duration, events=events),
                   active=False,
                   children=[camera_rig("Rig", eye, [0, 1.5, 0], DEPTH_INTRO, active=True)])


# --- the scene's own objects -----------------------------------------------------------------

def sound(name, clip, loop=False, volume=1.0, active=False):
    """An object that sounds while it is on."""
    return obj(name, comp("AudioSource", clip=clip, loop=loop, playOnAwake=True, volume=volume),
               active=active)


def managers(levels, buses):
    ui = "/Canvas"
    controller = comp(
        "MainGameController",
        PlayerCar=[f"/Buses/{b.name}" for b in buses],
        Levels=[lb.root for lb in levels],
        LevelSpawnPoint=[lb.path("Spawn") for lb in levels],
        lvlCmpltCams=[lb.path("CompleteCam") for lb in levels],
        LvlCutScens=[f"/CutScenes/Intro{lb.index + 1}" for lb in levels],
        LvlObj=[lb.path("AfterIntro") for lb in levels],
        levelCmpltPanel=f"{ui}/LevelComplete",
        levelFailPanel=f"{ui}/LevelFailed",
        SkipBtn=f"{ui}/LevelFailed/SkipButton",
        SkipPanel=f"{ui}/SkipPanel",
        SteeringSlctd=f"{ui}/PausePanel/SteeringButton/Selected",
        ArrowSlctd=f"{ui}/PausePanel/ArrowButton/Selected",
        LoadingScreen=f"{ui}/LoadingScreen",
        mainCam="/DrivingCamera",
        StartBtn=f"{ui}/Objective/StartButton",
        TILTsLCTD=f"{ui}/PausePanel/TiltButton/Selected",
        GameCmpltPanel=f"{ui}/GameComplete",
        GameplayBtns=f"{ui}/GameplayBtns",
        LvlObjective=f"{ui}/Objective",
        Rewardpanel=f"{ui}/RewardPanel",
        slider1=f"{ui}/PausePanel/Volume",
        LevelReward=[lv.reward for lv in LEVELS],
        levelTime=[float(lv.countdown) for lv in LEVELS],
        LevelRewardText=f"{ui}/LevelComplete/Reward",
        TotalCashtext=f"{ui}/LevelComplete/Total",
        timeText=f"{ui}/HUD/Time",
        LevelNoTxt=f"{ui}/HUD/LevelTitle",
        LevelNoTxt2=f"{ui}/HUD/LevelNumber",
        Rewardtxt=f"{ui}/RewardPanel/Amount",
        LastCheckPoint="/Managers/LastCheckPoint",
        RespawnBtn=f"{ui}/HUD/RespawnButton",
        LvlCmpltImg=f"{ui}/LevelCompleteImage",
        TimerSOund="/Managers/TimerSound",
        IndicatorSound="/Managers/IndicatorSound",
        reverseSound="/Managers/ReverseSound",
        Stones="/Stones",
        Crane=next(lb.path("Crane") for lb in levels if lb.level.crane),
        Jeep=next(lb.path("Jeep") for lb in levels if lb.level.jeep),
        Music="/Managers/Music",
        SeatBeltSound="/Managers/SeatBeltSound",
        LvlPickPointForNine=next(lb.path("PickUpPoint") for lb in levels
                                 if lb.level.pickup_shown_after_intro),
        LoadingSceneName=f"{ui}/LoadingScreen",
        Lvl5Stop1Cam=next(lb.path("DropOffStop", "StopCam") for lb in levels
                          if lb.level.dropoff is not None),
        lvl5Stop1=next(lb.path("DropOffStop") for lb in levels if lb.level.dropoff is not None),
        Eng1=next(lb.path("DropOffStop", "Eng1") for lb in levels if lb.level.dropoff is not None),
        Eng2=next(lb.path("DropOffStop", "Eng2") for lb in levels if lb.level.dropoff is not None),
        PassengersWaitinglvl1=next(lb.path("WaitingPassengers") for lb in levels
                                   if lb.level.boarding_at_finish),
        sound="CheckpointChime",
        HornSound="Horn",
    )
    return obj("Managers", children=[
        obj("GameController", controller, comp("AudioSource")),
        obj("Wallet", comp("DatabaseSaver")),
        obj("LastCheckPoint", position=[0, 0.05, 0]),
        sound("Music", "MusicLoop", loop=True, volume=0.4, active=True),
        sound("TimerSound", "TimerWarning", loop=True),
        sound("IndicatorSound", "IndicatorTick", loop=True),
        sound("ReverseSound", "IndicatorTick", loop=True, volume=0.6),
        sound("SeatBeltSound", "SeatBeltAnnouncement"),
    ])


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


def driving_camera():
    return obj("DrivingCamera", comp("DrivingCamera"), active=False,
               children=[obj("Camera", comp("Camera", depth=DEPTH_DRIVING, farClipPlane=1000))])


def scene():
    levels = [LevelBuilder(i, lv) for i, lv in enumerate(LEVELS)]
    return {"objects": [
        managers(levels, BUSES),
        driving_camera(),
        obj("Buses", children=[bus_object(i, b) for i, b in enumerate(BUSES)]),
        obj("Levels", children=[lb.objects() for lb in levels]),
        obj("CutScenes", children=[lb.intro() for lb in levels]),
        obj("Stones", look("Rocks", [0.5, 0.5, 0.5]), position=[-40, 0, -30]),
        canvas(),
    ]}


# --- output --------------------------------------------------------------------------------

def dump(value, indent=0):
    """JSON with one key per line, and lists of plain values on one line."""
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{inner}{json_scalar(k)}: {dump(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json_scalar(v) for v in value) + "]"
        items = [inner + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json_scalar(value)


def json_scalar(v):
    if isinstance(v, float):
        v = round(v, 3) + 0.0  # adding 0.0 turns -0.0 into 0.0
    return json.dumps(v)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    output = pathlib.Path(rest[0]) if rest else DEFAULT_OUTPUT
    text = dump(scene()) + "\n"
    if check:
        if not output.exists() or output.read_text() != text:
            print(f"make_gameplay_scene: {output} is not what the tables give; run "
                  "tools/make_gameplay_scene.py", file=sys.stderr)
            return 1
        return 0
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
