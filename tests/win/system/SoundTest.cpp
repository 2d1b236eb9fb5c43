#include "win/system/Sound.h"
#include "support/TestEnvironment.h"
#include "win/kernel/LayerLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr const char* kUtf8Name = "\xE8\xAD\xA6\xE5\xA0\xB1 \xE9\x9F\xB3.wav"; // 警報 音.wav

// A stand-in player on the search path that notes each file it is given.
class FakePlayer {
public:
    explicit FakePlayer(const std::string& body)
        : m_folder(zmotest::TestFolder() + "/bin")
        , m_log(zmotest::TestFolder() + "/played.txt")
    {
        mkdir(m_folder.c_str(), 0700);
        const std::string script = m_folder + "/paplay";
        std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> '" << m_log << "'\n" << body << "\n";
        chmod(script.c_str(), 0700);
        const char* path = std::getenv("PATH");
        setenv("PATH", (m_folder + ":" + (path ? path : "")).c_str(), 1);
    }
    ~FakePlayer() { win::PlaySound(nullptr, nullptr, 0); }

    std::string Played() const
    {
        std::ifstream in(m_log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int Count() const
    {
        const std::string played = Played();
        return static_cast<int>(std::count(played.begin(), played.end(), '\n'));
    }
    // The player notes a file as it starts; a busy machine may take long to start three.
    bool WaitForCount(int count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Count() < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    std::string m_folder;
    std::string m_log;
};

// The program names the file in cp932; on disk its name is UTF-8.
std::string MakeWave(const std::string& cp932Name, const std::string& utf8Name)
{
    std::ofstream(zmotest::TestFolder() + "/" + utf8Name) << "RIFF";
    return zmotest::TestFolder() + "/" + cp932Name;
}

// The layer's log lines, so that a test can wait for the one that ends a loop.
class SoundLogLines {
public:
    SoundLogLines() { win::SetLayerLogSink(&SoundLogLines::Take); }
    ~SoundLogLines() { win::SetLayerLogSink(nullptr); }

    bool WaitFor(const std::string& part, long times)
    {
        std::unique_lock<std::mutex> lock(Mutex());
        return Changed().wait_for(lock, std::chrono::seconds(60), [&] {
            return std::count_if(Lines().begin(), Lines().end(), [&](const std::string& line) {
                return line.find(part) != std::string::npos;
            }) >= times;
        });
    }

private:
    static void Take(const std::string& line)
    {
        {
            const std::lock_guard<std::mutex> lock(Mutex());
            Lines().push_back(line);
        }
        Changed().notify_all();
    }
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::condition_variable& Changed()
    {
        static std::condition_variable changed;
        return changed;
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
};

} // namespace

TEST(SoundTest, LoopRepeatsUntilStoppedAndTheNameGoesToThePlayerAsOneArgument)
{
    FakePlayer player("sleep 0.02");
    const std::string wave = MakeWave("警報 音.wav", kUtf8Name);
    const std::string other = MakeWave("other.wav", "other.wav");
    ASSERT_TRUE(win::PlaySound(wave.c_str(), nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME));
    EXPECT_TRUE(player.WaitForCount(3));
    ASSERT_TRUE(win::PlaySound(nullptr, nullptr, 0));
    const int played = player.Count();
    EXPECT_GE(played, 3);
    // A sound played to its end after the stop must be the only one after it.
    ASSERT_TRUE(win::PlaySound(other.c_str(), nullptr, SND_SYNC | SND_FILENAME));
    EXPECT_EQ(played + 1, player.Count()) << "nothing of the loop plays after the stop";
    EXPECT_EQ(player.Played().size() - other.size() - 1, player.Played().rfind(other + "\n"));
    EXPECT_EQ(0u, player.Played().find(zmotest::TestFolder() + "/" + kUtf8Name + "\n"))
        << "the file name reaches the player in UTF-8";
}

TEST(SoundTest, SyncPlaysOnceAndAFailingPlayerEndsTheLoop)
{
    FakePlayer player("exit 1");
    SoundLogLines log;
    const std::string wave = MakeWave("alarm.wav", "alarm.wav");
    EXPECT_TRUE(win::PlaySound(wave.c_str(), nullptr, SND_SYNC | SND_FILENAME));
    EXPECT_EQ(1, player.Count());
    EXPECT_TRUE(win::PlaySound(wave.c_str(), nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME));
    // The loop ends with its log line, right after the failed try (the sync play logged the first).
    ASSERT_TRUE(log.WaitFor("stays silent", 2));
    EXPECT_EQ(2, player.Count()) << "no device: silent after one try";
}

TEST(SoundTest, WithoutAPlayerSoundsAreSilentAndAMissingFileFails)
{
    setenv("PATH", zmotest::TestFolder().c_str(), 1);
    const std::string wave = MakeWave("alarm.wav", "alarm.wav");
    EXPECT_TRUE(win::PlaySound(wave.c_str(), nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME));
    EXPECT_TRUE(win::PlaySound(nullptr, nullptr, 0));
    EXPECT_FALSE(win::PlaySound((zmotest::TestFolder() + "/none.wav").c_str(), nullptr, SND_FILENAME));
}
