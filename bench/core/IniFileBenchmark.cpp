// Load and save of a settings file the size of a 3000-channel condition file.

#include "core/IniFile.h"
#include "core/TextUtility.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kChannels = 3000;
constexpr int kKeysPerChannel = 20;

std::string BenchmarkFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zmobench-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        return std::string(made != nullptr ? made : ".");
    }();
    return folder;
}

IniFile MakeConditionFile()
{
    IniFile ini;
    ini.SetString("1.基本条件", "タイトル", "ベンチマーク");
    ini.SetInt("1.基本条件", "ChannelCount", kChannels);
    for (int channel = 0; channel < kChannels; ++channel) {
        const std::string section = FormatText("%s_%04d", "3.チャネル設定", channel);
        for (int key = 0; key < kKeysPerChannel; ++key)
            ini.SetString(
                section, FormatText("Key%02d", key), FormatText("%d,%g,チャネル%d", key, channel * 0.25, channel));
    }
    return ini;
}

const std::string& ConditionPath()
{
    static const std::string path = [] {
        const std::string file = BenchmarkFolder() + "/condition.chn";
        IniFile ini = MakeConditionFile();
        ini.Save(file);
        return file;
    }();
    return path;
}

void LoadConditionFile(benchmark::State& state)
{
    const std::string& path = ConditionPath();
    for (auto _ : state) {
        IniFile ini;
        benchmark::DoNotOptimize(ini.Load(path));
    }
}
BENCHMARK(LoadConditionFile)->Unit(benchmark::kMillisecond);

void ReadEveryKey(benchmark::State& state)
{
    IniFile ini(ConditionPath());
    for (auto _ : state) {
        int sum = 0;
        for (int channel = 0; channel < kChannels; ++channel) {
            const std::string section = FormatText("%s_%04d", "3.チャネル設定", channel);
            for (int key = 0; key < kKeysPerChannel; ++key)
                sum += ini.GetInt(section, FormatText("Key%02d", key));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ReadEveryKey)->Unit(benchmark::kMillisecond);

void SaveConditionFile(benchmark::State& state)
{
    IniFile ini = MakeConditionFile();
    const std::string path = BenchmarkFolder() + "/saved.chn";
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.Save(path));
}
BENCHMARK(SaveConditionFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(BenchmarkFolder(), ignored);
    return 0;
}
