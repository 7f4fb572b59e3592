#include "skinreader.h"

#include "codepage.h"
#include "skinfiles.h"
#include "skinini.h"

#include "document/itemkind.h"
#include "document/units.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSkinHeader = "[Skin_";
constexpr std::string_view kNameKey = "SkinName";
constexpr long long kLargestPixels = 32767;
constexpr std::size_t kNotedKeptLines = 3;

struct Line {
    int number = 0;
    std::string text;  // UTF-8, no line end
};

void SortByLine(std::vector<SkinIniNote>& notes)
{
    std::stable_sort(notes.begin(), notes.end(),
                     [](const SkinIniNote& a, const SkinIniNote& b) { return a.line < b.line; });
}

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimFront(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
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
        !SameLetters(line.substr(0, kSkinHeader.size()), kSkinHeader))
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

// The lines of the file as UTF-8, or the reason they cannot be had.
std::string DecodeLines(std::string_view bytes, std::vector<Line>& lines)
{
    const bool utf8 = bytes.starts_with(kByteOrderMark);
    if (utf8)
        bytes.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string_view raw = bytes.substr(0, end);
        ++number;
        if (utf8) {
            if (!IsUtf8(raw))
                return "The file starts with a UTF-8 byte order mark, but line " +
                       std::to_string(number) + " is not valid UTF-8.";
            lines.push_back({number, std::string(raw)});
        } else {
            DecodedText decoded = FromWindows1252(raw);
            if (!decoded.ok())
                return "Line " + std::to_string(number) + " holds the byte " +
                       ByteText(static_cast<unsigned char>(raw[*decoded.undefinedAt])) +
                       ", which Windows-1252, the code page of skin.ini, leaves undefined.";
            lines.push_back({number, std::move(decoded.utf8)});
        }
        std::size_t next = end;
        if (next < bytes.size())
            next += bytes.substr(next, 2) == "\r\n" ? 2 : 1;
        bytes.remove_prefix(next);
    }
    return {};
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
std::optional<std::int32_t> ReadColour(std::string_view text)
{
    text = Trim(text);
    if (text.size() < 3 || text.size() > 8 || !SameLetters(text.substr(0, 2), "0x"))
        return std::nullopt;
    text.remove_prefix(2);
    std::uint32_t rgb = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, rgb, 16);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return static_cast<std::int32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16);
}

