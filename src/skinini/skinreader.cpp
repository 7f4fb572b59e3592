#include "skinreader.h"

#include "codepage.h"
#include "consoleskin.h"
#include "lineends.h"
#include "settingkeys.h"
#include "skinfiles.h"
#include "skinini.h"

#include "document/captions.h"
#include "document/excerpt.h"
#include "document/inparts.h"
#include "document/itemkind.h"
#include "document/modcolor.h"
#include "document/numbertext.h"
#include "document/stacking.h"
#include "document/textrules.h"
#include "document/units.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSkinHeader = "[Skin_";
constexpr std::string_view kNameKey = "SkinName";
constexpr long long kLargestPixels = 32767;
constexpr std::size_t kNotedKeptLines = 3;
// Lines read as one part of a large file, side by side with the other parts:
// enough that handing one to another thread costs little beside it.
constexpr std::size_t kLinesPerPart = 1024;

struct Line {
    int number = 0;
    std::string_view text; // UTF-8, no line end; in the file's bytes or SplitFile::decoded
};

void SortByLine(std::vector<SkinIniNote>& notes)
{
    std::stable_sort(notes.begin(), notes.end(),
                     [](const SkinIniNote& a, const SkinIniNote& b) { return a.line < b.line; });
}

bool IsHeader(std::string_view line)
{
    line = Trim(line);
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The skin's name from a "[Skin_<name>]" header; nothing for any other line.
std::optional<std::string> SkinHeaderName(std::string_view line)
{
    line = Trim(line);
    if (!IsHeader(line) || line.size() <= kSkinHeader.size() ||
        !SameInAnyCase(line.substr(0, kSkinHeader.size()), kSkinHeader))
        return std::nullopt;
    line.remove_prefix(kSkinHeader.size());
    line.remove_suffix(1);
    return std::string(line);
}

std::string ByteText(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// The text's lines without their ends, which are CR LF, LF or CR.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    LineEnds ends(text);
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(ends.next(from), text.size());
        lines.push_back(text.substr(from, end - from));
        from = end;
        if (from < text.size())
            from += text.substr(from, 2) == "\r\n" ? 2 : 1;
    }
    return lines;
}

// The lines of the file as UTF-8, or the reason they cannot be had. A line that
// is UTF-8 as it stands is left where it is; decoded holds the others.
std::string DecodeLines(std::string_view bytes, std::vector<Line>& lines,
                        std::deque<std::string>& decoded)
{
    // Read as Windows-1252, every other byte would be a NUL and nothing would read.
    if (StartsAsUtf16(bytes))
        return "Tavel cannot read this file: it is UTF-16 text; save it as Windows-1252 or UTF-8.";
    const bool utf8 = bytes.starts_with(kByteOrderMark);
    if (utf8)
        bytes.remove_prefix(kByteOrderMark.size());
    const std::vector<std::string_view> raws = SplitLines(bytes);
    lines.reserve(raws.size());
    int number = 0;
    for (const std::string_view raw : raws) {
        ++number;
        if (utf8) {
            if (!IsUtf8(raw))
                return "The file starts with a UTF-8 byte order mark, but line " +
                       std::to_string(number) + " is not valid UTF-8.";
            lines.push_back({number, raw});
        } else if (AsciiLength(raw) == raw.size()) {
            lines.push_back({number, raw});
        } else {
            DecodedText line = FromWindows1252(raw);
            if (!line.ok())
                return "Line " + std::to_string(number) + " holds the byte " +
                       ByteText(static_cast<unsigned char>(raw[*line.undefinedAt])) +
                       ", which Windows-1252, the code page of skin.ini, leaves undefined.";
            lines.push_back({number, decoded.emplace_back(std::move(line.utf8))});
        }
    }
    return {};
}

// A "key = value" line's key, blanks around it dropped, and its value, blanks before it dropped.
struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> SplitKey(std::string_view text)
{
    text = TrimFront(text);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{Trim(text.substr(0, equals)), TrimFront(text.substr(equals + 1))};
}

bool IsTextKey(std::string_view key)
{
    return SameInAnyCase(key, "Text");
}

// A whole number with blanks around it, within +-largest.
std::optional<long long> ReadInteger(std::string_view text, long long largest)
{
    text = Trim(text);
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < -largest ||
        value > largest)
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> ReadInt16(std::string_view text)
{
    const auto value = ReadInteger(text, std::numeric_limits<std::int16_t>::max() + 1LL);
    if (!value || *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

// "0xRRGGBB" as the colour number 0x00BBGGRR.
std::optional<std::int32_t> ReadColor(std::string_view text)
{
    text = Trim(text);
    if (text.size() < 3 || text.size() > 8 || !SameInAnyCase(text.substr(0, 2), "0x"))
        return std::nullopt;
    text.remove_prefix(2);
    std::uint32_t rgb = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, rgb, 16);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return static_cast<std::int32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16);
}

