#include "consoleskin.h"

#include "lineends.h"

#include "document/captions.h"
#include "document/inparts.h"
#include "document/textrules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::string_view kNameKey = "SkinName";
constexpr std::string_view kSectionPrefix = "Skin_";
constexpr long long kNoLogo = 1165389656;
constexpr std::size_t kTextFields = 6;
// Text lines read as one part of a large skin, side by side with the other parts:
// enough that handing one to another thread costs little beside it.
constexpr std::size_t kTextsPerPart = 4096;

bool StartsInAnyCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && SameInAnyCase(text.substr(0, start.size()), start);
}

// The C library's way with numbers, which the dashboard reads with: leading
// blanks skipped, a plus sign taken, the digits read as far as they go.
std::string_view NumberStart(std::string_view field)
{
    field = TrimFront(field);
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    return field;
}

double ReadDecimal(std::string_view field)
{
    field = NumberStart(field);
    double value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return std::isfinite(value) ? value : 0;
}

long long ReadWhole(std::string_view field, int base = 10)
{
    field = NumberStart(field);
    long long value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value, base);
    return value;
}

std::uint32_t Rgb(long long value)
{
    return static_cast<std::uint32_t>(value) & 0xFFFFFF;
}

// A Text line's colour: hex when its second character is x, decimal otherwise.
std::uint32_t ReadTextColor(std::string_view field)
{
    if (field.size() >= 2 && field[1] == 'x')
        return Rgb(ReadWhole(field.substr(2), 16));
    return Rgb(ReadWhole(field));
}

// A bar or menu colour: the dashboard puts an x in place of the second
// character and reads hex, so only a value starting "0x" reads whole.
std::uint32_t ReadForcedHex(std::string_view value)
{
    if (value.size() >= 2 && value[0] == '0')
        return Rgb(ReadWhole(value.substr(2), 16));
    return Rgb(ReadWhole(value.substr(0, 1), 16));
}

std::uint8_t ReadAlpha(std::string_view field)
{
    const double scaled = ReadDecimal(field) * 255;
    if (std::fabs(scaled) >= 9.2e18)
        return 0;
    return static_cast<std::uint8_t>(static_cast<long long>(scaled) & 0xFF);
}

ConsoleLogo ReadLogo(std::string_view value)
{
    constexpr ConsoleLogo places[] = {ConsoleLogo::Centre, ConsoleLogo::TopLeft,
                                      ConsoleLogo::TopRight, ConsoleLogo::BottomLeft,
                                      ConsoleLogo::BottomRight};
    const long long number = ReadWhole(value);
    if (number == kNoLogo)
        return ConsoleLogo::None;
    return number >= 0 && number < 5 ? places[number] : ConsoleLogo::Centre;
}

// The first part of value between quotation marks; to the end when the second is missing.
std::string_view FirstQuoted(std::string_view value)
{
    const std::size_t open = value.find('"');
    if (open == std::string_view::npos)
        return {};
    value.remove_prefix(open + 1);
    return value.substr(0, value.find('"'));
}

// The piece of the line the console reads at once ends before this byte.
std::size_t PieceEnd(std::string_view line, std::size_t from)
{
    // No more characters than bytes: a short rest is one piece.
    if (line.size() - from <= kConsoleLineLength)
        return line.size();
    std::size_t characters = 0;
    for (std::size_t i = from; i < line.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        if (starts && characters++ == kConsoleLineLength)
            return i;
    }
    return line.size();
}

