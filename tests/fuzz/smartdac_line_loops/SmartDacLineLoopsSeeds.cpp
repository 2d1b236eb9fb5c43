#include "sim/smartdac/SmartDacSimUnit.h"
#include "smartdac_line_loops/LineLoops.h"
#include "support/SeedWriters.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace zmofuzz {
namespace {

constexpr int kMaxRounds = 64;
constexpr int kFourSeconds = 125;

// The unit's greeting and its answers to the commands given, up to the first
// that begins with stopAt (none: all of them).
std::string Answers(const zmosim::SmartDacSimConfig& config, const std::vector<std::string>& sent,
    const std::string& stopAt = std::string())
{
    zmosim::SmartDacSimUnit unit(config);
    std::string script = unit.Greeting();
    for (const std::string& text : sent) {
        if (!stopAt.empty() && SmartDacProtocol::BeginsWith(text, stopAt.c_str()))
            break;
        script += unit.Answer(SmartDacProtocol::RightTrimmed(text));
    }
    return script;
}

// The commands of a whole session with the unit: the script of its answers
// grows until the driver sends nothing new.
std::vector<std::string> RecordSession(const zmosim::SmartDacSimConfig& config)
{
    std::vector<std::string> sent;
    for (int round = 0; round < kMaxRounds; ++round) {
        const std::vector<std::string> now
            = PlayLineLoops(ScriptHead(0, false) + Answers(config, sent), ScriptLineKind::Serial);
        if (now == sent)
            return sent;
        sent = now;
    }
    throw std::runtime_error("the SMARTDAC+ session did not settle");
}

zmosim::SmartDacSimConfig SeedUnit(int loginPrompt)
{
    zmosim::SmartDacSimConfig config;
    config.Fit(0, "GX90XA-10-U2", 4);
    config.Fit(1, "GX90XD-16-11", 0);
    config.LoginPrompt = loginPrompt;
    config.UserName = "admin";
    config.UserId = "id7";
    config.Password = "secret";
    return config;
}

// The first line of a table the unit answers to the command.
std::string FirstTableLine(const zmosim::SmartDacSimConfig& config, const std::string& command)
{
    zmosim::SmartDacSimUnit unit(config);
    const std::string block = unit.Answer(command);
    const std::size_t begin = block.find('\n') + 1;
    return block.substr(begin, block.find('\n', begin) + 1 - begin);
}

} // namespace

void WriteSmartDacLineLoopsSeeds(const SeedFolder& seeds)
{
    const zmosim::SmartDacSimConfig plain = SeedUnit(0);
    const std::vector<std::string> session = RecordSession(plain);
    seeds.Write("session.bin", ScriptHead(0, false) + Answers(plain, session));
    const zmosim::SmartDacSimConfig login = SeedUnit(402);
    seeds.Write("login.bin", ScriptHead(1, false) + Answers(login, RecordSession(login)));
    seeds.Write("channel_flood.bin",
        ScriptHead(0, true) + Answers(plain, session, "FChInfo") + "EA\r\n" + FirstTableLine(plain, "FChInfo"));
    seeds.Write("reply_flood.bin", ScriptHead(0, true) + "E0\r\nEA\r\nGX20,SMARTDAC+,R5.01,S5T000001\r\n");
    seeds.Write("junk_flood.bin", ScriptHead(0, true) + "junk\r\n");
    seeds.Write("dribble.bin", ScriptHead(kFourSeconds, true) + "E1,401\r\nEA\r\nGX20,SMARTDAC+");
    seeds.Write("prompts.bin", ScriptHead(0, false) + "E1,401\r\nE1,402\r\nE1,401\r\nE1,402\r\nE0\r\n");
}

} // namespace zmofuzz
