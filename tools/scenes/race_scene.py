"""Writes the red-light / green-light race and its templates: a sandy field with the start, the
finish line and the stop line behind it, the doll that sings with her back turned and turns to
watch, the guards whose beams shoot, the crowd of runners and the player; the screens are the
tap-to-start overlay, the countdown and the light, the joystick and the end screens.
Run from the repository root: python3 tools/scenes/race_scene.py"""

from shell_scenes import write
from street_scenes import (WON_PANEL, failed_screen, focus_pause, instance, override,
                           pause_button, pause_popup)
from street_templates import any_state, controller, part, sound
from ui import ads_manager
from ui import (MIDDLE_LEFT, RETURN_KEY, Ids, as_popup, button, call, calls, canvas, component,
                diamond_balance, image, obj, rect, ref, remove_ads_manager, remove_ads_popup,
                safe_panel, stretch, text)
from ui import DARK_LABEL, MAIN_ACTION, SIDE_ACTION, backing, behind, icon

FOLDER = "resources/Race/"
PLAYER, RUNNER, FALLING_RUNNER, IMPACT, BLOOD = (
    "Race/" + name for name in ("Player", "Runner", "FallingRunner", "Impact", "Blood"))

PLAYER_LAYER = 8
FIELD_WIDTH = 40
FIELD_START, FIELD_END = -12, 66
FINISH_Z, STOP_Z, DOLL_Z = 36, 42, 54
RUNNERS = 20
SHIRTS = ["#16A085", "#C0392B", "#2980B9", "#8E44AD", "#D35400", "#27AE60", "#F1C40F"]

MATERIALS = {
    "Sand": {"color": "#D9B77E"}, "Wall": {"color": "#E8D5B0"}, "Line": {"color": "#C0392B"},
    "StopLine": {"color": "#F4F6F7"}, "Tree": {"color": "#6E4B2A"}, "Leaves": {"color": "#2E7D32"},
    "Guard": {"color": "#E91E63"}, "Blood": {"color": "#8B0000"},
    "Mask": {"color": "#111111"}, "Rifle": {"color": "#2C2C2C"},
    # Lit from within, so a guard's sign reads white across the field whatever the sun does.
    "Symbol": {"color": "#FFFFFF", "emissionColor": "#FFFFFF", "keywords": ["_EMISSION"]},
    "GuardSuit": {"color": "#AD1457"},
    "Beam": {"color": "#FF5252", "emissionColor": "#FF1744", "keywords": ["_EMISSION"]},
}

RUNNER_ANIMATOR = controller(
    [("Walk", "Trigger"), ("Idle", "Trigger"), ("AngryIdle", "Trigger"), ("Death", "Trigger"),
     ("Dance", "Trigger"), ("RunMagnitude", "Float")],
    [("Standing", {"motion": "Idle"}), ("Running", {"motion": "Locomotion"}),
     ("Angry", {"motion": "AngryIdle"}),
     ("Dying", {"motion": "Death", "loop": False, "length": 1.2}),
     ("Dancing", {"motion": "SillyDance"})],
    any_state(("Running", "Walk"), ("Standing", "Idle"), ("Angry", "AngryIdle"),
              ("Dying", "Death"), ("Dancing", "Dance")))

PLAYER_ANIMATOR = controller(
    [("InputMagnitude", "Float"), ("IsSneakyWalk", "Bool"), ("SillyDancing", "Trigger"),
     ("Death", "Trigger")],
    ["Locomotion", ("Dance", {"motion": "SillyDance"}),
     ("Dying", {"motion": "Death", "loop": False, "length": 1.2})],
    any_state(("Dance", "SillyDancing"), ("Dying", "Death")))

# The doll faces the runners at rest and turns away to sing, from the first song on.
DOLL_ANIMATOR = controller(
    [("GreenLight", "Trigger"), ("RedLight", "Trigger")],
    [("Singing", {"motion": "Open"}), ("Watching", {})],
    any_state(("Singing", "GreenLight"), ("Watching", "RedLight")))


def material(name):
    return {"asset": "Race/Materials/" + name}


def shape(name, primitive, colour, scale, position=(0, 0, 0), **settings):
    return obj(name, [component("MeshFilter", primitive=primitive),
                      component("MeshRenderer", materials=[material(colour)])],
               position=list(position), scale=list(scale), **settings)


