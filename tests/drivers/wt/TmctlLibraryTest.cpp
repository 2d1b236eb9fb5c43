#include "drivers/wt/TmctlErrorText.h"
#include "drivers/wt/TmctlLibrary.h"

#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestFolderFile.h"
#include "support/TmctlTestLibraries.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct LoadFailure {
    const char* name;
    void (*prepare)();
    std::string text;
};

class TmctlLibraryLoadFailures : public testing::TestWithParam<LoadFailure> { };

TEST_P(TmctlLibraryLoadFailures, NamesTheFileLogsAndStaysUnbound)
{
    const LoadFailure& failure = GetParam();
    SetLogFolder(zmotest::TestFolder());
    failure.prepare();
    EXPECT_FALSE(LoadTmctlLibrary());
    EXPECT_EQ(failure.text, GetTmctlLoadErrorText());
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find(failure.text + "\r\n"));
    EXPECT_EQ(nullptr, TmctlFunctions().TmcInitialize);
    EXPECT_EQ("", TmctlLibraryPath());
    FreeTmctlLibrary();
}

INSTANTIATE_TEST_SUITE_P(Cases, TmctlLibraryLoadFailures,
    testing::Values(LoadFailure { "noUsbDriver",
                        [] {
                            zmotest::PlaceTmctlLibraries();
                            std::filesystem::remove(zmotest::TestFolderFile("libYKMUSB.so"));
                        },
                        "YKMUSB.dll.DLL not exists." },
        LoadFailure { "noLibrary",
            [] {
                zmotest::PlaceTmctlLibraries();
                std::filesystem::remove(zmotest::TestFolderFile("libtmctl.so"));
            },
            "tmctl.dll.DLL not exists." },
        LoadFailure { "notALibrary",
            [] {
                zmotest::PlaceTmctlLibraries();
                std::filesystem::remove(zmotest::TestFolderFile("libtmctl.so"));
                WriteFileBytes(zmotest::TestFolderFile("libtmctl.so"), "not a library\n");
            },
            "tmctl.dll.DLL load error." },
        LoadFailure { "entryPointMissing",
            [] {
                zmotest::PlaceTmctlLibraries();
                std::filesystem::remove(zmotest::TestFolderFile("libtmctl.so"));
                std::filesystem::create_symlink(
                    zmotest::BuildFile(ZMO_TMCTL_WITHOUT_DECODE_LIBRARY), zmotest::TestFolderFile("libtmctl.so"));
            },
            "tmctl.dll.DLL Func:TmcDecodeSerialNumber address error." }),
    [](const testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

TEST(TmctlLibrary, StaysBoundWithoutTheFilesUntilFreedAndFreesTwiceHarmlessly)
{
    zmotest::PlaceTmctlLibraries();
    ASSERT_TRUE(LoadTmctlLibrary()) << GetTmctlLoadErrorText();
    EXPECT_NE(nullptr, TmctlFunctions().TmcDecodeSerialNumber);
    std::filesystem::remove(zmotest::TestFolderFile("libtmctl.so"));
    std::filesystem::remove(zmotest::TestFolderFile("libYKMUSB.so"));
    EXPECT_TRUE(LoadTmctlLibrary());
    EXPECT_EQ("", GetTmctlLoadErrorText());
    FreeTmctlLibrary();
    FreeTmctlLibrary();
    EXPECT_EQ(nullptr, TmctlFunctions().TmcSend);
    EXPECT_FALSE(LoadTmctlLibrary());
    EXPECT_EQ("YKMUSB.dll.DLL not exists.", GetTmctlLoadErrorText());
}

TEST(TmctlErrorText, GivesTheTabledTextsAndNumbersTheRest)
{
    const std::pair<int, std::string> cases[] = {
        { 2, "対象デバイスが見つかりません。" },
        { 4, "デバイスとの接続に失敗しました。" },
        { 8, "デバイスとの接続がされてません。" },
        { 16, "デバイスはすでに接続されています。" },
        { 32, "パソコンが対応していません。" },
        { 64, "関数の引数不正です。" },
        { 256, "送信エラーです。" },
        { 512, "受信エラーです。" },
        { 1024, "受信データはブロックデータではありません。" },
        { 4096, "システムエラーです。" },
        { 8192, "デバイスID値が不正です。" },
        { 16384, "サポートされていない機能です。" },
        { 32768, "十分なバッファがありません。" },
        { 6, "Tmcエラー[6]です。" },
        { 0, "Tmcエラー[0]です。" },
        { -1, "Tmcエラー[-1]です。" },
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(text, GetTmctlErrorText(code)) << code;
}

} // namespace
