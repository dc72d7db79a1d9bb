#pragma once

namespace app {

// Parses the command line and runs the chosen command; returns the process's exit status.
int runCommandLine(int argc, char** argv);

}  // namespace app
