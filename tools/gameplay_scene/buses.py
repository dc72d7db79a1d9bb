"""The buses: body, wheels, colliders, figures and door, as the level run uses them."""

from .objects import comp, obj, pose, r3, shape

GRAVITY = 9.81
SUSPENSION_STIFFNESS = 20  # the vehicle kit's spring, per kilogram of chassis
SUSPENSION_REST = 0.5
FIGURE_SIZE = [0.6, 1.8, 0.26]  # the window's figure shape is modelled for this box
FIGURE_COLOURS = {"Passenger": [0.3, 0.5, 0.85], "Worker": [1.0, 0.55, 0.1]}
BODY_BOTTOM, BODY_TOP = 0.7, 3.4  # metres above the ground the bus stands on
WHEEL_WIDTH = 0.38


def resting_axle_height(bus):
    """Mount height at which the bus's origin rests on the ground: the springs carry a quarter
    of the weight each, g / (4 x stiffness) short of their rest length."""
    return bus.wheel_radius + SUSPENSION_REST - GRAVITY / (4 * SUSPENSION_STIFFNESS)


def figure(name, position, heading=0, walking=False, material="Passenger", shown=False):
    """A person; most are switched on by the level run when their moment comes."""
    return obj(name, comp("Animator", parameters={"IsWalking": walking}),
               shape(material, FIGURE_COLOURS.get(material, FIGURE_COLOURS["Passenger"]), "figure",
                     size=FIGURE_SIZE, center=[0, FIGURE_SIZE[1] / 2, 0]),
               position=position, rotation=[0, heading, 0], active=shown)


def body_shape(bus):
    """The bus's body as the window draws it, its origin on the ground."""
    return shape(bus.name, bus.colour, "bus", size=[2.5, BODY_TOP - BODY_BOTTOM, bus.length],
                 center=[0, (BODY_TOP + BODY_BOTTOM) / 2, 0])


DOOR_SIZE = [0.06, 2.1, 1.1]
# An open door stands out of the body by three of its thicknesses and slides back along it.
DOOR_OPEN = pose("OpenDoor", 0.5, offset=[DOOR_SIZE[0] * 3, 0, -DOOR_SIZE[2] * 0.95])


def door_shape(opens=False):
    """The door's shape; one that `opens` slides with its animator's "OpenDoor"."""
    return shape("Door", [0.2, 0.2, 0.25], "door", size=DOOR_SIZE, center=[0, 0.35, 0],
                 poses=[DOOR_OPEN] if opens else None)


def display_wheels(bus):
    """Wheels standing still under a bus that is only shown (the driven buses' wheels are their
    raycast vehicle's)."""
    r = bus.wheel_radius
    return [obj(f"Wheel{k + 1}", shape("Tyre", [0.1, 0.1, 0.1], "wheel",
                                       size=[WHEEL_WIDTH, 2 * r, 2 * r]),
                position=[x * bus.track / 2, r, z * bus.wheel_base / 2])
            for k, (x, z) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)])]


def figure_group(name, prefix, places, heading, walking, material="Passenger"):
    figures = [figure(f"{prefix}{k + 1}", p, heading, walking, material)
               for k, p in enumerate(places)]
    return obj(name, children=figures), [f"{name}/{f['name']}" for f in figures]


def bus_object(bus, active=False, position=None):
    """A bus, off until the level run places and switches it on (or on at `position`)."""
    root = f"/Buses/{bus.name}"
    half = bus.length / 2
    door_z = half - 1.5  # the door is at the front, on the right
    groups = {
        "Waitingcharacters": figure_group(
            "Boarding", "Passenger", [[3.0, 0, door_z - 0.9 * k] for k in range(4)], -90, True),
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
        body_shape(bus),
        tag="Player", active=active, position=position,
        children=[
            # A second body collider, so the bus enters a trigger with more than one collider,
            # as a real bus's several colliders do. It sits above the coins' reach.
            obj("Roof", comp("BoxCollider", center=[0, 2.95, 0],
                             size=r3([2.4, 0.9, bus.length - 0.6])), tag="Player"),
            obj("Door", comp("Animator", parameters={"OpenDoor": False}), door_shape(opens=True),
                position=[1.26, 1.4, door_z]),
            # The engine, at the front, heard while the bus is on.
            obj("Engine", comp("AudioSource", clip="EngineLoop", loop=True, playOnAwake=True,
                               volume=0.3),
                comp("EngineSound", car=root), position=[0, 1.0, half - 1.0]),
        ] + [group for group, _ in groups.values()])
