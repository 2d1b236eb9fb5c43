#include "sim/wt/WtSimMeter.h"

#include "win/kernel/TickCount.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zmosim {

namespace {

// The simulator's own error numbers: none ends in 13 by 100 or lies in
// 841..847, which a meter uses for its integrator state.
constexpr int kSyntaxError = 102;
constexpr int kUnknownQuery = 150;
constexpr int kBadParameter = 224;
constexpr int kMaxItems = 255;
constexpr int kRefusedWhileIntegrating = 813;
constexpr int kIntegratorRunning = 843;
constexpr int kIntegratorNotRunning = 845;
constexpr int kSigmaElement = 4;
constexpr int kDefaultRateMs = 100;
constexpr double kLongestRateMs = 3600.0 * 1000.0;

bool Begins(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(Trim(text.substr(start, comma - start)));
    fields.push_back(Trim(text.substr(start)));
    return fields;
}

bool ParseInt(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    value = std::atoi(text.c_str());
    return true;
}

void AppendBigEndian(std::string& bytes, std::uint32_t bits)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((bits >> shift) & 0xFF);
}

} // namespace

float WtSimMeter::ValueOf(const std::string& function, int element, int order, long update, int cycle)
{
    cycle = std::clamp(cycle, 1, kLongestValueCycle);
    int code = 0;
    for (const char byte : function)
        code += static_cast<unsigned char>(byte);
    code %= 256;
    return static_cast<float>((code * 8 + element) * 512 + order) + static_cast<float>(update % cycle) * 0.25f;
}

void WtSimMeter::PushError(int number, const std::string& text)
{
    m_errors.emplace_back(number, text);
}

void WtSimMeter::SetItemPattern(int item, std::uint32_t pattern)
{
    if (pattern == 0)
        m_patterns.erase(item);
    else
        m_patterns[item] = pattern;
}

std::string WtSimMeter::Answer(const std::string& line)
{
    std::string text = Trim(line);
    // A closing separator ends the command list without a command after it.
    if (!text.empty() && text.back() == ';')
        text = Trim(text.substr(0, text.size() - 1));
    const std::size_t blank = text.find(' ');
    const std::string header = Upper(text.substr(0, blank));
    const std::string arguments = blank == std::string::npos ? std::string() : Trim(text.substr(blank + 1));
    if (header.empty() || header == "?") {
        PushError(kSyntaxError, "Syntax error");
        return std::string();
    }
    if (header.back() == '?')
        return Query(header.substr(0, header.size() - 1));
    return Command(header, arguments);
}

std::string WtSimMeter::Command(const std::string& header, const std::string& arguments)
{
    if (header == "*CLS") {
        m_errors.clear();
        return std::string();
    }
    if (header == ":COMM:HEAD") {
        const std::string value = Upper(arguments);
        if (value != "ON" && value != "OFF" && value != "1" && value != "0")
            PushError(kBadParameter, "Parameter out of range");
        else
            m_headers = value == "ON" || value == "1";
        return std::string();
    }
    if (header == ":NUM:FORM") {
        const std::string value = Upper(arguments);
        // The short forms of the meter's syntax are accepted too.
        if (value != "FLOAT" && value != "FLO" && value != "ASCII" && value != "ASC")
            PushError(kBadParameter, "Parameter out of range");
        else
            m_ascii = value.rfind("ASC", 0) == 0;
        return std::string();
    }
    if (header == ":NUM:NUM") {
        int count = 0;
        if (!ParseInt(arguments, count) || count < 1 || count > kMaxItems)
            PushError(kBadParameter, "Parameter out of range");
        else
            m_items = count;
        return std::string();
    }
    if (header.rfind(":NUM:ITEM", 0) == 0) {
        int index = 0;
        if (!ParseInt(header.substr(9), index) || index < 1 || index > kMaxItems || !SetItem(index, arguments))
            PushError(kBadParameter, "Parameter out of range");
        return std::string();
    }
    if (header[0] == '*') {
        PushError(kSyntaxError, "Syntax error");
        return std::string();
    }
    if (RunsIntegratorCommand(header) || RunsSelection(header, arguments))
        return std::string();
    if (IsRefusedWhileIntegrating(header)) {
        PushError(kRefusedWhileIntegrating, "Cannot be changed during integration");
        return std::string();
    }
    if (!HasOptionFor(header)) {
        PushError(kSyntaxError, "Syntax error");
        return std::string();
    }
    if (RunsMotorAction(header))
        return std::string();
    m_store[header] = IsSwitch(header) ? SwitchValue(arguments) : arguments;
    return std::string();
}

