#include "skincheck.h"

#include "skinfiles.h"

#include "document/captions.h"
#include "document/excerpt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
// The console copies a token's name into a buffer of this many characters, and the
// caption it shows into one of kShownBuffer, with no check of either.
constexpr std::size_t kNameBuffer = 64;
constexpr std::size_t kShownBuffer = 1024;
// Captions and names are quoted in a sentence only this far.
constexpr std::size_t kLongestQuoted = 40;
constexpr std::string_view kProperties = "Tools>Project Properties";
constexpr std::string_view kDrives = "C, E, F, G, X, Y or Z";

std::string Quoted(std::string_view text)
{
    return "\"" + Excerpt(text, kLongestQuoted) + "\"";
}

std::string Number(double value)
{
    return std::to_string(static_cast<long long>(value));
}

class Findings {
public:
    void add(int line, std::string_view what, std::string sentence)
    {
        m_found.push_back({line, std::string(what), std::move(sentence)});
    }

    std::vector<SkinFinding> sorted()
    {
        std::stable_sort(
            m_found.begin(), m_found.end(),
            [](const SkinFinding& a, const SkinFinding& b) { return a.line < b.line; });
        return std::move(m_found);
    }

private:
    std::vector<SkinFinding> m_found;
};

void CheckName(const ConsoleSkin& skin, Findings& findings)
{
    const std::string rename = "remove any comma or quotation mark from the skin name in " +
                               std::string(kProperties) + ".";
    if (!skin.nameLine) {
        findings.add(0, "SkinName",
                     "skin.ini has no SkinName line, so the console does not find the skin: give "
                     "the skin a name in " +
                         std::string(kProperties) + ".");
        return;
    }
    if (skin.textBeforeName)
        findings.add(skin.nameLine, "SkinName",
                     "The SkinName line is not the first line of skin.ini, and the console ignores "
                     "every line before it: move it to the top.");
    if (skin.skinName.empty())
        findings.add(skin.nameLine, "SkinName",
                     "The console reads no skin name from the SkinName line, so it does not find "
                     "the skin: " +
                         rename);
    else if (!skin.sectionLine)
        findings.add(skin.nameLine, "SkinName",
                     "The SkinName line names the skin " + Quoted(skin.skinName) +
                         ", but skin.ini has no section [Skin_" +
                         Excerpt(skin.skinName, kLongestQuoted) +
                         "], so the console does not find the skin: " + rename);
}

void CheckPicture(int line, std::string_view which, const SkinPicture& picture, Findings& findings)
{
    const std::string start = "The " + std::string(which) + " picture ";
    const PictureFacts& facts = picture.facts;
    if (!facts.exists)
        findings.add(line, picture.name,
                     start + "is missing, so the console cannot show it: choose it again in " +
                         std::string(kProperties) + ".");
    else if (!facts.jpeg)
        findings.add(line, picture.name,
                     start + "is not a JPEG, so the console cannot show it: save it as a "
                             "baseline JPEG.");
    else if (!facts.baseline)
        findings.add(line, picture.name,
                     start + "is a progressive or other kind of JPEG that the console cannot "
                             "show: save it as a baseline (standard) JPEG.");
    if (facts.jpeg && (facts.width != kPictureWidth || facts.height != kPictureHeight))
        findings.add(line, picture.name,
                     start + "is " + std::to_string(facts.width) + " x " +
                         std::to_string(facts.height) +
                         " pixels, and the console stretches it to 640 x 480 and shows it "
                         "wrongly: resize it to 640 x 480 pixels.");
}

void CheckNames(const ConsoleSkin& skin, const SkinFiles& files, Findings& findings)
{
    std::string punctuation;
    for (const char c : kConsoleNamePunctuation)
        if (c != ' ')
            punctuation += punctuation.empty() ? std::string(1, c) : std::string(" ") + c;
    const std::string rule = "This name cannot be copied onto the console's hard disk, which "
                             "allows at most " +
                             std::to_string(kConsoleNameMaxLength) +
                             " characters of A-Z, a-z, 0-9, space and " + punctuation +
                             " in a name: ";
    const std::string& background = files.background.name;
    for (const NameProblem& p :
         ConsoleNameProblems({files.skinName, background, files.launch.name})) {
        const int line = p.name == files.skinName ? skin.nameLine
                         : p.name == background   ? skin.mainLine
                                                  : skin.launchLine;
        findings.add(line, p.name, rule + p.problem + "; rename it.");
    }
}

