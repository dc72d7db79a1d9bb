"""The shared scene helpers, with the gameplay scene's buttons calling its level controller."""

from scene_common.objects import (  # noqa: F401  (re-exported for the gameplay scene's parts)
    UI_LAYER, box_trigger, call, camera_rig, comp, dump, label, look, look_at, obj, panel, r3,
    switch, wired_button)

CONTROLLER = "/Managers/GameController"


def calls(*operations, target=CONTROLLER):
    return [call(target, op) for op in operations]


def button(name, *steps, target=CONTROLLER, **layout):
    """A button whose steps, in order, are controller operations (by name) or switches."""
    wiring = [step if isinstance(step, dict) else call(target, step) for step in steps]
    return wired_button(name, wiring, **layout)


def shape(material, colour, mesh, size=None, center=None, poses=None, spin=None):
    """A renderer drawing the window's shape `mesh` in a box of `size` metres around `center`,
    moved by its animator's flags as `poses` (a list of pose()) say and turning at `spin` degrees
    a second about each axis."""
    renderer = look(material, colour)
    renderer["mesh"] = mesh
    if center is not None:
        renderer["meshCenter"] = r3(center)
    if size is not None:
        renderer["meshSize"] = r3(size)
    if poses:
        renderer["poses"] = poses
    if spin is not None:
        renderer["spin"] = r3(spin)
    return renderer


def pose(flag, duration, offset=None, rotation=None):
    """Where a shape stands while its animator's `flag` is up: moved by `offset` metres and
    turned by `rotation` degrees in its object, reached evenly over `duration` seconds."""
    key = {"flag": flag, "duration": duration}
    if offset is not None:
        key["offset"] = r3(offset)
    if rotation is not None:
        key["rotation"] = r3(rotation)
    return key
