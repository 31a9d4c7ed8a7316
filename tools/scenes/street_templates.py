"""The street's templates and data assets: the house with its door, bell volume and bell, the
neighbour with its view cone, the security camera, the radar light, the exit, the player and the
camera rig, with the animator controllers and materials they use. Written by street_scenes.py."""

from ui import component, obj, ref

PLAYER_LAYER = 8
OBSTACLE_LAYER = 9
PLAYER_MASK = 1 << PLAYER_LAYER
OBSTACLE_MASK = 1 << OBSTACLE_LAYER

FOLDER = "resources/Street/"
HOUSE, NEIGHBOUR, SECURITY_CAMERA, RADAR_LIGHT, EXIT, PLAYER, CAMERA_RIG, ONLOOKER = (
    "Street/" + name for name in
    ("House", "Neighbour", "SecurityCamera", "RadarLight", "Exit", "Player", "CameraRig",
     "Onlooker"))
# What a player hides behind, as a street would have it; each blocks the view cones as a wall.
HEDGE, BINS, PARKED_CAR, TREE = ("Street/" + name for name in ("Hedge", "Bins", "ParkedCar",
                                                               "Tree"))
HIDING_SPOTS = [PARKED_CAR, HEDGE, BINS]

MATERIALS = {
    "Ground": "#6FA85A", "Road": "#5D6166", "Pavement": "#C8C4BA", "Wall": "#D6C6A8", "Door": "#8E5B3A", "Player": "#2E86DE",
    "Neighbour": "#C0392B", "Marker": "#F5B041", "Cone": "#F4D03F80", "Exit": "#28B463",
    "Camera": "#34495E", "Police": "#1F3A93", "Siren": "#E74C3C",
    "Onlooker": "#8E44AD", "Fence": "#BFA27A", "Roof": "#A93226", "Window": "#5DADE2",
    "Post": "#2C3E50", "Tyre": "#1C1C1C",
    "Hedge": "#2E7D32", "HedgeTop": "#43A047", "Planter": "#8D8D8D", "Bin": "#1E5631",
    "BinLid": "#14401F", "Trunk": "#6D4C41", "Leaves": "#388E3C", "Blossom": "#F48FB1",
    "Glass": "#AED6F1",
}
# Each street its own houses and cars: picked by house and street number.
WALLS = ["#E8D8B8", "#F5E6CA", "#C9DDE8", "#E8C4B8", "#D7E8C8", "#F2D7A0", "#E0D0E8"]
ROOFS = ["#A93226", "#5D4037", "#2E4053", "#7B241C", "#1E8449", "#6C3483", "#B9770E"]
CARS = ["#C0392B", "#2874A6", "#F1C40F", "#ECF0F1", "#117A65", "#884EA0"]
LAWNS = ["#6FA85A", "#7CB342", "#8A9A3B", "#6E8B5E", "#2F5A3A", "#9CCC65"]
ROADS = ["#5D6166", "#6A7280", "#7A5C4A", "#4F5358", "#3A4050", "#6E5A66"]
MARKINGS = ["#F4F6F7", "#F4D03F", "#F4F6F7", "#F4D03F", "#D5DBDB", "#F4F6F7"]
PALETTES = {"Wall": WALLS, "Roof": ROOFS, "Car": CARS, "Lawn": LAWNS, "Road": ROADS,
            "Marking": MARKINGS}
# Lit from inside, so they read on the darkest street too.
GLOWS = {"MarkerGlow": ("#F5B041", "#F39C12"), "LitWindow": ("#F9E79F", "#F7DC6F")}


def sound(name):
    return {"asset": "Sounds/" + name}


def material(name):
    return {"asset": "Street/Materials/" + name}


