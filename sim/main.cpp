// appshell: runs the shell on a simulated device, driven by a scenario file, and
// prints a transcript of everything the shell shows the outside world. See
// CommandLine for the commands.

#include "sim/CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> const arguments(argv + 1, argv + argc);
    return CommandLine::run(arguments, { stdin, std::cout, std::cerr });
}
