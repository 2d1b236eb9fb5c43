#pragma once
// Illinois regula falsi for g(x) = 0 on [a, b] where g(a) and g(b) have
// opposite signs: the end that stays twice in a row has its value halved, so
// the bracket closes from both sides.

#include <cmath>

namespace propengine {

// Stops at a root, at a point close enough (close(x, gx)), when the bracket is
// narrower than width × |b|, or when g gives no finite value; without a point
// to answer with it answers the bracket's middle.
template <class G, class Close>
double IllinoisRoot(G g, double a, double b, double ga, double gb, int iterations, double width, Close close)
{
    int side = 0;
    for (int k = 0; k < iterations; ++k) {
        const double x = ga == gb ? 0.5 * (a + b) : (a * gb - b * ga) / (gb - ga);
        const double gx = g(x);
        if (!std::isfinite(gx))
            break;
        if (gx == 0 || close(x, gx) || std::abs(b - a) <= width * std::abs(b))
            return x;
        if ((gx < 0) == (ga < 0)) {
            a = x;
            ga = gx;
            if (side == -1)
                gb *= 0.5;
            side = -1;
        } else {
            b = x;
            gb = gx;
            if (side == 1)
                ga *= 0.5;
            side = 1;
        }
    }
    return 0.5 * (a + b);
}

} // namespace propengine
