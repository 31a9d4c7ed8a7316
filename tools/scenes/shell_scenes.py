"""Writes the shell's scenes (the first scene with the consent popup, the main menu) and the
loading overlay template. Run from the repository root: python3 tools/scenes/shell_scenes.py"""

import json
import os
import pathlib
import re

from ui import (RETURN_KEY, Ids, button, call, calls, camera, canvas, component, image, obj, rect,
                diamond_balance, popup_animators, ref, remove_ads_manager, remove_ads_popup,
                safe_area, stretch, text)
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
        camera(),
        safe_area(),
        # The balance, kept for the whole run; a new player starts with none.
        obj("Currency", [component("CurrencyManager", DontDestroyLoad=True, InitDiamond=0)]),
        canvas("Canvas", [
            obj("Splash", [stretch(), image("#1B2631"),
                           dict(component("Splash", enabled=False), id=splash)], [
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
        obj("AnalyticsManager", active=False, id=analytics),
        *remote_settings(ids),
    ]}


def remote_settings(ids):
    """The studio's remote settings and cross-promotion queue, kept for the whole run, and the
    ad facade they start."""
    zorv = ids.take()
    return [
        obj("ZORV", [dict(component("ZORV_Kit.ZORV_Settings"), id=zorv),
                     component("ZORV_Ads", DontDestroyLoad=True,
                               ZORV_Settings_instance=ref(zorv))]),
        obj("Ads Manager", [component("AdsManager", DontDestroyLoad=True)]),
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
        rect((1, 1), size=(160, 160), position=(-110, -110)), image("#5D6D7E"),
        component("Button", onClick=calls(call(settings, "SettingButton"))),
        component("Setting", soundIcon=ref(sound), soundIconSprite=["SoundOff", "SoundOn"],
                  vibrationIcon=ref(vibration),
                  vibrationIconSprite=["VibrationOff", "VibrationOn"], dropDown=ref(panel)),
    ], [
        obj("Label", [stretch(), text("Settings", 30)]),
        obj("Drop Down", [rect((0.5, 0), size=(170, 380), position=(0, -200)),
                          image("#34495E")], [
            icon_switch("Sound", "Sound", calls(call(settings, "SetSound")), (0, -90), sound),
            icon_switch("Vibration", "Vibrate", calls(call(settings, "SetVibration")),
                        (0, -270), vibration),
        ], id=panel),
    ], id=settings)


def with_click(node):
    """The button clicks through the sound manager."""
    node["components"] = node["components"] + [component("ClickSound")]
    return node


def main_menu():
    ids = Ids()
    menu, clicks, offer, settings_panel = ids.take(), ids.take(), ids.take(), ids.take()
    rate, rate_button, rater = ids.take(), ids.take(), ids.take()
    return {"objects": [
        camera(),
        obj("Main Menu", [component("MainMenu")], id=menu),
        # The menu's sounds, behind the settings' sound switch.
        obj("Sound Manager", [dict(component("AudioSource", playOnAwake=False), id=clicks),
                              component("SoundManager", audioSource=ref(clicks))]),
        obj("Audio Clips", [component("AudioClips", sounds=[
            {"name": name, "audioClip": {"asset": "Sounds/" + name}}
            for name in ("button_click", "popup_in", "popup_out")])]),
        canvas("Canvas", [
            obj("Background", [stretch(), image("#1B2631")]),
            obj("Title", [rect((0.5, 0.8), size=(1000, 220)), text("Doorbell Dash", 110)]),
            *(with_click(each) for each in (
                button("Ready", "Ready", calls(call(menu, "Ready")), anchor=(0.5, 0.5),
                       position=(0, 120), size=(700, 180), color="#28B463", label_size=72,
                       shortcut=RETURN_KEY),
                button("Play", "Play", calls(call(menu, "Play")), anchor=(0.5, 0.5),
                       position=(0, -120), size=(700, 180), color="#E67E22", label_size=72),
                button("Facebook", "Facebook", calls(call(menu, "Facebook")),
                       anchor=(0.2, 0.08), size=(300, 110), color="#3B5998", label_size=40),
                button("Privacy", "Privacy", calls(call(menu, "PP")), anchor=(0.5, 0.08),
                       size=(300, 110), color="#7F8C8D", label_size=40),
                button("More Games", "More Games", calls(call(menu, "MoreGames")),
                       anchor=(0.8, 0.08), size=(300, 110), color="#8E44AD", label_size=40))),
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
    """The promotion panel and the new-game and rate buttons, under the menu's popups."""
    return [
        promotion_panel(ids, anchor=(0.5, 0.25)),
        with_click(new_game_button(ids.take(), anchor=(0.7, 0.67))),
        with_click(button("Rate Us", "Rate Us", calls(call(rater, "RatePopUpButton")),
                          anchor=(0.3, 0.67), size=(320, 110), color="#F39C12", label_size=40,
                          id=rate_button)),
    ]


def loading_overlay():
    ids = Ids()
    fill = ids.take()
    overlay = canvas("Loading", [
        obj("Backdrop", [stretch(), image("#111820")]),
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
    for name, animator in popup_animators().items():
        write("resources/" + name + ".json", animator)
