"""The buses: body, wheels, colliders, figures and door, as the level run uses them."""

from .objects import comp, look, obj, r3

GRAVITY = 9.81
SUSPENSION_STIFFNESS = 20  # the vehicle kit's spring, per kilogram of chassis
SUSPENSION_REST = 0.5


def resting_axle_height(bus):
    """Mount height at which the bus's origin rests on the ground: the springs carry a quarter
    of the weight each, g / (4 x stiffness) short of their rest length."""
    return bus.wheel_radius + SUSPENSION_REST - GRAVITY / (4 * SUSPENSION_STIFFNESS)


def figure(name, position, heading=0, walking=False, material="Passenger", shown=False):
    """A person; most are switched on by the level run when their moment comes."""
    return obj(name, comp("Animator", parameters={"IsWalking": walking}),
               look(material, [0.8, 0.6, 0.5]), position=position, rotation=[0, heading, 0],
               active=shown)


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
        look(bus.name, bus.colour),
        tag="Player", active=active, position=position,
        children=[
            # A second body collider, so the bus enters a trigger with more than one collider,
            # as a real bus's several colliders do. It sits above the coins' reach.
            obj("Roof", comp("BoxCollider", center=[0, 2.95, 0],
                             size=r3([2.4, 0.9, bus.length - 0.6])), tag="Player"),
            obj("Door", comp("Animator", parameters={"OpenDoor": False}),
                look("Door", [0.2, 0.2, 0.25]), position=[1.26, 1.4, door_z]),
        ] + [group for group, _ in groups.values()])
