// Every loaded image, by handle, and which file and cut gave which handles.
#pragma once

#include <string>
#include <vector>

#include "platform/common/image.h"

namespace platform::common {

// The new image's handle.
int storeImage(Image&& image);
// nullptr for -1 and every other handle that holds no image.
const Image* imageAt(int handle);

// The handles an earlier load with the same key gave, or nullptr.
const std::vector<int>* loadedBefore(const std::string& loadKey);
void rememberLoad(const std::string& loadKey, std::vector<int> handles);

void releaseImages();

}  // namespace platform::common
