"""One level's objects: its ground, road, triggers, stops, route and cameras, and its intro."""

import sys

from .buses import figure
from .geometry import ROAD_WIDTH, Ground, Placer, Road, local_to, road_pieces
from .guidance import (DROP_COLOUR, FINISH_COLOUR, STOP_COLOUR, beacon, boundary_watch,
                       frame_completion, guide_arrow, stop_beacon)
from .objects import box_trigger, calls, camera_rig, comp, obj, pose, r3, shape, switch
from .test_drive import TEST_DRIVE_PARTS

STOP_APPROACH = 40  # metres of straight road before each stop
PARK_AHEAD = 8  # metres from a pick-up point to where the bus is parked for the boarding

# Cameras are drawn in increasing depth: the driving camera covers the intro's, and the stop,
# boarding and completion cameras cover the driving camera while they are on.
DEPTH_INTRO, DEPTH_DRIVING, DEPTH_STOP, DEPTH_COMPLETE = 0, 1, 2, 3

COIN_SPIN = 120  # degrees a second about the coin's upright axis
# An open gate's arm turns up about its hinge, quickly enough to clear the bus that opened it.
GATE_OPEN = pose("Open", 0.4, rotation=[0, 0, 80])


def sign(material, colour):
    return shape(material, colour, "sign", size=[1.6, 2.6, 0.12], center=[0, 1.3, 0])


