/*
 * Creates the SDL renderer for a window, following RPG_RENDERER when it names a mode and otherwise
 * probing the machine. The automatic path looks for a GPU device node first, then creates an
 * accelerated renderer and asks it whether OpenGL really runs on the CPU. When either probe says
 * there is no GPU, the software renderer is used.
 */
#include "platform/RendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);
}  // namespace

RendererChoice::Mode RendererChoice::modeOf(const char* value) {
    if (!value) return Mode::Automatic;
    if (std::strcmp(value, "software") == 0) return Mode::Software;
    if (std::strcmp(value, "accelerated") == 0) return Mode::Accelerated;
    return Mode::Automatic;
}

bool RendererChoice::isCpuRasteriser(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast", "lavapipe"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

SDL_Renderer* RendererChoice::createSoftware(SDL_Window* window) {
    // Without this SDL would present the software frame through an OpenGL texture again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* RendererChoice::createAccelerated(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A forced accelerated mode still ends in software when SDL cannot create the renderer, but it
    // is not checked for running on the CPU.
    return renderer ? renderer : createSoftware(window);
}

bool RendererChoice::mayHaveGpu() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // An empty value or "0" does not count as forcing software.
    if (forced && *forced && std::strcmp(forced, "0") != 0) return false;
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    // If the folder cannot be opened, the error code keeps this from throwing and the loop runs
    // zero times.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

bool RendererChoice::runsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // Six characters are compared so that "opengles2" matches as well as "opengl".
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // glGetString needs a current GL context, so this must follow the creation of the renderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name && isCpuRasteriser(reinterpret_cast<const char*>(name));
}

SDL_Renderer* RendererChoice::create(SDL_Window* window) {
    switch (modeOf(std::getenv("RPG_RENDERER"))) {
        case Mode::Software:
            return createSoftware(window);
        case Mode::Accelerated:
            return createAccelerated(window);
        case Mode::Automatic:
            break;
    }
    if (!mayHaveGpu()) return createSoftware(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && !runsOnCpu(renderer)) return renderer;
    // SDL allows one renderer per window, so this one must go before the software one is created.
    if (renderer) SDL_DestroyRenderer(renderer);
    return createSoftware(window);
}

}  // namespace platform
