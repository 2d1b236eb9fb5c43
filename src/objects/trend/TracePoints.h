#pragma once
// A trace as pieces of polyline: the points of every piece in order.

#include "win/kernel/WinTypes.h"

#include <vector>

class TracePoints {
public:
    void Lift() { m_pieces.push_back(0); }
    void Emit(POINT point)
    {
        m_points.push_back(point);
        ++m_pieces.back();
    }
    // Every piece is complete as it comes.
    void Finish() {}
    // No points, with the lists' memory kept for the next trace.
    void Clear()
    {
        m_points.clear();
        m_pieces.clear();
    }

    const std::vector<POINT>& Points() const { return m_points; }
    // The number of points of each piece, in order.
    const std::vector<int>& Pieces() const { return m_pieces; }

private:
    std::vector<POINT> m_points;
    std::vector<int> m_pieces;
};
