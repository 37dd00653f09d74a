#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// Picks the window's renderer. An OpenGL that runs on the CPU costs far more memory and time than
// SDL's own software renderer drawing into shared memory, so a real GPU gets the accelerated
// renderer and anything else the software one. RPG_RENDERER=software or =accelerated forces either.
class RendererChoice {
  public:
    enum class Mode { Automatic, Software, Accelerated };

    static SDL_Renderer* create(SDL_Window* window);
    // The mode the variable's value asks for; anything unknown (or none) is automatic.
    static Mode modeOf(const char* value);
    // Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
    static bool isCpuRasteriser(const std::string& glRenderer);

  private:
    static SDL_Renderer* createSoftware(SDL_Window* window);
    static SDL_Renderer* createAccelerated(SDL_Window* window);
    // A GPU device node exists and software GL is not forced; without one every OpenGL is on the CPU.
    static bool mayHaveGpu();
    static bool runsOnCpu(SDL_Renderer* renderer);
};

}  // namespace platform
