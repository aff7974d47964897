// The two ways the SDL backend presents the back buffer, for presenter.cpp
// to choose between: through SDL's accelerated renderer (a streaming
// texture the graphics device scales), or straight into the window's own
// frame buffer, widened and scaled on the CPU.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The largest whole multiple of 640 x 480 that fits a window of this size,
// centred; a window too small for that gets the largest picture of the same
// aspect.
SDL_Rect pictureArea(int width, int height);

// ---- Through the accelerated renderer (texture_presenter.cpp) ----

// False (nothing left open) when no renderer can be made, or when
// `refuseCpuOpenGl` is set and the only OpenGL draws on the CPU.
bool openTexturePresenter(SDL_Window* window, bool refuseCpuOpenGl);
void closeTexturePresenter();
bool texturePresenterOpen();
void presentThroughTexture();
// The renderer's name ("opengl", "direct3d", ...).
const char* textureRendererName();

// ---- Into the window's frame buffer (surface_presenter.cpp) ----

bool openSurfacePresenter(SDL_Window* window);
void closeSurfacePresenter();
bool surfacePresenterOpen();
void presentOnSurface();
// The window's content was lost (uncovered): the next present redraws all.
void redrawSurfaceWhole();

}  // namespace platform::sdl