class LevelBuilder:
    """Level `index` of the table: its root under /Levels and its intro under /CutScenes."""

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
            shape("CheckpointArch", [0.1, 0.6, 1.0], "arch", size=[14, 8, 0.8], center=[0, 4, 0]))

    def coin(self, k, share):
        return self.place.placed(
            f"Coin{k + 1}", share * self.road.length,
            comp("SphereCollider", isTrigger=True, center=[0, 1.5, 0], radius=0.9),
            comp("TriggersHandler", coinSound="CoinPickup"), comp("AudioSource"),
            shape("Coin", [1.0, 0.85, 0.1], "coin", size=[1.2, 1.2, 0.2], center=[0, 1.5, 0],
                  spin=[0, COIN_SPIN, 0]))

    def finish_line(self):
        return self.place.placed(
            "Finish", self.finish, box_trigger([14, 8, 4], [0, 4, 0]),
            comp("FinishGamePlay", MyparentObj=self.path("AfterIntro", "Finish", "Banner"),
                 LvlCmpltSound="LevelComplete"),
            comp("AudioSource"),
            shape("FinishArch", [0.85, 0.85, 0.85], "arch", size=[14, 5.2, 0.5],
                  center=[0, 2.6, 0]),
            children=[obj("Banner", shape("FinishBanner", [1, 1, 1], "banner",
                                          size=[13, 1.6, 0.3]), position=[0, 6, 0],
                          children=[beacon(FINISH_COLOUR)])])

    def zone(self, name, tag, span, material, colour, mesh):
        a, b = (share * self.road.length for share in span)
        return self.place.placed(name, (a + b) / 2, box_trigger([12, 3, b - a], [0, 1, 0]),
                                 shape(material, colour, mesh, size=[ROAD_WIDTH + 2, 1, b - a],
                                       center=[0, 0.05, 0]), tag=tag)

    def gate(self, share):
        return self.place.placed(
            "Gate", share * self.road.length, box_trigger([12, 6, 10], [0, 3, 0]),
            comp("OpenGate", Barrier=self.path("AfterIntro", "Gate", "Barrier")),
            children=[obj("Barrier", comp("Animator", parameters={"Open": False}),
                          shape("BarrierArm", [0.9, 0.1, 0.1], "barrier", size=[10, 0.25, 0.25],
                                center=[5, 0, 0], poses=[GATE_OPEN]), position=[-5, 1.2, 0]),
                      obj("Posts", shape("GatePosts", [0.6, 0.6, 0.6], "box",
                                         size=[0.5, 1.6, 0.5], center=[-5.4, 0.8, 0]))])

    def pond(self, share):
        # Deep water off the left of the road: a bus that leaves the road here sinks.
        return self.place.placed(
            "Pond", share * self.road.length, box_trigger([14, 3, 26], [0, 0, 0]),
            comp("FallInWater"),
            shape("DeepWater", [0.1, 0.3, 0.6], "water", size=[14, 1, 26], center=[0, 0.05, 0]),
            side=-21, tag="Water")

    def pickup_point(self, share, parent_path, active):
        """A stop where passengers wait; the bus is parked a little further on and they board
        in a cut-scene whose end hands the bus back."""
        s = share * self.road.length
        here, heading = self.place.at(s), self.place.heading(s)
        me = f"{parent_path}/PickUpPoint"
        rel = lambda world: local_to(here, heading, world)
        park = self.place.at(s + PARK_AHEAD, up=0.05)
        waiting = [figure(f"Passenger{k + 1}", rel(self.place.at(s + 6 - 1.2 * k, side=4.5)),
                          -90, shown=True) for k in range(4)]
        eye = self.place.at(s + 20, side=12, up=4)
        boarding = obj(
            "BoardingCutScene",
            comp("CutScene", duration=5,
                 events=[{"time": 5, "calls": [{"target": me, "call": "AfterPassengerEnter"}]}]),
            active=False,
            children=[camera_rig("Rig", rel(eye), rel(self.place.at(s + PARK_AHEAD, up=1.5)),
                                 DEPTH_STOP, active=True)])
        return obj(
            "PickUpPoint",
            box_trigger([10, 6, 6], [0, 3, 0]),
            comp("EnterPassenger", MyparentObj=f"{me}/Marker", CutScene=f"{me}/BoardingCutScene",
                 ParkPointHit="ParkPoint", BusPosition=f"{me}/BusPosition",
                 passengers=[f"{me}/Waiting/{f['name']}" for f in waiting]),
            comp("AudioSource"),
            position=here, rotation=[0, heading, 0], active=active,
            children=[obj("Marker", shape("StopMarker", [0.2, 0.9, 0.3], "plane", size=[4, 1, 4]),
                          position=[0, 0.06, 0], children=[stop_beacon(STOP_COLOUR)]),
                      obj("BusPosition", position=rel(park), rotation=[0, 0, 0]),
                      obj("Shelter", shape("Shelter", [0.5, 0.5, 0.55], "box", size=[1.6, 2.6, 3.2],
                                           center=[0, 1.3, 0]), position=[6, 0, 4]),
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
                    children=[obj("Marker", shape("StopMarker", [1.0, 0.6, 0.1], "plane",
                                                  size=[4, 1, 4]), position=[0, 0.06, 0],
                                  children=[stop_beacon(DROP_COLOUR)])]),
                obj("StopSign", sign("SiteSign", [1.0, 0.8, 0.0]), position=[5, 0, 3]),
                *engineers,
                camera_rig("StopCam", rel(eye), rel(self.place.at(s, up=1.5)), DEPTH_STOP),
            ])

    def parked(self, name, share, side, size, material, colour):
        """A vehicle parked off the road, solid, shown when the intro ends."""
        return self.place.placed(name, share * self.road.length,
                                 comp("BoxCollider", center=[0, size[1] / 2, 0], size=r3(size)),
                                 shape(material, colour, "auto"), side=side, active=False)

    # The level.

    def after_intro(self):
        lv, length = self.level, self.road.length
        content = [self.checkpoint(k, c) for k, c in enumerate(lv.checkpoints)]
        content += [self.coin(k, c) for k, c in enumerate(lv.coins)]
        content += [self.zone(f"MudZone{k + 1}", "Mud", span, "Mud", [0.35, 0.25, 0.15], "mud")
                    for k, span in enumerate(lv.mud)]
        content += [self.zone(f"Ford{k + 1}", "Water", span, "ShallowWater", [0.3, 0.5, 0.8],
                              "water")
                    for k, span in enumerate(lv.fords)]
        if lv.gate is not None:
            content.append(self.gate(lv.gate))
        if lv.pond is not None:
            content.append(self.pond(lv.pond))
        if lv.pickup is not None and not lv.pickup_shown_after_intro:
            content.append(self.pickup_point(lv.pickup, self.path("AfterIntro"), active=True))
        content.append(self.finish_line())
        content.append(self.place.placed("Signpost", 0.02 * length, comp("Text", text=lv.title),
                                         sign("Sign", [0.9, 0.9, 0.9]), side=6))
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
        stops = self.stops()
        ends = stops + ([] if self.level.boarding_at_finish else [self.road.length + 20])
        pickup = None if self.level.pickup is None else self.level.pickup * self.road.length
        distances = self.road.route_distances(ends[-1])
        legs, start = [], 0.0
        for k, end in enumerate(ends):
            # The autopilot slows for the last point of a leg only on its way there, so a leg
            # that ends at a stop comes in on one long straight piece.
            approach = STOP_APPROACH if end in stops else 2
            points = [d for d in distances if start + 2 < d < end - approach] + [end]
            legs.append(obj(f"Leg{k + 1}", comp(
                "Autopilot", enabled=False, targetSpeedKmh=self.level.cruise_kmh,
                stoppingDeceleration=1.5, waypoints=[r3(self.place.at(d)) for d in points])))
            # The pick-up point parks the bus further on, where the next leg begins.
            start = end + PARK_AHEAD if end == pickup else end
        return obj("Route", children=legs)

    def objectives(self):
        """The markers of what the level asks, in order; each is removed once served."""
        lv, found = self.level, []
        if lv.pickup is not None:
            parent = self.path() if lv.pickup_shown_after_intro else self.path("AfterIntro")
            found.append(f"{parent}/PickUpPoint/Marker")
        if lv.dropoff is not None:
            found.append(self.path("DropOffStop", "DropPoint", "Marker"))
        return found + [self.path("AfterIntro", "Finish", "Banner")]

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
            frame_completion(camera_rig(
                "CompleteCam", self.place.at(self.finish + 4, side=12, up=5),
                self.place.at(self.finish + 14, up=1.5), DEPTH_COMPLETE)),
            self.after_intro(),
            guide_arrow(self.objectives()),
        ]
        if lv.boarding_at_finish:
            waiting = [figure(f"Passenger{k + 1}", self.place.at(self.finish + 6 - 1.2 * k, 4.5),
                              self.place.heading(self.finish) - 90, shown=True)
                       for k in range(4)]
            children.append(obj("WaitingPassengers", children=waiting))
        if lv.pickup is not None and lv.pickup_shown_after_intro:
            children.append(self.pickup_point(lv.pickup, self.root, active=False))
        if lv.dropoff is not None:
            children.append(self.dropoff_stop(lv.dropoff))
            children.append(self.place.placed("NextStop", self.finish + 15,
                                              sign("SiteSign", [1.0, 0.8, 0.0]), side=6,
                                              active=False))
        if lv.crane:
            children.append(self.parked("Crane", lv.dropoff, 25, [4, 12, 8], "Crane",
                                        [1.0, 0.7, 0.0]))
        if lv.jeep:
            children.append(self.parked("Jeep", 0.3, -12, [2, 1.8, 4.2], "Jeep",
                                        [0.3, 0.4, 0.2]))
        children.append(road_pieces(self.road, self.ground))
        return obj(f"Level{self.index + 1}", boundary_watch(self.ground), children=children,
                   active=False)

    def intro(self):
        """The intro: the camera looks at the bus on its spawn point; the seat-belt
        announcement starts; in the workers' levels the workers board; the end hands over to
        the driving camera and the objective, whose start button starts the countdown."""
        events = [{"time": 0.3, "calls": calls("PlaySafetySound")}]
        duration = 4.0
        if self.level.workers_board_in_intro:
            events.append({"time": 0.5, "calls": calls("ActiveCurrentBusWorker")})
            duration = 5.0
        events.append({"time": duration, "calls": calls("OnEndCutScene")})
        eye = self.place.at(22, side=9, up=5)
        # Only the level run switches an intro on: the test drive's parts go off as it starts.
        test_drive_off = [switch(path, False) for path in TEST_DRIVE_PARTS]
        return obj(f"Intro{self.index + 1}", comp("CutScene", duration=duration, events=events),
                   comp("ActivationEvents", onEnabled=test_drive_off),
                   active=False,
                   children=[camera_rig("Rig", eye, [0, 1.5, 0], DEPTH_INTRO, active=True)])