def title(label_id, words):
    """A floating label over a runner's head, turned to read from behind the runners."""
    return obj("Title", [part("TextMesh", label_id, text=words, characterSize=0.12, fontSize=48,
                              anchor="MiddleCenter", alignment="Center", color="#FFFFFF")],
               position=[0, 2.3, 0])


def runner(falls):
    """falls: a ragdoll that goes limp when shot, instead of the death animation and label."""
    components = [
        part("CapsuleCollider", 1, isTrigger=True, center=[0, 0.9, 0], radius=0.35, height=1.8),
        component("Rigidbody", isKinematic=True, useGravity=False),
        part("Animator", 2, controller={"asset": "Race/RunnerAnimator"}),
        component("MoveAi", animator=ref(2), playerTitle=ref(3), shadow=ref(4)),
        component("AiEnemy"),
    ]
    body = [component("HumanoidFigure", shirtColor="#16A085", outfit="Casual")]
    if falls:
        body = [part("CapsuleCollider", 5, center=[0, 0.9, 0], radius=0.3, height=1.8),
                part("Rigidbody", 6, mass=60.0)] + body
        components.append(component("Ragdoll", regdollBones=[ref(1), ref(5)],
                                    rbOnBones=[ref(7), ref(6)], animator=ref(2),
                                    forceOnRagdoll=True, force=300.0))
        components[1] = part("Rigidbody", 7, isKinematic=True, useGravity=False)
    return obj("Runner", components, [
        obj("Body", body),
        title(3, ""),
        # The renderer draws the blob; this is what a fallen runner hides.
        obj("Shadow", [], id=4),
    ], tag="AI")


def player():
    """The street's player, numbered 456, with a ragdoll so a shot drops it."""
    return obj("Player", [
        part("Rigidbody", 1, constraints=112),
        part("CapsuleCollider", 2, center=[0, 1, 0], radius=0.4, height=2),
        # Keeps its state when the ragdoll switches it off, so the body falls in its last pose.
        part("Animator", 3, controller={"asset": "Race/PlayerAnimator"}, keepStateOnDisable=True),
        component("PlayerCharacter", animator=ref(3)),
        component("PlayerConfig", nameTitle=ref(4)),
        component("Ragdoll", regdollBones=[ref(2), ref(5)], rbOnBones=[ref(1), ref(6)],
                  animator=ref(3), forceOnRagdoll=True, force=300.0),
    ], [
        obj("Body", [part("CapsuleCollider", 5, center=[0, 0.9, 0], radius=0.3, height=1.8),
                     part("Rigidbody", 6, mass=60.0),
                     component("HumanoidFigure", shirtColor="#00897B", trousersColor="#00897B",
                               outfit="Hoodie")]),
        title(4, "456"),
    ], tag="Player", layer=PLAYER_LAYER)


def impact():
    """A burst of sparks that puts itself back in the pool a while after it is shown."""
    return obj("Impact", [component("ParticleSystem", duration=0.2, loop=False, startLifetime=0.35,
                                    startSpeed=3.0, startSize=0.12, startColor="#FFD54F",
                                    burstCount=16, emissionRate=0, shape="Sphere", radius=0.1),
                          part("AnimationObject", 1),
                          component("OnShownEvent", onShown=calls(
                              call(1, "DisableWithDelay", component_name="AnimationObject")))],
               active=False)


def blood():
    return obj("Blood", [], [shape("Splat", "Cylinder", "Blood", (1.1, 0.005, 0.8),
                                   (0, 0.015, 0))], active=False)


def doll(ids, doll_id, song):
    """Her back to the runners while she sings, turning round to watch when she stops."""
    turn = ids.take()
    return obj("Doll", [part("Animator", doll_id, controller={"asset": "Race/DollAnimator"}),
                        component("Doll", anim=ref(doll_id)),
                        part("AudioSource", song, clip=sound("doll_song"), playOnAwake=False,
                             spatialBlend=0.0)], [
        obj("Turn", [component("HingeMotion", openAngle=180, degreesPerSecond=360)], [
            obj("Figure", [component("Animator", controller={"asset": "Race/FigureAnimator"}),
                           component("HumanoidFigure", height=4.5, outfit="Dress",
                                     shirtColor="#F39C12", hairColor="#1C1C1C",
                                     trousersColor="#F39C12")]),
        ], id=turn),
    ], position=[0, 0, DOLL_Z], rotation=[0, 180, 0]), turn


