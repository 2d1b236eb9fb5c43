#pragma once
// A simulated DX recorder: the log-in prompts it may ask through, checked
// against its user name, user ID and password, its math channel listing,
// its status word, listings for its setting queries, its data blocks, the
// setting commands it took, and error replies to chosen commands. One
// connection at a time; Greeting starts it over.

#include "sim/dx_plc/DxSimFifo.h"
#include "sim/dx_plc/DxSimSettings.h"

#include <map>
#include <string>
#include <vector>

namespace zmosim {

class DxSimRecorder {
public:
    // The first bytes of a connection: "E0", or the first log-in prompts.
    std::string Greeting();
    std::string Answer(const std::string& line);

    // Prompt codes asked in order after the line opens; empty logs in at once.
    std::vector<int> loginPrompts;
    std::string userName = "user";
    std::string userID = "id";
    std::string password = "secret";
    // The lines of the "SO?" listing in place of the kept math channels, and
    // the value "IS0" reports.
    std::vector<std::string> mathLines;
    int status = 0;
    // Once "TL1" or "PS1" came, the polls of "IS0" that still report
    // recording and computation; -1 keeps them for ever.
    int stopAfterPolls = 0;
    // The settings its setting commands change and its queries report.
    DxSimSettings unit;
    // Listings of further queries, by command.
    std::map<std::string, std::vector<std::string>> listings;
    // The reply to any command beginning with the key, in place of its own.
    std::map<std::string, std::string> errorReplies;
    // True once a log-in was refused on this connection.
    bool refused = false;
    DxSimFifo fifo;
    // Setting commands taken ("AK0", "SD...", "SA ...", "UD0", "" ...), in order.
    std::vector<std::string> settings;

private:
    std::string NextPrompts();
    std::string AnswerLogin(const std::string& line);
    std::string Expected(int code) const;
    std::string Listing(const std::vector<std::string>& lines) const;
    std::string AnswerData(const std::string& line);
    std::string AnswerStatus();

    std::size_t m_prompt = 0;
    bool m_stopping = false;
    int m_polls = 0;
};

} // namespace zmosim
