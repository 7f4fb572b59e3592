#include "skincheck.h"

#include "skinfiles.h"

#include "document/captions.h"
#include "document/excerpt.h"
#include "document/inparts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <unordered_map>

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
// Texts checked as one part of a large skin, side by side with the other parts:
// enough that handing one to another thread costs little beside it.
constexpr std::size_t kTextsPerPart = 4096;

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

    // Takes the other's findings after these.
    void append(Findings&& other)
    {
        m_found.insert(m_found.end(), std::make_move_iterator(other.m_found.begin()),
                       std::make_move_iterator(other.m_found.end()));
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

// The caption is cut where the console ends it before the line's last quotation mark.
void CheckCut(const ConsoleText& text, std::vector<std::string>& sentences)
{
    const std::string shows = ", and shows only " + Quoted(text.caption);
    if (text.split) {
        sentences.push_back("The console reads at most " + std::to_string(kConsoleLineLength) +
                            " characters of a line, so it cuts this caption" + shows +
                            ": shorten it.");
        return;
    }
    if (!text.closed) {
        sentences.push_back("The console ends the line at the line break in this caption" + shows +
                            ": remove the line break, or use <CrLf> for a new line on the screen.");
        return;
    }
    const CaptionCheck check = CheckCaption(text.written);
    if (check.verdict != CaptionCheck::Verdict::Refused)
        return;
    const bool comma = text.written[check.at] == ',';
    const std::string mark = comma ? "comma" : "quotation mark";
    sentences.push_back("The console cuts this caption at the " + mark + shows + ": remove the " +
                        mark + ".");
}

void CheckTokens(const ConsoleText& text, std::vector<std::string>& sentences)
{
    const auto names = TokenNames(text.caption);
    if (!names) {
        sentences.push_back("A < has no closing >, so the console shows " +
                            std::string(kUnclosedTokenText) +
                            " instead of the whole caption: close the token with > or remove the "
                            "<.");
        return;
    }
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
    const std::size_t longest = LongestShownLength(text.caption);
    if (longest >= kShownBuffer)
        sentences.push_back("With its tokens at their longest this caption shows " +
                            std::to_string(longest) + " characters, more than the " +
                            std::to_string(kShownBuffer - 1) +
                            " the console has room for, so it overwrites its own memory and may "
                            "crash: shorten it.");
}

// What a caption makes the console do, the same for every text written with it: thousands of
// texts share a handful of captions, each looked at once.
class CaptionFindings {
public:
    // The last text's caption is looked at first: texts of one kind come one after the other.
    const std::vector<std::string>& of(const ConsoleText& text)
    {
        const Written written{text.written, text.caption, text.closed, text.split};
        if (m_last && m_last->first == written)
            return m_last->second;
        const auto [found, added] = m_sentences.try_emplace(written);
        if (added) {
            CheckCut(text, found->second);
            CheckTokens(text, found->second);
        }
        m_last = &*found;
        return found->second;
    }

private:
    struct Written {
        std::string_view written;
        std::string_view caption;
        bool closed;
        bool split;
        bool operator==(const Written&) const = default;
    };
    struct WrittenHash {
        std::size_t operator()(const Written& w) const
        {
            const std::hash<std::string_view> hash;
            return (hash(w.written) * 31 + hash(w.caption)) * 4 + w.closed * 2 + w.split;
        }
    };
    // Viewing the skin's texts, which outlive the check.
    std::unordered_map<Written, std::vector<std::string>, WrittenHash> m_sentences;
    const std::pair<const Written, std::vector<std::string>>* m_last = nullptr;
};

// Said of many texts of a skin, and the same for each.
const std::string& OutsideActionSafe()
{
    static const std::string sentence =
        "This text reaches outside the television's action-safe area (x " +
        Number(kActionSafe.left) + " to " + Number(kActionSafe.right) + ", y " +
        Number(kActionSafe.top) + " to " + Number(kActionSafe.bottom) +
        "), so many televisions cut it off: move it inside that area.";
    return sentence;
}

void CheckPlace(const ConsoleText& text, const TextExtent& extent, Findings& findings)
{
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
        findings.add(text.line, text.written, OutsideActionSafe());
}

double Lightness(std::uint32_t rgb)
{
    return 0.299 * (rgb >> 16 & 0xFF) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF);
}

