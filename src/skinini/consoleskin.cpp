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
// The lines after the name line are read in parts of about this many bytes, side by side:
// enough that handing one to another thread costs little beside it.
constexpr std::size_t kBytesPerPart = 64 * 1024;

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
    const std::string& of(const std::string& caption)
    {
        if (m_last && m_last->first == caption)
            return m_last->second;
        auto found = m_shown.find(caption);
        if (found == m_shown.end())
            found = m_shown.emplace(caption, ExpandCaption(caption)).first;
        m_last = &*found;
        return found->second;
    }

private:
    std::unordered_map<std::string, std::string> m_shown;
    const std::pair<const std::string, std::string>* m_last = nullptr;
};

// The pieces the console reads a line in, each given to read with whether the line is split.
template <typename Read> void ForEachPiece(std::string_view line, Read&& read)
{
    // A line of no more bytes than a piece holds characters is one piece.
    if (line.size() <= kConsoleLineLength) {
        read(line, false);
        return;
    }
    const bool split = PieceEnd(line, 0) < line.size();
    std::size_t from = 0;
    do {
        const std::size_t end = PieceEnd(line, from);
        read(line.substr(from, end - from), split);
        from = end;
    } while (from < line.size());
}

// Where the next line starts after the line end at end: CR LF, CR or LF.
std::size_t AfterLineEnd(std::string_view text, std::size_t end)
{
    return end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

// What the name line says.
struct NameLine {
    int number = 0;          // 0: none read yet
    bool textBefore = false; // a line that is not blank comes before it
    std::string skinName;    // empty when not quoted
};

// A piece of a line after the name line, as the console takes it once it knows which
// section the line lies in and which keys came before.
struct Piece {
    enum class Kind { Section, Text, Key };
    Kind kind;
    int number;               // of its line, counted from the part's start
    bool skinSection = false; // a section's name: the skin's section
    std::size_t text = 0;     // a Text line: its place among the part's texts
    std::string_view key{};   // another key's line
    std::string_view value{};
};

// Reads lines as the console does, as far as each reads alike wherever it stands once
// the skin's name is known: the lines after the name line are read in parts side by
// side, each part's lines counted from its start, and then taken in order.
class PartReader {
public:
    // From the start of the text: the name line is looked for first.
    PartReader() = default;
    // Lines after the name line, about so many: room for a text on each, so that
    // thousands of texts are not moved as they come.
    PartReader(const NameLine& name, std::size_t lines) : m_name(name) { m_texts.reserve(lines); }

    void readLine(std::string_view line)
    {
        ++m_lines;
        ForEachPiece(line, [&](std::string_view piece, bool split) {
            if (m_name.number)
                readPiece(piece, line, split);
            else
                readBeforeName(piece);
        });
    }

    const NameLine& name() const { return m_name; }
    int lines() const { return m_lines; }
    const std::vector<Piece>& pieces() const { return m_pieces; }
    std::vector<ConsoleText>& texts() { return m_texts; }

private:
    void readBeforeName(std::string_view piece)
    {
        const std::string_view trimmed = TrimFront(piece);
        const bool isName = StartsInAnyCase(trimmed, kNameKey) &&
                            (trimmed.size() == kNameKey.size() ||
                             IsBlank(trimmed[kNameKey.size()]) || trimmed[kNameKey.size()] == '"');
        if (!isName) {
            m_name.textBefore = m_name.textBefore || !trimmed.empty();
            return;
        }
        m_name.number = m_lines;
        // The second name runs from the first comma; unquoted, it keeps its line end and names
        // no section.
        const std::size_t comma = trimmed.find(',');
        const std::string_view second =
            comma == std::string_view::npos ? std::string_view() : trimmed.substr(comma + 1);
        if (second.starts_with('"'))
            m_name.skinName = FirstQuoted(second);
    }

    void readPiece(std::string_view piece, std::string_view line, bool split)
    {
        const std::string_view trimmed = Trim(piece);
        if (trimmed.starts_with('[')) {
            const std::string_view name = trimmed.substr(1, trimmed.find(']') - 1);
            const bool skin = !m_name.skinName.empty() && StartsInAnyCase(name, kSectionPrefix) &&
                              SameInAnyCase(name.substr(kSectionPrefix.size()), m_name.skinName);
            m_pieces.push_back(
                {.kind = Piece::Kind::Section, .number = m_lines, .skinSection = skin});
            return;
        }
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos)
            return;
        const std::string_view key = Trim(piece.substr(0, equals));
        const std::string_view value = Trim(piece.substr(equals + 1));
        if (SameInAnyCase(key, "Text")) {
            m_pieces.push_back(
                {.kind = Piece::Kind::Text, .number = m_lines, .text = m_texts.size()});
            ConsoleText& text = m_texts.emplace_back(ReadText(value, line, m_lines, split));
            text.shown = m_shown.of(text.caption);
            return;
        }
        m_pieces.push_back(
            {.kind = Piece::Kind::Key, .number = m_lines, .key = key, .value = value});
    }

    NameLine m_name;
    int m_lines = 0;
    std::vector<Piece> m_pieces;
    std::vector<ConsoleText> m_texts;
    ShownCaptions m_shown;
};

