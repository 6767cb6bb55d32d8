#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

// The `appshell` command line: reads the arguments, runs the bundled demo or a
// scenario file (standard input for "-"), and answers the process's exit
// status (Simulator::kExit...). When standard output cannot be written, in any
// command, it writes sim::outputFailureMessage to standard error and answers
// kExitRunFailed. `main` hands it the real streams; tests hand it their own.
// Main thread.
//
//   appshell                         runs the bundled demo
//   appshell demo [--json] [--print] --print writes the demo scenario file as it stands
//   appshell run FILE [--json]      (--json may also stand before `run`)
class CommandLine {
public:
    struct Streams {
        std::FILE* in;  // standard input, for `run -`
        std::ostream& out;
        std::ostream& err;
    };

    // `arguments` without the program's name.
    static int run(std::vector<std::string> const& arguments, Streams streams);
};
