#include "app/GameTypes.h"

#include "shell/ShellTypes.h"

void RegisterGameTypes() {
    RegisterShellTypes();
}
