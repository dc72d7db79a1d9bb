#pragma once

// The browser build's stand-in for the desktop's GLEW header: WebGL2 is OpenGL ES 3.0, whose
// functions emscripten links directly, so there is nothing to load and the ES 3 header is all
// the window's drawing code needs.
#include <GLES3/gl3.h>
