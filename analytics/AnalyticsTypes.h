#pragma once

// Makes the analytics components known to scene files by name.
void RegisterAnalyticsTypes();
