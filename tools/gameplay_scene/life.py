"""The gameplay scene's incidental life, added to the scene the other parts built: people pacing
at the stops, mud and water splashes under every bus, the driver's hands on the wheel, the
completion cameras' jolt, a sparkle at each coin, a fade panel for the scene changes, the driving
camera's view distances per layer, and scrolling water and mud."""

from scene_common.fade import add_fade_panel

from .buses import FIGURE_SIZE
from .objects import comp, obj, shape, switch

# The driving camera draws small props (layer 3) to 170 m and the stops' furniture (layer 6) to
# 200 m; everything else goes to its far plane.
SMALL_PROPS, FURNITURE = 3, 6
FURNITURE_NAMES = ("Shelter", "StopSign", "Posts")

WALK_SPEED = 1.3  # metres per second
# A figure paces its stretch of pavement back and forth this many times, about four minutes
# at the finish, and then leaves (its object goes off).
WALK_LEGS = 16
PAVEMENT = 8.5  # metres from the road's middle, clear of the triggers and the boarding

# The splashes come off the back of the bus; the driver sits at the front on the left.
SPLASH_HEIGHT = 0.3
DRIVER_SIDE = -0.7
SEAT_HEIGHT = 1.3

JOLT_INTENSITY = 0.12  # metres
JOLT_DURATION = 0.6  # seconds

FORD_FLOW = [0.15, 0.0]  # texture units per second, across the road
POND_FLOW = [-0.05, 0.02]
MUD_CREEP = [0.0, -0.02]


def child(o, name):
    return next((c for c in o.get("children", []) if c["name"] == name), None)


def walk(o, visit, path=""):
    """Calls visit(object, path) for `o` and every object below it, parents first."""
    here = f"{path}/{o['name']}"
    visit(o, here)
    for c in o.get("children", []):
        walk(c, visit, here)


def has(o, type_name):
    return any(c["type"] == type_name for c in o.get("components", []))


def bus_life(bus_obj, bus):
    """Splashes thrown up behind the bus and a driver whose hands hold the steering wheel."""
    root = f"/Buses/{bus.name}"
    half = bus.length / 2
    # Just past the back end, so that the chase camera sees the spray over the ground.
    rear = -half - 0.3
    wheel_at = [DRIVER_SIDE, 2.0, half - 1.2]
    bus_obj["components"].append(comp("Checkparticle", MudParicles=f"{root}/MudSplash",
                                      WaterParticle=f"{root}/WaterSplash", rb=root))
    bus_obj["children"] += [
        obj("MudSplash", comp("ParticleSystem", rateOverTime=40, startLifetime=0.8, duration=1),
            shape("MudSpray", [0.35, 0.25, 0.15], "none"), position=[0, SPLASH_HEIGHT, rear],
            layer=SMALL_PROPS, active=False),
        obj("WaterSplash", comp("ParticleSystem", rateOverTime=60, startLifetime=0.6,
                                duration=1),
            shape("WaterSpray", [0.75, 0.85, 1.0], "none"), position=[0, SPLASH_HEIGHT, rear],
            layer=SMALL_PROPS, active=False),
        obj("SteeringWheel", shape("SteeringWheel", [0.1, 0.1, 0.1], "cylinder", size=[0.45, 0.05, 0.45]), position=wheel_at,
            rotation=[-60, 0, 0], children=[
                obj("LeftGrip", position=[-0.18, 0, 0], rotation=[0, 0, 90]),
                obj("RightGrip", position=[0.18, 0, 0], rotation=[0, 0, -90])]),
        obj("Driver", comp("Animator", parameters={}),
            comp("Ikhandler", ikActive=True, rightHandObj=f"{root}/SteeringWheel/RightGrip",
                 lefthandObj=f"{root}/SteeringWheel/LeftGrip"),
            person("Driver", [0.3, 0.35, 0.5]), position=[DRIVER_SIDE, SEAT_HEIGHT, half - 2.0]),
    ]


