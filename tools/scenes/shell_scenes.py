"""Writes the shell's scenes (the first scene with the consent popup, the main menu) and the
loading overlay template. Run from the repository root: python3 tools/scenes/shell_scenes.py"""

import json
import os
import pathlib
import re

from ui import ads_manager
from ui import (RETURN_KEY, Ids, button, call, calls, camera, canvas, component, image, obj, rect,
                diamond_balance, popup_animators, ref, remove_ads_manager, remove_ads_popup,
                safe_area, stretch, text)
from street_templates import BINS, HOUSE, controller, figure, shape, trigger_box
from ui import new_game_button, promotion_panel, rate_manager, rate_popup

# SCENES_OUTPUT writes elsewhere, to compare a fresh run with the committed files.
ASSETS = pathlib.Path(os.environ.get("SCENES_OUTPUT",
                                     pathlib.Path(__file__).resolve().parents[2] / "assets"))


def write(relative, content):
    path = ASSETS / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(content, indent=1)
    # Short lists of numbers on one line keep the files readable.
    text = re.sub(r"\[\s*(-?[\d.e]+(?:,\s*-?[\d.e]+)*)\s*\]",
                  lambda m: "[" + ", ".join(part.strip() for part in m.group(1).split(",")) + "]",
                  text)
    path.write_text(text + "\n")


def first_scene():
    ids = Ids()
    splash, popup, accept, analytics = ids.take(), ids.take(), ids.take(), ids.take()
    return {"objects": [
        ads_manager(ids, analytics),
        camera(),
        safe_area(),
        # The balance, kept for the whole run; a new player starts with none.
        obj("Currency", [component("CurrencyManager", DontDestroyLoad=True, InitDiamond=0)]),
        canvas("Canvas", [
            obj("Splash", [stretch(), image("#1B2631"),
                           dict(component("Splash", enabled=False), id=splash)], [
                *logo_badge((0.5, 0.75), 420),
                obj("Title Shadow", [rect((0.5, 0.6), size=(1000, 240), position=(6, -6)),
                                     text("Doorbell Dash", 120, "#000000A0")]),
                obj("Title", [rect((0.5, 0.6), size=(1000, 240)), text("Doorbell Dash", 120)]),
                obj("Tagline", [rect((0.5, 0.48), size=(1000, 120)),
                                text("Ring. Run. Don't get caught.", 54, "#F5B041")]),
            ]),
            obj("Consent Popup", [
                stretch(), image("#000000B0"),
                component("ConscentPopup", splash=ref(splash), acceptButton=ref(accept),
                          analyticsManager=ref(analytics)),
            ], [
                obj("Window", [rect(size=(940, 1000)), image("#FDFEFE")], [
                    obj("Title", [rect((0.5, 1), size=(860, 160), position=(0, -120)),
                                  text("Your privacy", 72, "#1B2631")]),
                    obj("Body", [rect((0.5, 0.55), size=(820, 420)),
                                 text("We use your data to show ads and to improve the game. "
                                      "You can read how in our privacy policy.", 44, "#34495E")]),
                    button("Privacy Policy", "Privacy Policy",
                           calls(call(popup, "PrivacyPolicy")), anchor=(0.5, 0),
                           position=(0, 330), size=(600, 110), color="#AAB7B8", label_size=44),
                    button("Accept", "Accept", calls(call(popup, "ConscentAccept")),
                           anchor=(0.5, 0), position=(0, 160), color="#28B463", id=accept,
                           active=False, shortcut=RETURN_KEY),
                ]),
            ], id=popup),
        ]),
        # The hub survives the scene changes; the consent popup activates it.
        obj("AnalyticsManager", [component("BrimoSDKSlim.AnalyticsManager", DontDestroyLoad=True)],
            active=False, id=analytics),
        *remote_settings(ids),
    ]}


def remote_settings(ids):
    """The studio's remote settings and cross-promotion queue, kept for the whole run."""
    zorv = ids.take()
    return [
        obj("ZORV", [dict(component("ZORV_Kit.ZORV_Settings"), id=zorv),
                     component("ZORV_Ads", DontDestroyLoad=True,
                               ZORV_Settings_instance=ref(zorv))]),
    ]


