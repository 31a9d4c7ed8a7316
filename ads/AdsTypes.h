#pragma once

// Makes the advertising components known to scene files by name.
void RegisterAdsTypes();