// A Text line's colour field as Tavel reads it: "0x" and hex digits, or decimal.
std::optional<std::int32_t> ReadColorField(std::string_view text)
{
    if (const auto hex = ReadColor(text))
        return hex;
    const auto decimal = ReadInteger(text, 0xFFFFFF);
    if (!decimal || *decimal < 0)
        return std::nullopt;
    const auto rgb = static_cast<std::uint32_t>(*decimal);
    return static_cast<std::int32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16);
}

std::uint32_t RgbOf(std::int32_t colour)
{
    const auto bgr = static_cast<std::uint32_t>(colour);
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16;
}

std::optional<double> ReadPosition(std::string_view text)
{
    // Whole pixels, as Tavel writes them, are read at once.
    if (const auto whole = ReadInteger(text, kLargestPixels))
        return double(*whole);
    const auto value = ReadDecimal(text);
    return value && std::fabs(*value) <= kLargestPixels ? value : std::nullopt;
}

// The text is the whole number as Tavel writes it.
bool WrittenAs(std::string_view text, double whole)
{
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr;
    return text == std::string_view(digits, std::size_t(end - digits));
}

std::string NumberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// What the console makes of a Text line whose fields it does not split as
// Tavel does; empty when it splits them alike. A caption the console cuts at
// a comma or a quotation mark is Tavel's to read as written, as it writes it,
// and Check Skin's to tell of.
std::string Misreading(const ConsoleText& text)
{
    if (text.fields < 6)
        return "it has " + std::to_string(text.fields) +
               " fields where the console reads six (x, y, transparency, colour, alignment and "
               "caption), so the console reads the missing ones as nothing";
    // Numbers skip a blank before them; the colour and the caption do not.
    constexpr unsigned kColorAndCaption = 1u << 3 | 1u << 5;
    if (text.blankFields & kColorAndCaption)
        return "the console does not skip a blank after a comma: one before the colour makes it "
               "black and one before the caption shows a single blank instead";
    if (!text.closed)
        return "its caption has no closing quotation mark, so the console reads it to the end of "
               "the line";
    return {};
}

// The console's reading of a Text line, made when it is first asked for;
// nullptr for a line the console splits, which is Tavel's to read as written.
using ConsoleReading = std::function<const ConsoleText*()>;

// A Text line's value as an item, index aside, when Tavel can read each of its
// fields and the console reads them alike; misreading says what the console
// does otherwise. A line in the form Tavel writes the console reads as
// written; any other is compared with the console's reading.
std::optional<SkinItem> ReadItem(std::string_view value, const ConsoleReading& console,
                                 std::string& misreading)
{
    std::array<std::string_view, 5> fields;
    for (std::string_view& field : fields) {
        const std::size_t comma = value.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        field = value.substr(0, comma);
        value.remove_prefix(comma + 1);
    }
    const bool quoteAfterComma = value.starts_with('"');
    value = Trim(value);
    const std::size_t close = value.rfind('"');
    if (value.empty() || value.front() != '"' || close != value.size() - 1 || close == 0)
        return std::nullopt;

    SkinItem item;
    item.Caption = value.substr(1, close - 1);
    const auto x = ReadPosition(fields[0]);
    const auto y = ReadPosition(fields[1]);
    const auto colour = ReadColorField(fields[3]);
    const auto alignment = ReadInt16(fields[4]);
    if (!x || !y || !colour || !alignment)
        return std::nullopt;
    item.Kind = KindOfText(item.Caption, *alignment);
    item.Width = item.Kind ? item.Kind->width : 0;
    item.Tag = fields[2];
    item.ForeColor = *colour;
    item.Alignment = *alignment;
    // The writer adds the width, converted on its own, to a right-aligned left edge.
    const double left = item.rightAligned() ? *x - ToSkinX(item.Width) : *x;
    item.Left = SkinPixelsToCanvasTwips(left);
    item.Top = SkinPixelsToCanvasTwips(*y);

    const double skinX = SkinX(item), skinY = ToSkinY(item.Top);
    const std::string_view colourText = fields[3];
    if (quoteAfterComma && WrittenAs(fields[0], skinX) && WrittenAs(fields[1], skinY) &&
        colourText.starts_with("0x") && colourText.substr(2) == ColorToHex(item.ForeColor) &&
        WrittenAs(fields[4], item.Alignment))
        return item;

    if (const ConsoleText* read = console()) {
        misreading = Misreading(*read);
        const auto flags =
            static_cast<unsigned>(*alignment) & (kAlignRight | kAlignCentre | kAlignMiddle);
        if (misreading.empty() && (*x != read->x || *y != read->y || RgbOf(*colour) != read->rgb ||
                                   flags != read->flags)) {
            char rgb[16];
            std::snprintf(rgb, sizeof rgb, "0x%06X", static_cast<unsigned>(read->rgb));
            misreading = "the console reads it as x " + NumberText(read->x) + ", y " +
                         NumberText(read->y) + ", colour " + rgb + " and alignment " +
                         std::to_string(read->flags);
        }
        if (!misreading.empty())
            return std::nullopt;
    }
    // Only a line written otherwise than Tavel writes it holds its texts.
    item.Written = std::make_shared<const WrittenFields>(
        WrittenFields{{std::string(fields[0]), skinX},
                      {std::string(fields[1]), skinY},
                      {std::string(fields[3]), double(item.ForeColor)},
                      {std::string(fields[4]), double(item.Alignment)}});
    return item;
}

