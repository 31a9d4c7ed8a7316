"""Writes the streets and the templates they are built from: each street has its houses (one
bell each, rung in order), the neighbours that come out once their bell has rung, the security
cameras and radar lights, the exit, the player and the camera rig; its HUD has the bell counter,
the message line, the heat bar, the joystick, the ring button and the pause button, with the
completed, failed and pause screens over it.
Run from the repository root: python3 tools/scenes/street_scenes.py"""

from shell_scenes import write
from street_templates import (CAMERA_RIG, EXIT, HOUSE, NEIGHBOUR, ONLOOKER, PLAYER,
                              RADAR_LIGHT, SECURITY_CAMERA, sound, write_all)
from street_templates import (CARS, FOLLOW_HEIGHT, HIDING_SPOTS, OBSTACLE_LAYER,
                              PARKED_CAR, ROOFS, TREE, WALLS, ZOOMED_OUT_HEIGHT, material)
from ui import ads_manager
from ui import (ESCAPE_KEY, RETURN_KEY, SPACE_KEY, Ids, button, call, calls, canvas, component,
                as_popup, diamond_balance, image, obj, rect, ref, safe_area, safe_panel, stretch,
                text)
from ui import (DARK_LABEL, MAIN_ACTION, SIDE_ACTION, backing, behind, icon,
                icon_button)
from ui import promotion_panel, rate_manager, rate_popup

# Houses stand this far either side of the street's middle, their doors facing it.
HOUSE_OFFSET = 8
GROUND_WIDTH = 30
# Low enough to see over from the follow camera.
FENCE_HEIGHT = 1.2
ROAD_HALF_WIDTH = HOUSE_OFFSET - 2.5
PAVEMENT_WIDTH = 2.5
PAVEMENT_MIDDLE = ROAD_HALF_WIDTH + PAVEMENT_WIDTH / 2
LAWN_WIDTH = GROUND_WIDTH / 2 - ROAD_HALF_WIDTH - PAVEMENT_WIDTH
LAWN_MIDDLE = GROUND_WIDTH / 2 - LAWN_WIDTH / 2
LEFT, RIGHT = -1, 1
SHIRTS = ["#C0392B", "#27AE60", "#D35400", "#16A085", "#8E44AD", "#F1C40F", "#2C3E50"]
OUTFITS = ["Casual", "Suit", "Dress", "Casual", "Hoodie", "Dress", "Suit"]
# The walker animations a waypoint asks for.
WALK, IDLE = 1, 2


def end_screen(name, title, color, screen_type, buttons, screen_id, jingle, stat=None,
               celebrate=()):
    """stat: (a HUD text's reference, what goes before it) for the line under the title that
    tells how the level went; celebrate: objects that come on with the screen (confetti). The
    level stays in sight, dimmed, behind the window."""
    extras = []
    lines = []
    if stat is not None:
        source, prefix = stat
        extras.append(component("EndScreenStat", source=source,
                                label=ref(screen_id, "Window/Stat"), prefix=prefix))
        lines.append(obj("Stat", [rect((0.5, 1), size=(820, 100), position=(0, -270)),
                                  text("", 56, "#FDEBD0")]))
    if celebrate:
        extras.append(component("ShowWithScreen", objects=list(celebrate)))
    return as_popup(obj(name, [stretch(), image("#00000080"), component(screen_type),
                               component("AudioSource", clip=sound(jingle), playOnAwake=True),
                               *extras], [
        obj("Window", [rect(size=(900, 900)), image(color, sprite="Rounded")], [
            obj("Title", [rect((0.5, 1), size=(860, 200), position=(0, -140)),
                          text(title, 84)]),
            *lines,
            *buttons,
        ]),
    ], id=screen_id, active=False))


WON_PANEL, LOST_PANEL = "#1D6B3E", "#922B21"


def main_button(name, label, on_click, position, **settings):
    """An end screen's main action: amber with a dark label, clear on either panel."""
    return button(name, label, on_click, anchor=(0.5, 0.5), position=position,
                  color=MAIN_ACTION, label_color=DARK_LABEL, **settings)