def person(material, colour):
    """The window's figure, standing on the object's origin."""
    return shape(material, colour, "figure", size=FIGURE_SIZE, center=[0, FIGURE_SIZE[1] / 2, 0])


def walker(lb, name, s, side, length):
    """A figure pacing `length` metres of pavement that ends at distance s of the road, with its
    turning points beside it (a figure's points must not move with it)."""
    group = lb.path("AfterIntro", "Walkers")
    ends = [lb.place.at(s - length, side), lb.place.at(s, side)]
    points = [obj(f"Point{k + 1}", position=ends[k]) for k in range(2)]
    path = [f"{group}/{name}Path/Point{2 - k % 2}" for k in range(WALK_LEGS)]
    figure = obj(name, comp("Animator", parameters={"IsWalking": False}),
                 comp("NPCMovement", targetPoints=path, speed=WALK_SPEED,
                      animator=f"{group}/{name}"),
                 person("Passenger", [0.8, 0.6, 0.5]), position=ends[0], layer=SMALL_PROPS)
    return [figure, obj(f"{name}Path", children=points)]


def level_life(level_obj, lb):
    """The walkers at the level's stops, the coins' sparkles, the completion camera's jolt, the
    flowing water and mud, and the render layers of the small props and the furniture."""
    lv, length = lb.level, lb.road.length
    after = child(level_obj, "AfterIntro")
    walkers = walker(lb, "FinishWalker", lb.finish + 4, PAVEMENT, 18)
    if lv.pickup is not None:
        walkers += walker(lb, "PickUpWalker", lv.pickup * length + 8, -PAVEMENT, 16)
    if lv.dropoff is not None:
        walkers += walker(lb, "DropOffWalker", lv.dropoff * length + 8, -PAVEMENT, 16)

    sparkles = []
    for o in list(after["children"]):
        if has(o, "TriggersHandler"):
            sparkle = f"{o['name']}Sparkle"
            sparkle_path = lb.path("AfterIntro", sparkle)
            o["components"].append(comp("TriggerEvents", tag="Player",
                                        onEntered=[switch(sparkle_path, True)]))
            sparkles.append(obj(
                sparkle, comp("ParticleSystem", looping=False, duration=0.3, startLifetime=0.7,
                              rateOverTime=80),
                comp("disableWhenActive", particles=sparkle_path),
                shape("Sparkle", [1.0, 0.95, 0.5], "none"), position=o["position"], layer=SMALL_PROPS,
                active=False))
            o["layer"] = SMALL_PROPS
        flow = {"Mud": MUD_CREEP, "Water": POND_FLOW if has(o, "FallInWater") else FORD_FLOW}
        if o.get("tag") in flow and has(o, "Renderer"):
            o["components"].append(comp("Animationtexture", Animationspeed=flow[o["tag"]]))
    after["children"] += sparkles + [obj("Walkers", children=walkers)]

    camera = child(child(level_obj, "CompleteCam"), "Camera")
    camera["components"].append(comp("CamShake", jerkIntensity=JOLT_INTENSITY,
                                     jerkDuration=JOLT_DURATION))

    def furnish(o, _path):
        if o["name"] in FURNITURE_NAMES and "layer" not in o:
            o["layer"] = FURNITURE
        if o["name"] == "Marker" and "layer" not in o:
            o["layer"] = SMALL_PROPS
    walk(level_obj, furnish)


def add_life(scene, levels, buses):
    """Adds the scene's life to `scene` (the dict the generator writes) in place."""
    roots = {o["name"]: o for o in scene["objects"]}
    for bus in buses:
        bus_life(child(roots["Buses"], bus.name), bus)
    for lb in levels:
        level_life(child(roots["Levels"], f"Level{lb.index + 1}"), lb)
    camera = child(roots["DrivingCamera"], "Camera")
    camera["components"].append(comp("CullDistanceHandler"))
    add_fade_panel(roots["Canvas"])
    return scene
