"""Writes the street scenes: the level's state machine, its HUD hub with the pause button, the
bell counter and the message line, and the completed, failed and pause screens.
Run from the repository root: python3 tools/scenes/street_scenes.py"""

from shell_scenes import write
from ui import Ids, button, call, calls, camera, canvas, component, image, obj, rect, ref, stretch, text


def end_screen(name, title, color, screen_type, buttons, screen_id):
    return obj(name, [stretch(), image("#000000C0"), component(screen_type)], [
        obj("Window", [rect(size=(900, 900)), image(color)], [
            obj("Title", [rect((0.5, 1), size=(860, 200), position=(0, -140)),
                          text(title, 84)]),
            *buttons,
        ]),
    ], id=screen_id, active=False)


def street(title, exit_position):
    ids = Ids()
    gm, hub, message_box, line, hud, counter, completed, failed, pause, exit_point = (
        ids.take() for _ in range(10))
    return {"objects": [
        camera("#5D6D7E"),
        obj("Exit", position=exit_position, active=False, id=exit_point),
        obj("Game Manager", [
            component("GameManager", LM=ref(gm)),
            component("LevelManager", targets=[ref(exit_point)]),
        ], id=gm),
        canvas("Canvas", [
            obj("HUD", [stretch()], [
                obj("Street", [rect((0.5, 1), size=(900, 120), position=(0, -90)),
                               text(title, 56)]),
                obj("Bells", [rect((0, 1), size=(240, 120), position=(150, -90)),
                              text("0/0", 60, "#F5B041")], id=counter),
                button("Pause", "II", calls(call(pause, "PauseButton")), anchor=(1, 1),
                       position=(-110, -110), size=(150, 150), color="#5D6D7E"),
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
            bellStatsText=ref(counter))], id=hub),
    ]}


if __name__ == "__main__":
    write("scenes/Street01.json", street("Maple Street", [0, 0, 20]))
    write("scenes/Bonus.json", street("Bonus Street", [0, 0, 30]))
