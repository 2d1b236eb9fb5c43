// Stands in for the server program: writes the arguments it was started with,
// joined by blanks, to "server-arguments.txt" beside itself.

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string self = argv[0];
    const std::string folder = self.substr(0, self.find_last_of('/') + 1);
    std::ofstream out(folder + "server-arguments.txt", std::ios::binary);
    for (int i = 1; i < argc; ++i)
        out << (i > 1 ? " " : "") << argv[i];
    return 0;
}