def side_button(name, label, on_click, position, **settings):
    return button(name, label, on_click, anchor=(0.5, 0.5), position=position,
                  color=SIDE_ACTION, label_color=DARK_LABEL, **settings)


def completed_screen(completed, won, stat=None, celebrate=()):
    """The completed screen: Next advances the level and moves on; Home."""
    return end_screen("Level Completed", won, WON_PANEL, "LevelCompleted", [
        main_button("Next", "Next", calls(call(completed, "SetLevelCompelete"),
                                          call(completed, "NextLevel")),
                    (0, -30), shortcut=RETURN_KEY),
        side_button("Home", "Home", calls(call(completed, "Home")), (0, -220)),
    ], completed, "level_complete", stat, celebrate)


def failed_screen(failed, lost, stat=None):
    """The failed screen: Try again; Home."""
    return end_screen("Level Failed", lost, LOST_PANEL, "LevelFailed", [
        main_button("Retry", "Try again", calls(call(failed, "Restart")), (0, -30),
                    shortcut=RETURN_KEY),
        side_button("Home", "Home", calls(call(failed, "Home")), (0, -220)),
    ], failed, "level_failed", stat)


def level_end_screens(completed, failed, won, lost, stat=None, celebrate=()):
    """The completed and the failed screen, titled `won` and `lost`; both tell `stat`."""
    return [completed_screen(completed, won, stat, celebrate), failed_screen(failed, lost, stat)]


def pause_button(pause, audio=None, anchor=(1, 1), position=(-110, -110)):
    """The HUD's pause button (Esc too): it opens the popup made by pause_popup."""
    sounds = [call(audio, "ActivatePopUp")] if audio is not None else []
    return icon_button("Pause", "Pause", calls(call(pause, "PauseButton"), *sounds),
                       anchor=anchor, position=position, size=(150, 150), color="#4A5A6A",
                       shortcut=ESCAPE_KEY)


def pause_popup(pause, audio=None):
    """A level's pause popup, over everything else on its canvas; Esc resumes."""
    sounds = [call(audio, "DisablePopUp")] if audio is not None else []
    return as_popup(obj("Pause Popup", [stretch(), image("#00000099"), component("PausePopUp")], [
        obj("Window", [rect(size=(900, 900)), image("#2C3E50", sprite="Rounded")], [
            obj("Title", [rect((0.5, 1), size=(860, 200), position=(0, -140)),
                          text("Paused", 84)]),
            main_button("Resume", "Resume", calls(call(pause, "Resume"), *sounds), (0, 100),
                        shortcut=ESCAPE_KEY),
            button("Restart", "Restart", calls(call(pause, "Restart")), anchor=(0.5, 0.5),
                   position=(0, -80), color="#E67E22", label_color=DARK_LABEL),
            side_button("Home", "Home", calls(call(pause, "Home")), (0, -260)),
        ]),
    ], id=pause, active=False))


def focus_pause():
    """Losing the window's focus opens the level's pause popup; with it, the safe-area watcher
    every level's HUD follows."""
    return [obj("Focus Pause", [component("PauseOnFocusLoss")]), safe_area()]


def instance(template, object_id, position, rotation=None, overrides=(), **settings):
    node = {"template": template, "position": list(position)}
    if object_id is not None:
        node["id"] = object_id
    if rotation is not None:
        node["rotation"] = list(rotation)
    if overrides:
        node["overrides"] = list(overrides)
    node.update(settings)
    return node


def override(type_name, path=None, **fields):
    entry = {"type": type_name, "fields": fields}
    if path:
        entry["path"] = path
    return entry


def waypoint(object_id, name, position, next_point=None, **fields):
    if next_point is not None:
        fields["nextPoint"] = ref(next_point)
    return obj(name, [component("VehicleWaypoint", radius=0.3, **fields)],
               position=list(position), id=object_id)


