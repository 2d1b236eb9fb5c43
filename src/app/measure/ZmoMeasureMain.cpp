#include <cstdio>

int main()
{
    std::fputs("ZmoMeasure: the measurement program is not built yet.\n", stderr);
    return 1;
}
