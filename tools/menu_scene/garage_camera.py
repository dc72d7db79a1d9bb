"""The garage camera's orbit around the bus on display: an orbit camera that takes its radius and
angles from where the garage controller put the camera (the shown bus's camera point), and the
touch control that turns drags and pinches into orbit input. Start-up switches the touch control
on; in the desktop mouse mode it stays off and the mouse orbits."""

from scene_common.objects import comp

TARGET = "/GarageView/Buses/Aim"  # the middle of every bus on display


def with_orbit(rig):
    """The garage camera rig `rig` with the orbit camera and its touch control added."""
    path = "/" + rig["name"]
    orbit = comp("OrbitalCamera",
                 Target=TARGET,
                 isForMobile=False,
                 AutoTakeInfo=True,
                 # The camera points lie 14 to 16 units from the bus's middle; the garage's
                 # walls stand 21 from it, so even the farthest zoom stays inside the room.
                 DistanceClamp=[8.0, 18.0],
                 # Never under the garage floor, never straight down on the roof.
                 YLimitClamp=[2.0, 40.0],
                 MovementType=0)
    touch = comp("TouchOrbitCam",
                 enabled=False,
                 m_CameraOrbit=path,
                 # A 100-pixel pinch moves the radius by about 6 units.
                 m_PinchZoomSpeed=0.1)
    # Components come before children in an object's text, as everywhere else in the file.
    children = rig.pop("children", None)
    rig["components"] = rig.get("components", []) + [orbit, touch]
    if children is not None:
        rig["children"] = children
    return rig
