#pragma once
// A family's stores of a Mollier chart (the value of each line and its X
// and Y lists) and one line in them, by index, so that a line stays valid
// while the family grows.

#include "objects/mollier/MolDiagramLines.h"

#include <cstddef>

struct MolLine {
    MolPolylines* xs;
    MolPolylines* ys;
    std::size_t index;

    MolValues& X() const { return (*xs)[index]; }
    MolValues& Y() const { return (*ys)[index]; }
    void Append(double x, double y) const
    {
        X().push_back(x);
        Y().push_back(y);
    }
    // The other line's points in front of this line's, in their order.
    void Prepend(const MolValues& x, const MolValues& y) const
    {
        X().insert(X().begin(), x.begin(), x.end());
        Y().insert(Y().begin(), y.begin(), y.end());
    }
};

struct MolFamilyStore {
    MolValues& values;
    MolPolylines& xs;
    MolPolylines& ys;

    void Clear() const
    {
        values.clear();
        xs.clear();
        ys.clear();
    }
    // A new entry of the value with an empty polyline.
    MolLine Add(double value) const
    {
        values.push_back(value);
        xs.emplace_back();
        ys.emplace_back();
        return MolLine { &xs, &ys, values.size() - 1 };
    }
};
