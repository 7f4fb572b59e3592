// The console's reading of a skin text, and the skin check over it, on arbitrary
// bytes, read as they are and with control bytes standing for the file's words.
// A blank line changes nothing the console reads but the numbers of the lines
// after it. So the text is read again with tens of kilobytes of blank lines put
// in at the start of one of its lines, as the input's first bytes say:
// its lines after them then fall in the later parts of a large text's reading,
// at every place against the parts' edges. Both readings must be alike, line
// numbers moved, and the check must find the same in both.

#include "fuzzcheck.h"
#include "skinwords.h"

#include "skinini/consoleskin.h"
#include "skinini/skincheck.h"

#include <string>
#include <vector>

namespace {

// Where each line starts, lines ended as the console ends them: CR LF, LF or CR.
std::vector<std::size_t> LineStarts(std::string_view text)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\n' || text[i] == '\r')
            starts.push_back(i + 1);
    }
    return starts;
}

// A line's number once blank lines were put in before the line numbered from.
struct Moved {
    int from;
    int blanks;
    int operator()(int line) const { return line >= from ? line + blanks : line; }
};

void CheckSameText(const ConsoleText& a, const ConsoleText& b, const Moved& moved)
{
    FUZZ_CHECK(moved(a.line) == b.line);
    FUZZ_CHECK(a.x == b.x && a.y == b.y && a.alpha == b.alpha && a.rgb == b.rgb &&
               a.flags == b.flags);
    FUZZ_CHECK(a.caption == b.caption && a.shown == b.shown && a.written == b.written);
    FUZZ_CHECK(a.closed == b.closed && a.split == b.split && a.fields == b.fields &&
               a.blankFields == b.blankFields);
}

void CheckSameSkin(const ConsoleSkin& a, const ConsoleSkin& b, const Moved& moved)
{
    FUZZ_CHECK(a.found == b.found && a.textBeforeName == b.textBeforeName &&
               a.skinName == b.skinName);
    FUZZ_CHECK(moved(a.nameLine) == b.nameLine && moved(a.sectionLine) == b.sectionLine);
    FUZZ_CHECK(moved(a.logoLine) == b.logoLine && moved(a.mainLine) == b.mainLine &&
               moved(a.launchLine) == b.launchLine);
    FUZZ_CHECK(a.logo == b.logo && a.mainPicture == b.mainPicture &&
               a.launchPicture == b.launchPicture);
    FUZZ_CHECK(a.barColor1 == b.barColor1 && a.barColor2 == b.barColor2 &&
               a.barAlpha == b.barAlpha && a.menuColor1 == b.menuColor1 &&
               a.menuColor2 == b.menuColor2);
    FUZZ_CHECK(a.texts.size() == b.texts.size());
    for (std::size_t i = 0; i < a.texts.size(); ++i)
        CheckSameText(a.texts[i], b.texts[i], moved);
}

std::vector<SkinFinding> Findings(const ConsoleSkin& skin)
{
    const SkinFiles files{skin.skinName, {"back.jpg", {}}, {"launch.jpg", {}}};
    return CheckSkin(skin, files, [](std::string_view shown) {
        return TextExtent{double(shown.size()) * 9, 18};
    });
}

// A finding's sentence may name another line, so the lines and what they concern are compared.
void CheckSameFindings(const ConsoleSkin& a, const ConsoleSkin& b, const Moved& moved)
{
    const std::vector<SkinFinding> found = Findings(a);
    const std::vector<SkinFinding> foundAgain = Findings(b);
    FUZZ_CHECK(found.size() == foundAgain.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        FUZZ_CHECK(moved(found[i].line) == foundAgain[i].line &&
                   found[i].what == foundAgain[i].what);
}

void Check(std::string_view text, unsigned seed)
{
    const ConsoleSkin skin = ReadAsConsole(text);
    const std::vector<std::size_t> starts = LineStarts(text);
    const std::size_t at = seed % starts.size();
    seed /= unsigned(starts.size());
    // Lines of blanks alone, each one piece as the console reads it, 32 to 96 KB of them:
    // about half of a part of the reading to one and a half.
    const std::string blank = std::string(seed % 400, ' ') + "\r\n";
    const int blanks = int((32'768 + seed / 400 % 65'536) / blank.size());
    std::string padded(text.substr(0, starts[at]));
    for (int i = 0; i < blanks; ++i)
        padded += blank;
    padded += text.substr(starts[at]);
    const ConsoleSkin again = ReadAsConsole(padded);
    const Moved moved{int(at) + 1, blanks};
    CheckSameSkin(skin, again, moved);
    CheckSameFindings(skin, again, moved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const unsigned seed = unsigned(data[0]) | unsigned(data[1]) << 8 | unsigned(data[2]) << 16 |
                          unsigned(data[3]) << 24;
    const std::string_view bytes = fuzzcheck::Text(data + 4, size - 4);
    Check(bytes, seed);
    Check(skinwords::WithWords(bytes), seed);
    return 0;
}
