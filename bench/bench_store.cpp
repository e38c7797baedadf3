// Cost of the player-record store beside the naive alternative: a JSON file rewritten whole, with fsync,
// on every write.
// Goals: a read at most 1 us; a durable write at most 1 ms median, and at least 10x cheaper than the naive
// store's durable write. Files live in a fresh directory under /tmp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

std::vector<std::string> RecordKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < RECORD_KEYS; ++i) {
        keys.push_back("record_value_" + std::to_string(i));
    }
    return keys;
}

// The naive store: the whole record as one JSON object, written to a temporary file, fsynced, renamed over
// the old one and the directory fsynced, which is what a durable whole-file rewrite takes.
class NaiveJsonStore {
public:
    explicit NaiveJsonStore(fs::path file) : _file(std::move(file)) {}

    void SetInt(const std::string& key, int value) {
        _record[key] = value;
        Save();
    }
    int GetInt(const std::string& key) const {
        const auto found = _record.find(key);
        return found != _record.end() && found->is_number_integer() ? found->get<int>() : 0;
    }

private:
    void Save() {
        const std::string text = _record.dump();
        fs::path temporary = _file;
        temporary += ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::fsync(fd) != 0) {
            throw std::runtime_error("naive store write failed");
        }
        ::close(fd);
        fs::rename(temporary, _file);
        const int directory = ::open(_file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(directory);
        ::close(directory);
    }

    fs::path _file;
    nlohmann::json _record = nlohmann::json::object();
};

std::unique_ptr<Platform::SqliteKeyValueStore> OpenSeededStore(const ScratchData& directory,
                                                               const std::vector<std::string>& keys,
                                                               bool syncEveryCommit = false) {
    std::string error;
    auto store = Platform::SqliteKeyValueStore::Open(directory.Path() / "record.sqlite", error,
                                                     {.SyncEveryCommit = syncEveryCommit});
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

// One SetInt over the record's keys, with or without a device flush per commit.
void WriteRecord(benchmark::State& state, bool syncEveryCommit) {
    ScratchData directory;
    const auto keys = RecordKeys();
    auto store = OpenSeededStore(directory, keys, syncEveryCommit);
    int i = 0;
    for (auto _ : state) {
        store->SetInt(keys[static_cast<std::size_t>(i % RECORD_KEYS)], i);
        ++i;
    }
}

// A durable write as the game stores it (synchronous=NORMAL in WAL mode): committed to the log before it
// returns, so a killed process loses nothing.
void SqliteDurableWrite(benchmark::State& state) {
    WriteRecord(state, false);
}
BENCHMARK(SqliteDurableWrite)->UseRealTime();

// The same write with synchronous=FULL, which also survives a power loss: one device flush per write.
void SqlitePowerSafeWrite(benchmark::State& state) {
    WriteRecord(state, true);
}
BENCHMARK(SqlitePowerSafeWrite)->UseRealTime();

// One GetInt, served by the in-memory mirror.
void SqliteRead(benchmark::State& state) {
    ScratchData directory;
    const auto keys = RecordKeys();
    auto store = OpenSeededStore(directory, keys);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[static_cast<std::size_t>(i % RECORD_KEYS)]));
        ++i;
    }
}
BENCHMARK(SqliteRead)->UseRealTime();

// One durable write of the naive store: the whole 50-key record rewritten and fsynced.
void NaiveJsonDurableWrite(benchmark::State& state) {
    ScratchData directory;
    const auto keys = RecordKeys();
    NaiveJsonStore store(directory.Path() / "record.json");
    for (int i = 0; i < RECORD_KEYS; ++i) {
        store.SetInt(keys[static_cast<std::size_t>(i)], i);
    }
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[static_cast<std::size_t>(i % RECORD_KEYS)], i);
        ++i;
    }
}
BENCHMARK(NaiveJsonDurableWrite)->UseRealTime();

// One read of the naive store, from its parsed object.
void NaiveJsonRead(benchmark::State& state) {
    ScratchData directory;
    const auto keys = RecordKeys();
    NaiveJsonStore store(directory.Path() / "record.json");
    for (int i = 0; i < RECORD_KEYS; ++i) {
        store.SetInt(keys[static_cast<std::size_t>(i)], i);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[static_cast<std::size_t>(i % RECORD_KEYS)]));
        ++i;
    }
}
BENCHMARK(NaiveJsonRead)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