def tree():
    return obj("Tree", [], [
        shape("Trunk", "Cylinder", "Tree", (0.9, 3.5, 0.9), (0, 3.5, 0)),
        shape("Crown", "Sphere", "Leaves", (5, 4, 5), (0, 8, 0)),
    ], position=[0, 0, DOLL_Z + 4])


def field():
    length = FIELD_END - FIELD_START
    middle = (FIELD_START + FIELD_END) / 2
    half = FIELD_WIDTH / 2

    def wall(name, size, position):
        return obj(name, [component("BoxCollider", size=list(size), center=[0, size[1] / 2, 0])],
                   [shape("Mesh", "Cube", "Wall", size, (0, size[1] / 2, 0))],
                   position=list(position))
    return obj("Field", [component("BoxCollider", size=[FIELD_WIDTH, 1, length],
                                   center=[0, -0.5, 0])], [
        shape("Sand", "Plane", "Sand", (FIELD_WIDTH / 10, 1, length / 10)),
        wall("Left Wall", (0.6, 4, length), (-half, 0, 0)),
        wall("Right Wall", (0.6, 4, length), (half, 0, 0)),
        wall("Back Wall", (FIELD_WIDTH, 4, 0.6), (0, 0, -length / 2)),
        wall("Far Wall", (FIELD_WIDTH, 4, 0.6), (0, 0, length / 2)),
    ], position=[0, 0, middle])


def line(name, z, colour, finish_point):
    return obj(name, [component("BoxCollider", isTrigger=True, size=[FIELD_WIDTH, 2, 0.6],
                                center=[0, 1, 0]), finish_point],
               [shape("Paint", "Cube", colour, (FIELD_WIDTH, 0.02, 0.5), (0, 0.01, 0))],
               position=[0, 0, z])


def placements():
    """Free start places in rows behind the start, the middle kept for the player."""
    return [[x, 0, z] for z in (-2.0, -4.0, -6.0) for x in range(-14, 15, 2) if abs(x) > 1]


def end_positions():
    """Past the stop line, where runners that made it stop and dance."""
    return [[x, 0, z] for z in (STOP_Z + 3, STOP_Z + 5) for x in range(-15, 16, 2)]


# A guard's face from the race camera, fifty metres off, is a handful of pixels: the mask is a
# square wider than the head and its sign a bold white shape filling half of it.
MASK_SIZE, MASK_CENTRE = (0.34, 0.38, 0.06), (0, 1.62, 0.14)
SIGN_SIZE, SIGN_CENTRE = 0.2, (0, 1.62, 0.18)


def guard_mask(symbol):
    """The black mask over a guard's face with its white sign: a circle, a triangle or a
    square."""
    side = SIGN_SIZE
    if symbol == "circle":
        sign = shape("Sign", "Cylinder", "Symbol", (side, 0.004, side), SIGN_CENTRE,
                     rotation=[90, 0, 0])
    elif symbol == "triangle":
        sign = shape("Sign", "Cone", "Symbol", (side * 1.2, side * 1.1, 0.01), SIGN_CENTRE)
    else:
        sign = shape("Sign", "Cube", "Symbol", (side * 0.9, side * 0.9, 0.01), SIGN_CENTRE)
    return [shape("Mask", "Cube", "Mask", MASK_SIZE, MASK_CENTRE), sign]


def guards(ids):
    """The guards either side of the doll in dark pink hooded suits with padded shoulders and
    black masks, rifles raised: broader and darker than the runners, so they stand out as guards
    from the start line. The beams come from their muzzles, and the last one is kept for the
    player."""
    beams, objects = [], []
    for number, (x, z) in enumerate(((-10, DOLL_Z - 2), (10, DOLL_Z - 2), (-6, DOLL_Z + 1),
                                     (6, DOLL_Z + 1), (0, DOLL_Z + 2))):
        beam = ids.take()
        beams.append(ref(beam))
        objects.append(obj("Guard " + str(number + 1), [], [
            obj("Body", [component("Animator", controller={"asset": "Race/FigureAnimator"}),
                         component("HumanoidFigure", shirtColor="#AD1457",
                                   trousersColor="#AD1457", hairColor="#880E4F",
                                   shoeColor="#1C1C1C", outfit="Hoodie")]),
            shape("Shoulders", "Cube", "GuardSuit", (0.66, 0.16, 0.3), (0, 1.4, 0)),
            *guard_mask(("circle", "triangle", "square")[number % 3]),
            shape("Rifle", "Cube", "Rifle", (0.08, 0.1, 0.8), (0.22, 1.15, 0.4)),
            obj("Muzzle", [part("LineRenderer", beam, enabled=False, startWidth=0.06,
                                endWidth=0.06, startColor="#FF5252", endColor="#FF1744",
                                materials=[material("Beam")])], position=[0.22, 1.15, 0.8]),
        ], position=[x, 0, z], rotation=[0, 180, 0]))
    return beams, objects