// What a Text line reads as: its item, index aside; or, for a line the
// console misreads, what the console does with it and no item.
struct TextReading {
    std::optional<SkinItem> item;
    std::string misreading;
};

TextReading ReadText(const Line& line, std::string_view value)
{
    std::optional<ConsoleText> console;
    const ConsoleReading reading = [&]() -> const ConsoleText* {
        if (!console)
            console = ReadTextLine(line.text, line.number);
        return console->split ? nullptr : &*console;
    };
    TextReading read;
    read.item = ReadItem(value, reading, read.misreading);
    // A line Tavel cannot read may be one the console misreads.
    if (!read.item && read.misreading.empty())
        if (const ConsoleText* console = reading())
            read.misreading = Misreading(*console);
    return read;
}

// A picture line's key and the words that name its picture in notes.
struct PictureKey {
    SkinKey key;
    KeptLine::Role role;
    std::string_view picture; // "background" or "launch"

    std::string_view name() const { return kSkinKeyNames[static_cast<std::size_t>(key)]; }
};

constexpr PictureKey kBackground{SkinKey::Main, KeptLine::Role::Background, "background"};
constexpr PictureKey kLaunch{SkinKey::Launch, KeptLine::Role::Launch, "launch"};

// What a picture line's path starts with: "\skin\<name>\".
std::string PicturePath(std::string_view skinName)
{
    return "\\skin\\" + std::string(skinName) + '\\';
}

// The name of the picture a picture line's value names in the skin's folder, whose path is
// picturePath; nothing when it names none. The path's start in any letter case, as the
// console's disk takes it; ASCII letters are folded, the only letters the console takes in
// a name.
std::optional<std::string_view> PictureNamed(std::string_view value, std::string_view picturePath)
{
    value = Trim(value);
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::nullopt;
    value = value.substr(1, value.size() - 2);
    if (value.size() <= picturePath.size() ||
        !SameInAnyCase(value.substr(0, picturePath.size()), picturePath))
        return std::nullopt;
    return value.substr(picturePath.size());
}

// How a note on a picture that cannot be used ends.
std::string KeptUntilChosen(const PictureKey& key)
{
    return "; its " + std::string(key.name()) +
           " line is kept as it is until you choose the picture again.";
}

// What became of a picture line's name: the picture's name and file, or none.
struct FoundPicture {
    std::string title; // the name of the file found; empty when none was
    std::string file;
    std::string note; // said of the line, found or not; may be empty
};

using PictureFinder = std::function<FoundPicture(const PictureKey&, const std::string& title)>;

// The decoded file and where the skin's section begins.
// A file's lines; they view the bytes it was split from, which outlive it.
struct SplitFile {
    std::string refusal;
    std::vector<Line> lines;
    std::deque<std::string> decoded; // lines that are not UTF-8 as they stand; never moved
    std::size_t header = 0;          // the skin's header line
    std::string skinName;
};

SplitFile Split(std::string_view bytes)
{
    SplitFile split;
    split.refusal = DecodeLines(bytes, split.lines, split.decoded);
    if (!split.refusal.empty())
        return split;
    for (; split.header < split.lines.size(); ++split.header) {
        if (std::optional<std::string> name = SkinHeaderName(split.lines[split.header].text)) {
            split.skinName = std::move(*name);
            return split;
        }
    }
    split.refusal = "The file has no [Skin_...] section, the section that holds a skin.";
    return split;
}

// The first word of the line is the name line's key.
bool IsNameLine(std::string_view text)
{
    text = TrimFront(text);
    return SameInAnyCase(text.substr(0, text.find_first_of(" \t=\"")), kNameKey);
}