std::size_t CodePointCount(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The kind whose caption this is: a template caption, or "<Space" with one drive character.
const ItemKind* KindOfCaption(std::string_view caption)
{
    for (const ItemKind& kind : kItemKinds)
        if (&kind != &kSpaceKind && caption == kind.caption)
            return &kind;
    constexpr std::string_view open = "<Space";
    if (caption.size() > open.size() + 1 && caption.starts_with(open) && caption.ends_with('>') &&
        CodePointCount(caption.substr(open.size(), caption.size() - open.size() - 1)) == 1)
        return &kSpaceKind;
    return nullptr;
}

// A Text line's value as an item, kind and index aside.
std::optional<SkinItem> ReadItem(std::string_view value)
{
    std::array<std::string_view, 5> fields;
    for (std::string_view& field : fields) {
        const std::size_t comma = value.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        field = value.substr(0, comma);
        value.remove_prefix(comma + 1);
    }
    value = Trim(value);
    const std::size_t close = value.rfind('"');
    if (value.empty() || value.front() != '"' || close != value.size() - 1 || close == 0)
        return std::nullopt;

    SkinItem item;
    item.Caption = value.substr(1, close - 1);
    item.Kind = KindOfCaption(item.Caption);
    const auto x = ReadInteger(fields[0], kLargestPixels);
    const auto y = ReadInteger(fields[1], kLargestPixels);
    const auto colour = ReadColour(fields[3]);
    const auto alignment = ReadInt16(fields[4]);
    if (!item.Kind || !x || !y || !colour || !alignment)
        return std::nullopt;
    item.Width = item.Kind->width;
    item.Tag = fields[2];
    item.ForeColor = *colour;
    item.Alignment = *alignment;
    // The writer adds the width, converted on its own, to a right-aligned left edge.
    const double left = item.rightAligned() ? *x - ToSkinX(item.Width) : *x;
    item.Left = SkinPixelsToCanvasTwips(left);
    item.Top = SkinPixelsToCanvasTwips(*y);
    return item;
}

// Reads the lines of one file into a skin, keeping what it does not model.
class SkinLinesReader {
public:
    SkinLinesReader(std::string skinName, SkinFile& file, std::vector<SkinIniNote>& notes)
        : m_file(file), m_notes(notes), m_picturePath("\\skin\\" + skinName + '\\')
    {
        ProjectSettings& s = m_file.settings;
        s.SkinName = std::move(skinName);
        s.LogoType = -1;
        s.DefColor = "16777215";
        s.DefTrans = "0.5";
        s.DefAlign = "0";
        // A value that would be written as nothing does not read: its line is kept instead.
        m_keys = {{
            {"LogoType", [&s](std::string_view v) { return ReadLogo(v, s.LogoType); }},
            {"Main", [this, &s](std::string_view v) { return readPicture(v, s.BackTitle); }},
            {"Launch", [this, &s](std::string_view v) { return readPicture(v, s.LaunchTitle); }},
            {"BarColor1", [&s](std::string_view v) { return ReadColourText(v, s.BarColor1); }},
            {"BarColor2", [&s](std::string_view v) { return ReadColourText(v, s.BarColor2); }},
            {"BarTrans", [&s](std::string_view v) { return ReadPlain(v, s.BarTrans); }},
            {"MenuColor1", [&s](std::string_view v) { return ReadColourText(v, s.MenuColor1); }},
            {"MenuColor2", [&s](std::string_view v) { return ReadColourText(v, s.MenuColor2); }},
        }};
    }

    void read(const std::vector<Line>& lines, std::size_t skinHeader)
    {
        bool otherSection = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (Trim(line.text).empty())
                continue;
            if (IsHeader(line.text))
                otherSection = i != skinHeader;
            if (i == skinHeader || (!otherSection && readLine(line)))
                continue;
            m_kept.push_back(&line);
            m_file.settings.KeptLines.push_back(line.text);
        }
        for (const auto& items : m_items)
            m_file.items.insert(m_file.items.end(), items.begin(), items.end());
        if (!m_nameLineSeen)
            note(lines[skinHeader].number,
                 "There is no line " + nameLine() + "; the next save writes one.");
        noteKeptLines();
        SortByLine(m_notes);
    }

    // The line the picture key was read from, 0 when none was.
    int pictureLine(std::string_view key) const
    {
        const auto it =
            std::find_if(m_keys.begin(), m_keys.end(), [&](const Key& k) { return k.name == key; });
        return it->line;
    }

private:
    struct Key {
        std::string_view name;
        std::function<bool(std::string_view)> read;
        int line = 0;
    };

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

    static bool ReadColourText(std::string_view value, std::string& text)
    {
        return value.size() > 2 && SameLetters(value.substr(0, 2), "0x") &&
               ReadPlain(value.substr(2), text);
    }

    bool readPicture(std::string_view value, std::string& title) const
    {
        value = Trim(value);
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            return false;
        value = value.substr(1, value.size() - 2);
        return value.starts_with(m_picturePath) &&
               ReadPlain(value.substr(m_picturePath.size()), title);
    }

    std::string nameLine() const
    {
        const std::string& name = m_file.settings.SkinName;
        return std::string(kNameKey) + " \"" + name + "\",\"" + name + '"';
    }

    // True when the line is modelled.
    bool readLine(const Line& line)
    {
        const std::string_view text = TrimFront(line.text);
        const std::string_view word = text.substr(0, text.find_first_of(" \t=\""));
        if (SameLetters(word, kNameKey))
            return readNameLine(line, text.substr(word.size()));

        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            return false;
        const std::string_view key = Trim(text.substr(0, equals));
        const std::string_view value = TrimFront(text.substr(equals + 1));
        if (SameLetters(key, "Text"))
            return readText(value);
        for (Key& k : m_keys) {
            if (SameLetters(key, k.name) && k.line == 0 && k.read(value)) {
                k.line = line.number;
                return true;
            }
        }
        return false;
    }

    bool readNameLine(const Line& line, std::string_view rest)
    {
        if (m_nameLineSeen)
            return false;
        m_nameLineSeen = true;
        rest = Trim(rest);
        if (rest.starts_with('='))
            rest = Trim(rest.substr(1));
        const std::string& name = m_file.settings.SkinName;
        if (rest != '"' + name + "\",\"" + name + '"')
            note(line.number, "The name line should read " + nameLine() +
                                  " for the section [Skin_" + name +
                                  "]; the next save writes it so.");
        return true;
    }

    bool readText(std::string_view value)
    {
        std::optional<SkinItem> item = ReadItem(value);
        if (!item)
            return false;
        auto& items = m_items[KindOrder(*item->Kind)];
        if (items.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
            return false;
        item->Index = static_cast<std::int16_t>(items.size() + 1);
        items.push_back(std::move(*item));
        return true;
    }

    void noteKeptLines()
    {
        if (m_kept.empty())
            return;
        const std::size_t count = m_kept.size();
        std::string text = count == 1 ? "1 line is" : std::to_string(count) + " lines are";
        text += " not part of the skin as Tavel knows it and will be written back unchanged "
                "after the skin's lines: ";
        for (std::size_t i = 0; i < std::min(count, kNotedKeptLines); ++i)
            text += (i ? "; line " : "line ") + std::to_string(m_kept[i]->number) + ": " +
                    m_kept[i]->text;
        if (count > kNotedKeptLines)
            text += "; and " + std::to_string(count - kNotedKeptLines) + " more";
        note(m_kept.front()->number, text + '.');
    }

    void note(int line, std::string text) { m_notes.push_back({line, std::move(text)}); }

    SkinFile& m_file;
    std::vector<SkinIniNote>& m_notes;
    const std::string m_picturePath;
    std::array<Key, 8> m_keys;
    std::array<std::vector<SkinItem>, kItemKinds.size()> m_items;
    std::vector<const Line*> m_kept;
    bool m_nameLineSeen = false;
};

struct PictureLines {
    int back = 0;
    int launch = 0;
};

SkinIniReading ReadBytes(std::string_view bytes, PictureLines& pictureLines)
{
    SkinIniReading reading;
    std::vector<Line> lines;
    reading.refusal = DecodeLines(bytes, lines);
    if (!reading.ok())
        return reading;
    std::optional<std::string> name;
    std::size_t header = 0;
    for (; header < lines.size() && !name; ++header)
        name = SkinHeaderName(lines[header].text);
    if (!name) {
        reading.refusal = "The file has no [Skin_...] section, the section that holds a skin.";
        return reading;
    }
    SkinLinesReader reader(std::move(*name), reading.file, reading.notes);
    reader.read(lines, header - 1);
    pictureLines = {reader.pictureLine("Main"), reader.pictureLine("Launch")};
    return reading;
}

SkinIniReading Refusal(std::string reason)
{
    SkinIniReading reading;
    reading.refusal = std::move(reason);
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

// Finds the picture a Main or Launch line names, or leaves it out with a note.
void FindPicture(std::string& title, std::string& file, std::string_view role, std::string_view key,
                 int line, const std::vector<fs::path>& folders,
                 const std::function<bool(const fs::path&)>& pictureLoads,
                 std::vector<SkinIniNote>& notes)
{
    if (title.empty())
        return;
    std::string places;
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / PathFromUtf8(title);
        std::error_code error;
        if (fs::is_regular_file(candidate, error) && pictureLoads(candidate)) {
            file = Utf8FromPath(candidate);
            return;
        }
        places += (places.empty() ? "" : " or ") + Utf8FromPath(folder);
    }
    notes.push_back({line, "The " + std::string(role) + " picture " + title +
                               " was not found as a picture Tavel can load in " + places +
                               "; its " + std::string(key) +
                               " line will be left out of the next save unless the picture "
                               "is chosen again."});
    title.clear();
}

} // namespace

