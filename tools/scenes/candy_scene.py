"""Writes the candy-carving level and its candy models: a round candy in a tin, pre-cut into
small pieces, the shape (inner pieces, darker) in the middle and the candy around it (outer
pieces) to be cut away; the screens are the tap-to-start screen and the end screens.
Run from the repository root: python3 tools/scenes/candy_scene.py"""

import math

from shell_scenes import write
from street_scenes import end_screen, focus_pause, pause_button, pause_popup
from street_templates import controller, part, sound
from ui import ads_manager
from ui import (RETURN_KEY, Ids, button, call, calls, canvas, component, diamond_balance, obj,
                rect, ref, stretch, text)

FOLDER = "resources/Candy/"
CELL_MESH, CRUMBS = "Candy/Cell", "Candy/Crumbs"
PLATE_RADIUS = 2.2
CELL = 0.28
CANDY_HEIGHT = 1.0
TABLE_DROP = 3.0
# One burst of crumbs for every piece of the largest candy.
PARTICLES = 200
OUTER, INNER = 1, 0

MATERIALS = {
    "Outer": {"color": "#F2C14E"}, "Inner": {"color": "#B86F0B"}, "Table": {"color": "#6D4C41"},
}

MODEL_ANIMATOR = controller([("Start", "Trigger"), ("Complete", "Trigger")],
                            ["Waiting", "Playing", "Done"],
                            [("AnyState", "Playing", "Start"), ("AnyState", "Done", "Complete")])


def material(name):
    return {"asset": "Candy/Materials/" + name}


def inside_polygon(x, z, points):
    inside = False
    for (x1, z1), (x2, z2) in zip(points, points[1:] + points[:1]):
        if (z1 > z) != (z2 > z) and x < x1 + (z - z1) * (x2 - x1) / (z2 - z1):
            inside = not inside
    return inside


def regular(count, radius, turn=90.0, inner_radius=None):
    """A polygon of `count` corners (a star when inner_radius is given), the first pointing up
    the screen."""
    points = []
    steps = count * 2 if inner_radius else count
    for i in range(steps):
        angle = math.radians(turn + 360.0 * i / steps)
        r = inner_radius if inner_radius and i % 2 else radius
        points.append((r * math.cos(angle), r * math.sin(angle)))
    return points


TRIANGLE = regular(3, 1.35)
STAR = regular(5, 1.45, inner_radius=0.62)

SHAPES = {
    "Circle": lambda x, z: math.hypot(x, z) < 1.0,
    "Triangle": lambda x, z: inside_polygon(x, z, TRIANGLE),
    "Star": lambda x, z: inside_polygon(x, z, STAR),
    # A canopy over a handle with its hook.
    "Umbrella": lambda x, z: (z > -0.1 and math.hypot(x, z + 0.1) < 1.3)
    or (abs(x) < 0.2 and -1.3 < z <= -0.1) or (-0.75 < x < -0.2 and -1.4 < z < -1.0),
}
MODELS = ["Circle", "Triangle", "Star", "Umbrella"]


def cells():
    half = int(PLATE_RADIUS / CELL) + 1
    for row in range(-half, half):
        for column in range(-half, half):
            x, z = (column + 0.5) * CELL, (row + 0.5) * CELL
            if math.hypot(x, z) < PLATE_RADIUS - CELL * 0.3:
                yield x, z


def piece(ids, candy_id, x, z, kind):
    body, collider = ids.take(), ids.take()
    size = CELL * 0.96
    return obj("Piece", [
        component("MeshFilter", primitive="Cube"),
        component("MeshRenderer", materials=[material("Inner" if kind == INNER else "Outer")],
                  castShadows=False),
        part("Rigidbody", body, mass=0.05),
        part("MeshCollider", collider, sharedMesh={"asset": CELL_MESH}, convex=True),
        component("CandyPatch", rb=ref(body), collider_=ref(collider), candy=ref(candy_id),
                  type=kind),
    ], position=[x, 0, z], scale=[size, 0.12, size])


def model(name):
    """The pieces are authored already: each carries its patch, body and collider."""
    ids = Ids()
    candy, animator, outer, inner = ids.take(), ids.take(), ids.take(), ids.take()
    outer_pieces, inner_pieces = [], []
    for x, z in cells():
        kind = INNER if SHAPES[name](x, z) else OUTER
        (inner_pieces if kind == INNER else outer_pieces).append(piece(ids, candy, x, z, kind))
    for each in outer_pieces + inner_pieces:
        each["id"] = ids.take()
    return obj("Candy " + name, [
        part("Candy", candy, innerPath=[ref(p["id"]) for p in inner_pieces],
             outerPath=[ref(p["id"]) for p in outer_pieces], audioClips=[sound("candy_crack")],
             anim=ref(animator)),
        part("Animator", animator, controller={"asset": "Candy/ModelAnimator"}),
        component("CandyEditor", candy=ref(candy), outerLayer=ref(outer), innerLayer=ref(inner)),
    ], [
        obj("Outer", [], outer_pieces, id=outer),
        obj("Inner", [], inner_pieces, id=inner),
    ], position=[0, CANDY_HEIGHT, 0])


def cell_mesh():
    """A unit box: the hull of a piece's collider, scaled by the piece."""
    corners = [[x, y, z] for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]
    faces = [(0, 1, 3), (0, 3, 2), (4, 6, 7), (4, 7, 5), (0, 4, 5), (0, 5, 1),
             (2, 3, 7), (2, 7, 6), (0, 2, 6), (0, 6, 4), (1, 5, 7), (1, 7, 3)]
    return {"asset": "Mesh", "fields": {"vertices": corners,
                                        "triangles": [i for face in faces for i in face]}}


