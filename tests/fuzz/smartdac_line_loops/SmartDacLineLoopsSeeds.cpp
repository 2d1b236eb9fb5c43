#include "sim/smartdac/SmartDacSimUnit.h"
#include "smartdac_line_loops/ByteStepClock.h"
#include "smartdac_line_loops/LineLoops.h"
#include "smartdac_line_loops/ScriptedSmartDaq.h"
#include "support/SeedWriters.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace zmofuzz {
namespace {

constexpr int kMaxRounds = 64;

// The driver's commands over a script of the unit's answers to what it sent
// so far; the script grows until the driver sends nothing new.
std::string RecordSession(const zmosim::SmartDacSimConfig& config, char step)
{
    std::vector<std::string> sent;
    for (int round = 0; round < kMaxRounds; ++round) {
        zmosim::SmartDacSimUnit unit(config);
        std::string script = unit.Greeting();
        for (const std::string& text : sent)
            script += unit.Answer(SmartDacProtocol::RightTrimmed(text));
        ByteStepClock clock(static_cast<unsigned char>(step) * ByteStepClock::kStepUnitMs);
        ScriptedSmartDaq driver(script, clock);
        PlayLineLoops(driver);
        if (driver.Sent() == sent)
            return step + script;
        sent = driver.Sent();
    }
    throw std::runtime_error("the SMARTDAC+ session did not settle");
}

zmosim::SmartDacSimConfig SeedUnit(bool login)
{
    zmosim::SmartDacSimConfig config;
    config.Fit(0, "GX90XA-10-U2", 4);
    config.Fit(1, "GX90XD-16-11", 0);
    if (login) {
        config.LoginPrompt = 402;
        config.UserName = "admin";
        config.UserId = "id7";
        config.Password = "secret";
    }
    return config;
}

} // namespace

void WriteSmartDacLineLoopsSeeds(const SeedFolder& seeds)
{
    seeds.Write("session.bin", RecordSession(SeedUnit(false), 0));
    seeds.Write("login.bin", RecordSession(SeedUnit(true), 1));
    seeds.Write("dribble.bin", std::string(1, '\x7d') + "E1,401\r\nEA\r\nGX20,SMARTDAC+");
    seeds.Write("prompts.bin", std::string(1, '\0') + "E1,401\r\nE1,402\r\nE1,401\r\nE1,402\r\nE0\r\n");
    seeds.Write("unended.bin", std::string(1, '\0') + "E0\r\nEA\r\n" + std::string(40, '\n'));
}

} // namespace zmofuzz
