"""Writes the glass-bridge level and its templates: a bridge of rows of two glass panels over a
deep pit, one panel of each row marked to shatter, between a start platform and a lit landing.
The bridge builds its rows from the first two; the screens are the tap-to-play screen, the two
jump buttons and the end screens.
Run from the repository root: python3 tools/scenes/glass_scene.py"""

from shell_scenes import write
from street_scenes import focus_pause, instance, level_end_screens, pause_button, pause_popup
from street_templates import any_state, controller, part, sound
from ui import ads_manager
from ui import (RETURN_KEY, Ids, call, calls, canvas, component, image, obj, rect, ref,
                diamond_balance, safe_panel, stretch, text)
from ui import backing, behind, icon_button

FOLDER = "resources/Glass/"
BROKEN_PANEL, PLAYER = "Glass/BrokenPanel", "Glass/Player"
LEFT_ARROW_KEY, RIGHT_ARROW_KEY = 276, 275

ROWS = 8
ROW_SPACING = 3.0
FIRST_ROW_Z = 3.0
PANEL_X = 1.1
PANEL_SIZE = (1.8, 0.08, 2.2)
RAIL_X = 2.3
PIT_DEPTH = 30

MATERIALS = {
    "Glass": {"color": "#BFE9FF70", "renderingMode": "Transparent"},
    "Safe": {"color": "#2ECC71C0", "renderingMode": "Transparent",
             "emissionColor": "#1E8449", "keywords": ["_EMISSION"]},
    "Frame": {"color": "#4D5656"},
    "Platform": {"color": "#7B7D7D"},
    "Pit": {"color": "#0B0F1A"},
    "Lamp": {"color": "#5D4E22", "emissionColor": "#FFD166"},
    "StageLamp": {"color": "#3D2F5C", "emissionColor": "#FF6FB5"},
}

PLAYER_ANIMATOR = controller(
    [("Walk", "Trigger"), ("Idle", "Trigger"), ("AngryIdle", "Trigger"), ("Death", "Trigger"),
     ("Jump", "Trigger")],
    [("Idle", {"motion": "Idle"}), ("Walking", {"motion": "Walk"}),
     ("Angry", {"motion": "AngryIdle"}),
     ("Jumping", {"motion": "Jump", "loop": False, "length": 0.75}),
     ("Dying", {"motion": "Death", "loop": False, "length": 1.2})],
    any_state(("Walking", "Walk"), ("Idle", "Idle"), ("Angry", "AngryIdle"), ("Dying", "Death"),
              ("Jumping", "Jump")) + [("Jumping", "Idle", {"exitTime": 1, "duration": 0.15})])


def material(name):
    return {"asset": "Glass/Materials/" + name}


def shape(name, primitive, colour, scale, position=(0, 0, 0), **settings):
    return obj(name, [component("MeshFilter", primitive=primitive),
                      component("MeshRenderer", materials=[material(colour)])],
               position=list(position), scale=list(scale), **settings)


def panel(name, x, surface_id):
    """Its origin is the top of the glass, where a jumper lands."""
    return obj(name, [
        component("BoxCollider", size=list(PANEL_SIZE), center=[0, -PANEL_SIZE[1] / 2, 0]),
        component("Break", brokenObject=BROKEN_PANEL, radius=2.0, power=60.0,
                  upwards=0.4, renderer_=ref(surface_id)),
    ], [shape("Surface", "Cube", "Glass", PANEL_SIZE, (0, -PANEL_SIZE[1] / 2, 0), id=surface_id)],
        position=[x, 0, 0])


def lamp(name, x, lamp_id):
    return obj(name, [], [
        shape("Post", "Cylinder", "Frame", (0.08, 0.35, 0.08), (0, 0.35, 0)),
        shape("Bulb", "Sphere", "Lamp", (0.22, 0.22, 0.22), (0, 0.78, 0), id=lamp_id),
    ], position=[x, 0, 0])


