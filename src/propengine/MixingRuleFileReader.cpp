#include "propengine/FileLines.h"
#include "propengine/MixingRuleFile.h"

#include <charconv>
#include <set>

namespace propengine {

namespace {

constexpr size_t kMaxTerms = 100;

void RequireWords(const Line& line, size_t count)
{
    if (line.words.size() != count)
        throw Refusal(line.number, "'" + line.words[0] + "' takes " + std::to_string(count - 1) + " words");
}

class MixingRuleFileReaderReader {
public:
    explicit MixingRuleFileReaderReader(MixingRuleData& rules)
        : rules_(rules)
    {
    }

    void Read(std::string_view text)
    {
        lines_ = SplitLines(text);
        if (lines_.empty() || lines_[0].words != std::vector<std::string> { "ZMOBNC", "1" })
            throw Refusal(lines_.empty() ? 1 : lines_[0].number, "not a mixing-rule file of version 1 (\"ZMOBNC 1\")");
        at_ = 1;
        while (at_ < lines_.size()) {
            const Line& head = lines_[at_];
            if (head.words[0] == "pair")
                ReadPair();
            else if (head.words[0] == "departure")
                ReadDeparture();
            else
                throw Refusal(head.number, "expected 'pair' or 'departure', not '" + head.words[0] + "'");
        }
        CheckDepartures();
    }

private:
    const Line& Next(const char* key)
    {
        const int previous = lines_[at_].number;
        if (++at_ >= lines_.size())
            throw Refusal(previous, std::string("the block ends before '") + key + "'");
        const Line& line = lines_[at_];
        if (line.words[0] != key)
            throw Refusal(line.number, std::string("expected '") + key + "'");
        return line;
    }

    void ReadPair()
    {
        const Line& head = lines_[at_];
        RequireWords(head, 5);
        BinaryPair pair;
        pair.file1 = head.words[1];
        pair.cas1 = head.words[2];
        pair.file2 = head.words[3];
        pair.cas2 = head.words[4];
        if (++at_ >= lines_.size())
            throw Refusal(head.number, "the pair lacks its reducing form");
        const Line& form = lines_[at_];
        if (form.words[0] == "xi-zeta") {
            const std::vector<double> v = Exactly(form, 2);
            pair.form = ReducingForm::XiZeta;
            pair.xi = v[0];
            pair.zeta = v[1];
        } else if (form.words[0] == "beta-gamma") {
            const std::vector<double> v = Exactly(form, 4);
            for (double value : v)
                if (!(value > 0))
                    throw Refusal(form.number, "beta and gamma must be above 0");
            pair.betaT = v[0];
            pair.gammaT = v[1];
            pair.betaV = v[2];
            pair.gammaV = v[3];
        } else {
            throw Refusal(form.number, "unknown reducing form '" + form.words[0] + "'");
        }
        const Line& factor = Next("F");
        RequireWords(factor, 3);
        pair.F = ParseNumber(factor, factor.words[1]);
        if (factor.words[2] != "-")
            pair.departure = factor.words[2];
        else if (pair.F != 0)
            throw Refusal(factor.number, "F is not 0 but the pair names no departure function");
        pairLines_.push_back(factor.number);
        rules_.pairs.push_back(std::move(pair));
        ++at_;
    }

    void ReadDeparture()
    {
        const Line& head = lines_[at_];
        if (head.words.size() < 3)
            throw Refusal(head.number, "'departure' takes a name and a form");
        DepartureData departure;
        departure.name = head.words[1];
        if (departure.name == "-" || rules_.FindDeparture(departure.name))
            throw Refusal(head.number, "departure function '" + departure.name + "' given twice or unnamed");
        std::vector<std::pair<const char*, std::vector<double>*>> lists = { { "n", &departure.n },
            { "t", &departure.t }, { "d", &departure.d } };
        if (head.words[2] == "exponential") {
            RequireWords(head, 3);
            lists.push_back({ "l", &departure.l });
        } else if (head.words[2] == "gerg") {
            RequireWords(head, 4);
            departure.form = DepartureForm::Gerg;
            departure.powerTerms = PowerTerms(head);
            for (auto list : { std::pair { "eta", &departure.eta }, { "epsilon", &departure.epsilon },
                     { "beta", &departure.beta }, { "gamma", &departure.gamma } })
                lists.push_back(list);
        } else {
            throw Refusal(head.number, "unknown departure form '" + head.words[2] + "'");
        }
        for (auto& [key, values] : lists) {
            const Line& line = Next(key);
            *values = Numbers(line);
            if (values->empty() || values->size() > kMaxTerms || values->size() != departure.n.size())
                throw Refusal(line.number, "lists of unequal or no length");
        }
        if (departure.powerTerms > static_cast<int>(departure.n.size()))
            throw Refusal(head.number, "more power terms than terms");
        rules_.departures.push_back(std::move(departure));
        ++at_;
    }

    static int PowerTerms(const Line& head)
    {
        const std::string& word = head.words[3];
        int count = -1;
        auto [stop, fault] = std::from_chars(word.data(), word.data() + word.size(), count);
        if (fault != std::errc() || stop != word.data() + word.size() || count < 0)
            throw Refusal(head.number, "malformed number of power terms '" + word + "'");
        return count;
    }

    void CheckDepartures() const
    {
        for (size_t i = 0; i < rules_.pairs.size(); ++i) {
            const std::string& name = rules_.pairs[i].departure;
            if (!name.empty() && !rules_.FindDeparture(name))
                throw Refusal(pairLines_[i], "unknown departure function '" + name + "'");
        }
    }

    MixingRuleData& rules_;
    std::vector<Line> lines_;
    size_t at_ = 0;
    std::vector<int> pairLines_;
};

} // namespace

bool ReadMixingRuleFile(std::string_view text, MixingRuleData& rules, std::string& error)
{
    rules = MixingRuleData {};
    return ReadRefusing([&] { MixingRuleFileReaderReader(rules).Read(text); }, error);
}

} // namespace propengine
