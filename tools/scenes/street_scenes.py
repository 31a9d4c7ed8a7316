"""Writes the streets and the templates they are built from: each street has its houses (one
bell each, rung in order), the neighbours that come out once their bell has rung, the security
cameras and radar lights, the exit, the player and the camera rig; its HUD has the bell counter,
the message line, the heat bar, the joystick, the ring button and the pause button, with the
completed, failed and pause screens over it.
Run from the repository root: python3 tools/scenes/street_scenes.py"""

from shell_scenes import write
from street_templates import (CAMERA_RIG, EXIT, HOUSE, NEIGHBOUR, PLAYER, RADAR_LIGHT,
                              SECURITY_CAMERA, write_all)
from ui import Ids, button, call, calls, canvas, component, image, obj, rect, ref, stretch, text

# Houses stand this far either side of the street's middle, their doors facing it.
HOUSE_OFFSET = 8
LEFT, RIGHT = -1, 1
# The walker animations a waypoint asks for.
WALK, IDLE = 1, 2


def end_screen(name, title, color, screen_type, buttons, screen_id):
    return obj(name, [stretch(), image("#000000C0"), component(screen_type)], [
        obj("Window", [rect(size=(900, 900)), image(color)], [
            obj("Title", [rect((0.5, 1), size=(860, 200), position=(0, -140)),
                          text(title, 84)]),
            *buttons,
        ]),
    ], id=screen_id, active=False)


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


