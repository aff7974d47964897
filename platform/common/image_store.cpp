/*
 * Images sit in a vector and a handle is the index into it. Images are not removed singly, so a
 * handle holds good until releaseImages.
 */
#include "platform/common/image_store.h"

#include <map>
#include <utility>

namespace {
std::vector<platform::common::Image> images;
std::map<std::string, std::vector<int>> loads;
}  // namespace

int platform::common::storeImage(Image&& image) {
    images.push_back(std::move(image));
    return static_cast<int>(images.size()) - 1;
}

// The pointer lasts only until the next storeImage, which may move the whole vector.
const platform::common::Image* platform::common::imageAt(int handle) {
    if (handle < 0 || handle >= static_cast<int>(images.size())) return nullptr;
    return &images[static_cast<size_t>(handle)];
}

const std::vector<int>* platform::common::loadedBefore(const std::string& loadKey) {
    const auto found = loads.find(loadKey);
    return found == loads.end() ? nullptr : &found->second;
}

void platform::common::rememberLoad(const std::string& loadKey, std::vector<int> handles) {
    loads[loadKey] = std::move(handles);
}

// Both go together, as remembered handles would otherwise name images that are gone.
void platform::common::releaseImages() {
    images.clear();
    images.shrink_to_fit();
    loads.clear();
}