def house_with_neighbour(ids, number, side, z, with_neighbour, look):
    """A house on one side of the street, and its neighbour with the walk out to the street
    to look around and back in; its walls and roof take the street's turn of colours."""
    house_id = ids.take()
    door = (side * HOUSE_OFFSET, 0, z)
    out = -side

    def along(steps):
        return [door[0] + out * steps, 0, z]

    objects = []
    pick = look["colours"] + number
    window = "LitWindow" if look.get("night") else "Window"
    overrides = [
        override("MeshRenderer", "Walls/Mesh",
                 materials=[material("Wall" + str(pick % len(WALLS) + 1))]),
        *(override("MeshRenderer", "Walls/" + roof,
                   materials=[material("Roof" + str(pick * 3 % len(ROOFS) + 1))])
          for roof in ("Front Roof", "Back Roof")),
        *(override("MeshRenderer", "Walls/" + pane, materials=[material(window)])
          for pane in ("Left Window", "Right Window")),
    ]
    if with_neighbour:
        neighbour, porch, lookout, home = ids.take(), ids.take(), ids.take(), ids.take()
        overrides.append(override("BellRing", "Bell", _AI=ref(neighbour)))
        objects += [
            instance(NEIGHBOUR, neighbour, along(-1.5), (0, 90 * out, 0),
                     [override("FollowAI", target=ref(porch)),
                      override("HumanoidFigure", "Body",
                               shirtColor=SHIRTS[number % len(SHIRTS)],
                               outfit=OUTFITS[number % len(OUTFITS)])],
                     name="Neighbour " + str(number), active=False),
            obj("Walk " + str(number), [], [
                waypoint(porch, "Porch", along(2), lookout, speed=1.5, animType=WALK),
                waypoint(lookout, "Lookout", along(4), home, speed=1.5, animType=IDLE,
                         waitTime=8, afterWaitAnimType=WALK, radarState=True),
                waypoint(home, "Home", along(-1.5), animType=IDLE),
            ]),
        ]
    house = instance(HOUSE, house_id, door, (0, 90 * side, 0), overrides,
                     name="House " + str(number))
    return house_id, [house] + objects, neighbour if with_neighbour else None


def fence(name, size, position):
    return obj(name, [component("BoxCollider", size=list(size), center=[0, size[1] / 2, 0])],
               [obj("Mesh", [component("MeshFilter", primitive="Cube"),
                             component("MeshRenderer",
                                       materials=[{"asset": "Street/Materials/Fence"}])],
                    position=[0, size[1] / 2, 0], scale=list(size))],
               position=list(position), layer=OBSTACLE_LAYER)


def surface(name, colour, width, length, x=0.0):
    """A flat painted strip of the ground; it has no collider of its own."""
    return obj(name, [component("MeshFilter", primitive="Plane"),
                      component("MeshRenderer", materials=[{"asset": "Street/Materials/" + colour}])],
               position=[x, 0, 0], scale=[width / 10, 1, length / 10])


