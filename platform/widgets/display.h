#pragma once
// Facts about the display that forms depend on; replaceable in tests.
namespace vk {

struct DisplayFacts {
    int colorDepth = 32;      // bits per pixel; 8 or fewer drops textures
    int screenWidth = 1920;
    int screenHeight = 1080;
    int fontDpi = 96;         // "small fonts" = 96, "large fonts" = 120
};

// The facts of the primary screen (or the ones a test set).
DisplayFacts displayFacts();
// Tests: replaces the facts until resetDisplayFacts().
void setDisplayFacts(const DisplayFacts& facts);
void resetDisplayFacts();

// More than 8 bits per pixel: forms show their textures.
inline bool highColourDepth() { return displayFacts().colorDepth > 8; }

} // namespace vk