bool WtSimMeter::RunsIntegratorCommand(const std::string& header)
{
    if (header == ":INTEG:STAR") {
        if (m_integrator == Integrator::Started)
            PushError(kIntegratorRunning, "Integration in progress");
        m_integrator = Integrator::Started;
        return true;
    }
    if (header == ":INTEG:STOP") {
        if (m_integrator != Integrator::Started)
            PushError(kIntegratorNotRunning, "Integration not in progress");
        else
            m_integrator = Integrator::Stopped;
        return true;
    }
    if (header == ":INTEG:RES") {
        if (m_integrator == Integrator::Started)
            PushError(kRefusedWhileIntegrating, "Cannot be changed during integration");
        else
            m_integrator = Integrator::Reset;
        return true;
    }
    return false;
}

bool WtSimMeter::IsFactorySetting(const std::string& header)
{
    for (const char* tree : { ":INP", ":CONF", ":SAMP", ":RATE", ":INTEG:QMOD", ":INTEG:CURR", ":MOT" }) {
        if (Begins(header, tree))
            return true;
    }
    return false;
}

// A unit text is only a label, so a meter takes it while integrating.
bool WtSimMeter::IsRefusedWhileIntegrating(const std::string& header) const
{
    const bool unitText = header.size() > 5 && header.compare(header.size() - 5, 5, ":UNIT") == 0;
    return m_integrator == Integrator::Started && !unitText
        && (IsFactorySetting(header) || Begins(header, ":STOR"));
}

bool WtSimMeter::RunsSelection(const std::string& header, const std::string& arguments)
{
    if (!Begins(header, ":MEAS:ITEM:"))
        return false;
    if (header == ":MEAS:ITEM:PRES") {
        m_selections.clear();
        return true;
    }
    const std::string path = header.substr(11);
    const std::size_t colon = path.find(':');
    const std::pair<std::string, std::string> item { path.substr(0, colon),
        colon == std::string::npos ? std::string() : path.substr(colon + 1) };
    std::erase(m_selections, item);
    if (SwitchValue(arguments) == "1")
        m_selections.push_back(item);
    return true;
}

std::string WtSimMeter::SelectionQuery(const std::string& header) const
{
    const std::string path = header.substr(11);
    const std::size_t colon = path.find(':');
    const std::pair<std::string, std::string> item { path.substr(0, colon),
        colon == std::string::npos ? std::string() : path.substr(colon + 1) };
    const bool selected = std::find(m_selections.begin(), m_selections.end(), item) != m_selections.end();
    return WithHeader(header, selected ? "1" : "0");
}

std::string WtSimMeter::MeasuredValues(bool binary)
{
    m_lastValues.clear();
    std::string bytes;
    std::string text;
    auto append = [&](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        AppendBigEndian(bytes, bits);
        char number[32];
        std::snprintf(number, sizeof number, "%s%.6E", text.empty() ? "" : ",", static_cast<double>(value));
        text += number;
    };
    const long update = ValuesOfUpdate();
    for (const auto& [function, element] : m_selections) {
        if (function == "TIME" && !binary) {
            const long seconds = update;
            m_lastValues.push_back(static_cast<float>(seconds));
            for (const long part : { seconds / 3600, seconds / 60 % 60, seconds % 60 }) {
                char number[32];
                std::snprintf(number, sizeof number, "%s%ld", text.empty() ? "" : ",", part);
                text += number;
            }
            continue;
        }
        const int number = element == "SIGM" ? kSigmaElement : std::atoi(element.c_str() + std::min<std::size_t>(4, element.size()));
        const float value = function == "TIME" ? static_cast<float>(update)
                                               : ValueOf(function, number, 0, update, m_config.valueCycle);
        m_lastValues.push_back(value);
        append(value);
    }
    return binary ? Block(bytes) : WithHeader(":MEAS:NORM:VAL", text);
}

std::string WtSimMeter::Block(const std::string& bytes) const
{
    const std::string length = std::to_string(bytes.size());
    return "#" + std::to_string(length.size()) + length + bytes + "\n";
}

bool WtSimMeter::HasOptionFor(const std::string& header) const
{
    const std::string& options = m_config.options;
    if (header.rfind(":MOT", 0) == 0)
        return options.find("MTR") != std::string::npos;
    if (header.rfind(":HARM", 0) == 0)
        return options.find("G5") != std::string::npos || options.find("G6") != std::string::npos;
    return true;
}