def logo_badge(anchor, size):
    """The game's logo: the ringing bell in gold on a red disc."""
    return [
        obj("Logo Badge", [rect(anchor, size=(size, size)),
                           image("#C0392B", sprite="Disc", raycastTarget=False)]),
        obj("Logo", [rect(anchor, size=(size * 0.82, size * 0.82), position=(0, size * 0.02)),
                     image("#F5B041", sprite="Logo", raycastTarget=False)]),
    ]


def icon_switch(name, caption, on_click, position, switch_id):
    """A switch shown as its icon (the settings set its sprite), captioned underneath."""
    return obj(name, [rect((0.5, 1), size=(120, 120), position=position), image("#ECF0F1"),
                      component("Button", onClick=on_click)], [
        obj("Caption", [rect((0.5, 0), size=(170, 40), position=(0, -26)),
                        text(caption, 26, "#BDC3C7")]),
    ], id=switch_id)


def settings_drop_down(ids, panel):
    """The settings button at the top right and the drop-down (`panel`) with the two switches."""
    settings, sound, vibration = ids.take(), ids.take(), ids.take()
    return obj("Settings", [
        rect((1, 1), size=(150, 150), position=(-105, -105)),
        image("#1B2631C0", sprite="Disc"),
        component("Button", onClick=calls(call(settings, "SettingButton"))),
        component("Setting", soundIcon=ref(sound), soundIconSprite=["SoundOff", "SoundOn"],
                  vibrationIcon=ref(vibration),
                  vibrationIconSprite=["VibrationOff", "VibrationOn"], dropDown=ref(panel)),
    ], [
        obj("Gear", [rect(size=(104, 104)), image("#FFFFFF", sprite="Gear", raycastTarget=False)]),
        # Opens sideways, along the top edge, so it never covers the title.
        obj("Drop Down", [rect((0, 0.5), size=(340, 185), position=(-20, 0), pivot=(1, 0.5)),
                          image("#1B2631E0")], [
            icon_switch("Sound", "Sound", calls(call(settings, "SetSound")), (-80, -70), sound),
            icon_switch("Vibration", "Vibrate", calls(call(settings, "SetVibration")),
                        (80, -70), vibration),
        ], id=panel),
    ], id=settings)


def with_click(node):
    """The button clicks through the sound manager."""
    node["components"] = node["components"] + [component("ClickSound")]
    return node


# The walker's animator: the figure walks or stands by its own speed; a ring at a door ends in a
# little dance; standing idle it waves to whoever looks at the menu (over before it walks on).
MENU_WALKER_ANIMATOR = controller(
    [("RingBell", "Trigger"), ("Wave", "Trigger")],
    ["Locomotion", ("Ring", {"motion": "RingBell", "loop": False, "length": 2.2}),
     ("Dance", {"motion": "SillyDance", "length": 2.0}),
     ("Wave", {"motion": "Wave", "length": 1.2})],
    [("AnyState", "Ring", "RingBell"), ("Ring", "Dance", {"exitTime": 1, "duration": 0.2}),
     ("Dance", "Locomotion", {"exitTime": 1, "duration": 0.3}),
     ("AnyState", "Wave", {"conditions": [{"parameter": "Wave"}], "duration": 0.2}),
     ("Wave", "Locomotion", {"exitTime": 1, "duration": 0.2})])

IDLE, WALK, RING = 0, 1, 2


def state_volume(state, position, rotation=(0, 0, 0)):
    """Puts the menu's walker into `state` when it walks in (the rig only heeds "Trigger")."""
    return obj("Trigger", [trigger_box((0.2, 2, 0.2)),
                           component("PlayerTrigger", triggerType=state)],
               position=list(position), rotation=list(rotation))