def controller(parameters, states, transitions):
    """states: a name, or (name, settings) with the motion that poses it; transitions:
    (from, to, trigger) or (from, to, condition or exit settings)."""
    def state(entry):
        name, settings = (entry, {}) if isinstance(entry, str) else entry
        return {"name": name, **settings}

    def transition(start, end, when):
        rule = {"conditions": [{"parameter": when}]} if isinstance(when, str) else dict(when)
        return {"from": start, "to": end, **rule}

    return {"asset": "AnimatorController", "fields": {
        "parameters": [{"name": name, "type": kind} for name, kind in parameters],
        "states": [state(entry) for entry in states],
        "transitions": [transition(*entry) for entry in transitions],
    }}


def any_state(*pairs):
    return [("AnyState", state, trigger) for state, trigger in pairs]


PLAYER_ANIMATOR = controller(
    [("InputMagnitude", "Float"), ("IsSneakyWalk", "Bool"), ("RingBell", "Trigger"),
     ("SadIdle", "Trigger"), ("SillyDancing", "Trigger")],
    ["Locomotion", ("Sneak", {"motion": "SneakyWalk"}),
     ("Ring", {"motion": "RingBell", "loop": False, "length": 2.2}),
     ("Sad", {"motion": "SadIdle"}), ("Dance", {"motion": "SillyDance"})],
    any_state(("Ring", "RingBell"), ("Sad", "SadIdle"), ("Dance", "SillyDancing")) + [
        ("Locomotion", "Sneak", {"conditions": [{"parameter": "IsSneakyWalk"}],
                                 "duration": 0.2}),
        ("Sneak", "Locomotion", {"conditions": [{"parameter": "IsSneakyWalk", "mode": "IfNot"}],
                                 "duration": 0.2}),
        ("Ring", "Locomotion", {"exitTime": 1, "duration": 0.2}),
    ])

DOOR_ANIMATOR = controller(
    [("DoorOpen", "Trigger"), ("DoorClose", "Trigger")], ["Closed", "Open"],
    [("Closed", "Open", "DoorOpen"), ("Open", "Closed", "DoorClose")])

# Short: the fade covers the moment the player is set at a bell or at the exit.
# Onlookers cheer the whole time: waving, with a dance now and then.
ONLOOKER_ANIMATOR = controller(
    [], [("Cheer", {"motion": "Wave", "length": 3}),
         ("Dance", {"motion": "SillyDance", "length": 2})],
    [("Cheer", "Dance", {"exitTime": 2}), ("Dance", "Cheer", {"exitTime": 1})])

FADE_SECONDS = 0.45
FADE_ANIMATOR = controller(
    [("FadeIn", "Trigger"), ("FadeOut", "Trigger"), ("FadeInOut", "Trigger")],
    [("Clear", {}),
     ("Fading In", {"motion": "FadeIn", "loop": False, "length": FADE_SECONDS}),
     ("Fading Out", {"motion": "FadeOut", "loop": False, "length": FADE_SECONDS}),
     ("Fading In And Out", {"motion": "FadeInOut", "loop": False, "length": 2 * FADE_SECONDS})],
    any_state(("Fading In", "FadeIn"), ("Fading Out", "FadeOut"),
              ("Fading In And Out", "FadeInOut")) + [
        ("Fading Out", "Clear", {"exitTime": 1}),
        ("Fading In And Out", "Clear", {"exitTime": 1}),
    ])

WALKER_ANIMATOR = controller(
    [("Walk", "Trigger"), ("Idle", "Trigger"), ("AngryIdle", "Trigger")],
    [("Idle", {"motion": "Alert"}), ("Walking", {"motion": "Locomotion"}),
     ("Angry", {"motion": "AngryIdle"})],
    any_state(("Walking", "Walk"), ("Idle", "Idle"), ("Angry", "AngryIdle")))


def shape(name, primitive, colour, scale, position=(0, 0, 0)):
    """A drawn primitive; kept on its own child so its scale never reaches a collider."""
    return obj(name, [component("MeshFilter", primitive=primitive),
                      component("MeshRenderer", materials=[material(colour)])],
               position=list(position), scale=list(scale))


