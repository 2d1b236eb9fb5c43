#include "propengine/MixtureCritical.h"

#include <cmath>

namespace propengine {

namespace {

constexpr double kAmountStep = 1e-6;
constexpr double kCubicStep = 1e-3;
constexpr int kSecantSteps = 60;
// The cubic form comes from second differences: its root is no sharper.
constexpr double kVolumeTolerance = 1e-8;
// The Hessian comes from first differences of the fugacities.
constexpr double kTemperatureTolerance = 1e-10;

// The least eigenvalue of a small symmetric matrix by Jacobi rotations.
double JacobiLeast(std::vector<double> a, size_t n, std::vector<double>& vector)
{
    std::vector<double> v(n * n, 0.0);
    for (size_t i = 0; i < n; ++i)
        v[i * n + i] = 1;
    for (int sweep = 0; sweep < 50; ++sweep) {
        double off = 0;
        for (size_t p = 0; p < n; ++p)
            for (size_t q = p + 1; q < n; ++q)
                off += a[p * n + q] * a[p * n + q];
        if (off < 1e-30)
            break;
        for (size_t p = 0; p < n; ++p)
            for (size_t q = p + 1; q < n; ++q) {
                if (a[p * n + q] == 0)
                    continue;
                const double theta = (a[q * n + q] - a[p * n + p]) / (2 * a[p * n + q]);
                const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (size_t k = 0; k < n; ++k) {
                    const double akp = a[k * n + p], akq = a[k * n + q];
                    a[k * n + p] = c * akp - s * akq;
                    a[k * n + q] = s * akp + c * akq;
                }
                for (size_t k = 0; k < n; ++k) {
                    const double apk = a[p * n + k], aqk = a[q * n + k];
                    a[p * n + k] = c * apk - s * aqk;
                    a[q * n + k] = s * apk + c * aqk;
                }
                for (size_t k = 0; k < n; ++k) {
                    const double vkp = v[k * n + p], vkq = v[k * n + q];
                    v[k * n + p] = c * vkp - s * vkq;
                    v[k * n + q] = s * vkp + c * vkq;
                }
            }
    }
    size_t least = 0;
    for (size_t i = 1; i < n; ++i)
        if (a[i * n + i] < a[least * n + least])
            least = i;
    // The sign of the cubic form follows the eigenvector's: the largest
    // entry is made positive so it stays one function of the volume.
    vector.resize(n);
    size_t largest = 0;
    for (size_t k = 0; k < n; ++k) {
        vector[k] = v[k * n + least];
        if (std::abs(vector[k]) > std::abs(vector[largest]))
            largest = k;
    }
    if (vector[largest] < 0)
        for (double& entry : vector)
            entry = -entry;
    return a[least * n + least];
}

// A root of g by secant steps from x0 and x1; NaN without convergence.
template <class G>
double Secant(G g, double x0, double x1, double tolerance)
{
    double g0 = g(x0), g1 = g(x1);
    for (int step = 0; step < kSecantSteps; ++step) {
        if (!std::isfinite(g0) || !std::isfinite(g1) || g1 == g0)
            return NAN;
        const double x2 = x1 - g1 * (x1 - x0) / (g1 - g0);
        if (!(x2 > 0))
            return NAN;
        if (std::abs(x2 - x1) <= tolerance * x2)
            return x2;
        x0 = x1;
        g0 = g1;
        x1 = x2;
        g1 = g(x1);
    }
    return NAN;
}

} // namespace

std::vector<double> MixtureCritical::LnFugacities(double T, double V, const std::vector<double>& n) const
{
    double total = 0;
    for (double amount : n)
        total += amount;
    Composition x(n.size());
    for (size_t i = 0; i < n.size(); ++i)
        x[i] = n[i] / total;
    const PhaseFugacity phase = model_.Fugacity(T, total / V, x);
    std::vector<double> lnF(n.size(), 0.0);
    for (size_t i = 0; i < n.size(); ++i)
        if (x[i] > 0)
            lnF[i] = std::log(x[i] * phase.p) + phase.lnPhi[i];
    return lnF;
}

double MixtureCritical::LeastEigenvalue(double T, double V, const Composition& z, std::vector<double>& u) const
{
    const size_t n = z.size();
    std::vector<double> hessian(n * n, 0.0);
    for (size_t j = 0; j < n; ++j) {
        if (z[j] <= 0) {
            hessian[j * n + j] = 1e300;
            continue;
        }
        std::vector<double> up = z, down = z;
        up[j] += kAmountStep;
        down[j] -= kAmountStep;
        const std::vector<double> fUp = LnFugacities(T, V, up), fDown = LnFugacities(T, V, down);
        for (size_t i = 0; i < n; ++i)
            if (z[i] > 0)
                hessian[i * n + j] = std::sqrt(z[i] * z[j]) * (fUp[i] - fDown[i]) / (2 * kAmountStep);
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            hessian[i * n + j] = hessian[j * n + i] = 0.5 * (hessian[i * n + j] + hessian[j * n + i]);
    return JacobiLeast(hessian, n, u);
}

double MixtureCritical::SpinodalTemperature(double V, const Composition& z, double guess, std::vector<double>& u) const
{
    return Secant([&](double T) { return LeastEigenvalue(T, V, z, u); }, guess, guess * 1.001, kTemperatureTolerance);
}

double MixtureCritical::CubicForm(double T, double V, const Composition& z, const std::vector<double>& u) const
{
    std::vector<double> direction(z.size());
    for (size_t i = 0; i < z.size(); ++i)
        direction[i] = std::sqrt(z[i]) * u[i];
    auto along = [&](double s) {
        std::vector<double> n = z;
        for (size_t i = 0; i < n.size(); ++i)
            n[i] += s * direction[i];
        const std::vector<double> lnF = LnFugacities(T, V, n);
        double sum = 0;
        for (size_t i = 0; i < n.size(); ++i)
            sum += direction[i] * lnF[i];
        return sum;
    };
    return (along(kCubicStep) - 2 * along(0) + along(-kCubicStep)) / (kCubicStep * kCubicStep);
}

MixtureCriticalPoint MixtureCritical::Find(const Composition& z) const
{
    const MixtureModel::Reducing reducing = model_.ReducingOf(z);
    MixtureCriticalPoint point;
    point.T = reducing.T;
    point.D = 1 / reducing.v;
    std::vector<double> u;
    double T = reducing.T;
    auto cubic = [&](double V) -> double {
        const double spinodal = SpinodalTemperature(V, z, T, u);
        if (!std::isfinite(spinodal))
            return NAN;
        T = spinodal;
        return CubicForm(T, V, z, u);
    };
    const double V = Secant(cubic, reducing.v, reducing.v * 1.02, kVolumeTolerance);
    if (std::isfinite(V) && std::isfinite(cubic(V)) && std::abs(T / reducing.T - 1) < 0.3
        && std::abs(V / reducing.v - 1) < 0.5) {
        point.T = T;
        point.D = 1 / V;
        point.found = true;
    }
    double dpdD;
    model_.PressureSlope(point.T, point.D, z, point.p, dpdD);
    return point;
}

} // namespace propengine
