// One scan of 3000 channels (2000 measured channels read, 1000 computation
// channels written) through a 1000-statement program: the calculator against a
// plain C++ loop and muparser computing the same expressions on the same values.

#include "acquisition/record/CGetBuffer.h"
#include "calc/CCalc.h"
#include "core/TextUtility.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMeasured = 2000;
constexpr int kComputed = 1000;

// The channels a statement reads, as scan positions.
struct Operands {
    int a;
    int b;
    int c;
};

Operands OperandsOf(int statement)
{
    return { (statement * 2) % kMeasured, (statement * 2 + 1) % kMeasured, (statement * 7 + 3) % kMeasured };
}

double Compute(int shape, double a, double b, double c)
{
    switch (shape) {
    case 0: return (a + b * 2.5) / (c + 1) - std::sqrt(a);
    case 1: return std::fabs(a - b) * 0.5 + (a > c ? 1 : 0);
    case 2: return std::sin(a) * std::cos(b) + std::pow(std::log10(c), 2);
    default: return (a * b - c) / (b + 2) + std::pow(a, 0.5) * (c - 1);
    }
}

// The statement in the calculator's language (channels @n) or muparser's (a, b, c).
std::string Expression(int shape, const std::string& a, const std::string& b, const std::string& c)
{
    const char* shapes[] = { "(%s+%s*2.5)/(%s+1)-SQRT(%s)", "ABS(%s-%s)*0.5+(%s>%s)", "SIN(%s)*COS(%s)+LOG10(%s)^2",
        "(%s*%s-%s)/(%s+2)+%s^0.5*(%s-1)" };
    switch (shape) {
    case 0: return FormatText(shapes[0], a.c_str(), b.c_str(), c.c_str(), a.c_str());
    case 1: return FormatText(shapes[1], a.c_str(), b.c_str(), a.c_str(), c.c_str());
    case 2: return FormatText(shapes[2], a.c_str(), b.c_str(), c.c_str());
    default: return FormatText(shapes[3], a.c_str(), b.c_str(), c.c_str(), b.c_str(), a.c_str(), c.c_str());
    }
}

std::string Lower(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

struct Setup {
    std::unique_ptr<CGetBuffer> scan;
    std::vector<std::string> lines;
    std::vector<double> values = std::vector<double>(kMeasured);
    std::vector<std::unique_ptr<mu::Parser>> parsers;

    Setup()
    {
        ScanChannelList channels(kMeasured + kComputed);
        for (int i = 0; i < kMeasured + kComputed; ++i) {
            channels[static_cast<std::size_t>(i)].DataType = 5;
            channels[static_cast<std::size_t>(i)].Decimals = 3;
            channels[static_cast<std::size_t>(i)].SequenceChannelNo = i;
        }
        scan = std::make_unique<CGetBuffer>(channels);
        // Positive values with three decimals, exactly as the channels read.
        for (int i = 0; i < kMeasured; ++i)
            scan->SetChannelValue(i, (1000 + (i * 7919) % 99000) / 1000.0);
        for (int s = 0; s < kComputed; ++s) {
            const Operands o = OperandsOf(s);
            auto ref = [](int position) { return FormatText("@%d", position + 1); };
            lines.push_back(FormatText("CH%d=", s + 1) + Expression(s % 4, ref(o.a), ref(o.b), ref(o.c)));
            auto parser = std::make_unique<mu::Parser>();
            parser->DefineVar("a", &values[static_cast<std::size_t>(o.a)]);
            parser->DefineVar("b", &values[static_cast<std::size_t>(o.b)]);
            parser->DefineVar("c", &values[static_cast<std::size_t>(o.c)]);
            parser->SetExpr(Lower(Expression(s % 4, "a", "b", "c")));
            parsers.push_back(std::move(parser));
        }
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void RunPlain(CGetBuffer& scan, std::vector<double>& values)
{
    for (int i = 0; i < kMeasured; ++i)
        values[static_cast<std::size_t>(i)] = scan.GetChannelValue(i);
    for (int s = 0; s < kComputed; ++s) {
        const Operands o = OperandsOf(s);
        scan.SetChannelValue(kMeasured + s, Compute(s % 4, values[static_cast<std::size_t>(o.a)],
                                                 values[static_cast<std::size_t>(o.b)], values[static_cast<std::size_t>(o.c)]));
    }
}

void RunMuparser(Setup& setup, CGetBuffer& scan)
{
    for (int i = 0; i < kMeasured; ++i)
        setup.values[static_cast<std::size_t>(i)] = scan.GetChannelValue(i);
    for (int s = 0; s < kComputed; ++s)
        scan.SetChannelValue(kMeasured + s, setup.parsers[static_cast<std::size_t>(s)]->Eval());
}

std::unique_ptr<CCalc> Compiled(Setup& setup)
{
    auto calc = std::make_unique<CCalc>();
    if (calc->Compile(setup.lines, kMeasured, nullptr, nullptr, nullptr, 0) != 0) {
        std::fprintf(stderr, "the program does not compile\n");
        std::exit(1);
    }
    return calc;
}

// The three must agree before their times mean anything.
void CheckAgreement()
{
    Setup& setup = TheSetup();
    auto calc = Compiled(setup);
    CGetBuffer byCalc(*setup.scan);
    CGetBuffer byPlain(*setup.scan);
    CGetBuffer byParser(*setup.scan);
    if (calc->Evaluate(&byCalc, kMeasured, kComputed, 0, 0, FALSE) != 0) {
        std::fprintf(stderr, "the program fails\n");
        std::exit(1);
    }
    RunPlain(byPlain, setup.values);
    RunMuparser(setup, byParser);
    for (int s = 0; s < kComputed; ++s) {
        const double plain = byPlain.GetChannelValue(kMeasured + s);
        const double tolerance = 1e-9 * std::max(1.0, std::fabs(plain));
        if (std::fabs(byCalc.GetChannelValue(kMeasured + s) - plain) > tolerance
            || std::fabs(byParser.GetChannelValue(kMeasured + s) - plain) > tolerance) {
            std::fprintf(stderr, "statement %d disagrees: calc %.17g, plain %.17g, muparser %.17g\n", s + 1,
                byCalc.GetChannelValue(kMeasured + s), plain, byParser.GetChannelValue(kMeasured + s));
            std::exit(1);
        }
    }
}

void BM_CalcEvaluate(benchmark::State& state)
{
    Setup& setup = TheSetup();
    auto calc = Compiled(setup);
    CGetBuffer scan(*setup.scan);
    for (auto _ : state)
        benchmark::DoNotOptimize(calc->Evaluate(&scan, kMeasured, kComputed, 0, 0, FALSE));
}
BENCHMARK(BM_CalcEvaluate)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state)
{
    Setup& setup = TheSetup();
    CGetBuffer scan(*setup.scan);
    for (auto _ : state) {
        RunPlain(scan, setup.values);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

void BM_Muparser(benchmark::State& state)
{
    Setup& setup = TheSetup();
    CGetBuffer scan(*setup.scan);
    for (auto _ : state) {
        RunMuparser(setup, scan);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Muparser)->Unit(benchmark::kMicrosecond);

void BM_CalcCompile(benchmark::State& state)
{
    Setup& setup = TheSetup();
    for (auto _ : state)
        benchmark::DoNotOptimize(Compiled(setup));
}
BENCHMARK(BM_CalcCompile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    CheckAgreement();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
