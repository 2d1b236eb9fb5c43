#pragma once
// One set-up of the library: the fluid read from its file with the solvers
// over it. Contexts are independent, so fluids can be worked side by side;
// the entry points keep one behind a lock.

#include "propengine/Flash.h"
#include "propengine/PureFluid.h"
#include "propengine/SaturationCurve.h"

#include <memory>
#include <string>

namespace propengine {

class PropertyContext {
public:
    PropertyContext();
    ~PropertyContext();

    // The fluid files of a "|"-separated list, each path's last component
    // matched without case in its folder. Throws PropertyError; the context
    // then holds no fluid.
    void Setup(int components, const std::string& fileList);
    void Load(const FluidData& fluid);
    void Clear();

    // Only the reference state the data give ("DEF") is known.
    void SetReference(const std::string& code) const;

    bool Ready() const { return loaded_ != nullptr; }
    // Throw PropertyError (no fluid) before a set-up.
    const PureFluid& Fluid() const;
    const SaturationCurve& Curve() const;
    const Flash& Flashes() const;

    // The normal boiling point (101.325 kPa), 0 where the saturation line
    // does not reach that pressure.
    double NormalBoilingPoint() const;

private:
    struct Loaded;
    const Loaded& Current() const;

    std::unique_ptr<Loaded> loaded_;
};

} // namespace propengine
