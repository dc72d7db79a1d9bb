"""What keeps a player on the way: the ground's edges, an arrow over the bus toward the next
objective, tall beacons over the stops and the finish, each level's objective line, the
completion camera that frames the bus, and the notice that says why the bus was put back."""

from scene_common.objects import GOLD, rect

from .objects import comp, label, obj, shape

NOTICE = "/Canvas/HUD/RespawnNotice"
OBJECTIVE_TEXT = "/Canvas/Objective/Text"
# The bus is put back this far inside the ground's edges, before its wheels run off them, or
# once it is this far below the ground.
EDGE_INSET = 8
LOWEST = -10
ARROW_COLOUR = [0.15, 0.85, 1.0]  # apart from every bus's paint and the beacons
ARROW_SIZE = [2.6, 0.5, 4.6]
BEACON_HEIGHT = 40  # metres: seen over the hills from anywhere on the ground
BEACON_SIZE = [1.6, BEACON_HEIGHT, 1.6]
# Beside the road, so that the bus never drives through the light.
BEACON_SIDE = 5.5
STOP_COLOUR = [0.2, 1.0, 0.4]
DROP_COLOUR = [1.0, 0.6, 0.1]
FINISH_COLOUR = [1.0, 0.95, 0.3]
# The completion camera looks at the bus from its door side, near enough that the bus lies
# within the 10 m the camera still draws behind the complete panel, and wide enough to hold
# the longest bus.
COMPLETE_FOV = 75
COMPLETE_FRAMING = {"distance": 7.4, "height": 2.6, "lookHeight": 1.5, "ahead": 0}


def respawn_notice():
    """The words that say why the bus was put back: under the buttons below the top bar, above
    the arrows and right of the wheel even on a 4:3 screen; long ones wrap."""
    return label("RespawnNotice", "", rect(0, 102, 400, 84), size=26, colour=GOLD, active=False)


def boundary_watch(ground):
    x0, z0 = ground.x0, ground.z0
    return comp("BoundaryWatch", minX=x0 + EDGE_INSET, maxX=x0 + ground.width - EDGE_INSET,
                minZ=z0 + EDGE_INSET, maxZ=z0 + ground.depth - EDGE_INSET, lowestY=LOWEST,
                notice=NOTICE)


def square_watch(size):
    half = size / 2 - EDGE_INSET
    return comp("BoundaryWatch", minX=-half, maxX=half, minZ=-half, maxZ=half, lowestY=LOWEST,
                notice=NOTICE)


def beacon(colour, up=0.0):
    return obj("Beacon", shape("Beacon", colour, "cylinder", size=BEACON_SIZE,
                               center=[0, BEACON_HEIGHT / 2 - up, 0]))


def stop_beacon(colour):
    return obj("BeaconPost", position=[BEACON_SIDE, 0, 0], children=[beacon(colour)])


def guide_arrow(targets):
    return obj("GuideArrow", comp("GuideArrow", targets=targets),
               children=[obj("Arrow", shape("GuideArrow", ARROW_COLOUR, "arrow",
                                            size=ARROW_SIZE))])


def objective_line(level):
    """How many stops and what the level asks; the level run adds the time limit."""
    if level.boarding_at_finish:
        return "1 stop: pick up the passengers waiting at the finish."
    if level.pickup is not None:
        return "1 stop: pick up the passengers at the bus stop, then reach the finish."
    if level.dropoff is not None:
        return "1 stop: drop the workers at the site, then reach the finish."
    riders = "workers" if level.workers_board_in_intro else "passengers"
    return f"No stops: take the {riders} to the finish."


def objective_writer(levels):
    return obj("ObjectiveWriter", comp("ObjectiveText", label=OBJECTIVE_TEXT,
                                       objectives=[objective_line(lv) for lv in levels]))


def frame_completion(rig):
    """Makes a completion camera rig follow the bus it frames."""
    rig.setdefault("components", []).append(comp("CompletionFraming", **COMPLETE_FRAMING))
    camera = rig["children"][0]["components"][0]
    camera["fieldOfView"] = COMPLETE_FOV
    return rig
