// The calculator against muparser on the same programs and the same scans:
// muparser with one parser per statement, its variables bound to doubles,
// the referenced channels copied in before and the results written back
// after. Four programs: a typical mix (arithmetic, IF blocks, SQRT/LOG/EXP
// and a sum of 2800 channels in six parts), plain arithmetic, a one-statement
// probe of the fixed cost, and 1000 statements that spend their time in the
// maths library. Both sides must agree before anything is timed; then the
// pairs are timed interleaved (support/InterleavedRatios.h).

#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "calc/CCalc.h"
#include "core/TextUtility.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// A statement as muparser computes it: into a computation channel (1 up) or
// into a named variable that later statements read.
struct MuStatement {
    std::string text;
    int channel = 0;
    std::string variable;
};

struct Program {
    std::string name;
    // The layout: measured channels first, then the computation channels.
    ScanChannelList layout;
    int measured = 0;
    int computed = 0;
    std::vector<std::string> lines;
    std::vector<MuStatement> statements;
};

// Channel p (0 up) in either language.
std::string At(int position)
{
    return FormatText("@%d", position + 1);
}

// The calculator's text in muparser's words: channels as variables, LOG as ln,
// AND as &&, lower case.
std::string MuparserText(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lower = std::regex_replace(lower, std::regex("@([0-9]+)"), "c$1");
    lower = std::regex_replace(lower, std::regex("\\blog\\("), "ln(");
    return std::regex_replace(lower, std::regex(" and "), " && ");
}

void AddAssignment(Program& program, int channel, const std::string& expression)
{
    program.lines.push_back(FormatText("CH%d=", channel) + expression);
    program.statements.push_back({ MuparserText(expression), channel, "" });
}

// Channels of three kinds in turn: 16-bit with one decimal, 32-bit with two,
// single floats with two (quarters, exact in both forms); positive values
// well away from the types' special codes. Computation channels are doubles.
Program TypicalLayout(const std::string& name, int measured, int computed)
{
    Program program;
    program.name = name;
    program.measured = measured;
    program.computed = computed;
    program.layout.resize(static_cast<std::size_t>(measured + computed));
    for (int i = 0; i < measured + computed; ++i) {
        SCAN_CHANNEL& channel = program.layout[static_cast<std::size_t>(i)];
        static const int kTypes[] = { kScanInt16, kScanInt32, kScanFloat };
        static const int kDecimals[] = { 1, 2, 2 };
        channel.DataType = i < measured ? kTypes[i % 3] : kScanDouble;
        channel.Decimals = i < measured ? kDecimals[i % 3] : 3;
        channel.SequenceChannelNo = i;
    }
    return program;
}

void FillTypicalValues(CGetBuffer& scan, int measured)
{
    for (int i = 0; i < measured; ++i) {
        const int step = 1 + (i * 7919) % 11987;
        scan.SetChannelValue(i, i % 3 == 0 ? step / 4.0 : step / 4.0 + 0.25 * (i % 4));
    }
}

constexpr int kTypicalMeasured = 2800;
constexpr int kTypicalComputed = 111;

int Pick(int statement, int factor, int shift)
{
    return (statement * factor + shift) % kTypicalMeasured;
}

// Statements of the shapes in turn, each over three channels picked from the factor.
void AddShapes(Program& program, int first, int count, const std::vector<const char*>& shapes, int factor)
{
    for (int s = 0; s < count; ++s) {
        const std::string a = At(Pick(s, factor, 1));
        const std::string b = At(Pick(s, factor + 16, 2));
        const std::string c = At(Pick(s, factor + 34, 5));
        AddAssignment(program, first + s, FormatText(shapes[static_cast<std::size_t>(s) % shapes.size()], a.c_str(),
                                              b.c_str(), c.c_str()));
    }
}

void AddArithmetic(Program& program, int first, int count)
{
    AddShapes(program, first, count,
        { "(%s+%s)*0.5-%s/4", "%s*1.8+32-%s*0.01+%s", "(%s-%s)/(%s+1)", "%s*%s-%s*0.25+10", "-%s+%s*2-(%s-5)*3" },
        37);
}

