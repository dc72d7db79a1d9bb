"""The fade panel of a scene's canvas: its animator's "FadeIn" is cleared as the scene starts and
set again as a loading screen for the next scene opens, and its shade's tint darkens the screen
while it is set, over FADE_SECONDS of real time (a fade runs while the game is paused). The
shade itself is see-through black, so that the scene shows while the flag is down; the panel lies
below the loading screens, so that their progress stays in sight."""

from scene_common.objects import UI_LAYER, call, comp, fill, image, obj

FADE_SECONDS = 0.3

FADE_PANEL = "/Canvas/FadePanel"


def fade_panel():
    """A holder of the shade, so that it is no panel of its own: its flag tints the shade."""
    shade = image([0.0, 0.0, 0.0, 0.0], pointer=False)
    shade["tints"] = [{"flag": "FadeIn", "alpha": 1, "duration": FADE_SECONDS}]
    return obj("FadePanel", fill(),
               comp("Animator", parameters={"FadeIn": True}, unscaledTime=True),
               comp("FadeHandler"),
               comp("ActivationEvents", onEnabled=[call(FADE_PANEL, "fadeout")]), layer=UI_LAYER,
               children=[obj("Shade", fill(), shade, layer=UI_LAYER)])


def loading_screens(o):
    """The objects at or below `o` that carry a loading screen."""
    found = [o] if any(c["type"] == "LoadingScreen" for c in o.get("components", [])) else []
    for c in o.get("children", []):
        found += loading_screens(c)
    return found


def add_fade_panel(canvas):
    """Puts the fade panel into `canvas` (the scene file's object, changed in place) just below
    the first of its children that holds a loading screen, and has every loading screen fade in
    as it opens."""
    children = canvas["children"]
    holders = [k for k, c in enumerate(children) if loading_screens(c)]
    if not holders:
        raise ValueError("add_fade_panel: the canvas has no loading screen")
    for screen in loading_screens(canvas):
        screen["components"].append(
            comp("ActivationEvents", onEnabled=[call(FADE_PANEL, "fadein")]))
    children.insert(holders[0], fade_panel())
    return canvas