def figure(shirt, trousers="#2C3E50", hair="#4A2F1B", outfit="Casual", height=1.8):
    """A person drawn from primitives and posed by its animator, heard by its footsteps."""
    return obj("Body", [component("HumanoidFigure", shirtColor=shirt, trousersColor=trousers,
                                  hairColor=hair, outfit=outfit, height=height),
                        component("AudioSource", playOnAwake=False, spatialBlend=0.8,
                                  minDistance=3, maxDistance=30),
                        component("HumanoidFootsteps", clip=sound("footstep"))])


def part(type_name, part_id, **fields):
    """A component other parts of the template refer to by id."""
    entry = component(type_name, **fields)
    entry["id"] = part_id
    return entry


def trigger_box(size, part_id=None):
    box = component("BoxCollider", isTrigger=True, size=list(size), center=[0, size[1] / 2, 0])
    if part_id is not None:
        box["id"] = part_id
    return box


# The house faces -Z: its door is at the origin, the bell a step out in front of it, turned so
# that whoever rings faces the door.
def house():
    return obj("House", [], [
        # A shell of four walls: a neighbour at home inside it sees nothing of the street.
        obj("Walls", [], [
            shape("Mesh", "Cube", "Wall", (6, 4, 6), (0, 2, 3)),
            # A gable roof over the walls and two windows either side of the door.
            shape("Front Roof", "Cube", "Roof", (6.6, 0.25, 3.9), (0, 5.0, 1.4)) | {
                "rotation": [-32, 0, 0]},
            shape("Back Roof", "Cube", "Roof", (6.6, 0.25, 3.9), (0, 5.0, 4.6)) | {
                "rotation": [32, 0, 0]},
            shape("Left Window", "Cube", "Window", (1.1, 1.1, 0.06), (-1.9, 2.3, -0.02)),
            shape("Right Window", "Cube", "Window", (1.1, 1.1, 0.06), (1.9, 2.3, -0.02)),
            *(obj(name, [component("BoxCollider", size=list(size), center=list(centre))],
                  layer=OBSTACLE_LAYER)
              for name, size, centre in (
                  ("Front", (6, 4, 0.3), (0, 2, 0.15)), ("Back", (6, 4, 0.3), (0, 2, 5.85)),
                  ("Left", (0.3, 4, 6), (-2.85, 2, 3)), ("Right", (0.3, 4, 6), (2.85, 2, 3))))],
            layer=OBSTACLE_LAYER),
        obj("Door", [part("Animator", 2, controller={"asset": "Street/DoorAnimator"}),
                     component("Door", animator=ref(2))], [
            obj("Hinge", [component("HingeMotion")],
                [shape("Panel", "Cube", "Door", (1.2, 2.2, 0.1), (0.6, 1.1, 0))],
                position=[-0.6, 0, 0])], id=1),
        obj("Doorway", [trigger_box((1.6, 2, 1.6)), component("DoorTrigger", door=ref(1))],
            position=[0, 0, 0.3]),
        obj("Bell", [part("BellRing", 3, patticleEffect=ref(4), bellTrigger=ref(5),
                          audioSource=ref(6)),
                     part("AudioSource", 6, clip=sound("bell_chime"), playOnAwake=False,
                          spatialBlend=0.6, minDistance=4, maxDistance=40)],
            # A pin that bounces over the bell to ring.
            [obj("Marker", [component("Bobbing", height=0.45, hopsPerSecond=1.4,
                                      degreesPerSecond=120)], [
                shape("Head", "Sphere", "MarkerGlow", (0.55, 0.55, 0.55), (0, 0.55, 0)),
                shape("Point", "Cone", "MarkerGlow", (0.45, 0.5, 0.45)) | {
                    "rotation": [180, 0, 0]},
            ], id=4, position=[0, 2.8, 0])],
            position=[0, 0, -1]),
        # The whole front step, so a player at the door is always in it.
        obj("Bell Volume", [trigger_box((3.6, 2, 3), 5), component("BellTrigger",
                                                                      bellRing=ref(3))],
            position=[0, 0, -2.0]),
    ])