// IF, the assignment, ELSE, the other assignment, ENDIF on one line: five
// statements per block, one ternary for muparser. Conditions keep a margin
// of half a last decimal, so no reading can fall on the edge.
void AddIfBlocks(Program& program, int first, int blocks)
{
    static const char* kConditions[]
        = { "%s>%s+0.005", "%s<1500.005", "%s>%s+0.005 AND %s<2000.005", "%s+%s>3000.005", "%s<%s+0.005" };
    for (int s = 0; s < blocks; ++s) {
        const std::string a = At(Pick(s, 101, 3));
        const std::string b = At(Pick(s, 103, 7));
        const std::string c = At(Pick(s, 107, 11));
        const std::string condition = FormatText(kConditions[s % 5], a.c_str(), b.c_str(), c.c_str());
        const std::string then = FormatText("%s-%s*0.5", a.c_str(), b.c_str());
        const std::string otherwise = FormatText("(%s-%s)*2+%s", b.c_str(), a.c_str(), c.c_str());
        const int channel = first + s;
        program.lines.push_back(FormatText("IF %s THEN CH%d=%s ELSE CH%d=%s ENDIF", condition.c_str(), channel,
            then.c_str(), channel, otherwise.c_str()));
        program.statements.push_back(
            { MuparserText(condition + " ? " + then + " : " + otherwise), channel, "" });
    }
}

void AddMaths(Program& program, int first, int count)
{
    AddShapes(program, first, count,
        { "SQRT(%s)*2+1", "LOG(%s+1)*10", "EXP(%s/1000)", "SQRT(%s+%s)", "LOG(%s)+EXP(-%s/500)" }, 211);
}

// Every measured channel summed in parts S1 to S6, their total into a channel.
void AddSum(Program& program, int channel, int parts)
{
    std::string total;
    for (int part = 0; part < parts; ++part) {
        const int begin = kTypicalMeasured * part / parts;
        const int end = kTypicalMeasured * (part + 1) / parts;
        std::string sum;
        for (int i = begin; i < end; ++i)
            sum += (i == begin ? "" : "+") + At(i);
        const std::string name = FormatText("S%d", part + 1);
        program.lines.push_back(name + "=" + sum);
        program.statements.push_back({ MuparserText(sum), 0, MuparserText(name) });
        total += (part == 0 ? "" : "+") + name;
    }
    AddAssignment(program, channel, total);
}

Program TypicalMix()
{
    Program program = TypicalLayout("typical mix", kTypicalMeasured, kTypicalComputed);
    AddArithmetic(program, 1, 50);
    AddIfBlocks(program, 51, 10);
    AddMaths(program, 61, 50);
    AddSum(program, 111, 6);
    return program;
}

Program PlainArithmetic()
{
    Program program = TypicalLayout("plain arithmetic", kTypicalMeasured, kTypicalComputed);
    AddArithmetic(program, 1, 100);
    return program;
}

Program Probe()
{
    Program program = TypicalLayout("one statement", kTypicalMeasured, kTypicalComputed);
    AddAssignment(program, 1, "(@1+@2)*0.5");
    return program;
}

