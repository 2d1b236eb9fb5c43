#pragma once
// A reduced Helmholtz energy alpha(tau, delta) with its derivatives, each
// scaled by the powers of its variables: d = delta a_d, dd = delta^2 a_dd,
// t = tau a_t, tt = tau^2 a_tt, dt = delta tau a_dt. Scaled, they stay finite
// in the dilute gas, where delta goes to 0.

namespace propengine {

struct HelmholtzDerivatives {
    double a = 0;
    double d = 0;
    double dd = 0;
    double t = 0;
    double tt = 0;
    double dt = 0;

    HelmholtzDerivatives& operator+=(const HelmholtzDerivatives& other)
    {
        a += other.a;
        d += other.d;
        dd += other.dd;
        t += other.t;
        tt += other.tt;
        dt += other.dt;
        return *this;
    }
};

inline HelmholtzDerivatives Scaled(HelmholtzDerivatives r, double factor)
{
    r.a *= factor;
    r.d *= factor;
    r.dd *= factor;
    r.t *= factor;
    r.tt *= factor;
    r.dt *= factor;
    return r;
}

} // namespace propengine