bool WtSimMeter::IsSwitch(const std::string& header)
{
    // The element's number may follow the switch's own header.
    std::string stem = header;
    const std::size_t element = stem.rfind(":ELEM");
    if (element != std::string::npos)
        stem.erase(element);
    const std::string ends[] = { ":AUTO", ":EANG:STAT", ":SCAL:STAT" };
    for (const std::string& end : ends) {
        if (stem.size() >= end.size() && stem.compare(stem.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
}

std::string WtSimMeter::SwitchValue(const std::string& arguments)
{
    const std::string value = Upper(arguments);
    return value == "ON" || value == "1" ? "1" : "0";
}

double WtSimMeter::Stored(const std::string& header) const
{
    const auto found = m_store.find(header);
    return found == m_store.end() ? 0.0 : std::strtod(found->second.c_str(), nullptr);
}

double WtSimMeter::AutoCorrection(const std::string& target)
{
    const int element = target.size() > 1 ? target[1] - '0' : 1;
    return (target.empty() || target[0] == 'U' ? 10.0 : 20.0) + 1.25 * element;
}

bool WtSimMeter::RunsMotorAction(const std::string& header)
{
    for (const char* input : { ":MOT:SPE:LSC:", ":MOT:TORQ:LSC:" }) {
        const std::string prefix = input;
        if (header != prefix + "CALC:EXEC")
            continue;
        const double x1 = Stored(prefix + "CALC:P1X");
        const double y1 = Stored(prefix + "CALC:P1Y");
        const double x2 = Stored(prefix + "CALC:P2X");
        const double y2 = Stored(prefix + "CALC:P2Y");
        if (x1 == x2) {
            PushError(kBadParameter, "Parameter out of range");
            return true;
        }
        const double a = (y2 - y1) / (x2 - x1);
        char text[32];
        std::snprintf(text, sizeof text, "%.6E", a);
        m_store[prefix + "AVAL"] = text;
        std::snprintf(text, sizeof text, "%.6E", y1 - a * x1);
        m_store[prefix + "BVAL"] = text;
        return true;
    }
    if (header == ":MOT:EANG:CORR:CLE") {
        m_store[":MOT:EANG:CORR:VAL"] = "0.00";
        return true;
    }
    if (header == ":MOT:EANG:CORR:AENT:EXEC") {
        const auto target = m_store.find(":MOT:EANG:CORR:AENT:TARG");
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", AutoCorrection(target == m_store.end() ? "U1" : target->second));
        m_store[":MOT:EANG:CORR:VAL"] = text;
        return true;
    }
    return false;
}

bool WtSimMeter::SetItem(int index, const std::string& arguments)
{
    const std::vector<std::string> fields = Split(Upper(arguments));
    if (fields.empty() || fields.size() > 3 || fields[0].empty())
        return false;
    Item item;
    item.function = fields[0];
    item.element = fields.size() > 1 ? fields[1] : std::string();
    item.order = fields.size() > 2 ? fields[2] : std::string();
    m_itemTable[index] = item;
    return true;
}

std::string WtSimMeter::ItemText(int index) const
{
    const auto found = m_itemTable.find(index);
    const Item item = found == m_itemTable.end() ? Item() : found->second;
    std::string text = item.function;
    if (!item.element.empty())
        text += "," + item.element;
    if (!item.order.empty())
        text += "," + item.order;
    return text;
}

std::string WtSimMeter::WithHeader(const std::string& header, const std::string& value) const
{
    return (m_headers ? header + " " + value : value) + "\n";
}

std::string WtSimMeter::Query(const std::string& header)
{
    if (header == "*IDN")
        return m_config.maker + "," + m_config.modelField + "," + m_config.serial + "," + m_config.firmware + "\n";
    if (header == "*OPT")
        return m_config.options + "\n";
    if (header == ":STAT:ERR") {
        if (m_errors.empty())
            return WithHeader(header, "0,\"No error\"");
        const auto [number, text] = m_errors.front();
        m_errors.pop_front();
        return WithHeader(header, std::to_string(number) + ",\"" + text + "\"");
    }
    if (header == ":STAT:COND")
        return WithHeader(header, std::to_string(m_config.condition | (IsUpdating() ? UpdatingBit : 0)));
    if (header == ":COMM:HEAD")
        return WithHeader(header, m_headers ? "1" : "0");
    if (header == ":NUM:FORM")
        return WithHeader(header, m_ascii ? "ASCII" : "FLOAT");
    if (header == ":NUM:NUM")
        return WithHeader(header, std::to_string(m_items));
    if (header == ":NUM:VAL")
        return Values();
    if (header == ":MEAS:BIN" || header == ":MEAS:NORM:VAL")
        return MeasuredValues(header == ":MEAS:BIN");
    if (header == ":INTEG:STAT")
        return WithHeader(header, m_integrator == Integrator::Reset ? "RESET"
                : m_integrator == Integrator::Started                ? "START"
                                                                      : "STOP");
    if (Begins(header, ":MEAS:ITEM:"))
        return SelectionQuery(header);
    int index = 0;
    if (header.rfind(":NUM:ITEM", 0) == 0 && ParseInt(header.substr(9), index) && index >= 1 && index <= kMaxItems)
        return WithHeader(header, ItemText(index));
    const auto stored = m_store.find(header);
    if (stored == m_store.end() && IsFactorySetting(header) && HasOptionFor(header))
        return WithHeader(header, "0");
    if (stored == m_store.end() || !HasOptionFor(header)) {
        PushError(kUnknownQuery, "Query of an unknown setting");
        return std::string();
    }
    return WithHeader(header, stored->second);
}

std::string WtSimMeter::Values()
{
    m_lastValues.clear();
    std::string bytes;
    std::string text;
    const long update = ValuesOfUpdate();
    for (int index = 1; index <= m_items; ++index) {
        const auto found = m_itemTable.find(index);
        const Item item = found == m_itemTable.end() ? Item() : found->second;
        std::uint32_t bits = 0;
        const auto pattern = m_patterns.find(index);
        if (pattern != m_patterns.end()) {
            bits = pattern->second;
        } else if (item.function == "NONE") {
            bits = MissingPattern;
        } else {
            const float value
                = ValueOf(item.function, std::atoi(item.element.c_str()), std::atoi(item.order.c_str()), update,
                    m_config.valueCycle);
            std::memcpy(&bits, &value, sizeof bits);
        }
        float sent = 0;
        std::memcpy(&sent, &bits, sizeof sent);
        m_lastValues.push_back(sent);
        AppendBigEndian(bytes, bits);
        char number[32];
        std::snprintf(number, sizeof number, "%s%.6E", index > 1 ? "," : "", static_cast<double>(sent));
        text += number;
    }
    if (m_ascii)
        return WithHeader(":NUM:VAL", text);
    return Block(bytes);
}

long long WtSimMeter::Now() const
{
    constexpr long long kNanosecondsPerMs = 1000000;
    return m_config.clock ? m_config.clock() : win::MonotonicNanoseconds() / kNanosecondsPerMs;
}

int WtSimMeter::UpdateRateMs() const
{
    auto rate = m_store.find(":RATE");
    if (rate == m_store.end())
        rate = m_store.find(":SAMP:RATE");
    if (rate == m_store.end())
        return kDefaultRateMs;
    char* end = nullptr;
    const double value = std::strtod(rate->second.c_str(), &end);
    const std::string unit = Upper(Trim(end));
    const double ms = unit == "MS" ? value : unit.empty() || unit == "S" ? value * 1000.0 : 0.0;
    return ms >= 1.0 && ms <= kLongestRateMs ? static_cast<int>(ms + 0.5) : kDefaultRateMs;
}

long long WtSimMeter::IntoPeriod()
{
    const long long now = Now();
    const int rate = UpdateRateMs();
    if (m_periodStartMs < 0 || now < m_periodStartMs) {
        m_periodStartMs = now;
        m_periodMs = rate;
    } else if (rate != m_periodMs) {
        m_baseUpdate += static_cast<long>((now - m_periodStartMs) / m_periodMs);
        m_periodStartMs = now;
        m_periodMs = rate;
    }
    return now - m_periodStartMs;
}

long WtSimMeter::Update()
{
    const long long into = IntoPeriod();
    return m_baseUpdate + static_cast<long>(into / m_periodMs);
}

long WtSimMeter::ValuesOfUpdate()
{
    ++m_valueReads;
    m_lastUpdate = Update();
    return m_lastUpdate;
}

bool WtSimMeter::IsUpdating()
{
    const long long into = IntoPeriod() % m_periodMs;
    return m_config.updateMs > 0 && into >= m_periodMs - std::min(m_config.updateMs, m_periodMs - 1);
}

} // namespace zmosim