// Reads text's lines from from on, to the end or, looking for the name line, to the end of
// it; returns where the next line starts. ends looks at or before from.
std::size_t ReadLines(std::string_view text, std::size_t from, LineEnds& ends, PartReader& part)
{
    const bool toName = !part.name().number;
    while (from < text.size() && !(toName && part.name().number)) {
        const std::size_t end = ends.next(from);
        // A line counts when its line end follows: the console drops a last line without one.
        if (end == std::string_view::npos)
            return text.size();
        part.readLine(text.substr(from, end - from));
        from = AfterLineEnd(text, end);
    }
    return from;
}

// Where the parts of the text from from on start, each at a line's start, and then the
// text's end. ends looks at or before from.
std::vector<std::size_t> PartStarts(std::string_view text, std::size_t from, LineEnds& ends)
{
    std::vector<std::size_t> starts{from};
    while (text.size() - starts.back() > kBytesPerPart) {
        const std::size_t end = ends.next(starts.back() + kBytesPerPart - 1);
        if (end == std::string_view::npos || AfterLineEnd(text, end) >= text.size())
            break;
        starts.push_back(AfterLineEnd(text, end));
    }
    starts.push_back(text.size());
    return starts;
}

// Takes the parts' lines in order, as the console meets them: which section each lies
// in, and the first line of each key.
class PartsTaker {
public:
    PartsTaker(const NameLine& name, std::size_t texts)
    {
        m_skin.nameLine = name.number;
        m_skin.textBeforeName = name.textBefore;
        m_skin.skinName = name.skinName;
        m_skin.texts.reserve(texts);
    }

    void take(PartReader& part)
    {
        for (const Piece& piece : part.pieces()) {
            const int number = m_lines + piece.number;
            if (piece.kind == Piece::Kind::Section) {
                m_inSkin = piece.skinSection;
                if (m_inSkin && !m_skin.sectionLine)
                    m_skin.sectionLine = number;
            } else if (m_inSkin && piece.kind == Piece::Kind::Text) {
                ConsoleText& text = part.texts()[piece.text];
                text.line = number;
                m_skin.texts.push_back(std::move(text));
            } else if (m_inSkin) {
                readKey(piece.key, piece.value, number);
            }
        }
        m_lines += part.lines();
    }

    ConsoleSkin finish()
    {
        m_skin.found = m_skin.sectionLine != 0;
        return std::move(m_skin);
    }

private:
    void readKey(std::string_view key, std::string_view value, int number)
    {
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
    int m_lines = 0;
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
    // Up to the name line a line at a time; the lines after it, most of a large skin, in
    // parts side by side.
    LineEnds ends(skinText);
    PartReader head;
    const std::vector<std::size_t> starts =
        PartStarts(skinText, ReadLines(skinText, 0, ends, head), ends);
    std::vector<PartReader> parts(starts.size() - 1);
    RunInParts(parts.size(), [&](std::size_t p) {
        // A part's lines all end before the next part: its line ends are looked for in it alone.
        const std::string_view text = skinText.substr(0, starts[p + 1]);
        const auto lineFeeds =
            std::count(text.begin() + std::ptrdiff_t(starts[p]), text.end(), '\n');
        parts[p] = PartReader(head.name(), std::size_t(lineFeeds));
        LineEnds partEnds(text, starts[p]);
        ReadLines(text, starts[p], partEnds, parts[p]);
    });
    std::size_t texts = head.texts().size();
    for (PartReader& part : parts)
        texts += part.texts().size();
    PartsTaker taker(head.name(), texts);
    taker.take(head);
    for (PartReader& part : parts)
        taker.take(part);
    return taker.finish();
}
