"""Small builders for scene data: objects, UI rectangles, images, texts and buttons."""

MIDDLE_LEFT = 3
MIDDLE_CENTER = 4
# Key codes for buttons' keyboard shortcuts: Enter presses a screen's main button, Space rings,
# Escape pauses and resumes.
RETURN_KEY, ESCAPE_KEY, SPACE_KEY = 13, 27, 32


class Ids:
    """Hands out the scene-local ids that references use."""

    def __init__(self, start=1):
        self.next = start

    def take(self):
        taken = self.next
        self.next += 1
        return taken


def ref(object_id, path=None):
    reference = {"ref": object_id}
    if path:
        reference["path"] = path
    return reference


def obj(name, components=(), children=(), **settings):
    node = {"name": name}
    node.update(settings)
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def component(type_name, enabled=True, **fields):
    entry = {"type": type_name}
    if not enabled:
        entry["enabled"] = False
    if fields:
        entry["fields"] = fields
    return entry


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(0, 0), position=(0, 0), pivot=(0.5, 0.5)):
    return component(
        "RectTransform",
        anchorMin=list(anchor_min),
        anchorMax=list(anchor_max if anchor_max is not None else anchor_min),
        sizeDelta=list(size),
        anchoredPosition=list(position),
        pivot=list(pivot),
    )


def stretch():
    return rect((0, 0), (1, 1))


def image(color, **fields):
    return component("Image", color=color, **fields)


def text(value, size=48, color="#FFFFFF", alignment=MIDDLE_CENTER):
    return component("Text", text=value, fontSize=size, color=color, alignment=alignment,
                     raycastTarget=False)


def calls(*bindings):
    return {"calls": [dict(binding) for binding in bindings]}


def call(target_id, operation, argument=None, component_name=None):
    binding = {"target": ref(target_id), "operation": operation}
    if component_name:
        binding["component"] = component_name
    if argument is not None:
        binding["argument"] = argument
    return binding


def button(name, label, on_click, anchor=(0.5, 0.5), size=(600, 150), position=(0, 0),
           color="#2E86DE", label_size=56, shortcut=None, label_color="#FFFFFF", **settings):
    """shortcut: the key code that presses the button from a keyboard."""
    keys = {"shortcut": shortcut} if shortcut is not None else {}
    return obj(
        name,
        [rect(anchor, size=size, position=position), image(color),
         component("Button", onClick=on_click, **keys)],
        [obj("Label", [stretch(), text(label, label_size, label_color)])],
        **settings,
    )


def canvas(name, children, sorting_order=0, **settings):
    return obj(
        name,
        [component("Canvas", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5,
                   sortingOrder=sorting_order),
         component("RectTransform")],
        children,
        **settings,
    )


def camera(background="#1B2631"):
    return obj("Main Camera", [component("Camera", backgroundColor=background),
                               component("AudioListener")],
               tag="MainCamera", position=[0, 1, -10])


def safe_area():
    """Watches the screen's safe area for the whole run (one copy stays, later ones go)."""
    return obj("Safe Area", [component("SafeAreaDetection")])


def safe_panel():
    """Keeps a HUD panel inside the screen's safe area (notches, rounded corners)."""
    return component("SafeAreaPanel", android=True)


POPUP_ANIMATOR = "UI/PopupAnimator"
BACKDROP_ANIMATOR = "UI/BackdropAnimator"


def popup_animators():
    """The pop of a popup's panel and the fade of its backdrop, by resource name."""
    def trigger(name):
        return {"name": name, "type": "Trigger"}

    def on(trigger_name, state):
        return {"from": "AnyState", "to": state, "conditions": [{"parameter": trigger_name}]}

    def controller(parameters, states, transitions):
        return {"asset": "AnimatorController", "fields": {
            "parameters": parameters, "states": states, "transitions": transitions}}

    return {
        POPUP_ANIMATOR: controller(
            [trigger("Close")],
            [{"name": "Opening", "motion": "PopIn", "loop": False, "length": 0.25},
             {"name": "Closing", "motion": "PopOut", "loop": False, "length": 0.2}],
            [on("Close", "Closing")]),
        BACKDROP_ANIMATOR: controller(
            [trigger("FadeIn"), trigger("FadeOut")],
            [{"name": "Clear"},
             {"name": "Fading In", "motion": "FadeIn", "loop": False, "length": 0.2},
             {"name": "Fading Out", "motion": "FadeOut", "loop": False, "length": 0.2}],
            [on("FadeIn", "Fading In"), on("FadeOut", "Fading Out")]),
    }