def menu_street(ids):
    """A lit street behind the menu: three houses, and the player character strolling along the
    pavement, ringing the middle door and dancing, standing a while at either end."""
    rig, relay, model, animator = (ids.take() for _ in range(4))
    left, door, right = ids.take(), ids.take(), ids.take()
    facing_camera, facing_door = (0, 180, 0), (0, 0, 0)
    return [
        obj("Main Camera", [component("Camera", backgroundColor="#87B5D9"),
                            component("AudioListener")],
            tag="MainCamera", position=[0, 3.0, -14], rotation=[9, 0, 0]),
        obj("Sun", [component("Light", type="Directional", intensity=1.0, color="#FFF4E0")],
            rotation=[45, 35, 0]),
        obj("Menu Street", [], [
            shape("Lawn", "Plane", "Ground", (6, 1, 3), (0, 0, 15)),
            shape("Pavement", "Plane", "Pavement", (6, 1, 0.3), (0, 0, -1.5)),
            shape("Road", "Plane", "Road", (6, 1, 1.2), (0, 0, -9)),
            *({"template": HOUSE, "name": "House " + str(number), "position": [x, 0, 0]}
              for number, x in ((1, -7.5), (2, 0), (3, 7.5))),
            {"template": BINS, "name": "Bins", "position": [-3.6, 0, 0.6]},
            state_volume(RING, (0, 0, -1.0), facing_door),
            state_volume(WALK, (-1.6, 0, -1.3)),
            state_volume(IDLE, (2.6, 0, -1.6), facing_camera),
            obj("Stroll", [], [
                obj("Left End", position=[-2.6, 0, -1.6], rotation=list(facing_camera),
                    id=left),
                obj("At The Door", position=[0, 0, -1.0], rotation=list(facing_door), id=door),
                obj("Right End", position=[2.6, 0, -1.6], rotation=list(facing_camera),
                    id=right),
            ]),
        ]),
        obj("Walker", [
            component("Rigidbody", isKinematic=True),
            component("CapsuleCollider", center=[0, 1, 0], radius=0.15, height=2),
            dict(component("Controller", player=ref(relay), character=ref(model),
                           animator=ref(animator)), id=rig),
            dict(component("Player", controller=ref(rig)), id=relay),
            component("RigStroll", controller=ref(rig),
                      points=[ref(left), ref(door), ref(right), ref(door)],
                      waveTrigger="Wave"),
        ], [
            obj("Model", [dict(component("Animator",
                                         controller={"asset": "Menu/WalkerAnimator"}),
                               id=animator)],
                [figure("#2E86DE", trousers="#1B2631", hair="#6E3B1E", outfit="Hoodie")],
                id=model),
        ], position=[-2.6, 0, -1.6], rotation=list(facing_camera)),
    ]


def with_level_number(node):
    """The button's label says which level it plays."""
    node["components"] = node["components"] + [
        component("LevelNumberLabel", label=ref(node["id"], "Label"))]
    return node


