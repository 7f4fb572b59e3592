#pragma once

#include <filesystem>

// What the console's picture loader cares about in a skin's picture file, read
// from the JPEG's frame header without decoding the picture.
struct PictureFacts {
    bool exists = false;   // a file that can be read
    bool jpeg = false;     // a JPEG with a frame header
    bool baseline = false; // that frame is baseline, not progressive or another kind
    int width = 0;         // the frame's; 0 when not a JPEG
    int height = 0;
};

PictureFacts ReadPictureFacts(const std::filesystem::path& file);