// The readings of the Text lines from a line on. Each Text line reads alike
// wherever it stands, so a large file's are read in parts side by side; each
// part holds its Text lines alone, so that the others cost it nothing.
class TextReadings {
public:
    TextReadings(const std::vector<Line>& lines, std::size_t from)
        : m_parts((lines.size() - from + kLinesPerPart - 1) / kLinesPerPart)
    {
        RunInParts(m_parts.size(), [&](std::size_t p) {
            Part& part = m_parts[p];
            const std::size_t begin = from + p * kLinesPerPart;
            const std::size_t end = std::min(lines.size(), begin + kLinesPerPart);
            // A skin's lines are nearly all Text lines.
            part.lines.reserve(end - begin);
            part.readings.reserve(end - begin);
            for (std::size_t i = begin; i < end; ++i) {
                const std::string_view text = TrimFront(lines[i].text);
                if (IsNameLine(text))
                    continue;
                if (const std::optional<KeyLine> split = SplitKey(text);
                    split && IsTextKey(split->key)) {
                    part.lines.push_back(i);
                    part.readings.push_back(ReadText(lines[i], split->value));
                }
            }
        });
    }

    // The reading of line i when it is a Text line, else nullptr; asked for in line
    // order, which passes by the readings of the lines before i. It stays where it is.
    TextReading* of(std::size_t i)
    {
        for (; m_part < m_parts.size(); ++m_part, m_next = 0) {
            const Part& part = m_parts[m_part];
            while (m_next < part.lines.size() && part.lines[m_next] < i)
                ++m_next;
            if (m_next < part.lines.size())
                return part.lines[m_next] == i ? &m_parts[m_part].readings[m_next++] : nullptr;
        }
        return nullptr;
    }

private:
    struct Part {
        std::vector<std::size_t> lines; // of the file, each a Text line
        std::vector<TextReading> readings;
    };

    std::vector<Part> m_parts;
    std::size_t m_part = 0; // where of() looks first
    std::size_t m_next = 0;
};

// What became of a line of the skin's section.
struct LineFate {
    bool modelled = false;
    std::uint32_t place = kHeadPlace; // modelled, its place; kept, the least place it goes before
    KeptLine::Role role = KeptLine::Role::None;
    bool noted = false; // kept with a note of its own
};

// Reads the lines of one file into a skin, keeping what it does not model.
class SkinLinesReader {
public:
    SkinLinesReader(std::string skinName, SkinFile& file, std::vector<SkinIniNote>& notes,
                    PictureFinder findPicture)
        : m_file(file), m_notes(notes), m_picturePath(PicturePath(skinName)),
          m_findPicture(std::move(findPicture))
    {
        ProjectSettings& s = m_file.settings;
        s.SkinName = std::move(skinName);
        s.LogoType = -1;
        ResetAttributes(s);
        for (const KeyField& field : kKeyFields)
            m_keys[static_cast<std::size_t>(field.key)] = {field.key, readerOf(field)};
    }

    void read(const std::vector<Line>& lines, std::size_t skinHeader)
    {
        // The dashboard reads nothing before the name line, when it comes before the header.
        std::size_t nameAt = 0;
        while (nameAt < skinHeader && !IsNameLine(lines[nameAt].text))
            ++nameAt;
        if (nameAt == skinHeader)
            nameAt = 0;

        TextReadings texts(lines, nameAt);
        KeptLine::Part part = KeptLine::Part::Skin;
        std::uint32_t least = kHeadPlace;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (Trim(line.text).empty())
                continue;
            if (i < nameAt) {
                keep(line, KeptLine::Part::BeforeName);
                continue;
            }
            if (i == skinHeader) {
                part = KeptLine::Part::Skin;
                least = kBodyPlace;
                settle(kHeadPlace);
                continue;
            }
            if (IsHeader(line.text))
                part = i < skinHeader ? KeptLine::Part::BeforeSkin : KeptLine::Part::AfterSkin;
            if (part != KeptLine::Part::Skin) {
                keep(line, part);
                continue;
            }
            TextReading* text = texts.of(i);
            const LineFate fate = text ? readText(line, *text) : readLine(line);
            if (fate.modelled) {
                settle(fate.place);
                continue;
            }
            m_pending.push_back(m_file.settings.KeptLines.size());
            keep(line, part, std::max(fate.place, least), fate.role, fate.noted);
        }
        settle(kEndPlace);
        takeBarAlpha();
        std::size_t count = 0;
        for (const auto& items : m_items)
            count += items.size();
        m_file.items.reserve(count);
        for (const auto& items : m_items)
            for (SkinItem* item : items)
                m_file.items.push_back(std::move(*item));
        placeKeptLines();
        if (!m_nameLineSeen)
            note(lines[skinHeader].number,
                 "There is no line " + nameLine() + "; the next save writes one.");
        noteKeptLines();
        SortByLine(m_notes);
    }