ConsoleText ReadText(std::string_view value, std::string_view line, int number, bool split)
{
    std::string_view fields[kTextFields];
    ConsoleText text;
    text.line = number;
    text.split = split;
    for (std::size_t from = 0;; ++text.fields) {
        const std::size_t comma = value.find(',', from);
        const std::string_view field = value.substr(from, comma - from);
        if (static_cast<std::size_t>(text.fields) < kTextFields)
            fields[text.fields] = field;
        if (text.fields < 32 && !field.empty() && IsBlank(field.front()))
            text.blankFields |= 1u << text.fields;
        if (comma == std::string_view::npos) {
            ++text.fields;
            break;
        }
        from = comma + 1;
    }
    text.x = ReadDecimal(fields[0]);
    text.y = ReadDecimal(fields[1]);
    text.alpha = ReadAlpha(fields[2]);
    text.rgb = ReadTextColor(fields[3]);
    text.flags = static_cast<unsigned>(ReadWhole(fields[4])) &
                 (kConsoleRight | kConsoleCentred | kConsoleMiddle);
    std::string_view caption = fields[5];
    if (caption.starts_with('"'))
        caption.remove_prefix(1);
    text.caption = caption.substr(0, caption.find('"'));

    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    text.closed = open != close;
    if (open != std::string_view::npos)
        text.written = line.substr(open + 1, text.closed ? close - open - 1 : line.npos);
    return text;
}

// Thousands of texts share a handful of captions: each is expanded once, and the last
// is looked at first, since texts of one kind come one after the other.
class ShownCaptions {
public:
    const std::string& of(std::string_view caption)
    {
        if (m_last && m_last->first == caption)
            return m_last->second;
        const auto [found, added] = m_shown.try_emplace(caption);
        if (added)
            found->second = ExpandCaption(caption);
        m_last = &*found;
        return found->second;
    }

private:
    // By caption, viewing the skin text, which outlives the cache.
    std::unordered_map<std::string_view, std::string> m_shown;
    const std::pair<const std::string_view, std::string>* m_last = nullptr;
};

// A Text line as the line by line reading found it, read in full once every line is found.
struct FoundText {
    std::string_view value;
    std::string_view line;
    int number;
    bool split;
};

class Reader {
public:
    // Room for a text on each line, so that thousands of texts are not moved as they come.
    explicit Reader(std::size_t lines) { m_found.reserve(lines); }

    void readLine(std::string_view line, int number)
    {
        // A line of no more bytes than a piece holds characters is one piece.
        if (line.size() <= kConsoleLineLength) {
            readPiece(line, line, number, false);
            return;
        }
        const bool split = PieceEnd(line, 0) < line.size();
        std::size_t from = 0;
        do {
            const std::size_t end = PieceEnd(line, from);
            readPiece(line.substr(from, end - from), line, number, split);
            from = end;
        } while (from < line.size());
    }

    // Each Text line reads alike wherever it stands, so a large skin's are read in
    // parts side by side.
    ConsoleSkin finish()
    {
        m_skin.found = m_skin.sectionLine != 0;
        m_skin.texts.resize(m_found.size());
        RunInParts((m_found.size() + kTextsPerPart - 1) / kTextsPerPart, [this](std::size_t part) {
            ShownCaptions shown;
            const std::size_t end = std::min(m_found.size(), (part + 1) * kTextsPerPart);
            for (std::size_t i = part * kTextsPerPart; i < end; ++i) {
                const FoundText& found = m_found[i];
                ConsoleText& text = m_skin.texts[i];
                text = ReadText(found.value, found.line, found.number, found.split);
                text.shown = shown.of(text.caption);
            }
        });
        return std::move(m_skin);
    }

private:
    void readPiece(std::string_view piece, std::string_view line, int number, bool split)
    {
        if (!m_skin.nameLine) {
            readBeforeName(piece, number);
            return;
        }
        const std::string_view trimmed = Trim(piece);
        if (trimmed.starts_with('[')) {
            const std::string_view name = trimmed.substr(1, trimmed.find(']') - 1);
            m_inSkin = !m_skin.skinName.empty() && StartsInAnyCase(name, kSectionPrefix) &&
                       SameInAnyCase(name.substr(kSectionPrefix.size()), m_skin.skinName);
            if (m_inSkin && !m_skin.sectionLine)
                m_skin.sectionLine = number;
            return;
        }
        const std::size_t equals = piece.find('=');
        if (!m_inSkin || equals == std::string_view::npos)
            return;
        readKey(Trim(piece.substr(0, equals)), Trim(piece.substr(equals + 1)), line, number, split);
    }

