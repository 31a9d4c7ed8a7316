"""Writes the candy-carving level and its candy models: a round candy in a tin, pre-cut into
small pieces, the shape (inner pieces, darker) in the middle and the candy around it (outer
pieces) to be cut away; the screens are the tap-to-start screen and the end screens.
Run from the repository root: python3 tools/scenes/candy_scene.py"""

import math

from shell_scenes import write
from street_scenes import (LOST_PANEL, WON_PANEL, end_screen, focus_pause, main_button,
                           pause_button, pause_popup, side_button)
from street_templates import controller, part, sound
from ui import ads_manager
from ui import (RETURN_KEY, Ids, button, call, calls, canvas, component, diamond_balance, obj,
                rect, ref, stretch, text)
from ui import BACKING, DARK_LABEL, backing, behind, icon, image

FOLDER = "resources/Candy/"
FOLDER_MESHES = "Candy/Meshes/"
CELL_MESH, CRUMBS = "Candy/Cell", "Candy/Crumbs"
PLATE_RADIUS = 2.2
# Small enough that the shape's outline reads at a glance, a star's points and all.
CELL = 0.2
CANDY_HEIGHT = 1.0
TABLE_DROP = 3.0
# One burst of crumbs for every outer piece of the largest candy.
PARTICLES = 310
OUTER, INNER = 1, 0

MATERIALS = {
    "Outer": {"color": "#F2C14E"}, "Inner": {"color": "#A55A06"}, "Table": {"color": "#6D4C41"},
    "Rim": {"color": "#5A2E02"},
}
# The ring of pieces left: this many dots round the count.
RING_DOTS, RING_RADIUS = 28, 125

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

# The same shapes as outlines (x, z), anticlockwise seen from above, for the smooth face drawn
# over the shape's pieces: the pieces are square, the shape a player should see is not.
UMBRELLA_CANOPY = [(1.3 * math.cos(math.radians(a)), -0.1 + 1.3 * math.sin(math.radians(a)))
                   for a in range(0, 181, 10)]
OUTLINES = {
    "Circle": [(math.cos(math.radians(a)), math.sin(math.radians(a))) for a in range(0, 360, 8)],
    "Triangle": TRIANGLE,
    "Star": STAR,
    "Umbrella": UMBRELLA_CANOPY + [(-0.2, -0.1), (-0.2, -1.0), (-0.75, -1.0), (-0.75, -1.4),
                                   (-0.2, -1.4), (-0.2, -1.3), (0.2, -1.3), (0.2, -0.1)],
}
# Just over the pieces' tops; the rim a little lower and wider, a dark edge round the face.
FACE_HEIGHT, RIM_HEIGHT, RIM_WIDTH = 0.066, 0.063, 0.045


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
        # A piece cut loose tumbles a moment, then shrinks away out of the way.
        component("ShrinkAway", body=ref(body), delay=0.7, duration=0.4),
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
        shape_face(name),
    ], position=[0, CANDY_HEIGHT, 0])


def signed_area(points):
    return sum(x1 * z2 - x2 * z1 for (x1, z1), (x2, z2) in zip(points, points[1:] + points[:1]))


def ear_clip(points):
    """Triangles (index triples, anticlockwise) covering a simple anticlockwise polygon."""
    left = list(range(len(points)))
    triangles = []

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    while len(left) > 3:
        for k in range(len(left)):
            i, j, m = left[k - 1], left[k], left[(k + 1) % len(left)]
            a, b, c = points[i], points[j], points[m]
            if cross(a, b, c) <= 1e-9:
                continue
            if any(cross(a, b, points[n]) >= 0 and cross(b, c, points[n]) >= 0 and
                   cross(c, a, points[n]) >= 0 for n in left if n not in (i, j, m)):
                continue
            triangles.append((i, j, m))
            left.pop(k)
            break
    triangles.append(tuple(left))
    return triangles


def grown(points, distance):
    """The outline moved outwards by distance, each corner along its bisector."""
    out = []
    for k, (x, z) in enumerate(points):
        (px, pz), (nx, nz) = points[k - 1], points[(k + 1) % len(points)]
        normals = []
        for (ax, az), (bx, bz) in (((px, pz), (x, z)), ((x, z), (nx, nz))):
            length = math.hypot(bx - ax, bz - az)
            normals.append(((bz - az) / length, -(bx - ax) / length))
        mx, mz = normals[0][0] + normals[1][0], normals[0][1] + normals[1][1]
        scale = distance / max(1.0 + normals[0][0] * normals[1][0] + normals[0][1] * normals[1][1],
                               0.25)
        out.append((x + mx * scale, z + mz * scale))
    return out


def face_mesh(points, height):
    """A flat polygon facing up at the given height, seen from either side."""
    if signed_area(points) < 0:
        points = points[::-1]
    triangles = ear_clip(points)
    indices = [i for t in triangles for i in t] + [i for t in triangles for i in t[::-1]]
    return {"asset": "Mesh", "fields": {
        "vertices": [[round(x, 4), height, round(z, 4)] for x, z in points],
        "normals": [[0, 1, 0] for _ in points],
        "triangles": indices}}