private:
    struct Key {
        SkinKey key = SkinKey::LogoType;
        std::function<LineFate(std::string_view)> read;
        int line = 0; // where the key's line stood; 0 until it is read
    };

    static LineFate ModelledIf(bool read, SkinKey key)
    {
        return read ? LineFate{true, PlaceOfKey(key)} : LineFate{};
    }

    // A value that would be written as nothing does not read: its line is kept instead.
    std::function<LineFate(std::string_view)> readerOf(const KeyField& field)
    {
        ProjectSettings& s = m_file.settings;
        const SkinKey key = field.key;
        switch (field.form) {
        case KeyForm::Logo:
            return
                [key, &s](std::string_view v) { return ModelledIf(ReadLogo(v, s.LogoType), key); };
        case KeyForm::Picture:
            return [this, field, &s](std::string_view v) {
                return readPicture(v, field.key == SkinKey::Main ? kBackground : kLaunch,
                                   s.*field.value, s.*field.file);
            };
        case KeyForm::Color:
        case KeyForm::Plain:
            break;
        }
        // BarAlpha waits until the whole section is read, to be taken over BarTrans.
        std::string& value = key == SkinKey::BarAlpha ? m_barAlpha : s.*field.value;
        const auto read = field.form == KeyForm::Color ? ReadColorText : ReadPlain;
        return [key, &value, read](std::string_view v) { return ModelledIf(read(v, value), key); };
    }

    static bool ReadLogo(std::string_view value, std::int16_t& logo)
    {
        const auto number = ReadInt16(value);
        if (!number || *number == -1)
            return false;
        logo = *number;
        return true;
    }

    static bool ReadPlain(std::string_view value, std::string& text)
    {
        if (value.empty())
            return false;
        text = value;
        return true;
    }

    static bool ReadColorText(std::string_view value, std::string& text)
    {
        return value.size() > 2 && SameInAnyCase(value.substr(0, 2), "0x") &&
               ReadPlain(value.substr(2), text);
    }

    LineFate readPicture(std::string_view value, const PictureKey& key, std::string& title,
                         std::string& file)
    {
        const std::optional<std::string_view> picture = PictureNamed(value, m_picturePath);
        if (!picture)
            return {};
        const std::string named(*picture);
        const LineFate kept{false, kHeadPlace, key.role};
        if (const std::string problem = FileNameProblem(named); !problem.empty()) {
            note(m_line, "The " + std::string(key.picture) + " picture " + Excerpt(named) +
                             " cannot be used: it " + problem + KeptUntilChosen(key));
            return kept;
        }
        FoundPicture found = m_findPicture(key, named);
        if (!found.note.empty())
            note(m_line, std::move(found.note));
        if (found.title.empty())
            return kept;
        title = std::move(found.title);
        file = std::move(found.file);
        return {true, PlaceOfKey(key.key)};
    }

    std::string nameLine() const
    {
        const std::string name = Excerpt(m_file.settings.SkinName);
        return std::string(kNameKey) + " \"" + name + "\",\"" + name + '"';
    }

    LineFate readLine(const Line& line)
    {
        const std::string_view text = TrimFront(line.text);
        if (IsNameLine(text))
            return readNameLine(line, text.substr(kNameKey.size()));

        const std::optional<KeyLine> split = SplitKey(text);
        if (!split)
            return {};
        for (Key& k : m_keys) {
            if (!SameInAnyCase(split->key, kSkinKeyNames[static_cast<std::size_t>(k.key)]))
                continue;
            // A key counts the first time it reads; a later line goes behind that one.
            if (k.line != 0)
                return {false, PlaceBehind(PlaceOfKey(k.key))};
            m_line = line.number;
            const LineFate fate = k.read(split->value);
            if (fate.modelled || fate.role != KeptLine::Role::None)
                k.line = line.number;
            return fate;
        }
        return {};
    }

    LineFate readNameLine(const Line& line, std::string_view rest)
    {
        if (m_nameLineSeen)
            return {};
        m_nameLineSeen = true;
        rest = Trim(rest);
        if (rest.starts_with('='))
            rest = Trim(rest.substr(1));
        const std::string& name = m_file.settings.SkinName;
        if (rest != '"' + name + "\",\"" + name + '"')
            note(line.number, "The name line should read " + nameLine() +
                                  " for the section [Skin_" + Excerpt(name) +
                                  "]; the next save writes it so.");
        return {true, kHeadPlace};
    }

    // Takes the reading's item, which stays where it is until the items are gathered.
    LineFate readText(const Line& line, TextReading& read)
    {
        if (!read.misreading.empty()) {
            note(line.number, "The console misreads this Text line, so Tavel keeps it as it is, "
                              "off the canvas: " +
                                  read.misreading + '.');
            LineFate kept;
            kept.noted = true;
            return kept;
        }
        std::optional<SkinItem>& item = read.item;
        if (!item)
            return {};
        const std::size_t group = WriteGroup(item->Kind);
        auto& items = m_items[group];
        constexpr auto most = std::numeric_limits<std::int16_t>::max();
        if (items.size() >= static_cast<std::size_t>(most))
            return {false, PlaceBehind(WritePlace(group, most))};
        item->Index = static_cast<std::int16_t>(items.size() + 1);
        items.push_back(&*item);
        return {true, WritePlace(*item)};
    }

    void keep(const Line& line, KeptLine::Part part, std::uint32_t before = kHeadPlace,
              KeptLine::Role role = KeptLine::Role::None, bool noted = false)
    {
        m_file.settings.KeptLines.push_back({std::string(line.text), part, before, role});
        if (role == KeptLine::Role::None && !noted)
            m_kept.push_back(&line);
    }

    // The kept lines of the section since the last modelled line go before this place.
    void settle(std::uint32_t place)
    {
        for (const std::size_t i : m_pending) {
            std::uint32_t& before = m_file.settings.KeptLines[i].before;
            before = std::max(before, place);
        }
        m_pending.clear();
    }

    // Each kept line of the section goes no earlier than the one before it, so
    // they keep their order, and before a line that is written, so that
    // reading again finds it before the same line.
    void placeKeptLines()
    {
        ProjectSettings& s = m_file.settings;
        std::vector<std::uint32_t> written{kHeadPlace};
        for (const SkinItem& item : m_file.items)
            written.push_back(WritePlace(item));
        for (std::size_t k = 0; k < kSkinKeyNames.size(); ++k)
            if (WritesKey(s, static_cast<SkinKey>(k)))
                written.push_back(PlaceOfKey(static_cast<SkinKey>(k)));
        std::uint32_t least = kHeadPlace;
        for (KeptLine& line : s.KeptLines) {
            if (line.part != KeptLine::Part::Skin)
                continue;
            least = std::max(least, line.before);
            const auto next = std::lower_bound(written.begin(), written.end(), least);
            line.before = next == written.end() ? kEndPlace : *next;
        }
        // In the order they are written, which reading the saved file gives again.
        const auto rank = [](const KeptLine& line) {
            switch (line.part) {
            case KeptLine::Part::BeforeName:
                return 0;
            case KeptLine::Part::Skin:
                return line.before == kHeadPlace ? 1 : 3;
            case KeptLine::Part::BeforeSkin:
                return 2;
            case KeptLine::Part::AfterSkin:
                break;
            }
            return 4;
        };
        std::stable_sort(s.KeptLines.begin(), s.KeptLines.end(),
                         [&](const KeptLine& a, const KeptLine& b) { return rank(a) < rank(b); });
    }

    void noteKeptLines()
    {
        if (m_kept.empty())
            return;
        const std::size_t count = m_kept.size();
        std::string text = count == 1 ? "1 line is" : std::to_string(count) + " lines are";
        text += " not part of the skin as Tavel knows it and will be written back unchanged "
                "in their place: ";
        for (std::size_t i = 0; i < std::min(count, kNotedKeptLines); ++i)
            text += (i ? "; line " : "line ") + std::to_string(m_kept[i]->number) + ": " +
                    Excerpt(m_kept[i]->text);
        if (count > kNotedKeptLines)
            text += "; and " + std::to_string(count - kNotedKeptLines) + " more";
        note(m_kept.front()->number, text + '.');
    }

    // The console reads the bar's transparency from BarAlpha alone, so where
    // the two lines disagree that is the value, and both are written with it.
    void takeBarAlpha()
    {
        if (m_barAlpha.empty())
            return;
        std::string& barTrans = m_file.settings.BarTrans;
        if (!barTrans.empty() && barTrans != m_barAlpha)
            note(lineOf(SkinKey::BarTrans),
                 "BarTrans = " + Excerpt(barTrans) +
                     " differs from BarAlpha = " + Excerpt(m_barAlpha) +
                     ", the bar transparency the console reads; the next save writes " +
                     Excerpt(m_barAlpha) + " to both.");
        barTrans = m_barAlpha;
    }

    int lineOf(SkinKey key) const
    {
        for (const Key& k : m_keys)
            if (k.key == key)
                return k.line;
        return 0;
    }

    void note(int line, std::string text) { m_notes.push_back({line, std::move(text)}); }

    SkinFile& m_file;
    std::vector<SkinIniNote>& m_notes;
    const std::string m_picturePath;
    const PictureFinder m_findPicture;
    std::array<Key, kSkinKeyNames.size()> m_keys;
    std::array<std::vector<SkinItem*>, kItemGroups> m_items; // by WriteGroup; in read's texts
    std::vector<const Line*>
        m_kept; // noted together: every kept line but the pictures' and misread texts'
    std::vector<std::size_t> m_pending; // kept lines of the section awaiting their place
    int m_line = 0;                     // the line being read
    std::string m_barAlpha;             // the BarAlpha line's value, until it is taken
    bool m_nameLineSeen = false;
};