def neighbour():
    """Waits indoors, switched off, until its bell has rung; its first waypoint comes from the
    street."""
    return obj("Neighbour", [
        component("Rigidbody", isKinematic=True, useGravity=False),
        component("SphereCollider", isTrigger=True, center=[0, 1, 0], radius=0.5),
        part("Animator", 2, controller={"asset": "Street/WalkerAnimator"}),
        component("FollowAI", animator=ref(2), fieldOfView=ref(3), movementSpeed=1.5,
                  rotationSpeed=5),
    ], [
        figure("#C0392B"),
        obj("View Cone", [component(
            "FieldOfView", viewRadius=6, viewAngle=70, targetMask=PLAYER_MASK,
            obstacleMask=OBSTACLE_MASK, meshResolution=0.5, edgeResolveIterations=4,
            edgeDstThreshold=0.5, viewMeshFilter=ref(4), radarRotationSpeed=0.5,
            radarRotationAngle=40, _AI=ref(1))], [
            obj("View", [part("MeshFilter", 4),
                         component("MeshRenderer", materials=[material("Cone")])]),
        ], id=3, active=False, position=[0, 0.1, 0]),
        # High over the roofs, so a player can see where a neighbour is behind the houses.
        obj("Beacon", [component("Tracker", player=ref(1), hight=6.5)],
            [shape("Mesh", "Sphere", "Neighbour", (0.6, 0.6, 0.6))]),
    ], id=1, tag="AI")


# Mounted on a wall, looking along +Z down at the patch of ground it watches.
def security_camera():
    return obj("Security Camera", [component(
        "CCTVCamera", radarRotationSpeed=1, radarRotationAngle=30, timeToSpotPlayer=1,
        cam=ref(2), projector=ref(3))], [
        shape("Pole", "Cylinder", "Post", (0.12, 1.5, 0.12), (0, -1.5, 0)),
        obj("Head", [], [
            shape("Mesh", "Cube", "Camera", (0.4, 0.4, 0.8)),
            obj("Projector", [part("Projector", 3, material=material("Cone"),
                                        fieldOfView=40, farClipPlane=8)],
                rotation=[50, 0, 0]),
        ], id=2),
        obj("Watched Area", [trigger_box((3, 2, 4)), component("CCTVTrigger", cam=ref(1))],
            position=[0, -3, 4]),
    ], id=1)


def radar_light():
    return obj("Radar Light", [
        part("Light", 2, type="Spot", spotAngle=60, range=10, intensity=2),
        component("Radar", radarRotationAngle=35, radarRotationSpeed=0.8, timeToSpotPlayer=1,
                  viewDistance=8, viewMask=PLAYER_MASK | OBSTACLE_MASK, spotLight=ref(2)),
    ], [shape("Lamp", "Sphere", "Marker", (0.3, 0.3, 0.3))])


# Its first child is the marker the finish hides; its trigger waits for the last bell.
def exit_point():
    return obj("Exit", [
        part("BoxCollider", 2, enabled=False, isTrigger=True, size=[4, 2, 2],
                  center=[0, 1, 0]),
        component("FinishPoint", finishEffect=ref(3), finishTrigger=ref(2)),
        component("PlayerEntersTrigger",
                  onPlayerEnter={"calls": [{"target": ref(1), "operation": "DectectPlayer"}]}),
    ], [
        shape("Marker", "Cylinder", "Exit", (4, 0.02, 2)),
        obj("Effect", [], [shape("Glow", "Sphere", "Marker", (1, 1, 1), (0, 1.5, 0))], id=3,
            active=False),
    ], id=1)