def as_popup(node):
    """Makes a screen pop in over a fading backdrop each time it is shown, and out when removed:
    its root's image is the backdrop, its child "Window" the panel. The animators run on
    unscaled time, so a popup over a paused game moves too."""
    popup_id = node["id"]
    node["components"] = node["components"] + [
        component("Animator", controller={"asset": BACKDROP_ANIMATOR}, unscaledTime=True),
        component("GraphicFade"),
        component("PopupAnimation", AnimateOnLoad=True, AnimateOnDestroy=True,
                  UseBackgroundFadeEffect=True, BlackLayImage=ref(popup_id),
                  WindowContent=ref(popup_id, "Window")),
        component("OnShownEvent", onShown=calls(call(popup_id, "OnWindowAdded",
                                                     component_name="PopupAnimation"))),
    ]
    window = next(child for child in node["children"] if child["name"] == "Window")
    window["components"] = window["components"] + [
        component("Animator", controller={"asset": POPUP_ANIMATOR}, unscaledTime=True),
        component("PopScale"),
    ]
    return node


def diamond_balance(balance, anchor=(0, 1), position=(190, -90)):
    """The diamond balance: the gem and the count beside it, on a dark backing."""
    return obj("Diamonds", [rect(anchor, size=(300, 100), position=position),
                            image("#000000A0"),
                            component("DiamondBalance", txtDiamondBalance=ref(balance, "Amount"),
                                      imgDiamond=ref(balance, "Gem"))], [
        obj("Gem", [rect((0, 0.5), size=(80, 80), position=(55, 0)),
                    image("#5DADE2", sprite="Diamond", raycastTarget=False)]),
        obj("Amount", [rect((0, 0), (1, 1), size=(-110, 0), position=(50, 0)),
                       text("0", 52, alignment=MIDDLE_LEFT)]),
    ], id=balance)


REMOVE_ADS_OFFERS = ((3, 50), (7, 100), (30, 300))


def remove_ads_popup(popup):
    """The remove-ads offer: ads-free days bought with diamonds, one Buy button an offer."""
    rows = []
    for index, (days, cost) in enumerate(REMOVE_ADS_OFFERS):
        y = 170 - index * 190
        rows.append(obj("Offer " + str(index + 1), [rect(size=(800, 160), position=(0, y)),
                                                     image("#34495E")], [
            obj("Days", [rect((0, 0.5), size=(360, 100), position=(200, 0)),
                         text("", 44, alignment=MIDDLE_LEFT)]),
            obj("Gem", [rect((0.5, 0.5), size=(70, 70), position=(30, 0)),
                        image("#5DADE2", sprite="Diamond", raycastTarget=False)]),
            obj("Cost", [rect((0.5, 0.5), size=(140, 100), position=(135, 0)),
                         text("", 48, alignment=MIDDLE_LEFT)]),
            button("Buy", "Buy", calls(call(popup, "RemoveAD", index)), anchor=(1, 0.5),
                   position=(-100, 0), size=(160, 110), color="#28B463", label_size=44),
        ]))
    return as_popup(obj("Remove Ads", [
        stretch(), image("#000000C0"),
        component("RemoveAds", reffData=[
            {"textDays": ref(popup, "Window/Offer %d/Days" % (i + 1)),
             "textCost": ref(popup, "Window/Offer %d/Cost" % (i + 1)), "days": days, "cost": cost}
            for i, (days, cost) in enumerate(REMOVE_ADS_OFFERS)])], [
        obj("Window", [rect(size=(900, 1000)), image("#2C3E50")], [
            obj("Title", [rect((0.5, 1), size=(860, 160), position=(0, -110)),
                          text("No ads, for diamonds", 64)]),
            *rows,
            button("Close", "Close", calls(call(popup, "OnWindowRemove",
                                                component_name="PopupAnimation")),
                   anchor=(0.5, 0), position=(0, 110), size=(400, 120), color="#7F8C8D",
                   label_size=48),
        ]),
    ], id=popup, active=False))


