#pragma once

// Makes the shell's components known to scene files by name.
void RegisterShellTypes();