def player():
    """The joystick comes from the street's HUD."""
    return obj("Player", [
        component("Rigidbody", constraints=112),
        component("CapsuleCollider", center=[0, 1, 0], radius=0.4, height=2),
        part("Animator", 2, controller={"asset": "Street/PlayerAnimator"}),
        component("PlayerCharacter", animator=ref(2), alertCircle=ref(3)),
        component("OutFits", face=ref(4), hairs=ref(5)),
    ], [
        # A look and a hat drawn at random for each street: the blue hoodie stays his.
        obj("Looks", [], [
            figure("#2E86DE", trousers="#1B2631", hair=hair, outfit="Hoodie") | {
                "name": name, "active": False}
            for name, hair in (("Dark Hair", "#1C1C1C"), ("Brown Hair", "#6E3B1E"),
                               ("Fair Hair", "#D4A640"))], id=4),
        obj("Hats", [], [
            obj("Bare", [], active=False),
            obj("Cap", [], [shape("Crown", "Cylinder", "Neighbour", (0.34, 0.05, 0.34),
                                  (0, 1.83, 0)),
                            shape("Brim", "Cube", "Neighbour", (0.3, 0.02, 0.2), (0, 1.8, 0.2))],
                active=False),
        ], id=5),
        # Laid flat, so that the circle's growth in its own X and Y spreads over the ground.
        obj("Alert Circle", [], [
            shape("Disc", "Cylinder", "Cone", (2, 0.01, 2)) | {"rotation": [90, 0, 0]}],
            id=3, active=False, position=[0, 0.05, 0], rotation=[90, 0, 0]),
        obj("Arrow", [component("DirectionalArrowScript")],
            [shape("Mesh", "Cone", "Marker", (0.4, 0.4, 0.4), (0, 0, 0.8)) | {
                "rotation": [90, 0, 0]}], active=False, position=[0, 2.6, 0]),
    ], tag="Player", layer=PLAYER_LAYER)


# Close enough that the player is a readable size on a 9:16 screen; the zoom button takes it
# up to ZOOMED_OUT_HEIGHT.
FOLLOW_HEIGHT, FOLLOW_BEHIND = 15, -10
ZOOMED_OUT_HEIGHT = 20


# What the follow camera follows and looks at comes from the street.
def camera_rig():
    return obj("Camera Rig", [component("CameraManager", normelCam=ref(2))], [
        obj("Follow Cam", [part("VirtualCamera", 2),
                           component("FramingTransposer",
                                     followOffset=[0, FOLLOW_HEIGHT, FOLLOW_BEHIND])]),
        obj("Main Camera", [component("Camera", backgroundColor="#87B5D9"),
                            component("CameraBrain"), component("AudioListener")], [
            # In front of the view, thrown upwards, so it rains over the completed screen.
            obj("Confetti", [component("ParticleSystem", duration=3, loop=True,
                                       startLifetime=2.5, startSpeed=4, startSize=0.12,
                                       startColor="#FF4081", gravityModifier=0.4,
                                       emissionRate=90, shape="Cone", angle=40, radius=2.5)],
                active=False, position=[0, 2, 7], rotation=[-120, 0, 0]),
        ], tag="MainCamera",
            position=[0, FOLLOW_HEIGHT, FOLLOW_BEHIND], rotation=[57, 0, 0]),
    ])


def hedge():
    """A clipped hedge in a stone planter."""
    return obj("Hedge", [component("BoxCollider", size=[2.2, 1.5, 1.2], center=[0, 0.75, 0])], [
        shape("Planter", "Cube", "Planter", (2.2, 0.4, 1.2), (0, 0.2, 0)),
        shape("Mesh", "Cube", "Hedge", (2.0, 1.0, 1.0), (0, 0.9, 0)),
        *(shape("Top", "Sphere", "HedgeTop", (0.8, 0.6, 0.9), (x, 1.4, 0))
          for x in (-0.6, 0.0, 0.6)),
    ], layer=OBSTACLE_LAYER)


