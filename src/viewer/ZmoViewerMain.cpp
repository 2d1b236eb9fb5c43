#include <cstdio>

int main()
{
    std::fputs("ZmoViewer: the viewer is not built yet.\n", stderr);
    return 1;
}