SkinIniReading Refusal(std::string reason)
{
    SkinIniReading reading;
    reading.refusal = std::move(reason);
    return reading;
}

SkinIniReading ReadLines(SplitFile& split, PictureFinder findPicture)
{
    if (!split.refusal.empty())
        return Refusal(std::move(split.refusal));
    SkinIniReading reading;
    SkinLinesReader reader(std::move(split.skinName), reading.file, reading.notes,
                           std::move(findPicture));
    reader.read(split.lines, split.header);
    return reading;
}

// The whole file, or the reason it cannot be had.
std::string ReadWholeFile(const fs::path& file, std::string& bytes)
{
    const std::string shown = Utf8FromPath(file);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        return "Tavel cannot read " + shown + ": there is no such file.";
    if (error)
        return "Tavel cannot read " + shown + ".";
    if (!fs::is_regular_file(status))
        return shown + " is not a regular file.";
    const std::string tooLarge = shown + " is larger than 16 MB, far more than a skin.ini holds.";
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kLargestSkinIni)
        return error ? "Tavel cannot read " + shown + "." : tooLarge;

    std::ifstream in(file, std::ios::binary);
    bytes.reserve(static_cast<std::size_t>(size));
    std::array<char, 65536> buffer;
    // The file may have grown since its size was taken.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kLargestSkinIni)
            return tooLarge;
    }
    if (!in.is_open() || in.bad())
        return "Tavel cannot read " + shown + ".";
    return {};
}