def crumbs(number=None):
    return obj("Crumbs" + ("" if number is None else " " + str(number)), [component(
        "ParticleSystem", duration=0.2, loop=False, startLifetime=0.6, startSpeed=2.0,
        startSize=0.08, startColor="#F7D774", gravityModifier=1.0, burstCount=10,
        emissionRate=0, shape="Sphere", radius=0.1)], active=False)


def candy_level():
    ids = Ids()
    manager, level, screens, start, completed, failed, confetti, pool, audio = (
        ids.take() for _ in range(9))
    effects = [crumbs(n + 1) | {"id": ids.take()} for n in range(PARTICLES)]
    pause = ids.take()
    return {"objects": [
        ads_manager(ids),
        obj("Main Camera", [component("Camera", backgroundColor="#2E4057"),
                            component("AudioListener")],
            tag="MainCamera", position=[0, 8.5, -2.4], rotation=[72, 0, 0]),
        obj("Sun", [component("Light", type="Directional", intensity=1.0, color="#FFF4E0")],
            rotation=[60, -20, 0]),
        # Well below the candy, so a piece cut loose falls away out of the finger's path.
        obj("Table", [component("BoxCollider", size=[14, 1, 14], center=[0, -0.5, 0])],
            [obj("Top", [component("MeshFilter", primitive="Cube"),
                         component("MeshRenderer", materials=[material("Table")])],
                 position=[0, -0.5, 0], scale=[14, 1, 14])],
            position=[0, CANDY_HEIGHT - TABLE_DROP, 0]),
        # Prepared when the level was made: one burst of crumbs per piece, until they run out.
        obj("Crumb Pool", [part("CandyParticles", pool, quantity=PARTICLES,
                                particleReff=CRUMBS,
                                candyParticle=[ref(e["id"]) for e in effects])], effects),
        obj("Confetti", [component("ParticleSystem", duration=3, loop=True, startLifetime=2.5,
                                   startSpeed=3, startSize=0.12, startColor="#FF4081",
                                   gravityModifier=0.3, emissionRate=60, shape="Cone",
                                   angle=35, radius=1.5),
                         # Thrown up from the top of the screen, it rains down over the candy.
                         component("ScreenEdge", edge=0)],
            id=confetti, active=False, position=[0, 4, 0], rotation=[-90, 0, 0]),
        # Plays the crack of each piece cut loose, with the sound setting on.
        obj("Audio", [component("AudioSource"),
                      component("AudioManager", audioSource=ref(audio))], id=audio),
        obj("Game Manager", [
            part("Candy_.GameManager", manager, levelManager=ref(level)),
            part("Candy_.LevelManager", level, candyName=["Candy/" + m for m in MODELS],
                 confetti=ref(confetti)),
            part("Candy_.CanvasManager", screens, startScreen=ref(start),
                 levelCompleted=ref(completed), levelFailed=ref(failed)),
        ]),
        canvas("Canvas", [
            pause_button(pause),
            diamond_balance(ids.take()),
            obj("Start Screen", [stretch(), component("Image", color="#00000055"),
                                 component("Button", onClick=calls(call(start, "TaptoStart")),
                                           shortcut=RETURN_KEY),
                                 component("CandyGuide")], [
                obj("Title", [rect((0.5, 0.85), size=(1000, 200)), text("Candy Carving", 100)]),
                obj("Rule", [rect((0.5, 0.77), size=(950, 160)),
                             text("Cut away all the candy around the shape. Don't break the "
                                  "shape!", 48, "#F5B041")]),
                obj("Tap", [rect((0.5, 0.12), size=(900, 140)), text("Tap to start", 72)]),
            ], id=start, active=False),
            with_level_end(end_screen(
                "Level Completed", "Perfect cut!", "#1E8449", "LevelCompleted", [
                button("Next", "Next", calls(call(completed, "SetLevelCompelete",
                                                  component_name="LevelCompleted"),
                                             call(completed, "NextLevel",
                                                  component_name="LevelCompleted")),
                       anchor=(0.5, 0.5), position=(0, 60), color="#28B463",
                       shortcut=RETURN_KEY),
                # The win has already stored the next candy: reload with it as stored.
                button("Another", "Another candy",
                       calls(call(completed, "RestartLevel", component_name="LevelEnd")),
                       anchor=(0.5, 0.5), position=(0, -110), color="#F39C12"),
                button("Home", "Home", calls(call(completed, "Home",
                                                  component_name="LevelCompleted")),
                       anchor=(0.5, 0.5), position=(0, -280), color="#7F8C8D"),
            ], completed, "level_complete")),
            end_screen("Level Failed", "The shape broke!", "#922B21", "LevelFailed", [
                button("Retry", "Try again", calls(call(failed, "Restart")), anchor=(0.5, 0.5),
                       position=(0, 0), color="#E67E22", shortcut=RETURN_KEY),
                button("Home", "Home", calls(call(failed, "Home")), anchor=(0.5, 0.5),
                       position=(0, -200), color="#7F8C8D"),
            ], failed, "level_failed"),
            pause_popup(pause),
        ]),
        *focus_pause(),
    ]}


def with_level_end(screen):
    """The completed screen also carries the candy's own end-screen component."""
    screen["components"] = screen["components"] + [component("LevelEnd")]
    return screen


def write_all():
    write(FOLDER + "ModelAnimator.json", MODEL_ANIMATOR)
    write("resources/" + CELL_MESH + ".json", cell_mesh())
    write("resources/" + CRUMBS + ".json", crumbs())
    for name, fields in MATERIALS.items():
        write(FOLDER + "Materials/" + name + ".json", {"asset": "Material", "fields": fields})
    for name in MODELS:
        write("resources/Candy/" + name + ".json", model(name))


if __name__ == "__main__":
    write_all()
    write("scenes/Candy.json", candy_level())
