// Load and save of a settings file the size of a 3000-channel condition file,
// and its load and reading every key beside inih's reader of the same file.

#include "core/IniFile.h"
#include "core/TextUtility.h"
#include "support/BenchmarkMain.h"

#include <INIReader.h>
#include <benchmark/benchmark.h>
#include <ini.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes one large settings file and times loading, reading and saving it, with inih doing the
// same load and the same reads as a yardstick. ConditionPath builds the file on its first call and
// returns the same path afterwards, so both parsers work on identical bytes. CheckAgreement, which
// main passes to the runner, compares the parsers entry by entry. Section and key names come from
// the same two helpers for writing and for reading, so a changed format reaches both sides.
constexpr int kChannels = 3000;
constexpr int kKeysPerChannel = 20;
constexpr const char* kBasicSection = "1.基本条件";

// Channel 7 gives "3.チャネル設定_0007"; four digits give all 3000 names the same length.
std::string ChannelSection(int channel)
{
    return FormatText("%s_%04d", "3.チャネル設定", channel);
}

std::string KeyName(int key)
{
    return FormatText("Key%02d", key);
}

IniFile MakeConditionFile()
{
    IniFile ini;
    // These two keys are the 2 in CheckAgreement's expected count, so a key added here must be
    // added there as well.
    ini.SetString(kBasicSection, "タイトル", "ベンチマーク");
    ini.SetInt(kBasicSection, "ChannelCount", kChannels);
    // Key 5 of channel 3 holds "5,0.75,チャネル3"; no two entries share a value, so a mixed-up lookup
    // shows in CheckAgreement.
    for (int channel = 0; channel < kChannels; ++channel)
        for (int key = 0; key < kKeysPerChannel; ++key)
            ini.SetString(ChannelSection(channel), KeyName(key),
                FormatText("%d,%g,チャネル%d", key, channel * 0.25, channel));
    return ini;
}

// The static is set on the first call, not at program start, so BenchmarkFolder() is asked for its
// path once something needs the file, and the file is written once per process.
const std::string& ConditionPath()
{
    static const std::string path = [] {
        const std::string file = zmobench::BenchmarkFolder() + "/condition.chn";
        IniFile ini = MakeConditionFile();
        ini.Save(file);
        return file;
    }();
    return path;
}

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

// inih hands over pointers into its own line buffer, so the strings are copied into the Entry. A
// return of 0 would make ini_parse report an error.
int CollectEntry(void* user, const char* section, const char* key, const char* value)
{
    static_cast<std::vector<Entry>*>(user)->push_back({ section, key, value });
    return 1;
}

// Both readers must see the same keys and values before their times mean
// anything.
bool CheckAgreement()
{
    std::vector<Entry> entries;
    if (ini_parse(ConditionPath().c_str(), CollectEntry, &entries) != 0) {
        std::fprintf(stderr, "inih cannot parse the settings file\n");
        return false;
    }
    // 2 + 3000 * 20 = 60002. The handler runs once per key line, so a lost or repeated line
    // changes the count.
    const std::size_t expected = 2 + static_cast<std::size_t>(kChannels) * kKeysPerChannel;
    if (entries.size() != expected) {
        std::fprintf(stderr, "inih reads %zu keys, the file holds %zu\n", entries.size(), expected);
        return false;
    }
    IniFile ini(ConditionPath());
    for (const Entry& entry : entries) {
        // MakeConditionFile writes no value "\x01", so a key that IniFile does not find shows up
        // as a disagreement.
        const std::string ours = ini.GetString(entry.section, entry.key, "\x01");
        if (ours != entry.value) {
            std::fprintf(stderr, "[%s] %s disagrees: ours \"%s\", inih \"%s\"\n", entry.section.c_str(),
                entry.key.c_str(), ours.c_str(), entry.value.c_str());
            return false;
        }
    }
    return true;
}

void LoadConditionFile(benchmark::State& state)
{
    // Fetched before the loop, so that writing the file on first use is not timed.
    const std::string& path = ConditionPath();
    for (auto _ : state) {
        IniFile ini;
        benchmark::DoNotOptimize(ini.Load(path));
    }
}
BENCHMARK(LoadConditionFile)->Unit(benchmark::kMillisecond);

void LoadConditionFileInih(benchmark::State& state)
{
    const std::string& path = ConditionPath();
    for (auto _ : state) {
        INIReader reader(path);
        benchmark::DoNotOptimize(reader.ParseError());
    }
}
BENCHMARK(LoadConditionFileInih)->Unit(benchmark::kMillisecond);

template <typename Read>
void ReadEveryKeyWith(benchmark::State& state, Read read)
{
    // Names are formatted ahead of the timed loop, leaving 60000 lookups per iteration to be
    // measured. Adding up the sizes gives each result a use, so the reads cannot be dropped.
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    for (int channel = 0; channel < kChannels; ++channel)
        sections.push_back(ChannelSection(channel));
    for (int key = 0; key < kKeysPerChannel; ++key)
        keys.push_back(KeyName(key));
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& section : sections)
            for (const std::string& key : keys)
                bytes += read(section, key).size();
        benchmark::DoNotOptimize(bytes);
    }
}

void ReadEveryKey(benchmark::State& state)
{
    IniFile ini(ConditionPath());
    ReadEveryKeyWith(state, [&](const std::string& section, const std::string& key) {
        return ini.GetString(section, key);
    });
}
BENCHMARK(ReadEveryKey)->Unit(benchmark::kMillisecond);

void ReadEveryKeyInih(benchmark::State& state)
{
    const INIReader reader(ConditionPath());
    ReadEveryKeyWith(state, [&](const std::string& section, const std::string& key) {
        return reader.Get(section, key, "");
    });
}
BENCHMARK(ReadEveryKeyInih)->Unit(benchmark::kMillisecond);

void SaveConditionFile(benchmark::State& state)
{
    IniFile ini = MakeConditionFile();
    // A separate name keeps condition.chn as it is for the reading benchmarks.
    const std::string path = zmobench::BenchmarkFolder() + "/saved.chn";
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.Save(path));
}
BENCHMARK(SaveConditionFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, CheckAgreement);
}
