// SMARTDAC+ reply lines as the driver judges them: acknowledgements, login
// prompts and the lines of the identification queries. Every line, whatever
// its bytes, gives an answer of the known kinds.

#include "drivers/smartdac/SmartDacProtocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace SmartDacProtocol;
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CSmartDaqDevInf product;
    CSmartDaqDevCod spec;
    CSmartDaqDevOpt options;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        const Ack ack = ParseAck(line);
        if (ack.kind != Ack::Refused && ack.fields != 0)
            std::abort();
        LoginPromptCode(line);
        if (TraceText(line).empty() != line.empty())
            std::abort();
        ParseProductLine(line, product);
        ParseSpecLine(line, spec);
        ApplyOptionLine(line, options);
        if (options.UX1.size() > 1 || options.CR2.size() > 1)
            std::abort();
        begin = end + 1;
    }
    return 0;
}
