// A whole start of the game in a window, as a player's later launch: from starting the process
// to its log line saying that the first frame was presented ("First frame of scene 0
// presented"), read from its standard output as it comes. Each launch runs one frame and quits;
// the shutdown is not timed. Needs a display (xvfb-run); the data folder is made by one launch
// before the timed ones, so none pays for a first launch's saves. An empty window launched the
// same way shows what the platform alone costs.
//
// Each launch first waits a moment untimed: right after a window closes, the display is still
// tearing it down and the next program's video start reads twice its usual time, which no
// player who starts the game again ever sees.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr std::chrono::milliseconds kDisplaySettles{250};

// The seconds from starting the program to its line `presented`, or none when it never printed
// it.
std::optional<double> LaunchUntilPresented(std::vector<std::string> arguments,
                                           const std::string& presented) {
    std::this_thread::sleep_for(kDisplaySettles);
    int output[2];
    if (pipe(output) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::optional<double> seconds;
    if (spawned == 0) {
        FILE* lines = fdopen(output[0], "r");
        char line[512];
        while (lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr) {
            if (!seconds && std::string(line).find(presented) != std::string::npos) {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        if (lines != nullptr) {
            std::fclose(lines);
        }
        int status = 0;
        waitpid(child, &status, 0);
    } else {
        close(output[0]);
    }
    return seconds;
}

std::optional<double> LaunchGame(const std::filesystem::path& data) {
    return LaunchUntilPresented({GAME_EXECUTABLE, "--assets", GAME_ASSETS_FOLDER, "--data-dir",
                                 data.string(), "--frames", "1"},
                                "First frame of scene 0 presented");
}

void BM_StartToFirstPresentedFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()));
    if (!LaunchGame(data)) {
        state.SkipWithError("the game showed no frame (is there a display?)");
        std::filesystem::remove_all(data);
        return;
    }
    for (auto _ : state) {
        const std::optional<double> seconds = LaunchGame(data);
        if (!seconds) {
            state.SkipWithError("a launch showed no frame");
            break;
        }
        state.SetIterationTime(*seconds);
    }
    std::filesystem::remove_all(data);
}

void BM_EmptyWindowToFirstPresentedFrame(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<double> seconds =
            LaunchUntilPresented({EMPTY_WINDOW_EXECUTABLE}, "First frame presented");
        if (!seconds) {
            state.SkipWithError("the empty window showed no frame (is there a display?)");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

}  // namespace

BENCHMARK(BM_EmptyWindowToFirstPresentedFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstPresentedFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
