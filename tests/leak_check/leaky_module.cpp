// A library that keeps memory until it is unloaded and then loses it, as a
// graphics driver does: once it is gone, its allocations can only be
// reported from an unknown module.
#include <cstdlib>

extern "C" {
void* volatile keptMemory = nullptr;

void keepMemory() { keptMemory = std::malloc(128); }
}
