#pragma once

// Makes the race's runners, shooting and character effects known to scene files.

void RegisterRunnerTypes();
