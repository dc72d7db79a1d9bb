"""Scene objects and components as the scene file writes them, UI widgets and their wiring, and
the file's text."""

import argparse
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


# The UI's palette: a dusk-navy backdrop over the 3D view, slate cards, amber for the main
# action with dark ink on it, teal for the other choices and for videos, brick red for the ways
# back, off-white text, gold for coins, and see-through lime and shade over chosen and locked
# buttons.
BACKDROP = [0.06, 0.09, 0.16, 0.88]
VEIL = [0.06, 0.09, 0.16, 0.2]  # over a 3D view that stays in sight
SOLID = [0.06, 0.09, 0.16, 1.0]
CARD = [0.14, 0.19, 0.29, 1.0]
PRIMARY = [0.98, 0.67, 0.12, 1.0]
SECONDARY = [0.1, 0.52, 0.6, 1.0]
BACK = [0.78, 0.24, 0.2, 1.0]
TEXT = [0.96, 0.96, 0.92, 1.0]
INK = [0.1, 0.08, 0.05, 1.0]
GOLD = [1.0, 0.84, 0.2, 1.0]
HIGHLIGHT = [0.55, 0.95, 0.3, 0.45]
SHADE = [0.03, 0.04, 0.06, 0.72]
CLEAR = [0.0, 0.0, 0.0, 0.0]
# Each button style: its face and its label's colour. A "hidden" button is a hit area only: its
# face stays clear however it is shaded for hover, press or disabled.
STYLES = {"primary": (PRIMARY, INK), "secondary": (SECONDARY, TEXT), "back": (BACK, TEXT),
          "card": (CARD, TEXT), "hidden": (CLEAR, CLEAR)}


def rect(x, y, width, height, anchor=(0.5, 0.5), pivot=None):
    """A box of a fixed size whose pivot (the anchor's point of the box unless given) sits
    `x, y` from the anchor's point of the parent's box."""
    return comp("UIRect", anchorMin=r3(anchor), anchorMax=r3(anchor),
                pivot=r3(pivot if pivot is not None else anchor), anchoredPosition=r3([x, y]),
                sizeDelta=r3([width, height]))


def fill(inset=0):
    """A box that fills the parent's, `inset` pixels in on every side."""
    return comp("UIRect", anchorMin=[0.0, 0.0], anchorMax=[1.0, 1.0], pivot=[0.5, 0.5],
                anchoredPosition=[0.0, 0.0], sizeDelta=r3([-2 * inset, -2 * inset]))


def image(colour, pointer=True):
    fields = {} if pointer else {"raycastTarget": False}
    return comp("Image", color=r3(colour), **fields)


def text(words, size=32, colour=TEXT, align="center"):
    return comp("Text", text=words, fontSize=size, color=r3(colour), alignment=align)


def wired_button(name, steps, at, caption=None, style="primary", size=None, children=(),
                 active=True, interactable=True, shortcut=None):
    """A button at `at` running its wired `steps` in order; `caption` is its label's text and
    `shortcut` the key that taps it in a window."""
    fields = {} if interactable else {"interactable": False}
    if shortcut:
        fields["shortcut"] = shortcut
    face, ink = STYLES[style]
    height = at["sizeDelta"][1]
    labels = [] if caption is None else [
        label("Label", caption, fill(8), size=size or min(40, max(24, round(height * 0.4))),
              colour=ink)]
    return obj(name, at, image(face), comp("Button", onClick=list(steps), **fields),
               children=[*labels, *children], layer=UI_LAYER, active=active)


def label(name, words, at=None, size=32, colour=TEXT, align="center", active=True,
          children=()):
    """A text in its box (the parent's whole box unless `at` is given)."""
    return obj(name, at or fill(), text(words, size, colour, align), layer=UI_LAYER,
               active=active, children=children)


# The banners' corners of the canvas, in canvas pixels: 320 x 50 at the top left and the top
# right, 300 x 250 at the bottom left. A card panel's centred widgets centre on the part of the
# screen right of the bottom-left banner's column instead of the screen's middle, so that on
# any screen shape none of them comes under it: they fit in CARD_WIDTH around that centre and
# reach no higher than CARD_TOP above the screen's middle (under the top banners' row).
CARD_SHIFT = 150
CARD_WIDTH = 620
CARD_TOP = 300


def stretched_rect(height, top=True):
    """A box as wide as the parent, `height` high, along its top (or bottom) edge."""
    edge = 1.0 if top else 0.0
    return comp("UIRect", anchorMin=[0.0, edge], anchorMax=[1.0, edge], pivot=[0.5, edge],
                anchoredPosition=[0.0, 0.0], sizeDelta=r3([0, height]))


def shift_centred(children, dx):
    """Moves the children laid out from their parent's middle `dx` to the right."""
    for child in children:
        for c in child.get("components", []):
            if c["type"] == "UIRect" and c["anchorMin"] == [0.5, 0.5] == c["anchorMax"]:
                c["anchoredPosition"] = r3([c["anchoredPosition"][0] + dx,
                                            c["anchoredPosition"][1]])
    return list(children)


def panel(name, *children, active=False, on_open=(), colour=BACKDROP, card=None, pointer=True,
          clear_of_banners=None):
    """A screen-covering panel; `on_open` is wiring raised each time it is switched on, `card`
    the size of a card drawn behind its widgets, and `pointer` whether the panel itself takes
    the presses that miss its widgets. A card panel's centred widgets (and the card) sit clear of
    the banners (see CARD_SHIFT), as do any panel's with `clear_of_banners` set."""
    components = [fill(), image(colour, pointer=pointer)]
    if on_open:
        components.append(comp("ActivationEvents", onEnabled=list(on_open)))
    backing = [obj("Card", rect(0, 0, *card), image(CARD, pointer=False), layer=UI_LAYER)] \
        if card else []
    content = [*backing, *children]
    if clear_of_banners if clear_of_banners is not None else card is not None:
        content = shift_centred(content, CARD_SHIFT)
    return obj(name, *components, children=content, layer=UI_LAYER, active=active)


def group(name, *children, at=None, active=True):
    """A widget-less holder of widgets, filling its parent unless `at` is given."""
    return obj(name, at or fill(), children=children, layer=UI_LAYER, active=active)


def slider(name, at, **fields):
    return obj(name, at, comp("Slider", **fields), layer=UI_LAYER)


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


def generator_arguments(tool, doc, argv, defaults, names):
    """The command line of a scene generator: --check, then up to len(defaults) output files
    (named `names` in the usage); returns the check flag and one path per default. An option it
    does not know, or one more file than it writes, stops it with the usage before it writes."""
    parser = argparse.ArgumentParser(
        prog=f"tools/{tool}.py", description=doc.split("\n\n")[0],
        epilog="\n\n".join(doc.split("\n\n")[2:]),
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 when an output differs from what the tables "
                             "give")
    parser.add_argument("outputs", nargs="*", type=pathlib.Path, metavar="OUTPUT",
                        help=f"the files to write, in order: {', '.join(names)} (default: "
                             f"{', '.join(str(d) for d in defaults)})")
    args = parser.parse_args(argv)
    if len(args.outputs) > len(defaults):
        parser.error(f"too many output files: it writes {', '.join(names)}")
    return args.check, args.outputs + defaults[len(args.outputs):]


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
