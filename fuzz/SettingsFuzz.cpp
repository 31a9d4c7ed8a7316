// A settings file (the build's defaults or a --config file) as anyone could write it.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzFolder.h"
#include "platform/engine/log/Log.h"
#include "platform/services/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto defaults = [] {
        engine::Log::SetConsoleEnabled(false);
        return fuzz::WriteFile("settings.json", R"({"links.page": "https://a.example"})");
    }();
    const auto file = fuzz::WriteFile("config.json", {reinterpret_cast<const char*>(data), size});
    engine::services::BuildSettings settings;
    settings.Load(defaults, file);
    settings.GetString("links.page");
    engine::services::BuildSettings alone;
    alone.Load(file);
    return 0;
}
