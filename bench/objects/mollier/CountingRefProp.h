#pragma once
// A binding of the build's own property library that counts the calls a
// Mollier chart's line computations make and, while asked to, keeps each
// one to be made again in a plain loop.

#include "calc/refprop/CRefPropObj.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace molbench {

class CountingRefProp : public CRefPropObj {
    template <typename Call, typename Again>
    auto Noted(const Call& call, const Again& again)
    {
        ++calls;
        if (recording != nullptr)
            recording->push_back([again] { again(); });
        return call();
    }

public:
    long calls = 0;
    std::vector<std::function<void()>>* recording = nullptr;

    double GetTemperatureHS(double h, double s, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetTemperatureHS(h, s, ierr, herr); },
            [this, h, s] { return CRefPropObj::GetTemperatureHS(h, s); });
    }
    double GetEnthalpyPD(double p, double d, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEnthalpyPD(p, d, ierr, herr); },
            [this, p, d] { return CRefPropObj::GetEnthalpyPD(p, d); });
    }
    double GetEnthalpyTP(double t, double p, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEnthalpyTP(t, p, ierr, herr); },
            [this, t, p] { return CRefPropObj::GetEnthalpyTP(t, p); });
    }
    double GetEnthalpyPSFlash(double p, double s, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEnthalpyPSFlash(p, s, ierr, herr); },
            [this, p, s] { return CRefPropObj::GetEnthalpyPSFlash(p, s); });
    }
    double GetEntropyTD(double t, double d, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEntropyTD(t, d, ierr, herr); },
            [this, t, d] { return CRefPropObj::GetEntropyTD(t, d); });
    }
    double GetEntropyPD(double p, double d, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEntropyPD(p, d, ierr, herr); },
            [this, p, d] { return CRefPropObj::GetEntropyPD(p, d); });
    }
    double GetEntropyTP(double t, double p, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEntropyTP(t, p, ierr, herr); },
            [this, t, p] { return CRefPropObj::GetEntropyTP(t, p); });
    }
    void GetSaturatedLiquidAtT(
        double t, double& p, double& d, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturatedLiquidAtT(t, p, d, h, s, ierr, herr); }, [this, t] {
            double p = 0, d = 0, h = 0, s = 0;
            CRefPropObj::GetSaturatedLiquidAtT(t, p, d, h, s);
        });
    }
    void GetSaturatedVaporAtT(
        double t, double& p, double& d, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturatedVaporAtT(t, p, d, h, s, ierr, herr); }, [this, t] {
            double p = 0, d = 0, h = 0, s = 0;
            CRefPropObj::GetSaturatedVaporAtT(t, p, d, h, s);
        });
    }
    void GetSaturatedLiquidAtP(
        double p, double& t, double& d, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturatedLiquidAtP(p, t, d, h, s, ierr, herr); }, [this, p] {
            double t = 0, d = 0, h = 0, s = 0;
            CRefPropObj::GetSaturatedLiquidAtP(p, t, d, h, s);
        });
    }
    void GetSaturatedVaporAtP(
        double p, double& t, double& d, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturatedVaporAtP(p, t, d, h, s, ierr, herr); }, [this, p] {
            double t = 0, d = 0, h = 0, s = 0;
            CRefPropObj::GetSaturatedVaporAtP(p, t, d, h, s);
        });
    }
    void GetSaturationBothAtT(double t, SaturationPair& result, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturationBothAtT(t, result, ierr, herr); }, [this, t] {
            SaturationPair pair;
            CRefPropObj::GetSaturationBothAtT(t, pair);
        });
    }
    void GetSaturationBoth(double p, SaturationPair& result, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturationBoth(p, result, ierr, herr); }, [this, p] {
            SaturationPair pair;
            CRefPropObj::GetSaturationBoth(p, pair);
        });
    }
    int GetSaturationAtH(
        double h, int phase, std::array<SaturationRoot, 2>& roots, int* ierr, std::string* herr) override
    {
        return Noted([&, this] { return CRefPropObj::GetSaturationAtH(h, phase, roots, ierr, herr); }, [this, h, phase] {
            std::array<SaturationRoot, 2> found {};
            return CRefPropObj::GetSaturationAtH(h, phase, found);
        });
    }
    void GetSaturationAtS(double s, double& p, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturationAtS(s, p, ierr, herr); }, [this, s] {
            double p = 0;
            CRefPropObj::GetSaturationAtS(s, p);
        });
    }
    void GetSaturationAtD(double d, double& t, double& p, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturationAtD(d, t, p, h, s, ierr, herr); }, [this, d] {
            double t = 0, p = 0, h = 0, s = 0;
            CRefPropObj::GetSaturationAtD(d, t, p, h, s);
        });
    }
    void GetCriticalPoint(double& t, double& p, double& d, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetCriticalPoint(t, p, d, ierr, herr); }, [this] {
            double t = 0, p = 0, d = 0;
            CRefPropObj::GetCriticalPoint(t, p, d);
        });
    }
    void GetLimits(double& tmin, double& tmax, double& pmax, double& dmax, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetLimits(tmin, tmax, pmax, dmax, ierr, herr); }, [this] {
            double tmin = 0, tmax = 0, pmax = 0, dmax = 0;
            CRefPropObj::GetLimits(tmin, tmax, pmax, dmax);
        });
    }

};

// The process's binding, loaded once from the build's library folder with R134A selected; without the library
// the program ends.
inline CountingRefProp& LoadedBinding(const char* program)
{
    static CountingRefProp* binding = [program] {
        setenv("RPPrefix", ZMO_REFPROP_FOLDER, 1);
        auto* made = new CountingRefProp;
        if (!made->LoadLibrary()) {
            std::fprintf(stderr, "%s: no library in %s\n", program, ZMO_REFPROP_FOLDER);
            std::exit(1);
        }
        made->SetFluid("R134A");
        if (made->GetLastError() != 0) {
            std::fprintf(stderr, "%s: %s\n", program, made->GetLastErrorText().c_str());
            std::exit(1);
        }
        SetRefPropObj(made);
        return made;
    }();
    return *binding;
}

} // namespace molbench
