#include "app/GameStartup.h"
#include "app/MenuReadyWatch.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "flow/procedure/ProcedureSplash.h"
#include "framework/component/ServiceComponents.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
const bool s_Quiet = [] {
    spdlog::set_level(spdlog::level::warn);
    return true;
}();

std::filesystem::path FreshDataDirectory(const char* name) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// Whole process, as a player starts it: exec, launch (reading and writing the store), up to the
// splash procedure's entry on the first frame, then a clean quit.
void BM_ProcessStartToSplash(benchmark::State& state) {
    const auto data = FreshDataDirectory("tervane-bench-start");
    const std::string command = std::string(TERVANE_BINARY) +
                                " --headless --log-level off --max-frames 1 --data-dir " + data.string();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tervane did not exit cleanly");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartToSplash)->Unit(benchmark::kMillisecond)->Iterations(20);

// In process: building the engine, the framework and the game's components, the launch, and the
// first frame that enters the splash.
void BM_InProcessStartToSplash(benchmark::State& state) {
    const auto data = FreshDataDirectory("tervane-bench-start-in");
    for (auto _ : state) {
        tervane::StartupOptions options;
        options.headless = true;
        options.dataDirectory = data;
        options.assetRoots = tervane::DefaultAssetRoots();
        options.readAssetsOnWorkerThread = false;
        tervane::GameStartup game(options);
        game.Step(1.0f / 60.0f);
        if (dynamic_cast<tervane::ProcedureSplash*>(tervane::GameEntry::Procedure()->CurrentProcedure()) ==
            nullptr) {
            state.SkipWithError("the splash was not reached on the first frame");
            break;
        }
    }
}
BENCHMARK(BM_InProcessStartToSplash)->Unit(benchmark::kMillisecond);

// In process, from nothing to the main procedure entered with the level's shows asked for:
// launch, splash, resources, preload of the config, eleven tables and the dictionary, two changes
// of scene and the menu's 0.5 s cover (game time at 1/60 s frames, no waiting on the clock).
void BM_InProcessLaunchToMain(benchmark::State& state) {
    const auto data = FreshDataDirectory("tervane-bench-main");
    int frames = 0;
    for (auto _ : state) {
        tervane::StartupOptions options;
        options.headless = true;
        options.dataDirectory = data;
        options.assetRoots = tervane::DefaultAssetRoots();
        options.readAssetsOnWorkerThread = false;
        tervane::GameStartup game(options);
        frames = 0;
        while (dynamic_cast<tervane::ProcedureMain*>(tervane::GameEntry::Procedure()->CurrentProcedure()) ==
                   nullptr &&
               frames < 1000) {
            game.Step(1.0f / 60.0f);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_InProcessLaunchToMain)->Unit(benchmark::kMillisecond);

// The high-water mark of a live process's resident memory (VmHWM), in MiB; 0 once it is gone. Not
// the child's ru_maxrss: posix_spawn starts the child in this process's memory, and the kernel
// carries that memory's peak (a benchmark program with GL loaded) over the exec into the figure.
double PeakResidentMegabytes(pid_t process) {
    std::string path = "/proc/";
    path.append(std::to_string(process)).append("/status");
    std::ifstream status(path);
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // the line says kB
        }
    }
    return 0.0;
}

// What one run of the program showed from outside.
struct ProcessRun {
    bool exitedCleanly = false;
    std::optional<double> secondsToMarker;  ///< from just before the spawn to the marker line
    double peakResidentMegabytes = 0.0;     ///< the highest VmHWM seen while it ran
};

// Runs the program with `arguments` and `environment` added to ours, reading its log as it comes so
// that the moment a line containing `marker` arrives is caught within a read; then lets it run to its
// end for the peak memory of the whole run.
ProcessRun RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                      std::string_view marker) {
    ProcessRun run;
    std::vector<std::string> argumentText = {TERVANE_BINARY};
    argumentText.insert(argumentText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentText) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // Ours, less what `environment` sets: with a name twice, getenv would find our value first.
    std::vector<std::string> environmentText = environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view text(*variable);
        const std::string_view name = text.substr(0, text.find('=') + 1);
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& set) { return set.starts_with(name); })) {
            environmentText.emplace_back(text);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : environmentText) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, TERVANE_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    // The log is kept only as far back as a marker could straddle two reads.
    std::string pending;
    char buffer[4096];
    pollfd output{pipeEnds[0], POLLIN, 0};
    for (;;) {
        // Sampled every few milliseconds while the child lives; the last sample misses at most the
        // final moments of a run that is already quitting.
        run.peakResidentMegabytes = std::max(run.peakResidentMegabytes, PeakResidentMegabytes(child));
        if (poll(&output, 1, 5) == 0) {
            continue;
        }
        const ssize_t count = read(pipeEnds[0], buffer, sizeof(buffer));
        if (count <= 0) {
            break;
        }
        if (run.secondsToMarker) {
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
        if (pending.find(marker) != std::string::npos) {
            run.secondsToMarker =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } else if (pending.size() > marker.size()) {
            pending.erase(0, pending.size() - marker.size());
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child) {
        run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return run;
}

// The game time that a first start spends waiting by design before its menu takes presses: the
// menu procedure's 0.5 s cover and the 1.5 s the cover then takes to lift over the level. A windowed
// run waits it on the wall clock; a headless one steps through it at full speed.
constexpr double PrescribedWaitSeconds = 0.5 + 1.5;

// Whole process, as a player starts it, up to the first frame on which the main menu takes presses
// (a first start: fresh data directory), then on for a while for the run's peak memory. Headless
// runs step frames at full speed; windowed ones open the 720 x 1280 window on the offscreen driver and
// run on the wall clock (with SDL's dummy audio driver, as the machine may have no sound device).
void BM_ProcessStartToMenu(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    const auto data = std::filesystem::temp_directory_path() / "tervane-bench-menu";
    std::vector<std::string> arguments = {"--seed", "1", "--data-dir", data.string()};
    if (windowed) {
        // About two seconds past the menu: the level under it is drawn with everything loaded.
        arguments.insert(arguments.end(), {"--size", "720x1280", "--max-frames", "260"});
    } else {
        arguments.insert(arguments.end(), {"--headless", "--max-frames", "900"});
    }
    const std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    double peak = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const ProcessRun run = RunProgram(arguments, environment, tervane::MenuReadyWatch::Marker);
        if (!run.exitedCleanly || !run.secondsToMarker) {
            state.SkipWithError(run.exitedCleanly ? "the menu never took presses"
                                                  : "tervane did not exit cleanly");
            break;
        }
        state.SetIterationTime(*run.secondsToMarker);
        seconds += *run.secondsToMarker;
        peak = std::max(peak, run.peakResidentMegabytes);
    }
    std::filesystem::remove_all(data);
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["to_menu_ms"] = seconds / runs * 1e3;
    state.counters["beyond_waits_ms"] = (seconds / runs - (windowed ? PrescribedWaitSeconds : 0.0)) * 1e3;
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_ProcessStartToMenu)
    ->ArgName("windowed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
