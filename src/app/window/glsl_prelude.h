#pragma once

namespace app {

// The shading language the window's context takes, put before every shader's own text: GLSL
// 3.30 for the desktop's OpenGL 3.3 core context, GLSL ES 3.00 (with the precision ES asks a
// fragment shader for) for the browser's WebGL2. The shaders themselves are written once in the
// common subset.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kGlslPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslPrelude = "#version 330 core\n";
#endif

}  // namespace app