def glass_row(ids, row_id, z):
    """Two panels with a rail segment either side, so the rows built from it join into one
    railed bridge; lamps on the rails light up row by row."""
    left_surface, right_surface, left_lamp, right_lamp = (ids.take() for _ in range(4))
    left, right = ids.take(), ids.take()
    row = obj("Row", [component("GlassRow", glasses=[ref(left), ref(right)],
                               lights=[ref(left_lamp), ref(right_lamp)])], [
        panel("Left Panel", -PANEL_X, left_surface) | {"id": left},
        panel("Right Panel", PANEL_X, right_surface) | {"id": right},
        shape("Left Rail", "Cube", "Frame", (0.16, 0.16, ROW_SPACING), (-RAIL_X, -0.1, 0)),
        shape("Right Rail", "Cube", "Frame", (0.16, 0.16, ROW_SPACING), (RAIL_X, -0.1, 0)),
        shape("Crossbeam", "Cube", "Frame", (2 * RAIL_X, 0.12, 0.14),
              (0, -0.14, -ROW_SPACING / 2)),
        lamp("Left Lamp", -RAIL_X, left_lamp),
        lamp("Right Lamp", RAIL_X, right_lamp),
    ], id=row_id, position=[0, 0, z])
    return row


def broken_panel():
    """The panel in twelve loose shards that the blast throws apart."""
    columns, rows = 3, 4
    width, length = PANEL_SIZE[0] / columns, PANEL_SIZE[2] / rows
    shards = []
    for column in range(columns):
        for row in range(rows):
            x = (column + 0.5) * width - PANEL_SIZE[0] / 2
            z = (row + 0.5) * length - PANEL_SIZE[2] / 2
            shards.append(obj("Shard", [
                component("BoxCollider", size=[width * 0.92, PANEL_SIZE[1], length * 0.92]),
                component("Rigidbody", mass=0.4),
            ], [shape("Mesh", "Cube", "Glass", (width * 0.92, PANEL_SIZE[1], length * 0.92))],
                position=[x, -PANEL_SIZE[1] / 2, z], rotation=[0, (column * 7 + row * 13) % 20, 0]))
    return obj("Broken Panel", [], shards)


def player():
    """Moved by its jumps; the body inside is what goes limp and falls."""
    return obj("Player", [
        part("CapsuleCollider", 10, center=[0, 0.9, 0], radius=0.35, height=1.8),
        part("Rigidbody", 11, isKinematic=True, useGravity=False),
        # Keeps its state when the ragdoll switches it off: the body falls in its death pose
        # and the cameras know it fell.
        part("Animator", 12, controller={"asset": "Glass/PlayerAnimator"},
             keepStateOnDisable=True),
        part("AudioSource", 13, clip=sound("fall"), playOnAwake=False),
        component("MoveAiOnGlass", movementSpeed=4.0, rotationSpeed=6.0, animator=ref(12),
                  audioSource_=ref(13)),
        component("Ragdoll", regdollBones=[ref(10), ref(14)], rbOnBones=[ref(11), ref(15)],
                  animator=ref(12), forceOnRagdoll=True, force=40.0),
        component("PlayerJumpGlass"),
    ], [
        obj("Body", [
            part("CapsuleCollider", 14, center=[0, 0.9, 0], radius=0.3, height=1.8),
            part("Rigidbody", 15, mass=60.0),
            component("HumanoidFigure", shirtColor="#E84393", trousersColor="#2D3436",
                      hairColor="#1C1C1C", outfit="Hoodie"),
        ]),
    ], tag="Player")


def landing(ids, stage_lights, landing_row):
    """Placed by the bridge behind its last row: the platform reaches on from the landing row,
    with the stage lamps at its far end that light up once every row has."""
    left, right, lamps = ids.take(), ids.take(), []
    poles = []
    for number, x in enumerate((-2.6, 2.6)):
        lamp_ids = [ids.take() for _ in range(3)]
        lamps += lamp_ids
        poles.append(obj("Stage Pole " + str(number + 1), [], [
            shape("Pole", "Cylinder", "Frame", (0.15, 1.6, 0.15), (0, 1.6, 0)),
            *(shape("Lamp", "Sphere", "StageLamp", (0.35, 0.35, 0.35), (0, 1.2 + 0.7 * i, 0),
                    id=lamp_id) for i, lamp_id in enumerate(lamp_ids)),
        ], id=ids.take(), position=[x, 0, 7.5]))
    pulses = []
    for number, x in enumerate((-2.0, 2.0)):
        light = ids.take()
        pulses.append(obj("Pulse " + str(number + 1), [
            part("Light", light, type="Point", range=5, intensity=1.6, color="#FF6FB5"),
            component("loopMovement", startValue=3.0, endvalue=7.0, speed=1.5 + 0.4 * number,
                      light_=ref(light))], position=[x, 2.5, 6.0]))
    return obj("Landing", [], [
        obj("Platform", [component("BoxCollider", size=[6, 1, 8], center=[0, -0.5, 0])],
            [shape("Mesh", "Cube", "Platform", (6, 1, 8), (0, -0.5, 0))],
            position=[0, 0, 5.4]),
        obj("Landing Row", [component("GlassRow", glasses=[ref(left), ref(right)])], [
            obj("Left Spot", [component("Break", isGlass=False)], id=left,
                position=[-PANEL_X, 0, 0]),
            obj("Right Spot", [component("Break", isGlass=False)], id=right,
                position=[PANEL_X, 0, 0]),
        ], id=landing_row),
        obj("Stage Lights", [component("StageLights", stageLight=[ref(p["id"]) for p in poles],
                                       lightMesh=[ref(lamp_id) for lamp_id in lamps])],
            [*poles, *pulses], id=stage_lights),
    ], position=[0, 0, FIRST_ROW_Z + ROW_SPACING * ROWS])


