/*
 * Hands over the command line and exits with the returned status.
 */
#include "app/cli.h"

int main(int argc, char** argv) {
    return app::runCommandLine(argc, argv);
}