def ads_manager(ids, analytics=None):
    """The ad facade and the ad network client, kept for the whole run: every scene has one so a
    run may start anywhere, and a later copy removes itself. Small debug texts: the client's
    status line and its frames-per-second meter. With the analytics hub (`analytics`), an earned
    reward is reported as a rewarded video shown; the other lists are shared by every kind of ad,
    so they cannot say which kind was shown."""
    status, fps = ids.take(), ids.take()
    client = ids.take()
    debug_text = "#FFFFFFB0"
    reports = {} if analytics is None else {"OnUserEarnedRewardEvent": calls(
        call(analytics, "LogRewardVideoShownSuccess", "Reward Screen"))}
    return obj("Ads Manager", [
        component("AdsManager", DontDestroyLoad=True, admobscript=ref(client)),
        dict(component("GoogleAdMobController", statusText=ref(status), fpsMeter=ref(fps),
                       **reports), id=client),
    ], [
        canvas("Ads Debug", [
            obj("Fps Meter", [rect((0, 1), size=(300, 44), position=(16, -8), pivot=(0, 1)),
                              text("", 26, debug_text, MIDDLE_LEFT)], id=fps),
            obj("Status", [rect((0, 1), size=(1040, 44), position=(16, -48), pivot=(0, 1)),
                           text("", 26, debug_text, MIDDLE_LEFT)], id=status),
        ], sorting_order=100),
    ])


def remove_ads_manager(popup):
    """Holds the offer's popup and keeps a bought period ads-free."""
    return obj("Remove Ads Manager", [component("RemoveAdsManager", noAdsPopUp=ref(popup))])


# Behind every HUD text: dark enough that white and amber text read at 4.5:1 or better over
# any sky, road or sand.
BACKING = "#0B1420D9"
# Buttons whose label is dark: amber for the main action, pale grey for the way home.
DARK_LABEL = "#1B2631"
MAIN_ACTION = "#F4D03F"
SIDE_ACTION = "#D5D8DC"


def backing(color=BACKING):
    """A plain panel with round corners (the renderer draws the "Rounded" sprite so)."""
    return image(color, sprite="Rounded", raycastTarget=False)


def behind(text_node, pad=(48, 20), width=None):
    """A HUD text on its dark rounded backing: the backing, laid out as the text's rectangle
    grown by pad (or `width` wide), comes first so it draws under the text, and hides while the
    text is empty or switched off. The text keeps its place and path in the scene."""
    placement = next(c for c in text_node["components"] if c["type"] == "RectTransform")
    fields = dict(placement["fields"])
    size = fields["sizeDelta"]
    fields["sizeDelta"] = [width if width is not None else size[0] + pad[0], size[1] + pad[1]]
    return [obj(text_node["name"] + " Backing",
                [{"type": "RectTransform", "fields": fields}, backing(),
                 component("TextBacking", text=ref(text_node["id"]))]),
            text_node]


def icon(name, sprite, color="#FFFFFF", size=(100, 100), anchor=(0.5, 0.5), position=(0, 0),
         **settings):
    """A drawn icon, tinted by its colour; never in the way of a tap."""
    return obj(name, [rect(anchor, size=size, position=position),
                      image(color, sprite=sprite, raycastTarget=False)], **settings)


def icon_button(name, sprite, on_click, anchor=(0.5, 0.5), size=(150, 150), position=(0, 0),
                color="#2E86DE", icon_color="#FFFFFF", icon_size=None, label=None,
                label_size=40, shortcut=None, **settings):
    """A button showing an icon, with an optional short label under it."""
    node = button(name, label or "", on_click, anchor=anchor, size=size, position=position,
                  color=color, label_size=label_size, shortcut=shortcut, label_color=icon_color,
                  **settings)
    width, height = size
    side = icon_size or int(min(width, height) * (0.5 if label else 0.62))
    lift = height * 0.12 if label else 0
    picture = icon("Icon", sprite, icon_color, (side, side), position=(0, lift))
    if label:
        node["children"][0]["components"][0] = rect((0, 0), (1, 0), size=(0, height * 0.32),
                                                    position=(0, height * 0.18))
        node["children"].insert(0, picture)
    else:
        node["children"] = [picture]
    return node