def lane_lines(length, marking):
    """Dashed lines down the road, either side of the middle; paint only, nothing to bump."""
    dashes = []
    for side in (LEFT, RIGHT):
        for step in range(int(length // 4)):
            dashes.append(obj("Dash", [component("MeshFilter", primitive="Cube"),
                                       component("MeshRenderer", materials=[material(marking)],
                                                 castShadows=False)],
                              position=[side * 2.6, 0.01, step * 4 + 1 - length / 2],
                              scale=[0.18, 0.02, 1.8]))
    return obj("Lane Lines", [], dashes)


def ground(length, middle, lawn="Ground", road="Road", marking=None):
    """The street's ground, fenced all round so nobody walks off its edge."""
    half_width, half_length = GROUND_WIDTH / 2, length / 2
    return obj("Ground", [component("BoxCollider", size=[GROUND_WIDTH, 1, length],
                                    center=[0, -0.5, 0])], [
        # Side by side, never over each other, so no pixel of the ground is drawn twice: the
        # road between the houses, a pavement along each row of doors, lawns beyond.
        surface("Road", road, 2 * ROAD_HALF_WIDTH, length),
        *([lane_lines(length, marking)] if marking else []),
        surface("Left Pavement", "Pavement", PAVEMENT_WIDTH, length, -PAVEMENT_MIDDLE),
        surface("Right Pavement", "Pavement", PAVEMENT_WIDTH, length, PAVEMENT_MIDDLE),
        surface("Left Lawn", lawn, LAWN_WIDTH, length, -LAWN_MIDDLE),
        surface("Right Lawn", lawn, LAWN_WIDTH, length, LAWN_MIDDLE),
        fence("Left Fence", (0.2, FENCE_HEIGHT, length), (-half_width, 0, 0)),
        fence("Right Fence", (0.2, FENCE_HEIGHT, length), (half_width, 0, 0)),
        fence("Near Fence", (GROUND_WIDTH, FENCE_HEIGHT, 0.2), (0, 0, -half_length)),
        fence("Far Fence", (GROUND_WIDTH, FENCE_HEIGHT, 0.2), (0, 0, half_length)),
    ], position=[0, 0, middle])


def security_camera(side, z):
    """On a post at one edge, watching a patch of that half of the street."""
    return instance(SECURITY_CAMERA, None, (side * (HOUSE_OFFSET - 2), 3, z), (0, -90 * side, 0))


def radar_post(side, z):
    """At one edge; the light swings about the post's facing, across the street."""
    return obj("Lamp Post", [], [
        obj("Pole", [component("MeshFilter", primitive="Cylinder"),
                     component("MeshRenderer", materials=[{"asset": "Street/Materials/Post"}])],
            position=[0, 0.6, 0], scale=[0.15, 0.6, 0.15]),
        instance(RADAR_LIGHT, None, (0, 1.2, 0))],
               position=[side * (HOUSE_OFFSET - 1), 0, z], rotation=[0, -90 * side, 0])


def sun(look):
    return obj("Sun", [component("Light", type="Directional", intensity=look["light"],
                                 color=look["sun"])], rotation=list(look["angle"]))


# The time of day and the colours each street is seen in from its first frame: the sky, the
# sun's colour, strength and height, the lawns, road and markings (one palette), the turn of
# house colours, the trees' crowns.
LOOKS = {
    "Maple Street": {"sky": "#87CEEB", "sun": "#FFF4E0", "light": 1.0, "angle": (50, -30, 0),
                     "palette": 1, "colours": 0, "crown": "Blossom"},
    "Birch Lane": {"sky": "#9AD0F5", "sun": "#FFFFFF", "light": 1.0, "angle": (68, 20, 0),
                   "palette": 2, "colours": 2, "crown": "Leaves"},
    "Cedar Close": {"sky": "#F5B983", "sun": "#FFDDB0", "light": 1.0, "angle": (30, -60, 0),
                    "palette": 3, "colours": 4, "crown": "Leaves"},
    "Elm Avenue": {"sky": "#AEB6BF", "sun": "#E5E8E8", "light": 0.85, "angle": (62, 10, 0),
                   "palette": 4, "colours": 1, "crown": "Leaves"},
    "Willow Row": {"sky": "#1B2440", "sun": "#A9BCFF", "light": 0.55, "angle": (45, 30, 0),
                   "palette": 5, "colours": 3, "crown": "Leaves", "night": True},
    "Bonus Street": {"sky": "#F1948A", "sun": "#FFB3A7", "light": 0.95, "angle": (24, 50, 0),
                     "palette": 6, "colours": 5, "crown": "Blossom"},
}


def garden_trees(houses, exit_z, crown):
    """Trees on the lawns between the houses, where nobody walks."""
    trees = []
    for side in (LEFT, RIGHT):
        doors = [z for house_side, z, _ in houses if house_side == side]
        for z in range(-6, exit_z + 4, 5):
            if all(abs(z - door) > 4.5 for door in doors):
                trees.append(instance(TREE, None, (side * 11.5, 0, z), overrides=[
                    override("MeshRenderer", "Crown", materials=[material(crown)])]))
    return trees


def hiding_spot(number, x, z):
    """A parked car, a hedge or a pair of bins, in turn."""
    template = HIDING_SPOTS[number % len(HIDING_SPOTS)]
    overrides = []
    if template == PARKED_CAR:
        overrides.append(override("MeshRenderer", "Body",
                                  materials=[material("Car" + str(number % len(CARS) + 1))]))
    return instance(template, None, (x, 0, z), overrides=overrides)


def crowd():
    """Onlookers on the pavements by the start, cheering the player off; the crowd goes for
    good once the player is well up the street."""
    spots = [(side * x, 0, z) for side in (LEFT, RIGHT)
             for x, z in ((6.2, -7), (6.8, -5.5), (6.2, -4))]
    return obj("Crowd", [component("Crowd")], [
        instance(ONLOOKER, None, spot, (0, -90 if spot[0] > 0 else 90, 0), [
            override("HumanoidFigure", "Body", shirtColor=SHIRTS[number % len(SHIRTS)],
                     outfit=OUTFITS[(number + 1) % len(OUTFITS)])])
        for number, spot in enumerate(spots)])


def police(ids, exit_z):
    """Called once the heat bar is full: the car drives up the street to a stop short of the
    exit and the officer patrols back down it with his cone."""
    group, car, stop, officer, get_out, lookout = (ids.take() for _ in range(6))
    return group, obj("Police", [component("PoliceManager", vehicle=ref(car),
                                           policeAi=ref(officer), targetWaypoint=ref(get_out))], [
        obj("Car", [component("Rigidbody", isKinematic=True, useGravity=False),
                    component("BoxCollider", isTrigger=True, size=[2, 1.6, 4], center=[0, 0.8, 0]),
                    component("Vehicle", policeManager=ref(group), target=ref(stop),
                              movementSpeed=8),
                    component("AudioSource", clip=sound("police_siren"), loop=True,
                              playOnAwake=True, spatialBlend=0.8, minDistance=5,
                              maxDistance=60)], [
            obj("Body", [component("MeshFilter", primitive="Cube"),
                         component("MeshRenderer", materials=[{"asset": "Street/Materials/Police"}])],
                position=[0, 0.7, 0], scale=[2, 1, 4]),
            obj("Cabin", [component("MeshFilter", primitive="Cube"),
                          component("MeshRenderer", materials=[{"asset": "Street/Materials/Window"}])],
                position=[0, 1.45, -0.2], scale=[1.8, 0.55, 2]),
            *(obj("Wheel", [component("MeshFilter", primitive="Cylinder"),
                            component("MeshRenderer",
                                      materials=[{"asset": "Street/Materials/Tyre"}])],
                  position=[x, 0.35, z], rotation=[0, 0, 90], scale=[0.7, 0.15, 0.7])
              for x in (-1.05, 1.05) for z in (-1.3, 1.3)),
            obj("Siren", [component("MeshFilter", primitive="Sphere"),
                          component("MeshRenderer", materials=[{"asset": "Street/Materials/Siren"}])],
                position=[0, 1.8, -0.2], scale=[0.6, 0.3, 0.6]),
        ], id=car, position=[0, 0, exit_z + 6], rotation=[0, 180, 0]),
        obj("Car Stop", [], id=stop, position=[0, 0, exit_z - 4]),
        instance(NEIGHBOUR, officer, (2, 0, exit_z - 4), (0, 180, 0), [
            override("FollowAI", movementSpeed=2.5),
            override("HumanoidFigure", "Body", shirtColor="#1F3A93", trousersColor="#1B2631",
                     outfit="Police")], name="Officer", active=False),
        obj("Patrol", [], [
            waypoint(get_out, "Get Out", (2, 0, exit_z - 4), lookout, speed=2.5, animType=WALK),
            waypoint(lookout, "Lookout", (2, 0, exit_z - 14), get_out, speed=2.5, animType=IDLE,
                     waitTime=4, afterWaitAnimType=WALK, radarState=True),
        ]),
    ], id=group, active=False)


def ring_button(ring):
    """Shown while the player stands at a bell; its relay rings that bell."""
    relay = icon_button("Ring", "Bell", calls(call(ring, "RingBellButtonPressed")),
                        anchor=(1, 0), position=(-240, 300), size=(300, 300), color="#F5B041",
                        icon_color=DARK_LABEL, label="Ring", label_size=60, id=ring,
                        active=False, shortcut=SPACE_KEY)
    relay["components"].append(component("CanvasHandler"))
    return relay


def sneak_button(ids, player):
    """Switches sneaking on and off; its face shows which: purple "Sneak" while walking freely,
    green "Sneaking" with a bright rim while on tiptoe."""
    sneak = ids.take()

    def face(name, label, colour, inset=0, **settings):
        return obj(name, [rect((0, 0), (1, 1), size=(-inset, -inset)),
                          image(colour, sprite="Rounded", raycastTarget=False)], [
            icon("Icon", "Sneak", size=(80, 80), anchor=(0, 0.5), position=(60, 0)),
            obj("Label", [rect((0, 0), (1, 1), size=(-110, 0), position=(50, 0)),
                          text(label, 40)]),
        ], **settings)
    # The button's own pale colour shows round the "On" face as a rim.
    toggle = button("Sneak", "", calls(call(player, "SneekIsActive")), anchor=(1, 0),
                    position=(-240, 620), size=(300, 140), color="#F4F6F7", id=sneak)
    toggle["children"] = [face("Off", "Sneak", "#6C3483"),
                          face("On", "Sneaking", "#1E8449", inset=16, active=False)]
    toggle["components"].append(component("SneakButtonFace", player=ref(player),
                                           onFace=ref(sneak, "On"), offFace=ref(sneak, "Off")))
    return toggle


def hud_controls(ids, ring, heat):
    joystick = ids.take()
    return joystick, [
        obj("Heat", [rect((0.5, 1), size=(640, 50), position=(30, -200)),
                     component("CanvasGroup"),
                     component("LevelProgress", progressBar=ref(heat, "Bar"),
                               canvasGroup=ref(heat), heatBar=ref(heat, "Heat Icon"),
                               policeBar=ref(heat, "Police Icon"))], [
            # Opaque, so the bar reads the same over the road and the lawn.
            obj("Track", [stretch(), image("#1B2631", sprite="Rounded", raycastTarget=False)]),
            obj("Bar", [rect((0, 0), (1, 1), size=(-12, -12)),
                        image("#E74C3C", type=1, fillMethod=0, fillAmount=0)]),
            obj("Icon Badge", [rect((0, 0.5), size=(104, 104), position=(-62, 0)), backing()]),
            icon("Heat Icon", "Heat", "#FF8C1A", (80, 80), anchor=(0, 0.5), position=(-62, 0)),
            icon("Police Icon", "Police", "#5DADE2", (80, 80), anchor=(0, 0.5),
                 position=(-62, 0), active=False),
        ], id=heat),
        obj("Joystick", [rect((0, 0), size=(360, 360), position=(260, 300)),
                         image("#FFFFFF40"), component("Joystick", handle=ref(joystick, "Handle"))],
            [obj("Handle", [rect(size=(160, 160)), image("#FFFFFFA0")])], id=joystick),
        ring_button(ring),
        zoom_button(ids.take()),
    ]


def escape_hint(hint, neighbours):
    """Under the message line: what to do while a neighbour is out."""
    return behind(obj("Escape Hint", [rect((0.5, 0.7), size=(1000, 90)),
                                      text("", 44, "#F5B041"),
                                      component("EscapeHint", hint=ref(hint),
                                                neighbours=neighbours)], id=hint),
                  pad=(-120, 20))


def zoom_button(zoom):
    """Under the pause button: brings the follow camera closer or takes it back up; the next
    street starts where the player left it."""
    def face(name, sprite):
        return obj(name, [stretch(), image("#4A5A6A")], [icon("Icon", sprite, size=(104, 104))],
                   active=False)
    toggle = button("Zoom", "", calls(call(zoom, "CameraZoomButton")), anchor=(1, 1),
                    position=(-110, -290), size=(150, 150), color="#4A5A6A", id=zoom)
    # A magnifier with a plus takes the camera closer, with a minus farther.
    toggle["children"] = [face("Zoom In", "ZoomIn"), face("Zoom Out", "ZoomOut")]
    # In is the rig's own height; out is higher, to see more of the street.
    toggle["components"].append(component("CameraZoom", plusImage=ref(zoom, "Zoom In"),
                                           minusImage=ref(zoom, "Zoom Out"),
                                           zoomInValue=FOLLOW_HEIGHT,
                                           zoomOutValue=ZOOMED_OUT_HEIGHT))
    return toggle


def with_promotion(ids, screens, rate):
    """Each end screen shows the promotion panel under its window; the completed screen of every
    third street also puts up the rate-us popup (its rate manager starts with the screen)."""
    for screen in screens:
        screen["children"] = screen["children"] + [promotion_panel(ids, anchor=(0.5, 0.12))]
    screens[0]["children"].append(rate_manager(ids.take(), rate))
    return screens


def street(title, houses, exit_z, cameras=(), radars=(), crates=(), onlookers=False,
           with_police=False, sneaking=False, teaches=False):
    """crates: where the hiding spots stand."""
    look = LOOKS[title]
    """houses: (side, z, with a neighbour) in the order their bells are rung; cameras and radar
    lights: (side, z); crates: (x, z). A street that teaches says how to get away from each
    neighbour while she is out."""
    ids = Ids()
    gm, hub, message_box, line, hud, counter, completed, failed, pause = (
        ids.take() for _ in range(9))
    player, rig, exit_point, ring, heat, audio, fade = (ids.take() for _ in range(7))
    rate = ids.take()
    bells, street_objects, neighbours = [], [], []
    for number, (side, z, with_neighbour) in enumerate(houses, start=1):
        house_id, objects, neighbour = house_with_neighbour(ids, number, side, z, with_neighbour,
                                                            look)
        bells.append(ref(house_id, "Bell"))
        street_objects += objects
        if neighbour is not None:
            neighbours.append(ref(neighbour))
    joystick, controls = hud_controls(ids, ring, heat)
    if sneaking:
        controls.append(sneak_button(ids, player))
    police_group, police_objects = police(ids, exit_z) if with_police else (None, None)
    # The ground runs well behind the start, so the follow camera never looks past its edge.
    near_edge, far_edge = -16, exit_z + 8
    length = far_edge - near_edge
    return {"objects": [
        ads_manager(ids),
        ground(length, (near_edge + far_edge) / 2, "Lawn" + str(look["palette"]),
               "Road" + str(look["palette"]), "Marking" + str(look["palette"])),
        instance(CAMERA_RIG, rig, (0, 0, 0), overrides=[
            override("VirtualCamera", "Follow Cam", follow=ref(player), lookAt=ref(player)),
            override("Camera", "Main Camera", backgroundColor=look["sky"])]),
        instance(PLAYER, player, (0, 0, -4), overrides=[
            override("PlayerCharacter", joystick=ref(joystick))]),
        *street_objects,
        *(security_camera(side, z) for side, z in cameras),
        *(radar_post(side, z) for side, z in radars),
        *(hiding_spot(number, x, z) for number, (x, z) in enumerate(crates)),
        *garden_trees(houses, exit_z, look["crown"]),
        *([crowd()] if onlookers else []),
        *([police_objects] if police_objects else []),
        sun(look),
        obj("Audio", [component("AudioSource"),
                      component("AudioManager", activatePopUp=sound("popup_in"),
                                disablePopUp=sound("popup_out"), audioSource=ref(audio))],
            id=audio),
        instance(EXIT, exit_point, (0, 0, exit_z), active=False),
        obj("Game Manager", [
            component("GameManager", LM=ref(gm), playerAnimator=ref(player),
                      directionalArrow=ref(player, "Arrow"), finishPoint=ref(exit_point),
                      cameraManager=ref(rig),
                      **({"policeManager": ref(police_group)} if police_group else {})),
            component("LevelManager", targets=bells + [ref(exit_point)]),
        ], id=gm),
        canvas("Canvas", [
            obj("HUD", [stretch(), safe_panel()], [
                *behind(obj("Street", [rect((0.5, 1), size=(900, 120), position=(0, -90)),
                                       text(title, 56)], id=ids.take()),
                        width=len(title) * 32 + 90, pad=(0, -14)),
                obj("Bells Backing", [rect((0, 1), size=(260, 110), position=(165, -90)),
                                      backing()]),
                icon("Bell Icon", "Bell", "#F5B041", (70, 70), anchor=(0, 1),
                     position=(85, -90)),
                obj("Bells", [rect((0, 1), size=(160, 120), position=(205, -90)),
                              text("0/0", 60, "#F5B041")], id=counter),
                *(escape_hint(ids.take(), neighbours) if teaches else []),
                diamond_balance(ids.take(), position=(190, -300)),
                pause_button(pause, audio),
                *controls,
            ], id=hud),
            obj("Message", [rect((0.5, 0.76), size=(1000, 120)),
                            component("MassageBox", massageText=ref(line))], [
                *behind(obj("Line", [stretch(), text("", 60)], id=line, active=False),
                        pad=(-400, -20)),
            ], id=message_box),
            *with_promotion(ids, level_end_screens(completed, failed, "Street cleared!", "Caught!",
                                                   stat=(ref(counter), "Bells rung: "),
                                                   celebrate=[ref(rig, "Main Camera/Confetti")]),
                            rate),
            pause_popup(pause, audio),
            rate_popup(rate),
            # Over everything, and never in the way of a tap.
            obj("Fade", [stretch(), image("#000000CC", raycastTarget=False),
                         component("Animator", controller={"asset": "Street/FadeAnimator"}),
                         component("GraphicFade"), component("FadeEffect", animator=ref(fade))],
                id=fade),
        ]),
        obj("Canvas Manager", [component(
            "CanvasManager", fadeEffect=ref(fade), levelCompleted=ref(completed),
            levelFailed=ref(failed),
            pausePopUp=ref(pause), massageBox=ref(message_box), HUD=ref(hud),
            bellStatsText=ref(counter), ringBell=ref(ring), levelProgress=ref(heat))], id=hub),
        *focus_pause(),
    ]}


if __name__ == "__main__":
    write_all(write)
    # The first street teaches: two bells, one neighbour, nothing else watching.
    write("scenes/Street01.json", street("Maple Street", [(LEFT, 6, True), (RIGHT, 16, False)],
                                         exit_z=26, teaches=True))
    write("scenes/Street02.json", street(
        "Birch Lane", [(LEFT, 6, True), (RIGHT, 16, False), (LEFT, 28, True)], exit_z=38,
        cameras=[(LEFT, 20)]))
    write("scenes/Street03.json", street(
        "Cedar Close", [(RIGHT, 6, True), (LEFT, 16, True), (RIGHT, 26, False)], exit_z=36,
        radars=[(RIGHT, 18)], crates=[(-3, 10), (3, 30)], sneaking=True))
    write("scenes/Street04.json", street(
        "Elm Avenue",
        [(LEFT, 6, True), (RIGHT, 14, True), (LEFT, 24, True), (RIGHT, 34, False)], exit_z=46,
        cameras=[(LEFT, 18)], radars=[(RIGHT, 26)], crates=[(2, 9), (-2, 30), (4, 40)],
        onlookers=True, sneaking=True))
    write("scenes/Street05.json", street(
        "Willow Row",
        [(LEFT, 6, True), (RIGHT, 12, True), (LEFT, 22, True), (RIGHT, 30, True),
         (LEFT, 40, False)], exit_z=52,
        cameras=[(LEFT, 16), (RIGHT, 36)], radars=[(RIGHT, 20), (LEFT, 46)],
        crates=[(3, 8), (-3, 18), (2, 26), (-2, 34), (3, 44)], onlookers=True, with_police=True,
        sneaking=True))
    # The build's last scene, behind the menu's Play button: the hardest street.
    write("scenes/Bonus.json", street(
        "Bonus Street",
        [(LEFT, 6, True), (RIGHT, 14, True), (LEFT, 24, False), (RIGHT, 32, True),
         (LEFT, 42, True), (RIGHT, 50, True)], exit_z=62,
        cameras=[(LEFT, 18), (RIGHT, 44)], radars=[(RIGHT, 26), (LEFT, 54)],
        crates=[(3, 10), (-2, 20), (2, 36), (-3, 48), (3, 56)], onlookers=True, with_police=True,
        sneaking=True))