def bins():
    """Two wheelie bins side by side."""
    return obj("Bins", [component("BoxCollider", size=[1.8, 1.5, 1.0], center=[0, 0.75, 0])], [
        *(obj("Bin", [], [
            shape("Mesh", "Cube", "Bin", (0.8, 1.3, 0.9), (0, 0.65, 0)),
            shape("Lid", "Cube", "BinLid", (0.86, 0.1, 0.96), (0, 1.35, 0)),
            shape("Wheel", "Cylinder", "Tyre", (0.25, 0.05, 0.25), (0, 0.12, -0.45)) | {
                "rotation": [0, 0, 90]},
        ], position=[x, 0, 0]) for x in (-0.45, 0.45)),
    ], layer=OBSTACLE_LAYER)


def parked_car():
    """A car parked along the street; its body colour comes from the street."""
    return obj("Parked Car", [component("BoxCollider", size=[1.7, 1.5, 3.2],
                                        center=[0, 0.75, 0])], [
        shape("Body", "Cube", "Car1", (1.7, 0.7, 3.2), (0, 0.6, 0)),
        shape("Cabin", "Cube", "Glass", (1.5, 0.55, 1.7), (0, 1.2, -0.2)),
        *(shape("Wheel", "Cylinder", "Tyre", (0.6, 0.12, 0.6), (x, 0.3, z)) | {
            "rotation": [0, 0, 90]} for x in (-0.85, 0.85) for z in (-1.05, 1.05)),
    ], layer=OBSTACLE_LAYER)


def tree():
    """A garden tree: only to look at, so it has no collider."""
    return obj("Tree", [], [
        shape("Trunk", "Cylinder", "Trunk", (0.35, 1.2, 0.35), (0, 1.2, 0)),
        shape("Crown", "Sphere", "Leaves", (2.4, 2.2, 2.4), (0, 3.1, 0)),
    ])


# Stands and watches the street's end; the crowd it belongs to is cleared once the player has
# gone past it.
def onlooker():
    return obj("Onlooker", [part("Animator", 1, controller={"asset": "Street/OnlookerAnimator"})],
               [figure("#8E44AD")])


def write_all(write):
    write(FOLDER + "PlayerAnimator.json", PLAYER_ANIMATOR)
    write(FOLDER + "DoorAnimator.json", DOOR_ANIMATOR)
    write(FOLDER + "WalkerAnimator.json", WALKER_ANIMATOR)
    write(FOLDER + "FadeAnimator.json", FADE_ANIMATOR)
    write(FOLDER + "OnlookerAnimator.json", ONLOOKER_ANIMATOR)
    for name, colour in MATERIALS.items():
        fields = {"color": colour}
        if len(colour) == 9:
            fields["renderingMode"] = "Transparent"
        write(FOLDER + "Materials/" + name + ".json", {"asset": "Material", "fields": fields})
    for name, colours in PALETTES.items():
        for number, colour in enumerate(colours, start=1):
            write(FOLDER + "Materials/" + name + str(number) + ".json",
                  {"asset": "Material", "fields": {"color": colour}})
    for name, (colour, glow) in GLOWS.items():
        write(FOLDER + "Materials/" + name + ".json", {"asset": "Material", "fields": {
            "color": colour, "emissionColor": glow, "keywords": ["_EMISSION"]}})
    for name, build in ((HOUSE, house), (NEIGHBOUR, neighbour),
                        (SECURITY_CAMERA, security_camera), (RADAR_LIGHT, radar_light),
                        (EXIT, exit_point), (PLAYER, player), (CAMERA_RIG, camera_rig),
                        (ONLOOKER, onlooker), (HEDGE, hedge), (BINS, bins),
                        (PARKED_CAR, parked_car), (TREE, tree)):
        write("resources/" + name + ".json", build())
