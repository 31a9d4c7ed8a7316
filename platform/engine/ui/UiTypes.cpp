/*
 * Registers the UI components by type, the shared bases Graphic and Selectable among them; a new
 * UI component needs its own line here before scene files can name it.
 */
#include "platform/engine/ui/UiTypes.h"

#include "platform/engine/core/TypeOf.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace engine {

void RegisterUiTypes() {
    RegisterType<RectTransform>();
    RegisterType<Canvas>();
    RegisterType<CanvasGroup>();
    RegisterType<Graphic>();
    RegisterType<Image>();
    RegisterType<Text>();
    RegisterType<Selectable>();
    RegisterType<Button>();
    RegisterType<Slider>();
}

}  // namespace engine
