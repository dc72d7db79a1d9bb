"""Scene objects and components as the scene file writes them, UI widgets and their wiring, and
the file's text."""

import json
import math
import pathlib
import sys

UI_LAYER = 5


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


def call(target, operation, arg=None, component=None):
    """A wired step that calls `operation` of the component at `target`, with an int `arg`."""
    step = {"target": target, "call": operation}
    if arg is not None:
        step["arg"] = arg
    if component is not None:
        step["component"] = component
    return step


def switch(path, active):
    """A wired step that switches the object at `path` on or off."""
    return {"target": path, "setActive": active}


def wired_button(name, steps, children=(), active=True, interactable=True):
    """A button running its wired `steps` in order."""
    fields = {} if interactable else {"interactable": False}
    return obj(name, comp("Image"), comp("Button", onClick=list(steps), **fields),
               children=children, layer=UI_LAYER, active=active)


def label(name, text, active=True):
    return obj(name, comp("Text", text=text), layer=UI_LAYER, active=active)


def panel(name, *children, active=False, on_open=()):
    """A screen-covering panel; `on_open` is wiring raised each time it is switched on."""
    components = [comp("Image")]
    if on_open:
        components.append(comp("ActivationEvents", onEnabled=list(on_open)))
    return obj(name, *components, children=children, layer=UI_LAYER, active=active)


def camera_rig(name, eye, target, depth, active=False):
    """A rig at `eye` whose child camera looks at `target`."""
    return obj(name, position=eye, rotation=look_at(eye, target), active=active,
               children=[obj("Camera", comp("Camera", depth=depth, farClipPlane=1000))])


def look_at(eye, target):
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0]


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


def write_or_check(tool, output, text, source):
    """Writes `text` to `output`; with check set, only says whether the file already holds it."""
    check, path = output
    path = pathlib.Path(path)
    if check:
        if not path.exists() or path.read_text() != text:
            print(f"{tool}: {path} is not what {source} give; run tools/{tool}.py",
                  file=sys.stderr)
            return 1
        return 0
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    return 0
