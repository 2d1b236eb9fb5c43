#include "win/system/SecretProtection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

} // namespace

TEST(SecretProtectionTest, SecretsRoundTripUnderAKeyMadeOnFirstUse)
{
    const std::string keyPath = win::SecretKeyPath();
    EXPECT_EQ(0u, ModeOf(keyPath)) << "no key before the first use";

    for (const std::string& secret : { std::string("pass1234"), std::string("パスワード"), std::string() }) {
        std::string sealed;
        std::string opened;
        ASSERT_TRUE(win::ProtectSecret(secret, sealed));
        EXPECT_TRUE(win::IsProtectedSecret(sealed));
        EXPECT_EQ(std::string::npos, sealed.find(secret.empty() ? std::string("\x01") : secret));
        ASSERT_TRUE(win::UnprotectSecret(sealed, opened));
        EXPECT_EQ(secret, opened);
    }
    EXPECT_EQ(0600u, ModeOf(keyPath));
    EXPECT_EQ(0700u, ModeOf(keyPath.substr(0, keyPath.rfind('/'))));

    std::string first;
    std::string second;
    ASSERT_TRUE(win::ProtectSecret("same", first));
    ASSERT_TRUE(win::ProtectSecret("same", second));
    EXPECT_NE(first, second) << "every sealing has its own nonce";
}

TEST(SecretProtectionTest, ChangedPlainOrForeignTextsAreNotOpened)
{
    std::string sealed;
    std::string opened = "unchanged";
    ASSERT_TRUE(win::ProtectSecret("pass1234", sealed));

    std::string changed = sealed;
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(win::UnprotectSecret(changed, opened));
    EXPECT_FALSE(win::UnprotectSecret("pass1234", opened)) << "older plain text is not a protected form";
    EXPECT_FALSE(win::IsProtectedSecret("pass1234"));
    EXPECT_FALSE(win::UnprotectSecret("ZPS1:AAAA", opened));
    EXPECT_EQ("unchanged", opened);

    ASSERT_EQ(0, std::remove(win::SecretKeyPath().c_str()));
    EXPECT_FALSE(win::UnprotectSecret(sealed, opened)) << "sealed under a key that is gone";
}

TEST(SecretProtectionTest, KeyFileOpenToOthersIsNotUsed)
{
    std::string sealed;
    ASSERT_TRUE(win::ProtectSecret("x", sealed));
    ASSERT_EQ(0, chmod(win::SecretKeyPath().c_str(), 0644));
    std::string opened;
    EXPECT_FALSE(win::UnprotectSecret(sealed, opened));
    EXPECT_FALSE(win::ProtectSecret("x", sealed));
}