// The entries in folder whose name is title in any letter case: the name as it
// is first, then the others in byte order. A folder that cannot be listed may
// still hold the name as it is.
std::vector<fs::path> NamedInAnyCase(const fs::path& folder, const std::string& title)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (SameInAnyCase(Utf8FromPath(it->path().filename()), title))
            found.push_back(it->path());
    if (error)
        return {folder / PathFromUtf8(title)};
    const auto rank = [&title](const fs::path& file) {
        const std::string name = Utf8FromPath(file.filename());
        return std::pair(name != title, name);
    };
    std::sort(found.begin(), found.end(),
              [&](const fs::path& a, const fs::path& b) { return rank(a) < rank(b); });
    return found;
}

// Finds the picture a Main or Launch line names in the first folder that holds it.
FoundPicture FindInFolders(const PictureKey& key, const std::string& title,
                           const std::vector<fs::path>& folders,
                           const std::function<bool(const fs::path&)>& pictureLoads)
{
    const std::string named = "The " + std::string(key.picture) + " picture " + Excerpt(title);
    std::string places;
    for (const fs::path& folder : folders) {
        for (const fs::path& candidate : NamedInAnyCase(folder, title)) {
            std::error_code error;
            if (!fs::is_regular_file(candidate, error) || !pictureLoads(candidate))
                continue;
            std::string name = Utf8FromPath(candidate.filename());
            std::string note;
            if (name != title)
                note =
                    named + " was found as " + Excerpt(name) + ", the name the next save writes.";
            return {std::move(name), Utf8FromPath(candidate), std::move(note)};
        }
        places += (places.empty() ? "" : " or ") + Excerpt(Utf8FromPath(folder));
    }
    return {{},
            {},
            named + " was not found as a picture Tavel can load in " + places +
                KeptUntilChosen(key)};
}

// Whether a picture file loads, asked of the caller's function once for each file and
// on one thread at a time, whichever thread asks.
class PictureLoadsOnce {
public:
    explicit PictureLoadsOnce(const std::function<bool(const fs::path&)>& loads) : m_loads(loads) {}

    bool operator()(const fs::path& file)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto known = m_known.find(file); known != m_known.end())
            return known->second;
        const bool loads = m_loads(file);
        m_known.emplace(file, loads);
        return loads;
    }