// Thousands of texts share a handful of captions: what follows from a caption
// alone is worked out once for each. Keys view the skin's texts.
class CaptionFacts {
public:
    // Whether the line's caption as written is one that skin.ini cannot hold.
    const CaptionCheck& written(std::string_view written)
    {
        return once(m_written, written, [](std::string_view text) { return CheckCaption(text); });
    }
    // What the console does with the caption's tokens, a sentence for each finding.
    const std::vector<std::string>& tokens(std::string_view caption)
    {
        return once(m_tokens, caption, TokenSentences);
    }

private:
    template <typename Value, typename Make>
    static const Value& once(std::unordered_map<std::string_view, Value>& made,
                             std::string_view key, Make make)
    {
        const auto [at, added] = made.try_emplace(key);
        if (added)
            at->second = make(key);
        return at->second;
    }

    static std::vector<std::string> TokenSentences(std::string_view caption);

    std::unordered_map<std::string_view, CaptionCheck> m_written;
    std::unordered_map<std::string_view, std::vector<std::string>> m_tokens;
};

// The caption is cut where the console ends it before the line's last quotation mark.
void CheckCut(const ConsoleText& text, CaptionFacts& captions, Findings& findings)
{
    // Made only for a finding: most captions are not cut.
    const auto shows = [&text] { return ", and shows only " + Quoted(text.caption); };
    if (text.split) {
        findings.add(text.line, text.written,
                     "The console reads at most " + std::to_string(kConsoleLineLength) +
                         " characters of a line, so it cuts this caption" + shows() +
                         ": shorten it.");
        return;
    }
    if (!text.closed) {
        findings.add(text.line, text.written,
                     "The console ends the line at the line break in this caption" + shows() +
                         ": remove the line break, or use <CrLf> for a new line on the screen.");
        return;
    }
    const CaptionCheck& check = captions.written(text.written);
    if (check.verdict != CaptionCheck::Verdict::Refused)
        return;
    const bool comma = text.written[check.at] == ',';
    const std::string mark = comma ? "comma" : "quotation mark";
    findings.add(text.line, text.written,
                 "The console cuts this caption at the " + mark + shows() + ": remove the " + mark +
                     ".");
}

std::vector<std::string> CaptionFacts::TokenSentences(std::string_view caption)
{
    const auto names = TokenNames(caption);
    if (!names)
        return {"A < has no closing >, so the console shows " + std::string(kUnclosedTokenText) +
                " instead of the whole caption: close the token with > or remove the <."};
    std::vector<std::string> sentences;
    for (const std::string_view name : *names) {
        if (FindToken(name))
            continue;
        const std::string token = "<" + Excerpt(name, kLongestQuoted) + ">";
        if (CodePointCount(name) >= kNameBuffer)
            sentences.push_back("The token name " + token + " is longer than the " +
                                std::to_string(kNameBuffer - 1) +
                                " characters the console has room for, so it overwrites its own "
                                "memory and may crash: remove the token.");
        else if (IsDriveToken(name))
            sentences.push_back("The console has no drive " +
                                std::string(name.substr(5)) + // after "Space"
                                ", so it shows " + std::string(kUnknownTokenText) + " for " +
                                token + ": choose drive " + std::string(kDrives) + ".");
        else
            sentences.push_back(token + " is not one of the console's tokens, so it shows " +
                                std::string(kUnknownTokenText) +
                                " in its place: correct the name or remove the token.");
    }
    const std::size_t longest = LongestShownLength(caption);
    if (longest >= kShownBuffer)
        sentences.push_back("With its tokens at their longest this caption shows " +
                            std::to_string(longest) + " characters, more than the " +
                            std::to_string(kShownBuffer - 1) +
                            " the console has room for, so it overwrites its own memory and may "
                            "crash: shorten it.");
    return sentences;
}

void CheckTokens(const ConsoleText& text, CaptionFacts& captions, Findings& findings)
{
    for (const std::string& sentence : captions.tokens(text.caption))
        findings.add(text.line, text.written, sentence);
}

void CheckPlace(const ConsoleText& text, const MeasureText& measure, Findings& findings)
{
    const TextExtent extent = measure(text.shown);
    const ConsoleBox box = PlaceText(text, extent.width, extent.height);
    const auto inside = [&box](const ConsoleBox& area) {
        return box.left >= area.left && box.top >= area.top && box.right <= area.right &&
               box.bottom <= area.bottom;
    };
    if (!inside({0, 0, kPictureWidth, kPictureHeight}))
        findings.add(text.line, text.written,
                     "This text reaches past the edge of the 640 x 480 picture, where the console "
                     "cuts it off: move it inside the picture.");
    else if (!inside(kActionSafe))
        findings.add(text.line, text.written,
                     "This text reaches outside the television's action-safe area (x " +
                         Number(kActionSafe.left) + " to " + Number(kActionSafe.right) + ", y " +
                         Number(kActionSafe.top) + " to " + Number(kActionSafe.bottom) +
                         "), so many televisions cut it off: move it inside that area.");
}

