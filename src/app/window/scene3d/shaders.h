#pragma once

namespace app {

// The one program every shape is drawn with: per-instance placement, colour, texture offset
// and pattern; a sun with diffuse and sky/ground ambient light; fog toward the far plane.
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kParticleFragmentShader;

}  // namespace app