private:
    const std::function<bool(const fs::path&)>& m_loads;
    std::mutex m_mutex;
    std::map<fs::path, bool> m_known;
};

// Looks, ahead of the reading, for the pictures of the first Main and Launch lines after
// the skin's header that name one: almost always those the reading takes. Decoding them
// takes about as long as reading thousands of Text lines, so they are decoded meanwhile;
// the reading then asks loads of each again, and waits for a decode under way.
void LookAheadForPictures(const std::vector<Line>& lines, std::size_t skinHeader,
                          std::string_view picturePath, const std::vector<fs::path>& folders,
                          PictureLoadsOnce& loads)
{
    const PictureKey* wanted[] = {&kBackground, &kLaunch};
    std::size_t left = std::size(wanted);
    for (std::size_t i = skinHeader + 1; i < lines.size() && left && !IsHeader(lines[i].text);
         ++i) {
        const std::optional<KeyLine> split = SplitKey(lines[i].text);
        if (!split || IsTextKey(split->key))
            continue;
        for (const PictureKey*& key : wanted) {
            if (!key || !SameInAnyCase(split->key, key->name()))
                continue;
            if (const auto named = PictureNamed(split->value, picturePath)) {
                // As the reading, never a name that is not one file name: it may lead
                // out of the folders, or to a device.
                if (FileNameProblem(*named).empty())
                    FindInFolders(*key, std::string(*named), folders, std::ref(loads));
                key = nullptr;
                --left;
            }
        }
    }
}

} // namespace

SkinIniReading ReadSkinIni(std::string_view bytes)
{
    SplitFile split = Split(bytes);
    return ReadLines(split, [](const PictureKey&, const std::string& title) {
        return FoundPicture{title, {}, {}};
    });
}

TextLinesReading ReadTextLines(std::string_view text)
{
    TextLinesReading reading;
    bool anyText = false;
    int number = 0;
    for (const std::string_view raw : SplitLines(text)) {
        ++number;
        if (Trim(raw).empty())
            continue;
        const std::optional<KeyLine> split = SplitKey(raw);
        const bool textLine = split && IsTextKey(split->key);
        anyText = anyText || textLine;
        if (reading.refusedLine != 0)
            continue;
        const Line line{number, raw};
        const TextReading read = textLine ? ReadText(line, split->value) : TextReading{};
        if (read.item) {
            reading.items.push_back(*read.item);
            continue;
        }
        reading.refusedLine = number;
        reading.refusal = !textLine ? "is not a Text line: " + Excerpt(raw)
                          : !read.misreading.empty()
                              ? "is a Text line the console misreads: " + read.misreading
                              : "is not a Text line that Tavel can read: " + Excerpt(raw);
    }
    if (!anyText)
        return {};
    if (!reading.ok())
        reading.items.clear();
    return reading;
}

SkinIniReading OpenSkinIni(const fs::path& iniFile,
                           const std::function<bool(const fs::path&)>& pictureLoads)
{
    std::string bytes;
    std::string refusal = ReadWholeFile(iniFile, bytes);
    if (!refusal.empty())
        return Refusal(std::move(refusal));
    SplitFile split = Split(bytes);
    if (!split.refusal.empty())
        return Refusal(std::move(split.refusal));

    std::error_code error;
    fs::path absolute = fs::absolute(iniFile, error);
    if (error)
        absolute = iniFile;
    const std::string& name = split.skinName;
    const fs::path folder = absolute.lexically_normal().parent_path();
    // The console's disk and Windows ignore letter case, so a skin's folder may be named in any.
    const bool skinFolder = !name.empty() && SameInAnyCase(Utf8FromPath(folder.filename()), name);
    const fs::path workDir = skinFolder ? folder.parent_path() : folder;
    std::vector<fs::path> folders{folder};
    if (!skinFolder && !name.empty())
        for (const fs::path& named : NamedInAnyCase(workDir, name))
            folders.push_back(named);

    PictureLoadsOnce loads(pictureLoads);
    SkinIniReading reading;
    {
        std::jthread lookAhead([&lines = split.lines, header = split.header,
                                picturePath = PicturePath(name), &folders, &loads] {
            try {
                LookAheadForPictures(lines, header, picturePath, folders, loads);
            } catch (...) {
                // Only a guess: the reading asks for what it needs itself, and meets the
                // same failure there.
            }
        });
        reading = ReadLines(split, [&](const PictureKey& key, const std::string& title) {
            return FindInFolders(key, title, folders, std::ref(loads));
        });
    }
    reading.file.settings.WorkDir = Utf8FromPath(workDir);
    return reading;
}