def main_menu():
    ids = Ids()
    menu, clicks, offer, settings_panel = ids.take(), ids.take(), ids.take(), ids.take()
    ready = ids.take()
    rate, rate_button, rater = ids.take(), ids.take(), ids.take()
    return {"objects": [
        ads_manager(ids),
        *menu_street(ids),
        obj("Main Menu", [component("MainMenu")], id=menu),
        # The menu's sounds, behind the settings' sound switch.
        obj("Sound Manager", [dict(component("AudioSource", playOnAwake=False), id=clicks),
                              component("SoundManager", audioSource=ref(clicks))]),
        obj("Audio Clips", [component("AudioClips", sounds=[
            {"name": name, "audioClip": {"asset": "Sounds/" + name}}
            for name in ("button_click", "popup_in", "popup_out")])]),
        canvas("Canvas", [
            # A light veil: the street stays bright, the buttons stand out.
            obj("Background", [stretch(), image("#1B263118")]),
            obj("Title Backing", [rect((0.5, 0.705), size=(980, 250)), image("#1B2631B8")]),
            *logo_badge((0.5, 0.82), 260),
            obj("Title Shadow", [rect((0.5, 0.72), size=(1000, 160), position=(5, -5)),
                                 text("Doorbell Dash", 110, "#000000A0")]),
            obj("Title", [rect((0.5, 0.72), size=(1000, 160)), text("Doorbell Dash", 110)]),
            obj("Tagline", [rect((0.5, 0.67), size=(1000, 80)),
                            text("Ring. Run. Don't get caught.", 46, "#F5B041")]),
            *(with_click(each) for each in (
                with_level_number(button("Ready", "Level 1", calls(call(menu, "Ready")),
                                         anchor=(0.5, 0.32), size=(700, 180), color="#28B463",
                                         label_size=72, shortcut=RETURN_KEY, id=ready)),
                button("Play", "Bonus Street", calls(call(menu, "Play")), anchor=(0.5, 0.21),
                       size=(700, 150), color="#E67E22", label_size=60),
                button("Facebook", "Facebook", calls(call(menu, "Facebook")),
                       anchor=(0.2, 0.12), size=(300, 110), color="#3B5998", label_size=40),
                button("Privacy", "Privacy", calls(call(menu, "PP")), anchor=(0.5, 0.12),
                       size=(300, 110), color="#7F8C8D", label_size=40),
                button("More Games", "More Games", calls(call(menu, "MoreGames")),
                       anchor=(0.8, 0.12), size=(300, 110), color="#8E44AD", label_size=40))),
            settings_drop_down(ids, settings_panel),
            diamond_balance(ids.take()),
            with_click(button("No Ads", "No Ads", calls(call(offer, "OnWindowAdded",
                                                             component_name="PopupAnimation")),
                              anchor=(0, 1), position=(140, -230), size=(200, 100),
                              color="#C0392B", label_size=40)),
            *menu_promotion(ids, rate_button, rater),
            remove_ads_popup(offer),
            rate_popup(rate),
        ]),
        remove_ads_manager(offer),
        rate_manager(rater, rate, main_menu=True, rate_button=rate_button),
        # Each start of the menu moves the turn on: the offer on one, the settings on another.
        obj("Promotion", [component("PromotionManager", promotionReff=[
            {"name": "Remove ads", "turn": 2, "popUp": ref(offer)},
            {"name": "Settings", "turn": 4, "popUp": ref(settings_panel)}])]),
    ]}


def menu_promotion(ids, rate_button, rater):
    """The promotion panel over the foot of the street, clear of the level buttons; the
    new-game and rate buttons in the top corners, under the menu's popups."""
    return [
        promotion_panel(ids, anchor=(0.5, 0.445), size=(860, 200)),
        with_click(new_game_button(ids.take(), anchor=(1, 1), position=(-190, -230),
                                   size=(300, 100))),
        with_click(button("Rate Us", "Rate Us", calls(call(rater, "RatePopUpButton")),
                          anchor=(0, 1), position=(140, -350), size=(200, 100), color="#F39C12",
                          label_size=40, id=rate_button)),
    ]


def loading_overlay():
    ids = Ids()
    fill = ids.take()
    overlay = canvas("Loading", [
        obj("Backdrop", [stretch(), image("#111820")]),
        *logo_badge((0.5, 0.7), 320),
        obj("Caption", [rect((0.5, 0.55), size=(900, 160)), text("Loading...", 72)]),
        obj("Bar", [rect((0.5, 0.45), size=(800, 60)), image("#2C3E50")], [
            obj("Fill", [stretch(), image("#F5B041", type=1, fillMethod=0, fillAmount=0)],
                id=fill),
        ]),
    ], sorting_order=100)
    overlay["components"].append(component("LoadingScreen", slider=ref(fill)))
    return overlay


if __name__ == "__main__":
    write("scenes/Splash.json", first_scene())
    write("scenes/MainMenu.json", main_menu())
    write("resources/Loading.json", loading_overlay())
    write("resources/Menu/WalkerAnimator.json", MENU_WALKER_ANIMATOR)
    for name, animator in popup_animators().items():
        write("resources/" + name + ".json", animator)
