// The program's icon: a Windows .ico (one 32 x 32 image of 256 colours,
// a bitmap inside) and the same image as an RGBA PNG for the window.
#pragma once

#include <string>

#include "tools/datagen/image.h"

// `image` is 32 x 32; its colour-key pixels become clear. False when a file
// cannot be written or the picture has more than 255 colours.
bool writeIcon(const Image& image, const std::string& icoPath, const std::string& pngPath);