STAR_COUNT = 5


def rate_popup(popup):
    """The rate-us popup: five stars (a tap rates and opens the store page), Close, and the
    publisher's three pages."""
    stars = [obj("Star %d" % number, [rect((0.5, 0.5), size=(130, 130),
                                           position=((number - 3) * 150, 60)),
                                      image("#7F8C8D"),
                                      component("Button", onClick=calls(
                                          call(popup, "RateUs", number)))],
                 [obj("Label", [stretch(), text("*", 90)])])
             for number in range(1, STAR_COUNT + 1)]
    links = [button(name, label, calls(call(popup, operation, component_name="SocialMedia")),
                    anchor=(0.5, 0), position=(x, 300), size=(250, 90), color=colour,
                    label_size=34)
             for name, label, operation, x, colour in (
                 ("More Games", "More Games", "MoreGames", -270, "#8E44AD"),
                 ("Facebook", "Facebook", "Facebook", 0, "#3B5998"),
                 ("Privacy", "Privacy", "PP", 270, "#7F8C8D"))]
    return obj("Rate Popup", [
        stretch(), image("#000000C0"),
        component("RatePopUp", starImage=[ref(popup, "Window/Star %d" % number)
                                          for number in range(1, STAR_COUNT + 1)],
                  starColor="#F4D03F"),
        component("SocialMedia")], [
        obj("Window", [rect(size=(900, 900)), image("#2C3E50")], [
            obj("Title", [rect((0.5, 1), size=(860, 160), position=(0, -110)),
                          text("Enjoying the game?", 64)]),
            obj("Ask", [rect((0.5, 1), size=(860, 100), position=(0, -230)),
                        text("Tap a star to rate us", 44, "#BDC3C7")]),
            *stars,
            *links,
            button("Close", "Close", calls(call(popup, "ClosePopUp")), anchor=(0.5, 0),
                   position=(0, 130), size=(400, 120), color="#7F8C8D", label_size=48),
        ]),
    ], id=popup, active=False)


def rate_manager(manager, popup, main_menu=False, rate_button=None):
    """Puts the rate-us popup up by itself when its time comes (see RateManager)."""
    fields = {"isMainMenu": main_menu, "ratePopUp": ref(popup)}
    if rate_button is not None:
        fields["rateButtom"] = ref(rate_button)
    return obj("Rate Manager", [component("RateManager", **fields)], id=manager)


def promotion_panel(ids, anchor=(0.5, 0.5), position=(0, 0), size=(860, 240)):
    """The cross-promotion panel: the promoted game's picture and name, hidden until one is
    ready; a tap opens its store page."""
    panel, holder, icon, name = (ids.take() for _ in range(4))
    return obj("Promotion Panel", [rect(anchor, size=size, position=position),
                                   component("BrimoSDKSlim.SetNativeAd", adHolder=ref(holder),
                                             productIcon=ref(icon), productName=ref(name))], [
        obj("Holder", [stretch(), image("#FDFEFE"),
                       component("Button", onClick=calls(call(panel, "OpenLink")))], [
            obj("Icon", [rect((0, 0.5), size=(size[1] - 40, size[1] - 40),
                              position=(size[1] / 2, 0)),
                         image("#FFFFFF", raycastTarget=False)], id=icon),
            obj("Name", [rect((0, 0), (1, 1), size=(-size[1] - 40, 0),
                              position=(size[1] / 2 + 10, 20)),
                         text("", 52, "#1B2631", alignment=MIDDLE_LEFT)], id=name),
            obj("Play", [rect((1, 0), size=(220, 60), position=(-130, 40), pivot=(0.5, 0.5)),
                         text("Play free", 36, "#28B463")]),
        ], id=holder),
    ], id=panel)


def new_game_button(button_id, anchor, position=(0, 0), size=(320, 110)):
    """Opens the store page of the first game the studio promotes."""
    node = button("New Game", "New Game", calls(call(button_id, "NewGameButton_")),
                  anchor=anchor, position=position, size=size, color="#16A085", label_size=40,
                  id=button_id)
    node["components"].append(component("NewGame"))
    return node
