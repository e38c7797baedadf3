// Cost of the player-record store beside the naive alternative, a JSON file rewritten whole on every write,
// compared at the same durability:
// - kill-safe: once a write returns, killing the process loses nothing. The store in WAL mode with
//   synchronous=NORMAL; the naive store writing a temporary file and renaming it over the record.
// - power-safe: a power loss after the write returns loses nothing. The store with synchronous=FULL; the
// naive
//   store adding an fsync of the file and of its directory.
// Each store benchmark times its naive twin the same way right after itself (same clock, same number of
// writes, same keys) and reports x_cheaper, the twin's mean write over its own.
// Goals: a read at most 1 us; a kill-safe write at most 1 ms median and at least 10x cheaper than the naive
// kill-safe write (the label says when it is not); the power-safe pair is reported, with no goal.
// Files live in a fresh directory under /tmp, so the figures are those of the disk behind /tmp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScratchData.h"
#include "platform/engine/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using SwishfallBench::ScratchData;

// About the size of the player record: counters, settings, skin ids, deadlines.
constexpr int RECORD_KEYS = 50;
constexpr double KILL_SAFE_GOAL = 10.0;

std::vector<std::string> RecordKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < RECORD_KEYS; ++i) {
        keys.push_back("record_value_" + std::to_string(i));
    }
    return keys;
}

enum class Durability { KillSafe, PowerSafe };

void WriteAll(int fd, const std::string& text) {
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("naive store write failed");
    }
}

// The naive store: the whole record as one JSON object, written to a temporary file and renamed over the old
// one (a rename is atomic, so a kill leaves the old or the new record); power-safe also flushes the file
// before the rename and the directory after it.
class NaiveJsonStore {
public:
    NaiveJsonStore(fs::path file, Durability durability) : _file(std::move(file)), _durability(durability) {}

    void SetInt(const std::string& key, int value) {
        _record[key] = value;
        Save();
    }
    int GetInt(const std::string& key) const {
        const auto found = _record.find(key);
        return found != _record.end() && found->is_number_integer() ? found->get<int>() : 0;
    }
    static nlohmann::json Load(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return nlohmann::json::parse(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    void Save() {
        const std::string text = _record.dump();
        fs::path temporary = _file;
        temporary += ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        WriteAll(fd, text);
        if (_durability == Durability::PowerSafe && ::fsync(fd) != 0) {
            throw std::runtime_error("naive store fsync failed");
        }
        ::close(fd);
        fs::rename(temporary, _file);
        if (_durability == Durability::PowerSafe) {
            const int directory = ::open(_file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(directory);
            ::close(directory);
        }
    }

    fs::path _file;
    Durability _durability;
    nlohmann::json _record = nlohmann::json::object();
};

std::unique_ptr<Platform::SqliteKeyValueStore> OpenSeededStore(const fs::path& file,
                                                               const std::vector<std::string>& keys,
                                                               Durability durability) {
    std::string error;
    auto store = Platform::SqliteKeyValueStore::Open(
        file, error, {.SyncEveryCommit = durability == Durability::PowerSafe});
    if (!store) {
        throw std::runtime_error(error);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i % 3 == 2) {
            store->SetString(keys[i], "skin_" + std::to_string(i));
        } else {
            store->SetInt(keys[i], static_cast<int>(i));
        }
    }
    return store;
}

// Mean nanoseconds of `writes` calls of set(key, value) over the record's keys.
template <typename Set>
double MeanWriteNanoseconds(const std::vector<std::string>& keys, std::int64_t writes, const Set& set) {
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < writes; ++i) {
        set(keys[static_cast<std::size_t>(i % RECORD_KEYS)], static_cast<int>(i));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(writes);
}

// One SetInt of the store over the record's keys; then its naive twin of the same durability.
void StoreWrite(benchmark::State& state, Durability durability) {
    ScratchData directory;
    const auto keys = RecordKeys();
    auto store = OpenSeededStore(directory.Path() / "record.sqlite", keys, durability);
    Platform::IKeyValueStore& record = *store;
    std::int64_t writes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        record.SetInt(keys[static_cast<std::size_t>(writes % RECORD_KEYS)], static_cast<int>(writes));
        ++writes;
    }
    const double storeNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<std::int64_t>(writes, 1));
    // After the timed loop, so the twin's time is not counted as the store's.
    NaiveJsonStore naive(directory.Path() / "record.json", durability);
    for (const std::string& key : keys) {
        naive.SetInt(key, 0);
    }
    // Enough writes for a steady mean without the twin's slower writes dominating the run.
    const std::int64_t twinWrites = std::clamp<std::int64_t>(writes, 1, 2000);
    const double naiveNs = MeanWriteNanoseconds(
        keys, twinWrites, [&naive](const std::string& key, int value) { naive.SetInt(key, value); });
    const double cheaper = naiveNs / storeNs;
    state.counters["naive_us"] = naiveNs / 1000.0;
    state.counters["x_cheaper"] = cheaper;
    if (durability == Durability::KillSafe && cheaper < KILL_SAFE_GOAL) {
        state.SetLabel("below the 10x goal");
    }
}

void SqliteKillSafeWrite(benchmark::State& state) {
    StoreWrite(state, Durability::KillSafe);
}
BENCHMARK(SqliteKillSafeWrite)->UseRealTime();

void SqlitePowerSafeWrite(benchmark::State& state) {
    StoreWrite(state, Durability::PowerSafe);
}
BENCHMARK(SqlitePowerSafeWrite)->UseRealTime()->Iterations(200);

// One GetInt through the store's interface, as the game reads: served by the mirror loaded at open.
void SqliteRead(benchmark::State& state) {
    ScratchData directory;
    const auto keys = RecordKeys();
    auto store = OpenSeededStore(directory.Path() / "record.sqlite", keys, Durability::KillSafe);
    const Platform::IKeyValueStore& record = *store;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(record.GetInt(keys[static_cast<std::size_t>(i % RECORD_KEYS)]));
        ++i;
    }
}
BENCHMARK(SqliteRead)->UseRealTime();

// Opening the record file and loading all of it from SQLite, which is what a read from disk costs.
void SqliteOpenAndLoad(benchmark::State& state) {
    ScratchData directory;
    const auto keys = RecordKeys();
    const fs::path file = directory.Path() / "record.sqlite";
    OpenSeededStore(file, keys, Durability::KillSafe).reset();
    for (auto _ : state) {
        std::string error;
        auto store = Platform::SqliteKeyValueStore::Open(file, error);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(store->GetInt(keys.front()));
    }
}
BENCHMARK(SqliteOpenAndLoad)->UseRealTime();

// The naive store's read from disk: the record file parsed whole.
void NaiveJsonLoad(benchmark::State& state) {
    ScratchData directory;
    const auto keys = RecordKeys();
    const fs::path file = directory.Path() / "record.json";
    NaiveJsonStore store(file, Durability::KillSafe);
    for (const std::string& key : keys) {
        store.SetInt(key, 1);
    }
    for (auto _ : state) {
        const nlohmann::json record = NaiveJsonStore::Load(file);
        benchmark::DoNotOptimize(record.size());
    }
}
BENCHMARK(NaiveJsonLoad)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
