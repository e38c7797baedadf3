/*
 * Runs the balance report from start to end. The arguments become options, the data files are
 * checked, and the wanted runs are listed in one fixed order. PlayTasks fills one slot per run,
 * either in this process or through worker processes that send their results back as lines of
 * text. Once every slot is filled, the samples are summed up into rows, and the rows feed the CSV,
 * the text table and the chart. Failures travel up as an `error` string, which RunBalanceCommand
 * prints on `err` before it returns 1.
 */
#include "app/balance/BalanceCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "app/GameHost.h"
#include "app/balance/BalanceChart.h"
#include "app/balance/BalancePlay.h"
#include "app/balance/BalanceSample.h"
#include "app/balance/BalanceTable.h"
#include "app/balance/ProgressBar.h"
#include "meta/assets/AssetCatalog.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryKeyValueStore.h"
#include "platform/engine/WorkerProcesses.h"

namespace Swishfall::App::Balance {

namespace {

constexpr int MAX_DUELS = 10000;
constexpr int MAX_JOBS = 64;

// Turns `7` into levels 7 to 7 and `2-5` into 2 to 5, and leaves `o` untouched when it returns
// false. Only the form is judged here: `5-2` passes, and RunBalanceCommand refuses it once the
// number of levels is known.
bool ParseLevels(const std::string& text, BalanceOptions& o) {
    const auto number = [](std::string_view part, int& value) {
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part has to be used up: from_chars stops at the `x` of `3x` without an error,
        // and only the end pointer shows it. An empty part, as on the right of `3-`, and a number
        // too large for an int fail too.
        return !part.empty() && result.ec == std::errc{} && result.ptr == part.data() + part.size();
    };
    const std::size_t dash = text.find('-');
    const std::string_view all(text);
    int first = 0;
    if (dash == std::string::npos) {
        if (!number(all, first)) {
            return false;
        }
        o.FirstLevel = first;
        o.LastLevel = first;
        return true;
    }
    int last = 0;
    if (!number(all.substr(0, dash), first) || !number(all.substr(dash + 1), last)) {
        return false;
    }
    o.FirstLevel = first;
    o.LastLevel = last;
    return true;
}

// A folder of this run's own under the system's temporary one.
std::optional<std::filesystem::path> MakeScratchRoot(std::string& error) {
    std::error_code code;
    const std::filesystem::path base = std::filesystem::temp_directory_path(code);
    if (code) {
        error = "no temporary folder: " + code.message();
        return std::nullopt;
    }
    std::random_device device;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::ostringstream name;
        name << "swishfall-balance-" << std::hex << device() << device();
        const std::filesystem::path path = base / name.str();
        // create_directory returns false without an error when the folder already exists, so the
        // next attempt draws a new name instead of sharing a folder with another run of the
        // command.
        if (std::filesystem::create_directory(path, code)) {
            return path;
        }
    }
    error = "cannot make a scratch folder in " + base.string() + (code ? ": " + code.message() : "");
    return std::nullopt;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    // Text may still sit in the stream's buffer, so a full disk can show up only when close
    // flushes it. The check comes after that, and also catches a file that could not be opened.
    stream.close();
    if (!stream) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Index counts from 0 but is shown from 1: index 0 of level 3 reads `level 3 duel 1`.
std::string TaskName(const BalanceTask& task) {
    return "level " + std::to_string(task.Level) +
           (task.Model == BalanceModel::Novice ? " novice run " : " duel ") + std::to_string(task.Index + 1);
}

// Plays every task, `jobs` at a time, into `samples` (in task order). False with `error` naming the run
// or worker at fault.
bool PlayTasks(const BalanceSetup& setup, const std::vector<BalanceTask>& tasks, int jobs,
               ProgressBar& progress, std::vector<std::optional<BalanceSample>>& samples,
               std::string& error) {
    samples.assign(tasks.size(), std::nullopt);
    int done = 0;
    progress.Update(0);
    if (jobs <= 1) {
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            samples[i] = PlaySample(setup, tasks[i], error);
            if (!samples[i]) {
                error = TaskName(tasks[i]) + ": " + error;
                return false;
            }
            progress.Update(++done);
        }
        return true;
    }
    const std::size_t count = static_cast<std::size_t>(jobs);
    std::string workerError;
    const auto codes = Platform::RunWorkerProcesses(
        jobs,
        [&](int index, const Platform::WorkerSend& send) {
            // Worker k takes tasks k, k + count, k + 2 * count and so on, so no two workers share
            // a task: with 3 jobs and 7 tasks, worker 0 plays 0, 3 and 6. The check for missing
            // results below relies on the same split.
            for (std::size_t i = static_cast<std::size_t>(index); i < tasks.size(); i += count) {
                std::string failure;
                const std::optional<BalanceSample> sample = PlaySample(setup, tasks[i], failure);
                if (!sample) {
                    // The prefix tells the parent a failure from a result. A worker that fails
                    // leaves the rest of its tasks unplayed.
                    send("error " + TaskName(tasks[i]) + ": " + failure);
                    return 1;
                }
                send(FormatSample(*sample));
            }
            return 0;
        },
        [&](int, std::string_view line) {
            if (line.substr(0, 6) == "error ") {
                if (workerError.empty()) {
                    workerError = std::string(line.substr(6));
                }
                return;
            }
            const std::optional<BalanceSample> sample = ParseSample(line);
            if (!sample) {
                if (workerError.empty()) {
                    workerError =
                        "a worker sent a line that is not a result: " + std::string(line.substr(0, 80));
                }
                return;
            }
            // Lines of different workers come in no fixed order, so the task inside the line finds
            // the slot. A slot already filled is passed over, which keeps a repeated line from
            // raising the count twice.
            for (std::size_t i = 0; i < tasks.size(); ++i) {
                if (tasks[i] == sample->Task && !samples[i]) {
                    samples[i] = sample;
                    progress.Update(++done);
                    break;
                }
            }
        },
        error);
    if (!codes) {
        return false;
    }
    if (!workerError.empty()) {
        error = workerError;
        return false;
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!samples[i]) {
            // Task i was given to worker i % count, so that worker's exit code is the one to show:
            // with 3 workers, task 4 belongs to index 1, printed as worker 2.
            const int code = (*codes)[i % count];
            error = TaskName(tasks[i]) + " gave no result (worker " + std::to_string(i % count + 1) +
                    " ended with code " + std::to_string(code) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace

BalanceParse ParseBalanceArguments(const std::vector<std::string>& args) {
    BalanceParse result;
    BalanceOptions& o = result.Options;
    CLI::App app{"Plays headless duels with model players and writes a balance report.", "swishfall balance"};
    std::string levels;
    app.add_option("--levels", levels, "Levels to play: A-B, or one level A (default: all)");
    app.add_option("--duels", o.Duels, "Duels per level of the skilled player, and as many novice runs")
        ->check(CLI::Range(1, MAX_DUELS));
    app.add_option("--seed", o.Seed, "Seed the runs' generators are drawn from");
    std::string out;
    app.add_option("--out", out,
                   "Folder for balance.txt, balance.csv and balance.png (default: balance-report)");
    app.add_option("--jobs", o.Jobs, "Processes to play in, one core each")->check(CLI::Range(1, MAX_JOBS));
    std::string assets;
    app.add_option("--assets", assets, "Folder of the game's data files (default: the shipped assets)");

    // CLI11 expects a vector of arguments in reverse order and takes them from the back, so
    // `--duels 20` has to be handed over as `20`, `--duels`.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    std::ostringstream text;
    std::ostringstream errors;
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help arrives as an exception as well. For it exit returns 0, for a bad argument a
        // nonzero code, and the matching text goes into one of the two streams.
        result.ExitCode = app.exit(e, text, errors);
        result.Output = text.str() + errors.str();
        return result;
    }
    if (!levels.empty() && !ParseLevels(levels, o)) {
        result.ExitCode = 1;
        result.Output = "--levels " + levels + ": expected A-B or A, whole level numbers\n";
        return result;
    }
    if (!out.empty()) {
        o.OutDirectory = out;
    }
    if (!assets.empty()) {
        o.AssetsDirectory = std::filesystem::path(assets);
    }
    return result;
}

int RunBalanceCommand(const std::vector<std::string>& args, const std::string& version, std::ostream& out,
                      std::ostream& err) {
    const BalanceParse parsed = ParseBalanceArguments(args);
    if (parsed.ExitCode) {
        (*parsed.ExitCode == 0 ? out : err) << parsed.Output;
        return *parsed.ExitCode;
    }
    const BalanceOptions& o = parsed.Options;
    Platform::Log::SetConsoleEnabled(false);

    BalanceSetup setup;
    setup.AssetsDirectory = o.AssetsDirectory ? *o.AssetsDirectory : Meta::DefaultAssetsDirectory();
    setup.Seed = o.Seed;
    setup.Version = version;
    // The data is checked once here, so that a bad file is named before anything is played.
    Platform::MemoryKeyValueStore scratchRecord;
    Platform::RandomGenerator scratchRandom;
    const Meta::AssetLoadResult assets =
        Meta::TryLoadAssetCatalog(setup.AssetsDirectory, scratchRecord, scratchRandom);
    if (!assets.Catalog) {
        err << "swishfall balance: " << assets.Error << "\n";
        return 1;
    }
    const auto& levels = assets.Catalog->GameConfig().Levels();
    const int levelCount = static_cast<int>(levels.size());
    const int first = o.FirstLevel;
    // Without --levels the end stays open until the catalogue tells how many levels there are.
    const int last = o.LastLevel.value_or(levelCount);
    if (first < 1 || last > levelCount || first > last) {
        err << "swishfall balance: --levels " << first << "-" << last << ": the levels run from 1 to "
            << levelCount << ", the first no higher than the last\n";
        return 1;
    }
    // PlaySample writes the level to play under this key in each run's own record.
    setup.LevelIndexKey = assets.Catalog->Record().Key("LevelIndex", Services::VariableKind::Int);
    std::string error;
    setup.Sounds = GameHost::ReadSoundList(setup.AssetsDirectory, error);
    if (!setup.Sounds) {
        err << "swishfall balance: " << error << "\n";
        return 1;
    }
    // Kept in the order of the data, so SummarizeSamples finds the name of level n at n - 1.
    std::vector<std::string> playgrounds;
    for (const auto& level : levels) {
        playgrounds.push_back(level.PlaygroundName());
    }

    std::error_code code;
    // A folder that already exists is no error here. Making it before the runs means an unusable
    // path is reported before time is spent on playing.
    std::filesystem::create_directories(o.OutDirectory, code);
    if (code) {
        err << "swishfall balance: cannot make " << o.OutDirectory.string() << ": " << code.message() << "\n";
        return 1;
    }
    const std::optional<std::filesystem::path> scratch = MakeScratchRoot(error);
    if (!scratch) {
        err << "swishfall balance: " << error << "\n";
        return 1;
    }
    setup.ScratchDirectory = *scratch;

    const std::vector<BalanceTask> tasks = BalanceTasks(first, last, o.Duels);
    ProgressBar progress(out, static_cast<int>(tasks.size()), Platform::IsStandardOutputTerminal());
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::optional<BalanceSample>> played;
    // No more workers than tasks: one level with --duels 1 gives 2 tasks, so --jobs 8 starts 2
    // workers.
    const bool ok =
        PlayTasks(setup, tasks, std::min(o.Jobs, static_cast<int>(tasks.size())), progress, played, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.Finish();
    // Done before `ok` is looked at, so the scratch folder is removed after a failed run too.
    std::filesystem::remove_all(*scratch, code);
    if (!ok) {
        err << "swishfall balance: " << error << "\n";
        return 1;
    }

    std::vector<BalanceSample> samples;
    // Every slot holds a sample here, as PlayTasks returns true only then.
    for (auto& sample : played) {
        samples.push_back(std::move(*sample));
    }
    const std::vector<BalanceRow> rows = SummarizeSamples(samples, playgrounds);
    std::ostringstream caption;
    caption << "Balance: levels " << first << "-" << last << ", " << o.Duels
            << " duels of the skilled player and " << o.Duels << " novice runs each, seed " << o.Seed;
    const std::string table = caption.str() + "\n\n" + FormatTable(rows);
    const std::filesystem::path csvFile = o.OutDirectory / "balance.csv";
    const std::filesystem::path textFile = o.OutDirectory / "balance.txt";
    const std::filesystem::path chartFile = o.OutDirectory / "balance.png";
    // Written beside the old report first, so that a failure leaves no mix of an old and a new one.
    const auto pending = [](const std::filesystem::path& file) { return file.string() + ".new"; };
    if (!WriteFile(pending(csvFile), FormatCsv(rows), error) || !WriteFile(pending(textFile), table, error) ||
        !DrawBalanceChart(rows, caption.str()).SavePng(pending(chartFile), error)) {
        // Some of the pending files may not exist yet; remove does not treat that as an error.
        for (const auto& file : {csvFile, textFile, chartFile}) {
            std::filesystem::remove(pending(file), code);
        }
        err << "swishfall balance: " << error << "\n";
        return 1;
    }
    for (const auto& file : {csvFile, textFile, chartFile}) {
        std::filesystem::rename(pending(file), file, code);
        if (code) {
            err << "swishfall balance: cannot write " << file.string() << ": " << code.message() << "\n";
            return 1;
        }
    }
    char timing[96];
    std::snprintf(timing, sizeof timing, "%zu runs in %.1f s with %d job%s\n", tasks.size(), seconds, o.Jobs,
                  o.Jobs == 1 ? "" : "s");
    out << table << "\n"
        << timing << "Wrote " << textFile.string() << ", " << csvFile.string() << " and "
        << chartFile.string() << "\n";
    return 0;
}

}  // namespace Swishfall::App::Balance
