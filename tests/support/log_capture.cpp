// Turns the process log's capture on for every suite of the binary it is linked into.

#include "support/log_capture_environment.h"