// The places 0 to groupOf.size() - 1 grouped by their group, in their order within each;
// starts gets where each group begins, and then the end.
std::vector<std::size_t> Grouped(const std::vector<std::size_t>& groupOf, std::size_t groups,
                                 std::vector<std::size_t>& starts)
{
    starts.assign(groups + 1, 0);
    for (const std::size_t group : groupOf)
        ++starts[group + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::size_t> grouped(groupOf.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < groupOf.size(); ++i)
        grouped[next[groupOf[i]]++] = i;
    return grouped;
}

// For each text, the line of a lighter copy written after it one or two
// pixels away, which it covers; 0 for none. Texts are looked at from the last:
// each spot keeps the lightest copy written after the text looked at, so a
// text compares with its 24 neighbouring spots, never with every other text.
// The spots are kept by row, a caption's at one y, each row's in the order of
// their x: a text looks at the five rows around it, each at the few x around its own.
std::vector<int> Shadowed(const std::vector<ConsoleText>& texts)
{
    struct Row {
        std::size_t caption;
        long long y;
        bool operator==(const Row&) const = default;
    };
    struct RowHash {
        std::size_t operator()(const Row& r) const
        {
            return std::hash<long long>()(static_cast<long long>(r.caption) * 1000003 + r.y);
        }
    };
    // Each text's caption, row and x; texts of one kind come one after the other, so the
    // last caption and row are looked at first.
    std::unordered_map<std::string_view, std::size_t> captions;
    std::unordered_map<Row, std::size_t, RowHash> rowIds;
    std::vector<Row> rows;
    std::vector<std::size_t> captionOf(texts.size());
    std::vector<std::size_t> rowOf(texts.size());
    std::vector<long long> xOf(texts.size());
    std::vector<double> lightness(texts.size());
    for (std::size_t i = 0, caption = 0; i < texts.size(); ++i) {
        const ConsoleText& text = texts[i];
        if (i == 0 || text.caption != texts[i - 1].caption)
            caption = captions.try_emplace(text.caption, captions.size()).first->second;
        captionOf[i] = caption;
        const Row row{caption, std::llround(text.y)};
        if (i == 0 || rows[rowOf[i - 1]] != row)
            rowOf[i] = rowIds.try_emplace(row, rows.size()).first->second;
        else
            rowOf[i] = rowOf[i - 1];
        if (rowOf[i] == rows.size())
            rows.push_back(row);
        xOf[i] = std::llround(text.x);
        lightness[i] = Lightness(text.rgb);
    }
    // The rows one and two pixels above and below each row, where there are such.
    constexpr std::size_t kNone = std::size_t(-1);
    std::vector<std::array<std::size_t, 5>> around(rows.size());
    std::vector<std::size_t> rowCaption(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rowCaption[r] = rows[r].caption;
        for (long long dy = -2; dy <= 2; ++dy) {
            const auto found = rowIds.find({rows[r].caption, rows[r].y + dy});
            around[r][dy + 2] = found != rowIds.end() ? found->second : kNone;
        }
    }
    // A spot for each text, in arrays rather than a tree's nodes: a row's spots are those of
    // its texts from rowStart[row] on, in the order of their x, each text's the first of its x.
    std::vector<std::size_t> rowStart;
    std::vector<std::size_t> byRow = Grouped(rowOf, rows.size(), rowStart);
    std::vector<long long> spotX(texts.size());
    std::vector<std::size_t> spotOf(texts.size());
    // By spot, its lightest copy written after the text looked at.
    std::vector<std::size_t> lightest(texts.size(), kNone);
    std::vector<int> shadowed(texts.size(), 0);
    // A text never covers one of another caption: each caption's texts are looked at on
    // their own, a large skin's captions in parts side by side.
    std::vector<std::size_t> captionStart;
    const std::vector<std::size_t> byCaption = Grouped(captionOf, captions.size(), captionStart);
    std::vector<std::size_t> captionRowStart;
    const std::vector<std::size_t> rowsByCaption =
        Grouped(rowCaption, captions.size(), captionRowStart);
    const auto checkCaption = [&](std::size_t caption) {
        for (std::size_t k = captionRowStart[caption]; k < captionRowStart[caption + 1]; ++k) {
            const std::size_t row = rowsByCaption[k];
            const auto begin = byRow.begin() + std::ptrdiff_t(rowStart[row]);
            const auto end = byRow.begin() + std::ptrdiff_t(rowStart[row + 1]);
            std::sort(begin, end, [&xOf](std::size_t a, std::size_t b) { return xOf[a] < xOf[b]; });
            for (std::size_t spot = rowStart[row]; spot < rowStart[row + 1]; ++spot) {
                const std::size_t text = byRow[spot];
                spotX[spot] = xOf[text];
                const bool sameX = spot > rowStart[row] && spotX[spot - 1] == spotX[spot];
                spotOf[text] = sameX ? spotOf[byRow[spot - 1]] : spot;
            }
        }
        for (std::size_t k = captionStart[caption + 1]; k-- > captionStart[caption];) {
            const std::size_t i = byCaption[k];
            const long long x = xOf[i];
            // The first lighter copy by x, then by y, as a reader of the spots around meets
            // them.
            long long firstDx = 3, firstDy = 3;
            for (long long dy = -2; dy <= 2; ++dy) {
                const std::size_t row = around[rowOf[i]][dy + 2];
                if (row == kNone)
                    continue;
                const auto end = spotX.begin() + std::ptrdiff_t(rowStart[row + 1]);
                for (auto at = std::lower_bound(spotX.begin() + std::ptrdiff_t(rowStart[row]), end,
                                                x - 2);
                     at != end && *at <= x + 2; ++at) {
                    const std::size_t copy = lightest[std::size_t(at - spotX.begin())];
                    const long long dx = *at - x;
                    if (copy != kNone && (dx || dy) && lightness[copy] > lightness[i] &&
                        std::pair(dx, dy) < std::pair(firstDx, firstDy)) {
                        firstDx = dx;
                        firstDy = dy;
                        shadowed[i] = texts[copy].line;
                    }
                }
            }
            std::size_t& kept = lightest[spotOf[i]];
            if (kept == kNone || lightness[kept] < lightness[i])
                kept = i;
        }
    };
    // Parts of whole captions, each of about kTextsPerPart texts or one caption of more.
    std::vector<std::size_t> partStart{0};
    for (std::size_t caption = 0; caption < captions.size(); ++caption)
        if (captionStart[caption + 1] - captionStart[partStart.back()] >= kTextsPerPart)
            partStart.push_back(caption + 1);
    if (partStart.back() != captions.size())
        partStart.push_back(captions.size());
    RunInParts(partStart.size() - 1, [&](std::size_t part) {
        for (std::size_t caption = partStart[part]; caption < partStart[part + 1]; ++caption)
            checkCaption(caption);
    });
    return shadowed;
}

void CheckText(const ConsoleText& text, int lighterLine, const TextExtent& extent,
               CaptionFindings& captions, Findings& findings)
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
    for (const std::string& sentence : captions.of(text))
        findings.add(text.line, text.written, sentence);
    CheckPlace(text, extent, findings);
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
    // Measured on this thread, as measure may not be asked from others; each text is then
    // checked alike wherever it stands, so a large skin's are checked in parts side by side.
    std::vector<TextExtent> extents;
    extents.reserve(skin.texts.size());
    for (const ConsoleText& text : skin.texts)
        extents.push_back(measure(text.shown));
    std::vector<Findings> parts((skin.texts.size() + kTextsPerPart - 1) / kTextsPerPart);
    RunInParts(parts.size(), [&](std::size_t part) {
        CaptionFindings captions;
        const std::size_t end = std::min(skin.texts.size(), (part + 1) * kTextsPerPart);
        for (std::size_t i = part * kTextsPerPart; i < end; ++i)
            CheckText(skin.texts[i], shadowed[i], extents[i], captions, parts[part]);
    });
    for (Findings& part : parts)
        findings.append(std::move(part));
    return findings.sorted();
}