SkinIniReading ReadSkinIni(std::string_view bytes)
{
    PictureLines unused;
    return ReadBytes(bytes, unused);
}

SkinIniReading OpenSkinIni(const fs::path& iniFile,
                           const std::function<bool(const fs::path&)>& pictureLoads)
{
    std::string bytes;
    std::string refusal = ReadWholeFile(iniFile, bytes);
    if (!refusal.empty())
        return Refusal(std::move(refusal));
    PictureLines pictureLines;
    SkinIniReading reading = ReadBytes(bytes, pictureLines);
    if (!reading.ok())
        return reading;

    ProjectSettings& s = reading.file.settings;
    std::error_code error;
    fs::path absolute = fs::absolute(iniFile, error);
    if (error)
        absolute = iniFile;
    const fs::path folder = absolute.lexically_normal().parent_path();
    const bool skinFolder = !s.SkinName.empty() && folder.filename() == PathFromUtf8(s.SkinName);
    const fs::path workDir = skinFolder ? folder.parent_path() : folder;
    s.WorkDir = Utf8FromPath(workDir);

    std::vector<fs::path> folders{folder};
    if (!skinFolder && !s.SkinName.empty())
        folders.push_back(workDir / PathFromUtf8(s.SkinName));
    FindPicture(s.BackTitle, s.BackFile, "background", "Main", pictureLines.back, folders,
                pictureLoads, reading.notes);
    FindPicture(s.LaunchTitle, s.LaunchFile, "launch", "Launch", pictureLines.launch, folders,
                pictureLoads, reading.notes);
    SortByLine(reading.notes);
    return reading;
}