def house_with_neighbour(ids, number, side, z, with_neighbour):
    """A house on one side of the street, and its neighbour with the walk out to the street
    to look around and back in."""
    house_id = ids.take()
    door = (side * HOUSE_OFFSET, 0, z)
    out = -side

    def along(steps):
        return [door[0] + out * steps, 0, z]

    objects = []
    overrides = []
    if with_neighbour:
        neighbour, porch, lookout, home = ids.take(), ids.take(), ids.take(), ids.take()
        overrides.append(override("BellRing", "Bell", _AI=ref(neighbour)))
        objects += [
            instance(NEIGHBOUR, neighbour, along(-1.5), (0, 90 * out, 0),
                     [override("FollowAI", target=ref(porch))],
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
    return house_id, [house] + objects


def ground(length, middle):
    return obj("Ground", [component("BoxCollider", size=[30, 1, length], center=[0, -0.5, 0])],
               [obj("Surface", [component("MeshFilter", primitive="Plane"),
                                component("MeshRenderer",
                                          materials=[{"asset": "Street/Materials/Ground"}])],
                    scale=[3, 1, length / 10])], position=[0, 0, middle])


def security_camera(z):
    """On a post at the left edge, watching the left half of the street."""
    return instance(SECURITY_CAMERA, None, (-HOUSE_OFFSET + 2, 3, z), (0, 90, 0))


def radar_post(z):
    """At the right edge; the light swings about the post's facing, across the street."""
    return obj("Lamp Post", [], [instance(RADAR_LIGHT, None, (0, 1.2, 0))],
               position=[HOUSE_OFFSET - 1, 0, z], rotation=[0, -90, 0])


def ring_button(ring):
    """Shown while the player stands at a bell; its relay rings that bell."""
    relay = button("Ring", "Ring", calls(call(ring, "RingBellButtonPressed")), anchor=(1, 0),
                   position=(-240, 300), size=(300, 300), color="#F5B041", label_size=64,
                   id=ring, active=False)
    relay["components"].append(component("CanvasHandler"))
    return relay


def hud_controls(ids, ring, heat):
    joystick = ids.take()
    return joystick, [
        obj("Heat", [rect((0.5, 1), size=(700, 50), position=(0, -200)),
                     component("CanvasGroup"),
                     component("LevelProgress", progressBar=ref(heat, "Bar"),
                               canvasGroup=ref(heat), heatBar=ref(heat, "Heat Icon"),
                               policeBar=ref(heat, "Police Icon"))], [
            obj("Track", [stretch(), image("#00000080")]),
            obj("Bar", [stretch(), image("#E74C3C", type=1, fillMethod=0, fillAmount=0)]),
            obj("Heat Icon", [rect((0, 0.5), size=(80, 80), position=(-60, 0)),
                              image("#E67E22")]),
            obj("Police Icon", [rect((0, 0.5), size=(80, 80), position=(-60, 0)),
                                image("#2E86DE")], active=False),
        ], id=heat),
        obj("Joystick", [rect((0, 0), size=(360, 360), position=(260, 300)),
                         image("#FFFFFF40"), component("Joystick", handle=ref(joystick, "Handle"))],
            [obj("Handle", [rect(size=(160, 160)), image("#FFFFFFA0")])], id=joystick),
        ring_button(ring),
    ]


def street(title, houses, exit_z, cameras=(), radars=()):
    """houses: (side, z, with a neighbour) in the order their bells are rung."""
    ids = Ids()
    gm, hub, message_box, line, hud, counter, completed, failed, pause = (
        ids.take() for _ in range(9))
    player, rig, exit_point, ring, heat = (ids.take() for _ in range(5))
    bells, street_objects = [], []
    for number, (side, z, with_neighbour) in enumerate(houses, start=1):
        house_id, objects = house_with_neighbour(ids, number, side, z, with_neighbour)
        bells.append(ref(house_id, "Bell"))
        street_objects += objects
    joystick, controls = hud_controls(ids, ring, heat)
    length = exit_z + 16
    return {"objects": [
        ground(length, exit_z / 2),
        instance(CAMERA_RIG, rig, (0, 0, 0), overrides=[
            override("VirtualCamera", "Follow Cam", follow=ref(player), lookAt=ref(player))]),
        instance(PLAYER, player, (0, 0, -4), overrides=[
            override("PlayerCharacter", joystick=ref(joystick))]),
        *street_objects,
        *(security_camera(z) for z in cameras),
        *(radar_post(z) for z in radars),
        instance(EXIT, exit_point, (0, 0, exit_z), active=False),
        obj("Game Manager", [
            component("GameManager", LM=ref(gm), playerAnimator=ref(player),
                      directionalArrow=ref(player, "Arrow"), finishPoint=ref(exit_point),
                      cameraManager=ref(rig)),
            component("LevelManager", targets=bells + [ref(exit_point)]),
        ], id=gm),
        canvas("Canvas", [
            obj("HUD", [stretch()], [
                obj("Street", [rect((0.5, 1), size=(900, 120), position=(0, -90)),
                               text(title, 56)]),
                obj("Bells", [rect((0, 1), size=(240, 120), position=(150, -90)),
                              text("0/0", 60, "#F5B041")], id=counter),
                button("Pause", "II", calls(call(pause, "PauseButton")), anchor=(1, 1),
                       position=(-110, -110), size=(150, 150), color="#5D6D7E"),
                *controls,
            ], id=hud),
            obj("Message", [rect((0.5, 0.8), size=(1000, 120)),
                            component("MassageBox", massageText=ref(line))], [
                obj("Line", [stretch(), text("", 60)], id=line, active=False),
            ], id=message_box),
            end_screen("Level Completed", "Street cleared!", "#1E8449", "LevelCompleted", [
                button("Next", "Next", calls(call(completed, "SetLevelCompelete"),
                                             call(completed, "NextLevel")),
                       anchor=(0.5, 0.5), position=(0, 0), color="#28B463"),
                button("Home", "Home", calls(call(completed, "Home")), anchor=(0.5, 0.5),
                       position=(0, -200), color="#7F8C8D"),
            ], completed),
            end_screen("Level Failed", "Caught!", "#922B21", "LevelFailed", [
                button("Retry", "Try again", calls(call(failed, "Restart")), anchor=(0.5, 0.5),
                       position=(0, 0), color="#E67E22"),
                button("Home", "Home", calls(call(failed, "Home")), anchor=(0.5, 0.5),
                       position=(0, -200), color="#7F8C8D"),
            ], failed),
            obj("Pause Popup", [stretch(), image("#000000C0"), component("PausePopUp")], [
                obj("Window", [rect(size=(900, 900)), image("#2C3E50")], [
                    obj("Title", [rect((0.5, 1), size=(860, 200), position=(0, -140)),
                                  text("Paused", 84)]),
                    button("Resume", "Resume", calls(call(pause, "Resume")),
                           anchor=(0.5, 0.5), position=(0, 100), color="#28B463"),
                    button("Restart", "Restart", calls(call(pause, "Restart")),
                           anchor=(0.5, 0.5), position=(0, -80), color="#E67E22"),
                    button("Home", "Home", calls(call(pause, "Home")), anchor=(0.5, 0.5),
                           position=(0, -260), color="#7F8C8D"),
                ]),
            ], id=pause, active=False),
        ]),
        obj("Canvas Manager", [component(
            "CanvasManager", levelCompleted=ref(completed), levelFailed=ref(failed),
            pausePopUp=ref(pause), massageBox=ref(message_box), HUD=ref(hud),
            bellStatsText=ref(counter), ringBell=ref(ring), levelProgress=ref(heat))], id=hub),
    ]}


if __name__ == "__main__":
    write_all(write)
    # The first street teaches: two bells, one neighbour, nothing else watching.
    write("scenes/Street01.json", street("Maple Street", [(LEFT, 6, True), (RIGHT, 16, False)],
                                         exit_z=26))
    write("scenes/Street02.json", street(
        "Birch Lane", [(LEFT, 6, True), (RIGHT, 16, False), (LEFT, 28, True)], exit_z=38,
        cameras=[20]))
    write("scenes/Bonus.json", street(
        "Bonus Street",
        [(LEFT, 6, True), (RIGHT, 14, True), (LEFT, 24, False), (RIGHT, 32, True)], exit_z=44,
        cameras=[18], radars=[28]))