// 2000 doubles with three decimals read, 1000 channels written, by
// expressions whose time goes mostly to sin, cos, log10 and pow.
Program MathsLibrary()
{
    constexpr int kMeasured = 2000;
    constexpr int kComputed = 1000;
    Program program;
    program.name = "maths library";
    program.measured = kMeasured;
    program.computed = kComputed;
    program.layout.resize(kMeasured + kComputed);
    for (int i = 0; i < kMeasured + kComputed; ++i) {
        program.layout[static_cast<std::size_t>(i)].DataType = kScanDouble;
        program.layout[static_cast<std::size_t>(i)].Decimals = 3;
        program.layout[static_cast<std::size_t>(i)].SequenceChannelNo = i;
    }
    static const char* kShapes[] = { "(%s+%s*2.5)/(%s+1)-SQRT(%s)", "ABS(%s-%s)*0.5+(%s>%s)",
        "SIN(%s)*COS(%s)+LOG10(%s)^2", "(%s*%s-%s)/(%s+2)+%s^0.5*(%s-1)" };
    for (int s = 0; s < kComputed; ++s) {
        const std::string a = At((s * 2) % kMeasured);
        const std::string b = At((s * 2 + 1) % kMeasured);
        const std::string c = At((s * 7 + 3) % kMeasured);
        const char* shape = kShapes[s % 4];
        std::string expression;
        switch (s % 4) {
        case 0: expression = FormatText(shape, a.c_str(), b.c_str(), c.c_str(), a.c_str()); break;
        case 1: expression = FormatText(shape, a.c_str(), b.c_str(), a.c_str(), c.c_str()); break;
        case 2: expression = FormatText(shape, a.c_str(), b.c_str(), c.c_str()); break;
        default:
            expression = FormatText(shape, a.c_str(), b.c_str(), c.c_str(), b.c_str(), a.c_str(), c.c_str());
            break;
        }
        AddAssignment(program, s + 1, expression);
    }
    return program;
}

void FillMathsValues(CGetBuffer& scan, int measured)
{
    for (int i = 0; i < measured; ++i)
        scan.SetChannelValue(i, (1000 + (i * 7919) % 99000) / 1000.0);
}

// One program on both sides, over its own scan.
class BenchCase {
public:
    BenchCase(Program program, const std::function<void(CGetBuffer&, int)>& fill)
        : m_program(std::move(program))
        , m_scan(std::make_unique<CGetBuffer>(m_program.layout))
        , m_calcScan(std::make_unique<CGetBuffer>())
        , m_parserScan(std::make_unique<CGetBuffer>())
    {
        fill(*m_scan, m_program.measured);
        m_calcScan->Assign(*m_scan);
        m_parserScan->Assign(*m_scan);
        CompileCalculator();
        BuildParsers();
    }

    const std::string& Name() const { return m_program.name; }
    int StatementCount() const { return m_calc->GetStatementCount(); }

    void RunCalculator()
    {
        if (m_calc->Evaluate(m_calcScan.get(), m_program.measured, m_program.computed, 0, 0, FALSE) != 0)
            Fail("the calculator's program fails");
    }

    void RunParsers()
    {
        for (int position : m_referenced)
            m_values[static_cast<std::size_t>(position)] = m_parserScan->GetChannelValue(position);
        for (Parsed& parsed : m_parsed) {
            const double value = parsed.parser->Eval();
            if (parsed.variable)
                *parsed.variable = value;
            if (parsed.position >= 0)
                m_parserScan->SetChannelValue(parsed.position, value);
        }
    }

    // Both sides from the same scan; every computation channel the same.
    void CheckAgreement()
    {
        m_calcScan->Assign(*m_scan);
        m_parserScan->Assign(*m_scan);
        RunCalculator();
        RunParsers();
        for (int n = 1; n <= m_program.computed; ++n) {
            const int position = m_program.measured + n - 1;
            const double byCalc = m_calcScan->GetChannelValue(position);
            const double byParser = m_parserScan->GetChannelValue(position);
            const double tolerance = 1e-9 * std::max(1.0, std::fabs(byParser));
            if (!std::isfinite(byCalc) || !(std::fabs(byCalc - byParser) <= tolerance)) {
                std::fprintf(stderr, "%s: CH%d disagrees: calculator %.17g, muparser %.17g\n", Name().c_str(), n,
                    byCalc, byParser);
                std::exit(1);
            }
        }
    }

private:
    struct Parsed {
        std::unique_ptr<mu::Parser> parser;
        int position = -1;
        double* variable = nullptr;
    };

    [[noreturn]] void Fail(const std::string& what) const
    {
        std::fprintf(stderr, "%s: %s\n", Name().c_str(), what.c_str());
        std::exit(1);
    }

    void CompileCalculator()
    {
        m_calc = std::make_unique<CCalc>();
        if (m_calc->Compile(m_program.lines, m_program.measured, nullptr, nullptr, nullptr, 0) != 0)
            Fail("the calculator's program does not compile");
    }

