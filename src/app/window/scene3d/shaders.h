#pragma once

namespace app {

// The one program every shape is drawn with: per-instance placement, colour, texture offset
// and pattern; a sun with diffuse and sky/ground ambient light; fog toward the far plane.
extern const char* const kSceneVertexShader;
// Without its first line: "#define PATTERN n" (a Pattern) goes before it, one program per
// pattern, so that no fragment pays for the others' branches. Every shader here is compiled after
// the context's prelude (glsl_prelude.h).
extern const char* const kSceneFragmentShader;
extern const char* const kParticleFragmentShader;
// Guide lines: world positions and a colour per vertex, unlit and unfogged.
extern const char* const kGuideVertexShader;
extern const char* const kGuideFragmentShader;

}  // namespace app
