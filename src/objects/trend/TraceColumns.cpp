/*
 * Stores lines as polylines: A-B, B-C, then a separate D-E give point counts of 3 and 2.
 */
#include "objects/trend/TraceColumns.h"

void TraceColumns::AddLine(POINT from, POINT to)
{
    const bool continues = !m_linePoints.empty() && m_linePoints.back().x == from.x && m_linePoints.back().y == from.y;
    if (!continues) {
        m_linePoints.push_back(from);
        m_linePieces.push_back(1);
    }
    m_linePoints.push_back(to);
    ++m_linePieces.back();
}
