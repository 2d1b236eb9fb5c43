// A SMARTDAC+ instrument file (".lif"): the settings text loaded into the
// driver and saved back. A file the driver saved must read back to itself:
// loading it and saving again gives the same file, but for the protected
// credentials, which are sealed anew at each save and compared as read. The
// input's own load is not compared: it may fill in defaults, the logger ID
// among them, that only the saved file then names.

#include "drivers/smartdac/CSmartDaq.h"
#include "support/FileBytes.h"
#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"
#include "win/system/SecretProtection.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The saved text with every sealed value left out.
std::string WithoutSealedValues(const std::string& text)
{
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && win::IsProtectedSecret(line.substr(equals + 1)))
            line.erase(equals + 1);
        kept += line + '\n';
    }
    return kept;
}

struct Saved {
    std::string text;
    std::string credentials;

    bool operator==(const Saved& other) const { return text == other.text && credentials == other.credentials; }
};

// What the driver saves after loading the file given; none when the file
// cannot be loaded. A save that fails is a fault.
std::optional<Saved> SavedAfterLoading(const std::string& loaded, const std::string& saved)
{
    CSmartDaq driver;
    if (!driver.LoadSettingsFromFile(loaded))
        return std::nullopt;
    if (!driver.SaveSettingsToFile(saved))
        std::abort();
    const std::string credentials = driver.GetUserName() + '\n' + driver.GetUserId() + '\n' + driver.GetPassword();
    return Saved { WithoutSealedValues(ReadFileBytes(saved)), credentials };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = zmofuzz::WorkFolder();
    const std::string input = folder + "/input.lif";
    const std::string first = folder + "/first.lif";
    const std::string second = folder + "/second.lif";
    const std::string third = folder + "/third.lif";
    zmofuzz::WriteInputFile(input, data, size);
    // The input may be anything; the driver's own saves must load and settle.
    if (!SavedAfterLoading(input, first))
        return 0;
    const std::optional<Saved> saved = SavedAfterLoading(first, second);
    const std::optional<Saved> again = SavedAfterLoading(second, third);
    if (!saved || !again || !(*again == *saved))
        std::abort();
    return 0;
}