def camera_rig(ids, player, confetti):
    """The rig follows the player: from above and behind while it jumps, looking on up the
    bridge, and down after its body once it falls."""
    play_cam, fall_cam, driven = ids.take(), ids.take(), ids.take()
    return obj("Camera Rig", [
        component("CameraManager", normelCam=ref(play_cam), deathCam=ref(fall_cam),
                  stateDrivenCam=ref(driven)),
        part("StateDrivenCamera", driven, animatedTarget=ref(player),
             instructions=[{"state": "Dying", "camera": ref(fall_cam)}]),
    ], [
        obj("Play Cam", [part("VirtualCamera", play_cam),
                         component("FramingTransposer", followOffset=[0, 6.5, -6.5])],
            rotation=[36, 0, 0]),
        obj("Fall Cam", [part("VirtualCamera", fall_cam, lookAt=ref(player, "Body")),
                         component("FramingTransposer", followOffset=[0, 4, -3.5])]),
        obj("Main Camera", [component("Camera", backgroundColor="#141B33"),
                            component("CameraBrain"), component("AudioListener")], [
            # In front of the view, thrown upwards, so it rains over the landing.
            obj("Confetti", [component("ParticleSystem", duration=3, loop=True,
                                       startLifetime=2.5, startSpeed=4, startSize=0.1,
                                       startColor="#FF6FB5", gravityModifier=0.4,
                                       emissionRate=90, shape="Cone", angle=40, radius=2)],
                id=confetti, active=False, position=[0, 1.5, 6], rotation=[-120, 0, 0]),
        ], tag="MainCamera", position=[0, 6.5, -6.5 + FIRST_ROW_Z - 3], rotation=[36, 0, 0]),
    ])


def start_screen(start, tap):
    """All of it is the tap: anywhere on the screen starts the level. The tap itself is clear;
    the dimming under it covers the whole screen, corners too."""
    return obj("Start Screen", [stretch(), image("#00000000"),
                                component("Button", onClick=calls(call(start, "TapToPlay")),
                                          shortcut=RETURN_KEY),
                                component("GameStartScreen")], [
        obj("Dim", [stretch(), image("#00000066", raycastTarget=False)]),
        obj("Card", [rect((0.5, 0.67), size=(1000, 520)), backing()]),
        obj("Title", [rect((0.5, 0.72), size=(1000, 200)), text("Glass Bridge", 110)]),
        obj("Rule", [rect((0.5, 0.62), size=(900, 200)),
                     text("Watch which panels light up green. Only those hold.", 52,
                          "#F5B041")]),
        *behind(obj("Tap", [rect((0.5, 0.2), size=(900, 140)), text("Tap to play", 72)],
                    id=tap), width=520, pad=(0, -10)),
    ], id=start, active=False)


def jump_controls(player, controls):
    """Shown once play starts; pressed before the bridge has shown its safe panels they do
    nothing. They go once the last row is crossed: the leap to the landing takes itself."""
    return obj("Gameplay", [stretch(), safe_panel()], [
        icon_button("Jump Left", "ArrowLeft", calls(call(player, "Jump", 0)), anchor=(0.25, 0),
                    position=(0, 260), size=(420, 300), color="#1F6FB2", label="Left",
                    label_size=60, shortcut=LEFT_ARROW_KEY),
        icon_button("Jump Right", "ArrowRight", calls(call(player, "Jump", 1)),
                    anchor=(0.75, 0), position=(0, 260), size=(420, 300), color="#1F6FB2",
                    label="Right", label_size=60, shortcut=RIGHT_ARROW_KEY),
    ], id=controls, active=False)


