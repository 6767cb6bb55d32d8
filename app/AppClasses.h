#pragma once

// Registers the application's classes in the current process's class registry,
// as loading the application's code does: the application delegate, the main
// view controller and the container plug-ins, under the names by which the
// platform and the container's configuration find them, and runs the
// class-load steps of the shell's extensions. The simulator and the tests call
// it on the main thread, once per process, before `app::main`.
void RegisterAppClasses();
