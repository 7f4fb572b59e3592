#include "picturefacts.h"

#include <fstream>

namespace {

constexpr int kStartOfImage = 0xD8;
constexpr int kBaselineFrame = 0xC0;

// Markers C0 to CF start a frame, except these three, which share the range.
bool IsFrame(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, with no length after them.
bool StandsAlone(int marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

int ReadTwoBytes(std::istream& in)
{
    const int high = in.get();
    const int low = in.get();
    return in ? high << 8 | low : -1;
}

// The next marker's code after its 0xFF and any fill bytes; -1 at the end or on other bytes.
int NextMarker(std::istream& in)
{
    if (in.get() != 0xFF)
        return -1;
    int marker = in.get();
    while (marker == 0xFF)
        marker = in.get();
    return in ? marker : -1;
}

} // namespace

PictureFacts ReadPictureFacts(const std::filesystem::path& file)
{
    PictureFacts facts;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return facts;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return facts;
    facts.exists = true;
    if (NextMarker(in) != kStartOfImage)
        return facts;
    // Segments before the frame (JFIF, Exif and the like) are skipped by their lengths; the
    // scan's start or the image's end before any frame means there is none.
    for (int marker = NextMarker(in); marker >= 0 && marker != 0xD9 && marker != 0xDA;
         marker = NextMarker(in)) {
        if (StandsAlone(marker))
            continue;
        const int length = ReadTwoBytes(in);
        if (length < 2)
            return facts;
        if (IsFrame(marker)) {
            in.get(); // sample precision
            const int height = ReadTwoBytes(in);
            const int width = ReadTwoBytes(in);
            if (width < 0 || height < 0)
                return facts;
            facts.jpeg = true;
            facts.baseline = marker == kBaselineFrame;
            facts.width = width;
            facts.height = height;
            return facts;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return facts;
}
