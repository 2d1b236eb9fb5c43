#pragma once
// The isenthalps of the T-s chart, walked along the entropy axis over the
// chart's width: from a saturated root to the left (the first root) and to
// the right (a second root, as a second line of the same value), or across
// the whole width when the line meets no saturated state. An enthalpy below
// the lowest saturated one that the service names raises the family's lower
// bound, so that the lines below it cost no further call.

#include <array>
#include <string>

class CMolObj;
class CRefPropObj;
class MolBuildContext;
struct MolLine;
struct SaturationRoot;

class MolIsenthalpLines {
public:
    MolIsenthalpLines(CMolObj& chart, CRefPropObj& service);

    void IsenthalpsTS();

private:
    void Line(const MolBuildContext& context, int index, double h);
    // false: the line ends without its walk.
    bool CheckRoots(int index, double h, int roots, int code, const std::string& message);
    // The root's point and the walk from it, leftwards (-1) or rightwards (+1).
    void WalkFromRoot(const MolBuildContext& context, int index, double h, const SaturationRoot& root, int direction,
        const MolLine& line);
    void WalkAcross(const MolBuildContext& context, int index, double h, const MolLine& line);

    CMolObj& m_chart;
    CRefPropObj& m_service;
    double m_lowest = 0;
    double m_highest = 0;
};
