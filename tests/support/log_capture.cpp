// Turns the process log's capture on for every suite of this binary.

#include "../log_capture_environment.h"