double Lightness(std::uint32_t rgb)
{
    return 0.299 * (rgb >> 16 & 0xFF) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF);
}

// For each text, the line of a lighter copy written after it one or two
// pixels away, which it covers; 0 for none. Texts are looked at from the last:
// each spot keeps the lightest copy written after the text looked at, so a
// text compares with its 24 neighbouring spots, never with every other text.
std::vector<int> Shadowed(const std::vector<ConsoleText>& texts)
{
    struct Spot {
        std::size_t caption;
        long long x;
        long long y;
        bool operator==(const Spot&) const = default;
    };
    struct SpotHash {
        std::size_t operator()(const Spot& s) const
        {
            return std::hash<long long>()(
                (static_cast<long long>(s.caption) * 1000003 + s.x) * 1000003 + s.y);
        }
    };
    std::unordered_map<std::string_view, std::size_t> captions;
    captions.reserve(texts.size());
    std::unordered_map<Spot, std::size_t, SpotHash> lightest;
    lightest.reserve(texts.size());
    // Each row that holds a spot of a caption, as the spot at x 0: a row without one
    // is not searched.
    std::unordered_set<Spot, SpotHash> rows;
    std::vector<int> shadowed(texts.size(), 0);
    for (std::size_t i = texts.size(); i-- > 0;) {
        const ConsoleText& text = texts[i];
        const std::size_t caption =
            captions.try_emplace(text.caption, captions.size()).first->second;
        const Spot spot{caption, std::llround(text.x), std::llround(text.y)};
        const double lightness = Lightness(text.rgb);
        bool rowTaken[5];
        for (long long dy = -2; dy <= 2; ++dy)
            rowTaken[dy + 2] = rows.count({caption, 0, spot.y + dy}) > 0;
        for (long long dx = -2; dx <= 2 && !shadowed[i]; ++dx)
            for (long long dy = -2; dy <= 2 && !shadowed[i]; ++dy) {
                if (!rowTaken[dy + 2])
                    continue;
                const auto found = lightest.find({caption, spot.x + dx, spot.y + dy});
                if ((dx || dy) && found != lightest.end() &&
                    Lightness(texts[found->second].rgb) > lightness)
                    shadowed[i] = texts[found->second].line;
            }
        rows.insert({caption, 0, spot.y});
        const auto [at, added] = lightest.try_emplace(spot, i);
        if (!added && Lightness(texts[at->second].rgb) < lightness)
            at->second = i;
    }
    return shadowed;
}

void CheckText(const ConsoleText& text, int lighterLine, const MeasureText& measure,
               CaptionFacts& captions, Findings& findings)
{
    const bool commaInCaption = text.written.find(',') != std::string::npos;
    if (text.fields < 6 || (text.fields > 6 && !commaInCaption)) {
        findings.add(text.line, text.written,
                     "This Text line has " + std::to_string(text.fields) +
                         " fields where the console reads six (x, y, transparency, colour, "
                         "alignment and caption), so it misreads the line: give each field "
                         "once, separated by commas.");
        return;
    }
    constexpr unsigned kAfterCommas = 0b111110;
    if (text.blankFields & kAfterCommas)
        findings.add(text.line, text.written,
                     "The console does not skip a blank after a comma: one before the colour "
                     "makes it black and one before the caption shows a single blank instead, so "
                     "remove the blanks after the commas of this line.");
    CheckCut(text, captions, findings);
    CheckTokens(text, captions, findings);
    CheckPlace(text, measure, findings);
    if (lighterLine)
        findings.add(text.line, text.written,
                     "This dark copy is written before the lighter one on line " +
                         std::to_string(lighterLine) +
                         ", so the console draws it on top and hides the text: put the dark "
                         "copy after the light one.");
}

} // namespace

std::vector<SkinFinding> CheckSkin(const ConsoleSkin& skin, const SkinFiles& files,
                                   const MeasureText& measure)
{
    Findings findings;
    CheckName(skin, findings);
    // Where the console does not find the skin, it reads none of its keys either.
    if (skin.found && !skin.logo)
        findings.add(0, "LogoType",
                     "The skin has no LogoType line, so the console ignores the whole skin and "
                     "shows its built-in one: choose a logo in " +
                         std::string(kProperties) + ".");
    if (skin.mainLine)
        CheckPicture(skin.mainLine, "background", files.background, findings);
    if (skin.launchLine)
        CheckPicture(skin.launchLine, "launch", files.launch, findings);
    CheckNames(skin, files, findings);
    const std::vector<int> shadowed = Shadowed(skin.texts);
    CaptionFacts captions;
    for (std::size_t i = 0; i < skin.texts.size(); ++i)
        CheckText(skin.texts[i], shadowed[i], measure, captions, findings);
    return findings.sorted();
}