    void readBeforeName(std::string_view piece, int number)
    {
        const std::string_view trimmed = TrimFront(piece);
        const bool isName = StartsInAnyCase(trimmed, kNameKey) &&
                            (trimmed.size() == kNameKey.size() ||
                             IsBlank(trimmed[kNameKey.size()]) || trimmed[kNameKey.size()] == '"');
        if (!isName) {
            m_skin.textBeforeName = m_skin.textBeforeName || !trimmed.empty();
            return;
        }
        m_skin.nameLine = number;
        // The second name runs from the first comma; unquoted, it keeps its line end and names
        // no section.
        const std::size_t comma = trimmed.find(',');
        const std::string_view second =
            comma == std::string_view::npos ? std::string_view() : trimmed.substr(comma + 1);
        if (second.starts_with('"'))
            m_skin.skinName = FirstQuoted(second);
    }

    void readKey(std::string_view key, std::string_view value, std::string_view line, int number,
                 bool split)
    {
        if (SameInAnyCase(key, "Text")) {
            m_found.push_back({value, line, number, split});
            return;
        }
        if (SameInAnyCase(key, "LogoType") && !m_skin.logoLine) {
            m_skin.logoLine = number;
            m_skin.logo = ReadLogo(value);
        } else if (SameInAnyCase(key, "Main") && !m_skin.mainLine) {
            m_skin.mainLine = number;
            m_skin.mainPicture = FirstQuoted(value);
        } else if (SameInAnyCase(key, "Launch") && !m_skin.launchLine) {
            m_skin.launchLine = number;
            m_skin.launchPicture = FirstQuoted(value);
        } else if (SameInAnyCase(key, "BarAlpha") && once(m_barAlpha)) {
            m_skin.barAlpha = ReadDecimal(value);
        } else {
            const std::pair<std::string_view, std::uint32_t*> colours[] = {
                {"BarColor1", &m_skin.barColor1},
                {"BarColor2", &m_skin.barColor2},
                {"MenuColor1", &m_skin.menuColor1},
                {"MenuColor2", &m_skin.menuColor2}};
            for (std::size_t i = 0; i < std::size(colours); ++i)
                if (SameInAnyCase(key, colours[i].first) && once(m_colours[i]))
                    *colours[i].second = ReadForcedHex(value);
        }
    }

    // True the first time: a key's first line is the one the console takes.
    static bool once(bool& seen) { return !std::exchange(seen, true); }

    ConsoleSkin m_skin;
    std::vector<FoundText> m_found;
    bool m_inSkin = false;
    bool m_barAlpha = false;
    bool m_colours[4] = {};
};

} // namespace

ConsoleBox PlaceText(const ConsoleText& text, double width, double height)
{
    return PlaceByFlags(text.x, text.y, text.flags, width, height);
}

ConsoleText ReadTextLine(std::string_view line, int number)
{
    const std::string_view piece = line.substr(0, PieceEnd(line, 0));
    const std::size_t equals = piece.find('=');
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : Trim(piece.substr(equals + 1));
    return ReadText(value, line, number, piece.size() < line.size());
}

ConsoleSkin ReadAsConsole(std::string_view skinText)
{
    std::size_t lineFeeds = 0;
    for (std::size_t at = skinText.find('\n'); at != skinText.npos;
         at = skinText.find('\n', at + 1))
        ++lineFeeds;
    Reader reader(lineFeeds);
    int number = 0;
    LineEnds ends(skinText);
    // A line counts when its line end follows: the console drops a last line without one.
    for (std::size_t from = 0; from < skinText.size();) {
        const std::size_t end = ends.next(from);
        if (end == std::string_view::npos)
            break;
        reader.readLine(skinText.substr(from, end - from), ++number);
        from = end + (skinText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return reader.finish();
}