def rows_counter(counter):
    """Top middle: the row the player stands on, of all of them."""
    return behind(obj("Rows", [rect((0.5, 1), size=(360, 110), position=(0, -100)),
                               text("Row 0/" + str(ROWS), 60),
                               component("RowsCrossedText", text=ref(counter))], id=counter),
                  pad=(0, -6))


def glass_level():
    ids = Ids()
    manager, player, bridge, landing_row, stage_lights = (ids.take() for _ in range(5))
    start, controls, completed, failed, screens = (ids.take() for _ in range(5))
    first_row, second_row = ids.take(), ids.take()
    pause, confetti, counter = ids.take(), ids.take(), ids.take()
    return {"objects": [
        ads_manager(ids),
        camera_rig(ids, player, confetti),
        obj("Sun", [component("Light", type="Directional", intensity=0.55, color="#C9D6FF")],
            rotation=[55, -25, 0]),
        obj("Start Platform", [component("BoxCollider", size=[6, 1, 8], center=[0, -0.5, 0])],
            [shape("Mesh", "Cube", "Platform", (6, 1, 8), (0, -0.5, 0))],
            position=[0, 0, FIRST_ROW_Z - 1.6 - 4]),
        # Far below, where the shards and a faller come to rest.
        obj("Pit Floor", [component("BoxCollider", size=[60, 1, 120], center=[0, -0.5, 0])],
            [shape("Mesh", "Cube", "Pit", (60, 1, 120), (0, -0.5, 0))],
            position=[0, -PIT_DEPTH, 40]),
        # The jump faces the player along its own +X; its stand turns that up the bridge.
        obj("Player Stand", [], [
            instance(PLAYER, player, (0, 0, 0), (0, 90, 0))],
            position=[0, 0, FIRST_ROW_Z - 3], rotation=[0, -90, 0]),
        obj("Bridge", [component("GlassBrdgeHandler", columnCount=ROWS,
                                 glassRows=[ref(first_row), ref(second_row)],
                                 lastPoint=ref(landing_row),
                                 stageLights=ref(stage_lights))],
            [glass_row(ids, first_row, FIRST_ROW_Z),
             glass_row(ids, second_row, FIRST_ROW_Z + ROW_SPACING)], id=bridge),
        obj("Stage", [], [landing(ids, stage_lights, landing_row)]),
        obj("Game Manager", [
            component("TG.GameManager", temperedGlassHandler=ref(manager),
                      levelHandler=ref(manager), player=ref(player)),
            component("TemperedGlassHandler", brdgeHandler=ref(bridge), player=ref(player),
                      forceGlassBreak=1.0, greenMaterial=material("Safe"),
                      glassBreak=sound("glass_break")),
            component("LevelManager_TemperedGlass", canvasManagaer_RedLight=ref(screens),
                      player=ref(player)),
            component("FinalLeap", player=ref(player), controls=ref(controls)),
        ], id=manager),
        canvas("Canvas", [
            jump_controls(player, controls),
            *rows_counter(counter),
            pause_button(pause),
            diamond_balance(ids.take()),
            start_screen(start, ids.take()),
            *level_end_screens(completed, failed, "Across!", "The glass broke!",
                               stat=(ref(counter), "Reached: "), celebrate=[ref(confetti)]),
            pause_popup(pause),
        ]),
        *focus_pause(),
        obj("Screens", [
            component("TG.CanvasManager", startScreen=ref(start), gameplayScreen=ref(controls),
                      levelCompleted=ref(completed), levelFailed=ref(failed)),
            component("CanvasManagaer_RedLight", levelCompleted=ref(completed),
                      levelFailed=ref(failed)),
        ], id=screens),
    ]}


def write_all():
    write(FOLDER + "PlayerAnimator.json", PLAYER_ANIMATOR)
    for name, fields in MATERIALS.items():
        write(FOLDER + "Materials/" + name + ".json", {"asset": "Material", "fields": fields})
    write("resources/" + BROKEN_PANEL + ".json", broken_panel())
    write("resources/" + PLAYER + ".json", player())


if __name__ == "__main__":
    write_all()
    write("scenes/GlassBridge.json", glass_level())