MULTIPLIER_ZONES = ((2, "#5DADE2"), (3, "#58D68D"), (5, "#F4D03F"), (3, "#58D68D"),
                    (2, "#5DADE2"))


def reward_screen(screen, balance, confetti, timer):
    """The win: the reward with its multiplier bar, claimed through a video when there is one, or
    taken plainly; the coins fly to the balance shown in the corner, then the next level."""
    zone_width = 150
    zones = [obj("x" + str(times), [
        rect((0, 0.5), size=(zone_width, 90), position=(zone_width * (i + 0.5), 0)),
        image(colour)], [obj("Label", [stretch(), text("x" + str(times), 40, "#1B2631")])])
        for i, (times, colour) in enumerate(MULTIPLIER_ZONES)]
    claim = button("Claim", "Claim", calls(call(screen, "Claim")), anchor=(0.5, 0.5),
                   position=(0, -120), size=(620, 160), color=MAIN_ACTION, label_size=64,
                   label_color=DARK_LABEL, shortcut=RETURN_KEY)
    claim["children"].append(obj("AD", [rect((1, 1), size=(120, 60), position=(-70, -35)),
                                        text("AD", 34, "#1B2631")]))
    return as_popup(obj("Level Completed", [
        stretch(), image("#00000080"),
        component("TradeComplete", confetti=ref(confetti), coin=ref(balance, "Gem"),
                  txtReward=ref(screen, "Window/Reward/Amount"),
                  imgRewardIcon=ref(screen, "Window/Reward/Gem"),
                  claim=ref(screen, "Window/Claim"), txtAD=ref(screen, "Window/Claim/AD"),
                  txtNoThanks=ref(screen, "Window/No Thanks/Label"),
                  noThanks=ref(screen, "Window/No Thanks"),
                  adFree=ref(screen, "Window/No Ads"),
                  slider=ref(screen, "Window/Multiplier/Needle")),
        component("Collector", _Canvas=ref(screen), collectClip=sound("coin")),
        component("EndScreenStat", source=ref(timer), label=ref(screen, "Window/Stat"),
                  prefix="Time left: "),
        component("AudioSource", clip=sound("level_complete"), playOnAwake=True)], [
        # The other won screens' green, dark enough for the light stat line to read on it.
        obj("Window", [rect(size=(900, 1100)), image(WON_PANEL, sprite="Rounded")], [
            obj("Title", [rect((0.5, 1), size=(860, 200), position=(0, -120)),
                          text("You made it!", 84)]),
            obj("Stat", [rect((0.5, 1), size=(820, 60), position=(0, -205)),
                         text("", 40, "#FDEBD0")]),
            obj("Reward", [rect((0.5, 1), size=(420, 140), position=(0, -300))], [
                obj("Gem", [rect((0, 0.5), size=(110, 110), position=(70, 0)),
                            image("#5DADE2", sprite="Diamond", raycastTarget=False)]),
                obj("Amount", [rect((0, 0), (1, 1), size=(-150, 0), position=(75, 0)),
                               text("200", 80, alignment=MIDDLE_LEFT)]),
            ]),
            obj("Multiplier", [rect((0.5, 0.5), size=(zone_width * 5, 90), position=(0, 90))], [
                *zones,
                obj("Needle", [stretch(),
                               component("Slider", minValue=0, maxValue=5, interactable=False,
                                         handleRect=ref(screen, "Window/Multiplier/Needle/Handle"))],
                    [obj("Handle", [rect(size=(14, 130)), image("#FFFFFF")])]),
            ]),
            claim,
            button("No Thanks", "No, thanks", calls(call(screen, "SimpleCollect")),
                   anchor=(0.5, 0.5), position=(0, -330), size=(500, 120), color=SIDE_ACTION,
                   label_size=48, label_color=DARK_LABEL),
            # Light on the green window, where the menu's red would sink into it.
            button("No Ads", "No Ads", calls(call(screen, "AdFree")), anchor=(0.5, 0),
                   position=(0, 80), size=(260, 90), color="#FDFEFE", label_size=38,
                   label_color="#C0392B"),
        ]),
        # Over the window, clear of the HUD's corners.
        diamond_balance(balance, anchor=(0.5, 1), position=(0, -200)),
    ], id=screen, active=False))


