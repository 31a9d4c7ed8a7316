#pragma once

// Makes the scene flow's components known to scene files by name.
void RegisterFlowTypes();
