#pragma once

// The shell's entry point. The program's own `main` belongs to the simulator,
// which calls this one in a fresh simulated process, on its main thread, to
// launch the application.
namespace app {

// Hands the process to the platform's application main inside a pool of
// deferred releases, naming the application delegate class "AppDelegate", and
// returns its result. REQUIRES: the app's classes are registered (`RegisterAppClasses`).
int main(int argc, char* argv[]);

} // namespace app