LIGHT_X, RED_Y, GREEN_Y = -120, -110, -250


def traffic_light(green, red):
    """The light in the corner: a housing with a red lamp over a green one, each dim until the
    race lights it (the lit lamps are what the race switches)."""
    def lamp(name, y, colour, sprite, size, **settings):
        return icon(name, sprite, colour, (size, size), anchor=(1, 1), position=(LIGHT_X, y),
                    **settings)
    return [
        obj("Light Housing", [rect((1, 1), size=(170, 310),
                                   position=(LIGHT_X, (RED_Y + GREEN_Y) / 2)),
                              backing("#1B2631")]),
        lamp("Red Off", RED_Y, "#4A1A1A", "Dot", 110),
        lamp("Green Off", GREEN_Y, "#143D22", "Dot", 110),
        lamp("Green Light", GREEN_Y, "#2EE66F", "Lamp", 160, id=green),
        lamp("Red Light", RED_Y, "#FF3B30", "Lamp", 160, id=red, active=False),
    ]


def race():
    ids = Ids()
    handler, manager, player_id, holder, shooting, doll_id, song = (ids.take() for _ in range(7))
    finish, stop, joystick, screens, timer, guide, green, red = (ids.take() for _ in range(8))
    completed, failed, impact_id, blood_id, rig = (ids.take() for _ in range(5))
    walker, faller = ids.take(), ids.take()
    beams, guard_objects = guards(ids)
    doll_object, doll_head = doll(ids, doll_id, song)
    pause, fade, balance, offer, hud_balance, confetti = (ids.take() for _ in range(6))
    return {"objects": [
        ads_manager(ids),
        remove_ads_manager(offer),
        field(),
        obj("Sun", [component("Light", type="Directional", intensity=1.1, color="#FFF1D6")],
            rotation=[50, -20, 0]),
        obj("Camera Rig", [component("CameraManager", normelCam=ref(rig))], [
            obj("Follow Cam", [part("VirtualCamera", rig, follow=ref(player_id)),
                               component("FramingTransposer", followOffset=[0, 8, -10])],
                rotation=[30, 0, 0]),
            obj("Main Camera", [component("Camera", backgroundColor="#87CEEB"),
                                component("CameraBrain"), component("AudioListener")], [
                # In front of the view, thrown upwards, so it rains over the reward screen.
                obj("Confetti", [component("ParticleSystem", duration=3, loop=True,
                                           startLifetime=2.5, startSpeed=4, startSize=0.15,
                                           startColor="#FF4081", gravityModifier=0.4,
                                           emissionRate=80, shape="Cone", angle=40, radius=3)],
                    id=confetti, active=False, position=[0, 2, 9], rotation=[-120, 0, 0]),
            ], tag="MainCamera", position=[0, 8, -13], rotation=[30, 0, 0]),
        ]),
        instance(PLAYER, player_id, (0, 0, -4), overrides=[
            override("PlayerCharacter", joystick=ref(joystick))]),
        obj("Runners", [component("AiHolder", aiCharactersPlacements=placements(),
                                  templateAi=[ref(walker), ref(faller)])], id=holder),
        # What the runners are copied from: one who plays dead, one who falls limp.
        obj("Runner Templates", [], [instance(RUNNER, walker, (0, 0, 0)),
                                     instance(FALLING_RUNNER, faller, (0, 0, 0))],
            active=False),
        line("Finish Line", FINISH_Z, "Line",
             part("FinishPoint", finish, endPositions=end_positions())),
        line("Stop Line", STOP_Z, "StopLine", component("FinishPoint", isFinishPoint=False)),
        doll_object,
        tree(),
        obj("Guards", [part("ShootingHolder", shooting, shootingPoints=beams)], guard_objects),
        obj("Effects", [], [instance(IMPACT, impact_id, (0, -10, 0)),
                            instance(BLOOD, blood_id, (0, 0, 0))]),
        obj("Race", [
            part("RLightGLight_Handler", handler, aiHolder=ref(holder),
                 shootingHolder_=ref(shooting), aiCount=RUNNERS, dollHead=ref(doll_head),
                 audioSource_=ref(song), shootClip=[sound("gunshot")],
                 bullectImpact=[ref(impact_id)], bloodImage=[ref(blood_id)]),
            part("LevelManager_RedLight_Run", manager, canvasManagaer_RedLight=ref(screens),
                 player=ref(player_id), finishPoint=ref(finish)),
        ]),
        canvas("Canvas", [
            obj("HUD", [stretch(), safe_panel(), part("CanvasManagaer_RedLight", screens,
                                        counterTime=ref(timer), guide=ref(guide),
                                        redgreenlight=[ref(green), ref(red)],
                                        levelCompleted=ref(completed),
                                        levelFailed=ref(failed))], [
                *behind(obj("Countdown", [rect((0.5, 1), size=(400, 140), position=(0, -100)),
                                          text("01:00", 90)], id=timer),
                        width=320, pad=(0, -20)),
                *traffic_light(green, red),
                *behind(obj("Guide", [rect((0.5, 1), size=(1000, 80), position=(0, -480)),
                                      text("Move on green. Freeze on red!", 44, "#F5B041")],
                            id=guide, active=False),
                        width=720, pad=(0, 24)),
                # Top left: the light has the other corner.
                pause_button(pause, anchor=(0, 1), position=(110, -110)),
                button("Privacy", "Privacy", calls(call(screens, "PPlicy")), anchor=(0, 1),
                       position=(150, -250), size=(230, 80), color="#5D6D7E", label_size=36),
                diamond_balance(hud_balance, position=(190, -370)),
                obj("Joystick", [rect((0.5, 0), size=(380, 380), position=(0, 330)),
                                 image("#FFFFFF40"),
                                 component("Joystick", handle=ref(joystick, "Handle"))],
                    [obj("Handle", [rect(size=(170, 170)), image("#FFFFFFA0")])], id=joystick),
            ]),
            obj("Tap To Start", [stretch(), image("#00000066"), component("GuideRedLight")], [
                obj("Card", [rect((0.5, 0.55), size=(1020, 720)), backing()]),
                obj("Title", [rect((0.5, 0.7), size=(1000, 200)), text("Red Light, Green Light", 90)]),
                obj("Rule", [rect((0.5, 0.6), size=(950, 200)),
                             text("Run while she sings. When she turns round, stand still.", 50,
                                  "#F5B041")]),
                obj("Tap", [rect((0.5, 0.4), size=(900, 140)), text("Tap to start", 72)]),
            ]),
            reward_screen(completed, balance, confetti, timer),
            failed_screen(failed, "Eliminated!", stat=(ref(timer), "Time left: ")),
            remove_ads_popup(offer),
            pause_popup(pause),
            # Over everything, and never in the way of a tap: the fade the reward screen runs.
            obj("Fade", [stretch(), image("#000000CC", raycastTarget=False),
                         part("Animator", fade, controller={"asset": "Street/FadeAnimator"}),
                         component("GraphicFade"), component("FadeSystem", anim=ref(fade))]),
        ]),
        *focus_pause(),
    ]}


def write_all():
    write(FOLDER + "RunnerAnimator.json", RUNNER_ANIMATOR)
    write(FOLDER + "PlayerAnimator.json", PLAYER_ANIMATOR)
    write(FOLDER + "DollAnimator.json", DOLL_ANIMATOR)
    write(FOLDER + "FigureAnimator.json", controller([], [("Standing", {"motion": "Idle"})], []))
    for name, fields in MATERIALS.items():
        write(FOLDER + "Materials/" + name + ".json", {"asset": "Material", "fields": fields})
    write("resources/" + PLAYER + ".json", player())
    write("resources/" + RUNNER + ".json", runner(falls=False))
    write("resources/" + FALLING_RUNNER + ".json", runner(falls=True))
    write("resources/" + IMPACT + ".json", impact())
    write("resources/" + BLOOD + ".json", blood())


if __name__ == "__main__":
    write_all()
    write("scenes/Race.json", race())
