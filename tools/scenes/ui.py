"""Small builders for scene data: objects, UI rectangles, images, texts and buttons."""

MIDDLE_CENTER = 4
# Key codes for buttons' keyboard shortcuts: Enter presses a screen's main button, Space rings,
# Escape pauses and resumes.
RETURN_KEY, ESCAPE_KEY, SPACE_KEY = 13, 27, 32


class Ids:
    """Hands out the scene-local ids that references use."""

    def __init__(self, start=1):
        self.next = start

    def take(self):
        taken = self.next
        self.next += 1
        return taken


def ref(object_id, path=None):
    reference = {"ref": object_id}
    if path:
        reference["path"] = path
    return reference


def obj(name, components=(), children=(), **settings):
    node = {"name": name}
    node.update(settings)
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def component(type_name, enabled=True, **fields):
    entry = {"type": type_name}
    if not enabled:
        entry["enabled"] = False
    if fields:
        entry["fields"] = fields
    return entry


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), position=(0, 0), pivot=(0.5, 0.5)):
    return component(
        "RectTransform",
        anchorMin=list(anchor_min),
        anchorMax=list(anchor_max if anchor_max is not None else anchor_min),
        sizeDelta=list(size),
        anchoredPosition=list(position),
        pivot=list(pivot),
    )


def stretch():
    return rect((0, 0), (1, 1))


def image(color, **fields):
    return component("Image", color=color, **fields)


def text(value, size=48, color="#FFFFFF", alignment=MIDDLE_CENTER):
    return component("Text", text=value, fontSize=size, color=color, alignment=alignment,
                     raycastTarget=False)


def calls(*bindings):
    return {"calls": [dict(binding) for binding in bindings]}


def call(target_id, operation, argument=None, component_name=None):
    binding = {"target": ref(target_id), "operation": operation}
    if component_name:
        binding["component"] = component_name
    if argument is not None:
        binding["argument"] = argument
    return binding


def button(name, label, on_click, anchor=(0.5, 0.5), size=(600, 150), position=(0, 0),
           color="#2E86DE", label_size=56, shortcut=None, **settings):
    """shortcut: the key code that presses the button from a keyboard."""
    keys = {"shortcut": shortcut} if shortcut is not None else {}
    return obj(
        name,
        [rect(anchor, size=size, position=position), image(color),
         component("Button", onClick=on_click, **keys)],
        [obj("Label", [stretch(), text(label, label_size)])],
        **settings,
    )


def canvas(name, children, sorting_order=0, **settings):
    return obj(
        name,
        [component("Canvas", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5,
                   sortingOrder=sorting_order),
         component("RectTransform")],
        children,
        **settings,
    )


def camera(background="#1B2631"):
    return obj("Main Camera", [component("Camera", backgroundColor=background),
                               component("AudioListener")],
               tag="MainCamera", position=[0, 1, -10])


def safe_area():
    """Watches the screen's safe area for the whole run (one copy stays, later ones go)."""
    return obj("Safe Area", [component("SafeAreaDetection")])


def safe_panel():
    """Keeps a HUD panel inside the screen's safe area (notches, rounded corners)."""
    return component("SafeAreaPanel", android=True)