    double* Variable(const std::string& name)
    {
        auto found = m_variables.find(name);
        if (found == m_variables.end())
            found = m_variables.emplace(name, 0.0).first;
        return &found->second;
    }

    void BuildParsers()
    {
        m_values.assign(static_cast<std::size_t>(m_program.measured), 0.0);
        std::set<int> referenced;
        const std::regex channel("c([0-9]+)");
        for (const MuStatement& statement : m_program.statements) {
            Parsed parsed;
            parsed.parser = std::make_unique<mu::Parser>();
            for (auto it = std::sregex_iterator(statement.text.begin(), statement.text.end(), channel);
                 it != std::sregex_iterator(); ++it) {
                const int position = std::atoi((*it)[1].str().c_str()) - 1;
                referenced.insert(position);
                parsed.parser->DefineVar((*it)[0].str(), &m_values[static_cast<std::size_t>(position)]);
            }
            for (auto& [name, value] : m_variables)
                parsed.parser->DefineVar(name, &value);
            parsed.parser->SetExpr(statement.text);
            parsed.position = statement.channel > 0 ? m_program.measured + statement.channel - 1 : -1;
            parsed.variable = statement.variable.empty() ? nullptr : Variable(statement.variable);
            m_parsed.push_back(std::move(parsed));
        }
        m_referenced.assign(referenced.begin(), referenced.end());
    }

    Program m_program;
    std::unique_ptr<CGetBuffer> m_scan;
    std::unique_ptr<CGetBuffer> m_calcScan;
    std::unique_ptr<CGetBuffer> m_parserScan;
    std::unique_ptr<CCalc> m_calc;
    std::vector<double> m_values;
    // Stable addresses: the parsers hold them.
    std::map<std::string, double> m_variables;
    std::vector<Parsed> m_parsed;
    std::vector<int> m_referenced;
};

std::vector<std::unique_ptr<BenchCase>>& Cases()
{
    static std::vector<std::unique_ptr<BenchCase>> cases;
    if (cases.empty()) {
        cases.push_back(std::make_unique<BenchCase>(TypicalMix(), FillTypicalValues));
        cases.push_back(std::make_unique<BenchCase>(PlainArithmetic(), FillTypicalValues));
        cases.push_back(std::make_unique<BenchCase>(Probe(), FillTypicalValues));
        cases.push_back(std::make_unique<BenchCase>(MathsLibrary(), FillMathsValues));
    }
    return cases;
}

// Each case's calculator against its parsers, the cases interleaved.
void ReportRatios()
{
    std::vector<zmobench::InterleavedPair> pairs;
    for (auto& bench : Cases()) {
        BenchCase* raw = bench.get();
        pairs.push_back({ FormatText("%s (%d)", raw->Name().c_str(), raw->StatementCount()),
            [raw] { raw->RunCalculator(); }, [raw] { raw->RunParsers(); } });
    }
    zmobench::ReportInterleavedRatios("calculator / muparser (statements), time per evaluation", pairs);
}

void RegisterBenchmarks()
{
    for (auto& bench : Cases()) {
        BenchCase* raw = bench.get();
        benchmark::RegisterBenchmark(("calculator/" + raw->Name()).c_str(), [raw](benchmark::State& state) {
            for (auto _ : state)
                raw->RunCalculator();
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("muparser/" + raw->Name()).c_str(), [raw](benchmark::State& state) {
            for (auto _ : state) {
                raw->RunParsers();
                benchmark::ClobberMemory();
            }
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("compile/maths library", [](benchmark::State& state) {
        const Program program = MathsLibrary();
        for (auto _ : state) {
            CCalc calc;
            benchmark::DoNotOptimize(calc.Compile(program.lines, program.measured, nullptr, nullptr, nullptr, 0));
        }
    })->Unit(benchmark::kMillisecond)->Iterations(3);
}

} // namespace

// The ratios, or Google Benchmark's own runs of the cases a filter names
// (one case alone, as an instruction count under callgrind wants it).
int main(int argc, char** argv)
{
    for (auto& bench : Cases())
        bench->CheckAgreement();
    if (!zmobench::HasBenchmarkFilter(argc, argv)) {
        ReportRatios();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