def shape_face(name):
    """The smooth face of the shape and its dark rim, drawn over its pieces; only to look at."""
    def flat(label, mesh, colour):
        return obj(label, [component("MeshFilter", mesh={"asset": mesh}),
                           component("MeshRenderer", materials=[material(colour)],
                                     castShadows=False)])
    return obj("Shape Face", [], [flat("Rim", FOLDER_MESHES + name + "Rim", "Rim"),
                                  flat("Face", FOLDER_MESHES + name + "Face", "Inner")])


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
    pause, ring = ids.take(), ids.take()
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
            *pieces_left_ring(ring),
            obj("Cursor Area", [stretch()], [
                obj("Needle", [rect(size=(190, 190), pivot=(0.08, 0.08)),
                               image("#ECF0F1", sprite="Needle", raycastTarget=False,
                                     enabled=False),
                               component("NeedleCursor")]),
            ]),
            # The tap itself is clear; the dimming under it covers the whole screen.
            obj("Start Screen", [stretch(), component("Image", color="#00000000"),
                                 component("Button", onClick=calls(call(start, "TaptoStart")),
                                           shortcut=RETURN_KEY),
                                 component("CandyGuide")], [
                obj("Dim", [stretch(), image("#00000055", raycastTarget=False)]),
                obj("Card", [rect((0.5, 0.81), size=(1000, 330)), backing()]),
                obj("Title", [rect((0.5, 0.85), size=(1000, 200)), text("Candy Carving", 100)]),
                obj("Rule", [rect((0.5, 0.77), size=(950, 160)),
                             text("Cut away all the candy around the shape. Don't break the "
                                  "shape!", 48, "#F5B041")]),
                *behind(obj("Tap", [rect((0.5, 0.12), size=(900, 140)),
                                    text("Tap to start", 72)], id=ids.take()),
                        width=540, pad=(0, -10)),
            ], id=start, active=False),
            with_level_end(end_screen(
                "Level Completed", "Perfect cut!", WON_PANEL, "LevelCompleted", [
                main_button("Next", "Next", calls(call(completed, "SetLevelCompelete",
                                                       component_name="LevelCompleted"),
                                                  call(completed, "NextLevel",
                                                       component_name="LevelCompleted")),
                            (0, 20), shortcut=RETURN_KEY),
                # The win has already stored the next candy: reload with it as stored.
                button("Another", "Another candy",
                       calls(call(completed, "RestartLevel", component_name="LevelEnd")),
                       anchor=(0.5, 0.5), position=(0, -150), color="#F7A541",
                       label_color=DARK_LABEL),
                side_button("Home", "Home", calls(call(completed, "Home",
                                                       component_name="LevelCompleted")),
                            (0, -320)),
            ], completed, "level_complete", stat=(ref(ring, "Count"), "Pieces cut: "))),
            end_screen("Level Failed", "The shape broke!", LOST_PANEL, "LevelFailed", [
                main_button("Retry", "Try again", calls(call(failed, "Restart")), (0, -30),
                            shortcut=RETURN_KEY),
                side_button("Home", "Home", calls(call(failed, "Home")), (0, -220)),
            ], failed, "level_failed", stat=(ref(ring, "Count"), "Pieces cut: ")),
            pause_popup(pause),
        ]),
        *focus_pause(),
    ]}


def pieces_left_ring(ring):
    """Top middle: a ring of dots, one going out for each share of the candy cut away, round
    the count of pieces cut."""
    dots = []
    for i in range(RING_DOTS):
        angle = math.radians(90 - 360.0 * i / RING_DOTS)
        dots.append(icon("Dot " + str(i + 1), "Dot", "#F2C14E", (26, 26),
                         position=(round(RING_RADIUS * math.cos(angle), 1),
                                   round(RING_RADIUS * math.sin(angle), 1))))
    return [obj("Pieces Left", [rect((0.5, 1), size=(2 * RING_RADIUS + 60,
                                                     2 * RING_RADIUS + 60),
                                     position=(0, -RING_RADIUS - 200)),
                                component("PiecesLeftRing",
                                          dots=[ref(ring, "Dot " + str(i + 1))
                                                for i in range(RING_DOTS)],
                                          count=ref(ring, "Count"), litColor="#F2C14E",
                                          spentColor="#FFFFFF30")], [
        obj("Disc", [rect(size=(2 * RING_RADIUS - 40, 2 * RING_RADIUS - 40)),
                     image(BACKING, sprite="Dot", raycastTarget=False)]),
        *dots,
        obj("Count", [rect(size=(2 * RING_RADIUS - 60, 90)), text("0/0", 52)]),
    ], id=ring)]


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
        write("resources/" + FOLDER_MESHES + name + "Face.json",
              face_mesh(OUTLINES[name], FACE_HEIGHT))
        write("resources/" + FOLDER_MESHES + name + "Rim.json",
              face_mesh(grown(OUTLINES[name] if signed_area(OUTLINES[name]) > 0
                              else OUTLINES[name][::-1], RIM_WIDTH), RIM_HEIGHT))


if __name__ == "__main__":
    write_all()
    write("scenes/Candy.json", candy_level())
