#include "win/system/SecretProtection.h"

#include "win/io/UserConfigFolder.h"
#include "win/ipc/RuntimeFolder.h"
#include "win/kernel/LayerLog.h"
#include "win/text/Cp932.h"

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {

namespace {

constexpr const char* kPrefix = "ZPS1:";
constexpr std::size_t kPrefixLength = 5;

using Key = std::vector<unsigned char>;

// The key file is opened with the system's calls directly: its name in UTF-8.
std::string ConfigFolder()
{
    return Cp932ToUtf8(GetUserConfigFolder());
}

bool ReadKey(const std::string& path, Key& key)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info { };
    key.assign(crypto_secretbox_KEYBYTES, 0);
    const bool sound = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
        && (info.st_mode & 077) == 0 && info.st_size == static_cast<off_t>(key.size())
        && read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    close(fd);
    if (!sound)
        LayerLog("secret key %s is not a private key file of this user; not used", path.c_str());
    return sound;
}

// A new key is written to a file of its own and linked into place, so two
// processes starting at once end with the same key.
bool MakeKey(const std::string& path)
{
    Key key(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), key.size());
    const std::string temporary = path + "." + std::to_string(getpid()) + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool written = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
    close(fd);
    sodium_memzero(key.data(), key.size());
    const bool linked = written && (link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    unlink(temporary.c_str());
    return linked;
}

bool LoadKey(Key& key)
{
    if (sodium_init() < 0)
        return false;
    const std::string config = ConfigFolder();
    if (mkdir(config.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    const std::string path = SecretKeyPath();
    if (!EnsurePrivateFolder(path.substr(0, path.rfind('/'))))
        return false;
    if (access(path.c_str(), F_OK) != 0 && !MakeKey(path)) {
        LayerLog("secret key %s cannot be made: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return ReadKey(path, key);
}

} // namespace

std::string SecretKeyPath()
{
    return ConfigFolder() + "/zelmora/secret.key";
}

BOOL IsProtectedSecret(const std::string& text)
{
    return text.compare(0, kPrefixLength, kPrefix) == 0 ? TRUE : FALSE;
}

BOOL ProtectSecret(const std::string& secret, std::string& protectedText)
{
    Key key;
    if (!LoadKey(key))
        return FALSE;
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(secret.data()),
        secret.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    std::string text(sodium_base64_encoded_len(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    protectedText = kPrefix + text;
    return TRUE;
}

BOOL UnprotectSecret(const std::string& protectedText, std::string& secret)
{
    if (!IsProtectedSecret(protectedText) || sodium_init() < 0)
        return FALSE;
    const std::string encoded = protectedText.substr(kPrefixLength);
    std::vector<unsigned char> sealed(encoded.size());
    std::size_t length = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &length, nullptr,
            sodium_base64_VARIANT_ORIGINAL)
            != 0
        || length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return FALSE;
    Key key;
    if (!LoadKey(key))
        return FALSE;
    const unsigned char* nonce = sealed.data();
    const std::size_t cipherLength = length - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherLength - crypto_secretbox_MACBYTES, '\0');
    const bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                            nonce + crypto_secretbox_NONCEBYTES, cipherLength, nonce, key.data())
        == 0;
    sodium_memzero(key.data(), key.size());
    if (!opened)
        return FALSE;
    secret = plain;
    sodium_memzero(plain.data(), plain.size());
    return TRUE;
}

} // namespace win
