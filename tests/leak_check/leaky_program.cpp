// A program with one fault chosen on its command line, for the test of how
// the children's sanitizer reports are judged. It exits with status 0 unless
// a sanitizer stops it.
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <png.h>

namespace {

void* volatile lost;

// Allocated by our own code and never freed.
void leakOwnMemory() { lost = new int[16]; }

// Allocated through a C++ library template in our own code.
void leakOwnVector() { lost = new std::vector<int>(32, 7); }

// Kept by a library that we loaded, called and unloaded: its frames are
// unknown by the time of the report, ours are not.
void leakFromUnloadedModule(const char* modulePath) {
    void* module = dlopen(modulePath, RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return;
    }
    reinterpret_cast<void (*)()>(dlsym(module, "keepMemory"))();
    dlclose(module);
}

// A struct that libpng made for us and that we never destroyed.
void leakLibraryObject() {
    lost = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    lost = nullptr;
}

// A surface that SDL made for us and that we never freed.
void leakSdlSurface() {
    lost = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 16, SDL_PIXELFORMAT_RGB565);
    lost = nullptr;
}

// SDL started and ended as the game does, on the dummy video driver: what
// the library keeps from its start-up by design is not ours.
void startAndEndSdl() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) SDL_Quit();
}

// Writes past the end of a block (reported without a leak).
void overrunBlock(int past) {
    char* block = new char[8];
    block[8 + past] = 1;
    delete[] block;
}

}  // namespace

int main(int argc, char** argv) {
    const char* fault = argc > 1 ? argv[1] : "";
    if (std::strcmp(fault, "own") == 0) {
        leakOwnMemory();
    } else if (std::strcmp(fault, "own-vector") == 0) {
        leakOwnVector();
    } else if (std::strcmp(fault, "unloaded-module") == 0 && argc > 2) {
        leakFromUnloadedModule(argv[2]);
    } else if (std::strcmp(fault, "library-object") == 0) {
        leakLibraryObject();
    } else if (std::strcmp(fault, "sdl-surface") == 0) {
        leakSdlSurface();
    } else if (std::strcmp(fault, "library-start-up") == 0) {
        startAndEndSdl();
    } else if (std::strcmp(fault, "overrun") == 0) {
        overrunBlock(argc - 2);
    }
    lost = nullptr;
    return 0;
}
