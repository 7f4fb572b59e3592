#include "skinini/codepage.h"
#include "skinini/skinfiles.h"
#include "skinini/skinini.h"
#include "skinini/skinreader.h"
#include "support/neonskin.h"
#include "support/nightdriveskin.h"

#include "document/itemanswers.h"
#include "document/nudge.h"
#include "document/units.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace fs = std::filesystem;

// QTest stores the cells of a data table as QVariant values, so std::string must be a known
// metatype before addColumn<std::string> and QFETCH(std::string, ...) compile.
Q_DECLARE_METATYPE(std::string)

namespace {

// The document a skin file describes: its settings, then its items added and
// edited in index order.
SkinDocument ToDocument(const SkinFile& file)
{
    SkinDocument document;
    document.replace(file.settings, file.items);
    return document;
}

// The bytes Save INI writes for the document; empty when the code page lacks a character.
std::string SavedBytes(const SkinDocument& document)
{
    // The text gets one more line end than BuildSkinIni gives it. This is why the expected files
    // built with Lines end in an empty string: that last "" stands for the extra CR LF.
    return ToWindows1252(BuildSkinIni(document) + "\r\n").bytes;
}

// What saving the file once read gives; empty when it is refused.
std::string Resaved(std::string_view bytes)
{
    // The whole round trip in one call. A refused file gives an empty string, which cannot equal
    // an expected file, so callers that compare with a non-empty text need no check of their own.
    const SkinIniReading reading = ReadSkinIni(bytes);
    return reading.ok() ? SavedBytes(ToDocument(reading.file)) : std::string();
}

std::string Lines(const std::vector<std::string>& lines)
{
    // Every line gets a CR LF, the last one too, so the result has as many line ends as the list
    // has entries; an empty list gives an empty string.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Takes the fixed arrays of the support headers, such as kNightDriveLines. A braced list still
// goes to the vector overload, because count cannot be deduced from braces.
template <std::size_t count> std::string Lines(const std::array<std::string_view, count>& lines)
{
    return Lines(std::vector<std::string>(lines.begin(), lines.end()));
}

// A skin of one Text line, as read.
SkinIniReading ReadTextLine(const std::string& line)
{
    return ReadSkinIni(Lines({"SkinName \"A\",\"A\"", "[Skin_A]", line}));
}

// The Text lines of the skin text the document saves.
QStringList SavedTextLines(const SkinDocument& document)
{
    QStringList lines;
    // The match is case-sensitive and starts at the first column. It finds the padded lines the
    // writer makes as well as kept lines that begin with "Text", which the tests of misread lines
    // rely on.
    for (const QString& line : QString::fromStdString(SavedBytes(document)).split("\r\n"))
        if (line.startsWith("Text"))
            lines << line;
    return lines;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on behind the replacement, so a replacement that contains the searched text
    // is not replaced again: doubling "\r\n" puts four characters at position 0 and looks on from
    // position 4. The searched text must not be empty, as it would then be found at every position
    // and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// ASCII text as UTF-16 behind its byte order mark, as Notepad saves "Unicode".
std::string Utf16(std::string_view ascii, bool littleEndian)
{
    // The mark comes first and shows the byte order, then each character becomes two bytes, one of
    // them zero: "A" is 41 00 in little endian and 00 41 in big endian. This holds for ASCII only.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii)
        bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
}

// Line number and wording go into one string, "12: The launch picture ...", so that one comparison
// covers both and a failure prints them together.
QStringList NoteTexts(const SkinIniReading& reading)
{
    QStringList notes;
    for (const SkinIniNote& note : reading.notes)
        notes << QString::number(note.line) + ": " + QString::fromStdString(note.text);
    return notes;
}

// Turns the number of a place in the skin's section back into a readable name. The fixed places
// and the keys are looked up; an item's place is taken apart by arithmetic and checked against
// WritePlace, and a number that fits nothing is shown as it is instead of under a wrong name.
QString PlaceName(std::uint32_t place)
{
    if (place == kHeadPlace)
        return "head";
    if (place == kEndPlace)
        return "end";
    for (std::size_t k = 0; k < kSkinKeyNames.size(); ++k)
        if (place == PlaceOfKey(static_cast<SkinKey>(k)))
            return QString::fromUtf8(kSkinKeyNames[k].data(), qsizetype(kSkinKeyNames[k].size()));
    // Items' places count up by two, 32768 to a group.
    const std::size_t slot = place / 2 - 1;
    // For place 65540 the slot is 65540 / 2 - 1 = 32769, which gives group 1 and, from the
    // remainder, index 1.
    const std::size_t group = slot / 32768;
    // The remainder is at most 32767, so it fits the signed 16-bit index.
    const auto index = static_cast<std::int16_t>(slot % 32768);
    // Building the place again and comparing it throws out numbers that merely divide to a
    // plausible group and index, such as an odd one, which the halving would otherwise round to
    // its even neighbour. The group is tested first because it indexes kItemKinds; the free texts'
    // group has no entry there and is named "Text".
    if (group < kItemGroups && index > 0 && WritePlace(group, index) == place)
        return (group == kFreeTextGroup
                    ? QString("Text")
                    : QString::fromUtf8(kItemKinds[group].name.data(),
                                        qsizetype(kItemKinds[group].name.size()))) +
               ' ' + QString::number(index);
    return "place " + QString::number(place);
}

// The kept lines, each as "part: text": the part, with the place of a line
// of the skin's section and the picture a picture's line gives way to.
QStringList KeptLines(const ProjectSettings& settings)
{
    QStringList kept;
    for (const KeptLine& line : settings.KeptLines) {
        // Both tables are indexed by the enumerators' values, so their order must follow that of
        // KeptLine::Part and of the role. The empty entry belongs to Part::Skin, whose text is put
        // together below.
        static const char* const parts[] = {"before name", "before skin", "", "after skin"};
        static const char* const roles[] = {"", ", background", ", launch"};
        QString part = parts[static_cast<int>(line.part)];
        // Only lines of the skin's section carry a place and a role. The line of a launch picture
        // that was not found reads "before BarColor1, launch: ...", for example.
        if (line.part == KeptLine::Part::Skin)
            part = "before " + PlaceName(line.before) + roles[static_cast<int>(line.role)];
        kept << part + ": " + QString::fromStdString(line.text);
    }
    return kept;
}

// The positions in this list are the keys ExampleWith takes: 0 is the name line, 2 the header, 4
// to 7 the Text lines, 8 LogoType, 10 and 11 the pictures, and 13 the first colour. It has 19
// lines, so in an unchanged file line n of a note is entry n - 1.
const std::vector<std::string> kExample(kNeonLines.begin(), kNeonLines.end());

// The worked example as Save INI writes it, with lines put before some of its
// own (by index; the size for the end).
std::string ExampleWith(const std::map<std::size_t, std::vector<std::string>>& inserted)
{
    std::vector<std::string> lines;
    // The loop runs one step past the last line, so that a key equal to the size, 19, still puts
    // its lines at the end. A larger key would be passed over without a word.
    for (std::size_t i = 0; i <= kExample.size(); ++i) {
        if (const auto at = inserted.find(i); at != inserted.end())
            lines.insert(lines.end(), at->second.begin(), at->second.end());
        if (i < kExample.size())
            lines.push_back(kExample[i]);
    }
    return Lines(lines) + "\r\n";
}

// The worked example as Save INI writes it: its lines and one more line end.
std::string ExampleFile(const std::vector<std::string>& keptLines = {})
{
    std::vector<std::string> lines = kExample;
    lines.insert(lines.end(), keptLines.begin(), keptLines.end());
    return Lines(lines) + "\r\n";
}

// Documents the editor can make, drawn from a seeded generator.
class DocumentMaker {
public:
    // A fixed seed makes a failure repeat. The sequence of the engine is set by the standard but
    // that of the distributions is not, so another standard library may draw other documents from
    // the same seed.
    explicit DocumentMaker(unsigned seed) : m_random(seed) {}

    SkinDocument make()
    {
        SkinDocument document;
        ProjectSettings s;
        // These names are hard on a reader that looks for quotation marks, commas and brackets:
        // one ends in the bracket that also closes the header, one is empty, one starts with a
        // blank. All their characters exist in Windows-1252; with one that does not, SavedBytes
        // would give nothing and the test would stop.
        s.SkinName =
            pick({"Neon", "A \"B\", C", "Caf\xC3\xA9 ]x[", "", " lead", "tab\there", "x]"});
        // The range starts at -1, the value that stands for no LogoType line at all.
        s.LogoType = static_cast<std::int16_t>(number(-1, 20));
        // The literal is split after \x9C because a hexadecimal escape takes in every hex digit
        // that follows, and the "be" of "ber" would be read as part of the number.
        s.BackTitle = maybe({"back.jpg",
                             "\xC3\x9C"
                             "ber \"alles\".jpg",
                             "a; b, c.jpg"});
        s.LaunchTitle = maybe({"launch.jpg", "l, 1.png"});
        // Each colour is left empty in half of the documents, so files with any mix of present and
        // absent colour lines come up.
        for (std::string* colour : {&s.BarColor1, &s.BarColor2, &s.MenuColor1, &s.MenuColor2})
            *colour = chance(2) ? hexColour() : std::string();
        s.BarTrans = maybe({"0.1", "0.6", "1.0"});
        s.DefTrans = pick({"0.5", " .5", "1.0 ", "0", "1", "0.25"});
        if (chance(2))
            s.KeptLines = keptLines();
        document.setSettings(s);
        const int items = number(0, 12);
        for (int i = 0; i < items; ++i)
            place(document);
        return document;
    }

private:
    // Both ends can be drawn, unlike with a half-open range; callers that index subtract 1 from
    // the size.
    int number(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    // True once in so many draws: chance(2) for half of them, chance(8) for one in eight.
    bool chance(int inverse) { return number(1, inverse) == 1; }
    std::string pick(std::initializer_list<const char*> texts)
    {
        return *(texts.begin() + number(0, static_cast<int>(texts.size()) - 1));
    }
    // Empty one time in three, which stands for a setting that was never made.
    std::string maybe(std::initializer_list<const char*> texts)
    {
        return chance(3) ? std::string() : pick(texts);
    }
    std::string hexColour()
    {
        // Six digits and the terminating zero take seven of the eight bytes. The number is at most
        // 0xFFFFFF, so %06X cannot give more than six digits.
        char text[8];
        std::snprintf(text, sizeof text, "%06X", number(0, 0xFFFFFF));
        return text;
    }

    // Where the mouse, the X and Y commands or the arrow keys can put an edge.
    float edge(int canvasTwips, bool horizontal)
    {
        // One of three sources with equal chance: a whole twip on the canvas, a typed pixel
        // position turned into twips, or a pixel position up to 100 outside the skin on either
        // side.
        switch (number(0, 2)) {
        case 0:
            return static_cast<float>(number(0, canvasTwips - 1));
        case 1:
            // The answers are used without a check, so the ranges must stay within what the two
            // functions accept: x from -kLargestX to kLargestX, y from 0 to kSkinHeight.
            return horizontal ? *LeftForXAnswer(std::to_string(number(-kLargestX, kLargestX)))
                              : *TopForYAnswer(std::to_string(number(0, kSkinHeight)));
        default:
            return SkinPixelsToTwips(number(-100, (horizontal ? kSkinWidth : kSkinHeight) + 100));
        }
    }

    // Adds one item of any kind and then edits it by its Id. Position, colour, transparency and
    // alignment are drawn independently, so unusual combinations occur as well.
    void place(SkinDocument& document)
    {
        const ItemKind& kind =
            kItemKinds[static_cast<std::size_t>(number(0, kItemKinds.size() - 1))];
        std::string caption;
        // The kind is recognised by its address. That works because kind is a reference into the
        // table; a copy would never equal &kSpaceKind and no drive caption would be made.
        if (&kind == &kSpaceKind)
            caption = SpaceCaption(
                ReadDriveAnswer(pick({"c", "e", "\"", ",", "\xC3\xA9", "\xC3\xBF", "*"})).letter);
        const SkinItem* item = document.addItem(kind, caption);
        document.editItem(item->Id, [this](SkinItem& it) {
            it.Left = edge(static_cast<int>(kCanvasWidth), true);
            it.Top = edge(static_cast<int>(kCanvasHeight), false);
            it.ForeColor = number(0, 0xFFFFFF);
            // Some of the transparencies carry a blank in front or behind. It belongs to the value
            // and must come back with it, since the documents are compared byte for byte.
            it.Tag = pick({"0.5", " .5", "1.0 ", "0", "1"});
            // Seven times in eight the alignment is 0 or 1; otherwise it is any 16-bit number,
            // both limits included.
            it.Alignment = chance(8) ? static_cast<std::int16_t>(number(-32768, 32767))
                                     : static_cast<std::int16_t>(number(0, 1));
        });
    }

    // Lines the reader does not model, where Tavel writes them: before the name
    // line, in other sections before and after the skin's, and after the
    // skin's own lines; in other sections even lines it models.
    std::vector<KeptLine> keptLines()
    {
        // The lines are added in the order of the parts in a file. The test compares this list
        // with the one read back, entry by entry, so another order would fail even if the saved
        // file were the same.
        std::vector<KeptLine> lines;
        // The place has to be the one the reader will give the line. Lines of the skin's section
        // stand behind its own lines here and get kEndPlace; those of the other parts get
        // kHeadPlace.
        const auto add = [&lines](KeptLine::Part part, const std::string& text) {
            lines.push_back({text, part, part == KeptLine::Part::Skin ? kEndPlace : kHeadPlace});
        };
        if (chance(3))
            add(KeptLine::Part::BeforeName, pick({"; made by hand", "[Menu]", "LogoType = 4"}));
        // The section header has to come first, for it is what keeps the Text line after it from
        // being read as an item.
        if (chance(3)) {
            add(KeptLine::Part::BeforeSkin, "[Menu]");
            add(KeptLine::Part::BeforeSkin,
                pick({"Entry = 1", "Text = 5,5,0.5,0xFFFFFF,0,\"<IP>\""}));
        }
        // None of these lines can be read as part of the skin: a comment, an unknown key, a Text
        // line of five fields, a LogoType that is no number and a colour without its 0x. That is
        // why they come back as kept lines and not as settings or items.
        for (int i = number(1, 3); i > 0; --i)
            add(KeptLine::Part::Skin,
                pick({"; made by hand", "Author = Somebody",
                      "Text = 1,2,0.5,0xFFFFFF,\"<Weather>\"", "LogoType = many",
                      "Text = 1,2,0.5,FFFFFF,0,\"<Time>\""}));
        if (chance(2)) {
            add(KeptLine::Part::AfterSkin, "[Extras]");
            add(KeptLine::Part::AfterSkin, "Text         = 5,5,0.5,0xFFFFFF,0,\"<Time>\"");
            add(KeptLine::Part::AfterSkin, "LogoType = 3");
        }
        return lines;
    }

    // Each draw moves this state on, so the sequence of calls decides all that follows. Adding,
    // removing or reordering a draw changes every later document of the same seed.
    std::mt19937 m_random;
};

fs::path Folder(const QTemporaryDir& dir)
{
    return PathFromUtf8(dir.path().toStdString());
}

// Makes the folders above the file and replaces a file that is already there. Binary mode keeps CR
// LF and bare LF as given on every platform, and the unnamed stream is closed at the end of the
// statement, so the file is complete when the next line reads it.
void Write(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The pictures the tests write hold their own name; "broken" ones do not decode.
bool PictureLoads(const fs::path& file)
{
    // A file that cannot be opened leaves the content empty and so counts as a picture that does
    // not load, just like one that holds "broken".
    std::ifstream in(file, std::ios::binary);
    std::string content;
    std::getline(in, content);
    return content == "picture";
}

// Parts of a file, as the property test tells them apart: before the name
// line, the skin's section (with what lies between the name line and the
// first header), and each other section by its place among them.
constexpr int kBeforeName = -1;
// The numbers sort in the order wanted by ByPart: -1 for the lines before the name line, 0 for the
// skin's section and 1 upwards for the other sections in the order they appear.
constexpr int kSkinPart = 0;

struct PartLine {
    std::string text;
    int part = kSkinPart; // kBeforeName, kSkinPart or 1 + the other section's place
};

// A skin.ini as a hand edit makes it, from a seeded generator: keys in any
// letter case and spacing, other sections before and after the skin's,
// comments, unknown keys and second keys anywhere, pictures named in another
// letter case than on disk, and one that is not there at all.
struct HandWrittenFile {
    std::string bytes;
    std::vector<PartLine> kept; // the lines Tavel keeps, in file order
    // Counts the Text lines that have to become items; those in other sections and the unreadable
    // ones are not among them.
    std::size_t items = 0;
    ProjectSettings expected; // the values of the keys that count
};

// Draws the text of a file and works out beside it what a reader must find there. Each line goes
// either to the kept lines or into the expected values, so the test needs no second parser to know
// the right answer.
class HandWrittenMaker {
public:
    // On disk in the skin's folder; lines name them in other letter cases.
    static constexpr const char* kBack = "back.jpg";
    // The capitals of the ending matter: a line names the picture in whatever letter case was
    // drawn, while the title read and saved must be spelled as the file is on disk.
    static constexpr const char* kLaunch = "Launch.JPG";

    // A seed repeats its files within one build only. The distributions, the shuffle and the order
    // in which the operands of + draw their parts are left to the implementation.
    explicit HandWrittenMaker(unsigned seed) : m_random(seed) {}

    // Builds the file from top to bottom: lines before the name line, the name line, loose lines,
    // other sections, the skin's section, and other sections again. Blank lines and line ends are
    // added last, when the order of the lines is settled.
    HandWrittenFile make()
    {
        HandWrittenFile file;
        std::vector<PartLine> lines;
        // Records a line twice, for the file and for the list of lines that must survive. The
        // first list gets a copy, and only then is the text moved into the second; the other way
        // round the file would get an empty line. A line pushed without this helper is one the
        // reader must take for itself.
        const auto keep = [&](std::string text, int part) {
            lines.push_back({text, part});
            file.kept.push_back({std::move(text), part});
        };
        int others = 0;
        // Even a header, a LogoType and a readable Text line are drawn here. Before the name line
        // they belong to no part that is read, so all of them must come back as they are.
        for (int i = number(0, 3); i > 0; --i)
            keep(pick({comment(), unknownKey(), "[Old]", keyLine("LogoType", "3"),
                       textLine("<Time>")}),
                 kBeforeName);
        // The name line is accepted with or without an equals sign and with blanks or a tab; the
        // writer always puts one blank.
        lines.push_back(
            {mixedCase("SkinName") + pick({" ", " = ", "=", "\t"}) + "\"Neon\",\"Neon\""});
        for (int i = number(0, 2); i > 0; --i)
            keep(pick({comment(), unknownKey()}), kSkinPart);
        // The counter runs on through the sections before and after the skin's, so each section
        // has one number. KeptByPart counts the sections of the saved file in the same way.
        for (int i = number(0, 2); i > 0; --i)
            otherSection(++others, keep);
        // Only the prefix changes its letter case. The name after it is the skin's name and must
        // stay "Neon", which the expected header "[Skin_Neon]" depends on.
        lines.push_back({"[" + mixedCase("Skin_") + "Neon]"});
        // The call also fills in file.items and file.expected, so both are complete only once this
        // loop has begun.
        for (const SkinLine& line : skinLines(file)) {
            if (line.kept)
                keep(line.text, kSkinPart);
            else
                lines.push_back({line.text});
        }
        for (int i = number(0, 2); i > 0; --i)
            otherSection(++others, keep);

        for (const PartLine& line : lines) {
            // One line in four gets an empty or blank line before it. These are not recorded as
            // kept, because the writer sets its own empty lines and drops the ones it read.
            if (chance(4))
                file.bytes += pick({"", " ", "\t"}) + "\r\n";
            // One line in five ends in a bare LF, so a file usually mixes both line ends.
            file.bytes += line.text + (chance(5) ? "\n" : "\r\n");
        }
        return file;
    }

private:
    int number(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    bool chance(int inverse) { return number(1, inverse) == 1; }
    // All the texts in the list are made before one is chosen. Helpers such as comment() or
    // unknownKey() therefore draw from the generator even when their result is thrown away.
    std::string pick(std::initializer_list<std::string> texts)
    {
        return *(texts.begin() + number(0, static_cast<int>(texts.size()) - 1));
    }

    // Turns about one letter in three to the other case and leaves digits and punctuation alone.
    // The casts to unsigned char are needed because the functions of <cctype> are undefined for
    // negative values other than EOF.
    std::string mixedCase(std::string_view word)
    {
        std::string text(word);
        for (char& c : text)
            if (std::isalpha(static_cast<unsigned char>(c)) && chance(3))
                c = static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                                          ? std::tolower(static_cast<unsigned char>(c))
                                          : std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    // At most two blanks around "=", never the writer's padding, so that no
    // hand-written line reads like one Tavel writes.
    std::string keyLine(std::string_view key, const std::string& value)
    {
        // The writer pads a key to 13 columns, so even MenuColor1, with ten letters the longest
        // key here, gets three blanks before its equals sign. With two at most, a line made here
        // differs from a written one, and KeptByPart can tell them apart by their text alone.
        return pick({"", " "}) + mixedCase(key) + pick({"", " ", "\t", "  "}) + '=' +
               pick({"", " ", "\t"}) + value + pick({"", " "});
    }

    // The last of these looks like a Main line behind its semicolon; a reader that searched for
    // keys anywhere in a line would take it for one.
    std::string comment() { return pick({"; by hand", ";", "# notes", "; Main = here"}); }
    // BarColor3 and MenuColor3 differ from modelled keys in one digit only, so a comparison of the
    // first letters would not be enough.
    std::string unknownKey()
    {
        return keyLine(pick({"Author", "BarColor3", "MenuColor3", "Version"}),
                       std::to_string(number(0, 99)));
    }
    std::string colour()
    {
        char text[8];
        std::snprintf(text, sizeof text, "%06X", number(0, 0xFFFFFF));
        return text;
    }
    // A complete line of six fields with a position inside the skin, an alignment of 0 or 1 and a
    // colour with 0x, so in the skin's section it always reads as an item.
    std::string textLine(const std::string& caption)
    {
        return keyLine("Text", std::to_string(number(0, 600)) + ',' +
                                   std::to_string(number(0, 460)) + ",0.5,0x" + colour() + ',' +
                                   std::to_string(number(0, 1)) + ",\"" + caption + '"');
    }
    // The folder and the file name change their letter case independently, as the console's disk
    // would allow. Reading has to find the picture all the same.
    std::string pictureLine(std::string_view key, const std::string& name)
    {
        return keyLine(key, "\"\\" + mixedCase("skin") + '\\' + mixedCase("Neon") + '\\' +
                                mixedCase(name) + '"');
    }

    // Writes a header and up to three lines through keep, all with the same part number. The lines
    // include keys Tavel models, which must stay untouched because they are not in the skin's
    // section.
    template <typename Keep> void otherSection(int part, const Keep& keep)
    {
        keep(pick({"[Menu]", "[Extras]", "[Settings]"}), part);
        for (int i = number(0, 3); i > 0; --i)
            keep(pick({comment(), unknownKey(), keyLine("LogoType", "4"), textLine("<IP>"),
                       pictureLine("Main", kBack)}),
                 part);
    }

    struct SkinLine {
        std::string text;
        bool kept = false;
    };

    // The lines of the skin's section in a random order; those whose key had
    // counted already, and those Tavel does not model, are marked as kept.
    std::vector<SkinLine> skinLines(HandWrittenFile& file)
    {
        // A line with its key, so that the first one of each key can be found after the shuffle.
        // An empty key marks a line that Tavel never models.
        struct Drawn {
            std::string key;
            std::string text;
            bool missing = false; // a picture that is not on disk
        };
        std::vector<Drawn> drawn;
        // Every one of these captions makes an item, a known kind or a free text, so each of the
        // lines adds one to file.items.
        for (int i = number(0, 6); i > 0; --i)
            drawn.push_back(
                {"Text", textLine(pick({"<Time>", "<CD>", "<IP>", "<Name>", "v<Version>",
                                        "<RDName>", "<SpaceC>", "<Temp1>", "IP <IP>"}))});
        const auto add = [&](std::string_view key, const std::string& value) {
            // One time in four the key comes twice; otherwise it is present or absent with equal
            // chance. The count is drawn once, when the loop starts. Both copies carry the same
            // value and differ only in spacing and letter case.
            for (int i = chance(4) ? 2 : number(0, 1); i > 0; --i)
                drawn.push_back({std::string(key), keyLine(key, value)});
        };
        // The value -1 is left out on purpose of the range: such a line would be written as
        // nothing and is therefore kept instead of read.
        add("LogoType", std::to_string(number(0, 4)));
        for (const char* key : {"BarColor1", "BarColor2", "MenuColor1", "MenuColor2"})
            add(key, "0x" + colour());
        add("BarTrans", pick({"0.5", ".6", "1"}));
        // Unlike the other keys, each Main line decides for itself whether its picture is on disk,
        // so two of them can disagree and the first one has to win.
        for (int i = chance(4) ? 2 : number(0, 1); i > 0; --i) {
            const bool missing = chance(4);
            drawn.push_back({"Main", pictureLine("Main", missing ? "gone.jpg" : kBack), missing});
        }
        for (int i = chance(4) ? 2 : number(0, 1); i > 0; --i)
            drawn.push_back({"Launch", pictureLine("Launch", kLaunch)});
        // The Text line here has four fields in place of six, so it must stay a kept line and must
        // not count as an item.
        for (int i = number(0, 4); i > 0; --i)
            drawn.push_back(
                {"", pick({comment(), unknownKey(), keyLine("Text", "1,2,0.5,\"<Temp1>\"")})});
        // Shuffling mixes comments, unknown keys and second keys among the readable lines, so
        // which line comes first is not known until now. The expected values can only be worked
        // out after this step.
        std::shuffle(drawn.begin(), drawn.end(), m_random);

        std::vector<SkinLine> lines;
        std::set<std::string> counted;
        ProjectSettings& s = file.expected;
        // Without a LogoType line the reader gives -1, so the expectation starts there and is
        // overwritten only when such a line is met.
        s.LogoType = -1;
        for (const Drawn& line : drawn) {
            // The set tells whether a key was seen before: insert returns true in second the first
            // time only. Text lines all count, and for an empty key the condition stops before the
            // set is touched.
            const bool first =
                !line.key.empty() && (line.key == "Text" || counted.insert(line.key).second);
            std::string value = line.text.substr(line.text.find('=') + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            if (first && line.key == "Text")
                ++file.items;
            else if (first && line.key == "LogoType")
                s.LogoType = static_cast<std::int16_t>(std::stoi(value));
            else if (first && line.key == "Main")
                s.BackTitle = line.missing ? "" : kBack;
            else if (first && line.key == "Launch")
                s.LaunchTitle = kLaunch;
            else if (first && line.key == "BarTrans")
                s.BarTrans = value;
            else if (first)
                *ColourSetting(s, line.key) = value.substr(2);
            // A first Main line whose picture is missing uses up its key and yet is kept, because
            // there is no title to write it from. A Main line after it stays a kept line too, even
            // if its own picture is on disk.
            const bool modelled = first && !(line.key == "Main" && s.BackTitle.empty());
            lines.push_back({line.text, !modelled});
        }
        return lines;
    }

    // Anything that is not one of the three keys named gives MenuColor2, so the caller must have
    // dealt with the keys that are no colours before it comes here.
    static std::string* ColourSetting(ProjectSettings& s, const std::string& key)
    {
        return key == "BarColor1"    ? &s.BarColor1
               : key == "BarColor2"  ? &s.BarColor2
               : key == "MenuColor1" ? &s.MenuColor1
                                     : &s.MenuColor2;
    }

    std::mt19937 m_random;
};

QStringList ByPart(std::vector<PartLine> lines)
{
    // The sort has to be stable: it groups the lines by part, and within a part they must keep
    // their order, which is what the property test checks.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PartLine& a, const PartLine& b) { return a.part < b.part; });
    QStringList parts;
    for (const PartLine& line : lines)
        parts << QString::number(line.part) + ": " + QString::fromStdString(line.text);
    return parts;
}

// The lines of each part of a saved file that the writer did not make of the
// settings and items, those it wrote back from the kept lines, as ByPart gives them.
QStringList KeptByPart(const std::string& saved, const std::string& modelledOnly)
{
    // Splits at CR LF only, which fits what the writer puts out; a hand-written file with bare LF
    // would not come apart here.
    const auto split = [](const std::string& text) {
        return QString::fromStdString(text).split("\r\n");
    };
    // The text saved without kept lines shows which lines come from the settings and items.
    // Whatever else the full file holds must have been written back from the kept lines.
    const QStringList written = split(modelledOnly);
    const std::set<QString> modelled(written.begin(), written.end());
    std::vector<PartLine> kept;
    int part = kBeforeName;
    int others = 0;
    for (const QString& line : split(saved)) {
        // The name line ends the first part. It is known by the writer's exact spelling, and the
        // lines HandWrittenMaker puts before it never begin like that. It is not itself a kept
        // line.
        if (part == kBeforeName && line.startsWith("SkinName \"")) {
            part = kSkinPart;
            continue;
        }
        // The skin's own header gives part 0 and every other header the next number, counted
        // across both sides of the skin. A header before the name line, such as "[Old]", opens no
        // new part.
        if (part != kBeforeName && line.startsWith('['))
            part = line == "[Skin_Neon]" ? kSkinPart : ++others;
        // A line that equals a modelled one is dropped only in the skin's section. Elsewhere every
        // line is a kept one, even if it reads the same.
        if (!line.isEmpty() && (part != kSkinPart || !modelled.count(line)))
            kept.push_back({line.toStdString(), part});
    }
    return ByPart(std::move(kept));
}

} // namespace

// QTest calls each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once for each row.
class TestSkinReader : public QObject {
    Q_OBJECT
private slots:
    // Goes from document to bytes to document to bytes for 400 drawn documents and wants the two
    // byte strings to be equal. The steps between compare items and kept lines, so that a failure
    // shows where the difference arose.
    void randomDocumentsComeBackByteForByte()
    {
        DocumentMaker maker(20240613);
        for (int i = 0; i < 400; ++i) {
            const SkinDocument document = maker.make();
            const std::string bytes = SavedBytes(document);
            // Empty bytes would mean that a drawn text has a character outside the code page, a
            // mistake of the generator and not of the reader.
            QVERIFY(!bytes.empty());
            const SkinIniReading reading = ReadSkinIni(bytes);
            QVERIFY2(reading.ok(), reading.refusal.c_str());
            QCOMPARE(reading.file.items.size(), document.itemCount());
            // The readable form is compared first, as it can be printed when it differs; the
            // comparison after it also covers whatever that form leaves out.
            QCOMPARE(KeptLines(reading.file.settings), KeptLines(document.settings()));
            QVERIFY(reading.file.settings.KeptLines == document.settings().KeptLines);
            QVERIFY2(SavedBytes(ToDocument(reading.file)) == bytes, bytes.c_str());
        }
    }

    // Every position the canvas, the X and Y commands and the arrow keys give,
    // for every kind and both alignments, writes the same text again.
    void everyPositionComesBack()
    {
        // All positions go into one large document that is saved and read once, since a round trip
        // for each position would take far longer.
        SkinDocument document;
        ProjectSettings settings;
        settings.LogoType = -1;
        document.setSettings(settings);
        // The kind, both edges and the alignment are set in one edit right after the item is
        // added, which is found by the Id of what addItem returns.
        const auto put = [&document](const ItemKind& kind, float left, float top,
                                     std::int16_t alignment) {
            document.editItem(document.addItem(kind)->Id, [&](SkinItem& it) {
                it.Left = left;
                it.Top = top;
                it.Alignment = alignment;
            });
        };
        for (const ItemKind& kind : kItemKinds) {
            for (const std::int16_t alignment : {0, 1}) {
                // Left takes every whole twip of the canvas width while Top runs from 0 to 6119
                // and starts again, so both edges are covered without a loop over every pair.
                for (int twips = 0; twips < kCanvasWidth; ++twips)
                    put(kind, static_cast<float>(twips), static_cast<float>(twips % 6120),
                        alignment);
                // Adding kLargestX keeps the left side of the remainder from being negative: the
                // first x, -kLargestX, gives y 0, and y then counts up to kSkinHeight and starts
                // over. Every answer is thus one the Y command takes.
                for (int x = -kLargestX; x <= kLargestX; ++x)
                    put(kind, *LeftForXAnswer(std::to_string(x)),
                        *TopForYAnswer(std::to_string((x + kLargestX) % (kSkinHeight + 1))),
                        alignment);
                // These positions run 200 pixels past the skin on both sides, and Top starts at
                // -300, so negative numbers have to survive in both fields.
                for (int pixels = -200; pixels <= kSkinWidth + 200; ++pixels)
                    put(kind, SkinPixelsToTwips(pixels), SkinPixelsToTwips(pixels - 100),
                        alignment);
            }
            // Alignments other than 0 and 1, down to the limits of 16 bits, at a position that is
            // plain by itself.
            for (const std::int16_t alignment : {-32768, -1, 2, 32767})
                put(kind, 1275, 255, alignment);
        }
        const std::string bytes = SavedBytes(document);
        const SkinIniReading reading = ReadSkinIni(bytes);
        QVERIFY(reading.ok());
        QCOMPARE(reading.file.items.size(), document.itemCount());
        // A note would mean that the reader found something odd in a file the writer had just
        // made.
        QVERIFY(reading.notes.empty());
        QVERIFY(SavedBytes(ToDocument(reading.file)) == bytes);
    }

    void workedExample()
    {
        const SkinIniReading reading = ReadSkinIni(ExampleFile());
        QVERIFY(reading.ok());
        QCOMPARE(NoteTexts(reading), QStringList());
        const ProjectSettings& s = reading.file.settings;
        QCOMPARE(s.SkinName, std::string("Neon"));
        // ReadSkinIni sees only the text, so the folder and the paths of the pictures stay empty;
        // OpenSkinIni is what fills them in.
        QCOMPARE(s.Author, std::string());
        QCOMPARE(s.WorkDir, std::string());
        QCOMPARE(s.BackFile, std::string());
        QCOMPARE(s.BackTitle, std::string("back.jpg"));
        QCOMPARE(s.LaunchFile, std::string());
        QCOMPARE(s.LaunchTitle, std::string("launch.jpg"));
        QCOMPARE(s.LogoType, std::int16_t(2));
        // The example has no lines for these three values; they are what a reading gives when
        // nothing in the file speaks of them.
        QCOMPARE(s.DefColor, std::string("16777215"));
        QCOMPARE(s.DefTrans, std::string("0.5"));
        QCOMPARE(s.DefAlign, std::string("0"));
        // The settings hold a colour without its 0x, which the writer puts before it again.
        QCOMPARE(s.BarColor1, std::string("FF0000"));
        QCOMPARE(s.BarColor2, std::string("0000FF"));
        QCOMPARE(s.BarTrans, std::string("0.6"));
        QCOMPARE(s.MenuColor1, std::string("FFFFFF"));
        QCOMPARE(s.MenuColor2, std::string("000000"));
        QVERIFY(s.KeptLines.empty());

        struct Expected {
            const char* kind;
            int index;
            const char* caption;
            float left, top;
            std::int32_t colour;
            const char* tag;
            std::int16_t alignment;
        };
        // A pixel is 12.75 twips, so 100,20 becomes 1275,255. With alignment 1 the x of the line
        // is not the left edge: the disc's 580 is 7395 twips and its Left is 6885, 510 less.
        // Colours are stored with red in the lowest byte, so 0xFF0000 in the file is 255 here and
        // 0x00FF00 is 65280.
        const Expected expected[] = {
            {"Time", 1, "<Time>", 1275, 255, kWhite, "0.5", 0},
            {"CD", 1, "<CD>", 6885, 5610, 255, "1.0", 1},
            {"Space", 1, "<SpaceC>", 12.75f, 12.75f, kWhite, "0.5", 0},
            {"Space", 2, "<SpaceE>", 3825, 5100, 65280, "0.5", 1},
        };
        QCOMPARE(reading.file.items.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const SkinItem& item = reading.file.items[i];
            const Expected& e = expected[i];
            // Kinds are compared by address, so the reader must point at the same table entry that
            // FindKind returns.
            QCOMPARE(item.Kind, FindKind(e.kind));
            QCOMPARE(item.Index, e.index);
            QCOMPARE(item.Caption, std::string(e.caption));
            QCOMPARE(item.Left, e.left);
            QCOMPARE(item.Top, e.top);
            QCOMPARE(item.Width, item.Kind->width);
            QCOMPARE(item.ForeColor, e.colour);
            QCOMPARE(item.Tag, std::string(e.tag));
            QCOMPARE(item.Alignment, e.alignment);
        }
    }

    // Files as Tavel writes them, kept lines and all, come back byte for byte.
    void keptLinesComeBackByteForByte_data()
    {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("note");
        QTest::newRow("in their place")
            << ExampleFile({"; made by hand", "Author = Somebody", "[Extras]",
                            "Text         = 5,5,0.5,0xFFFFFF,0,\"<Time>\""})
            << QStringList{"before end: ; made by hand", "before end: Author = Somebody",
                           "after skin: [Extras]",
                           "after skin: Text         = 5,5,0.5,0xFFFFFF,0,\"<Time>\""}
            << "20: 4 lines are not part of the skin as Tavel knows it and will be written back "
               "unchanged in their place: line 20: ; made by hand; line 21: Author = Somebody; "
               "line 22: [Extras]; and 1 more.";
        QTest::newRow("in every part")
            << ExampleWith({{0, {"; made by hand", "[Notes]"}},
                            {2, {"Version = 2", "[Menu]", "Entry = 1"}},
                            {5, {"; the disc"}},
                            {8, {"Shadow = 1"}},
                            {10, {"; pictures"}},
                            {13, {"Bar = 3"}},
                            {19, {"; end", "[Extras]", "Key = 1"}}})
            << QStringList{"before name: ; made by hand", "before name: [Notes]",
                           "before head: Version = 2",    "before skin: [Menu]",
                           "before skin: Entry = 1",      "before CD 1: ; the disc",
                           "before LogoType: Shadow = 1", "before Main: ; pictures",
                           "before BarColor1: Bar = 3",   "before end: ; end",
                           "after skin: [Extras]",        "after skin: Key = 1"}
            << "1: 12 lines are not part of the skin as Tavel knows it and will be written back "
               "unchanged in their place: line 1: ; made by hand; line 2: [Notes]; line 5: "
               "Version = 2; and 9 more.";
        // The Text line below "[Menu]" reads well but is not the skin's. The test's count of four
        // items shows that it was not taken.
        QTest::newRow("a section before the skin's")
            << ExampleWith({{2, {"[Menu]", "Text = 5,5,0.5,0xFFFFFF,0,\"<Time>\""}}})
            << QStringList{"before skin: [Menu]",
                           "before skin: Text = 5,5,0.5,0xFFFFFF,0,\"<Time>\""}
            << "3: 2 lines are not part of the skin as Tavel knows it and will be written back "
               "unchanged in their place: line 3: [Menu]; line 4: Text = "
               "5,5,0.5,0xFFFFFF,0,\"<Time>\".";
    }
    void keptLinesComeBackByteForByte()
    {
        QFETCH(std::string, file);
        QFETCH(QStringList, kept);
        QFETCH(QString, note);
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY(reading.ok());
        QCOMPARE(KeptLines(reading.file.settings), kept);
        // The example's own items and no others, whatever Text lines the kept part holds.
        QCOMPARE(reading.file.items.size(), std::size_t(4));
        QCOMPARE(NoteTexts(reading), QStringList(note));
        QCOMPARE(Resaved(file), file);
        QVERIFY(ValueBreakingLines(ToDocument(reading.file)).empty());
    }

    void handEdited_data()
    {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<std::string>("saved");
        QTest::addColumn<QStringList>("notes");
        const std::string example = ExampleFile();
        QTest::newRow("LF") << Replaced(example, "\r\n", "\n") << example << QStringList();
        QTest::newRow("CR") << Replaced(example, "\r\n", "\r") << example << QStringList();
        // The inner call turns every double line end into a single one, which also leaves a single
        // one after the last value; the outer call then removes that one.
        QTest::newRow("no empty lines, no last line end")
            << Replaced(Replaced(example, "\r\n\r\n", "\r\n"), "0x000000\r\n", "0x000000")
            << example << QStringList();
        // Every line end is doubled, and a line of a blank and a tab goes before LogoType; blank
        // lines are neither kept nor noted.
        QTest::newRow("empty and blank lines anywhere")
            << Replaced(Replaced(example, "\r\n", "\r\n\r\n"), "LogoType", " \t\r\nLogoType")
            << example << QStringList();
        // This list has BarTrans but no BarAlpha, while the saved example has both: one line is
        // enough to give the value for the two.
        QTest::newRow("blanks and tabs")
            << Lines({" SkinName \"Neon\",\"Neon\" ", "\t[Skin_Neon]  ",
                      "Text=100,20,0.5,0xFFFFFF,0,\"<Time>\"",
                      "Text \t=\t 580,440,1.0,0xFF0000,1,\"<CD>\" \t",
                      "\tText = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"",
                      "Text         = 369,400,0.5,0x00FF00,1,\"<SpaceE>\"", "LogoType\t= 2 ",
                      "Main=\"\\skin\\Neon\\back.jpg\"",
                      "  Launch =  \"\\skin\\Neon\\launch.jpg\"  ", "BarColor1 =\t0xFF0000",
                      "BarColor2=0x0000FF", "BarTrans =   0.6", "MenuColor1\t=0xFFFFFF",
                      "MenuColor2 = 0x000000"})
            << example << QStringList();
        // The skin's name keeps its letters; only the keys and the header's prefix may vary. For a
        // bar colour 0X is read like 0x, whereas in a Text line the same prefix counts as misread.
        QTest::newRow("letter case of keys")
            << Lines({"SKINNAME \"Neon\",\"Neon\"", "[SKIN_Neon]",
                      "text = 100,20,0.5,0xFFFFFF,0,\"<Time>\"",
                      "TEXT = 580,440,1.0,0xFF0000,1,\"<CD>\"",
                      "tExt = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"",
                      "Text = 369,400,0.5,0x00FF00,1,\"<SpaceE>\"", "logotype = 2",
                      "MAIN = \"\\skin\\Neon\\back.jpg\"", "launch = \"\\skin\\Neon\\launch.jpg\"",
                      "barcolor1 = 0XFF0000", "BARCOLOR2 = 0x0000FF", "bartrans = 0.6",
                      "menucolor1 = 0xFFFFFF", "menuColor2 = 0x000000"})
            << example << QStringList();
        // After the UTF-8 mark the name's letter takes two bytes, C3 A9. The saved file has no
        // mark and holds the same letter as the one byte E9 of Windows-1252.
        QTest::newRow("byte order mark")
            << "\xEF\xBB\xBF" + Replaced(example, "Neon", "N\xC3\xA9on")
            << Replaced(example, "Neon", "N\xE9on") << QStringList();
        // Without a mark the bytes are taken as Windows-1252 and come back as they were. The note
        // is UTF-8, so there the byte 80 appears as the three bytes of the euro sign.
        const std::string windows1252 =
            Replaced(example, "<Time>\"", "<Time>\"\r\n; \x80 \xE9t\xE9");
        QTest::newRow("Windows-1252 letters")
            << windows1252 << windows1252
            << QStringList{
                   "6: 1 line is not part of the skin as Tavel knows it and will be written "
                   "back unchanged in their place: line 6: ; \xE2\x82\xAC "
                   "\xC3\xA9t\xC3\xA9."};
        // When the name line and the header disagree, the header's name holds and the name line is
        // written anew from it.
        QTest::newRow("disagreeing name line")
            << Replaced(example, "SkinName \"Neon\",\"Neon\"", "SkinName \"Old\",\"Old\"")
            << example
            << QStringList{
                   "1: The name line should read SkinName \"Neon\",\"Neon\" for the section "
                   "[Skin_Neon]; the next save writes it so."};
        QTest::newRow("no name line")
            << Replaced(example, "SkinName \"Neon\",\"Neon\"\r\n", "") << example
            << QStringList{
                   "2: There is no line SkinName \"Neon\",\"Neon\"; the next save writes one."};
        // The dashboard reads nothing there, so neither does Tavel.
        QTest::newRow("lines before the name line stay before it")
            << "LogoType = 2\r\n" + Replaced(example, "LogoType     = 2\r\n", "")
            << "LogoType = 2\r\n" + Replaced(example, "LogoType     = 2\r\n\r\n", "")
            << QStringList{"1: 1 line is not part of the skin as Tavel knows it and will be "
                           "written back unchanged in their place: line 1: LogoType = 2."};
        QTest::newRow("unreadable values and second keys are kept")
            << Replaced(Replaced(example, "LogoType     = 2", "LogoType     = two"),
                        "MenuColor2   = 0x000000", "MenuColor2   = 0x000000\r\nBarTrans = 0.1")
            << Replaced(Replaced(example, "LogoType     = 2\r\n\r\n", "LogoType     = two\r\n"),
                        "MenuColor2   = 0x000000", "MenuColor2   = 0x000000\r\nBarTrans = 0.1")
            << QStringList{
                   "9: 2 lines are not part of the skin as Tavel knows it and will be written "
                   "back unchanged in their place: line 9: LogoType     = two; line "
                   "20: BarTrans = 0.1."};
        // One reason for each line: a y beyond 16 bits, an x that is no number, a colour without
        // 0x, and text after the closing quotation mark.
        const std::string unreadableTexts = Replaced(
            example, "Text         = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"",
            "Text = 1,99999,0.5,0xFFFFFF,0,\"<IP>\"\r\nText = x,1,0.5,0xFFFFFF,0,\"<IP>\"\r\n"
            "Text = 1,1,0.5,FFFFFF,0,\"<IP>\"\r\nText = 1,1,0.5,0xFFFFFF,0,\"<IP>\" x");
        QTest::newRow("Text lines that do not read are kept")
            << unreadableTexts << unreadableTexts
            << QStringList{
                   "7: 4 lines are not part of the skin as Tavel knows it and will be written "
                   "back unchanged in their place: line 7: Text = "
                   "1,99999,0.5,0xFFFFFF,0,\"<IP>\"; line 8: Text = x,1,0.5,0xFFFFFF,0,\"<IP>\"; "
                   "line 9: Text = 1,1,0.5,FFFFFF,0,\"<IP>\"; and 1 more."};
    }
    void handEdited()
    {
        QFETCH(std::string, file);
        QFETCH(std::string, saved);
        QFETCH(QStringList, notes);
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY2(reading.ok(), reading.refusal.c_str());
        QCOMPARE(NoteTexts(reading), notes);
        QCOMPARE(SavedBytes(ToDocument(reading.file)), saved);
    }

    // The console reads the bar transparency from BarAlpha, never BarTrans:
    // either line gives the value, and a save writes both with it.
    void barTransparency_data()
    {
        QTest::addColumn<std::string>("lines");
        QTest::addColumn<std::string>("value");
        QTest::addColumn<QStringList>("notes");
        // The values are compared as text, so ".5" must stay ".5" and must not turn into 0.5.
        QTest::newRow("BarTrans alone")
            << std::string("BarTrans = .5") << std::string(".5") << QStringList();
        QTest::newRow("BarAlpha alone")
            << std::string("BarAlpha = .5") << std::string(".5") << QStringList();
        QTest::newRow("both the same")
            << std::string("BarAlpha=0.3\r\nbartrans = 0.3") << std::string("0.3") << QStringList();
        // BarAlpha decides when the two differ, whichever stands first. Both lines are used up by
        // this, so neither is kept, and the note tells which value is dropped.
        QTest::newRow("both, BarAlpha differs")
            << std::string("BarTrans = 0.2\r\nBARALPHA = 0.7") << std::string("0.7")
            << QStringList{"5: BarTrans = 0.2 differs from BarAlpha = 0.7, the bar transparency "
                           "the console reads; the next save writes 0.7 to both."};
    }
    void barTransparency()
    {
        QFETCH(std::string, lines);
        QFETCH(std::string, value);
        QFETCH(QStringList, notes);
        const SkinIniReading reading = ReadSkinIni("SkinName \"B\",\"B\"\r\n\r\n[Skin_B]\r\n\r\n" +
                                                   lines + "\r\nLogoType = 1\r\n");
        QVERIFY(reading.ok());
        QCOMPARE(reading.file.settings.BarTrans, value);
        QCOMPARE(NoteTexts(reading), notes);
        QVERIFY(reading.file.settings.KeptLines.empty());
        QCOMPARE(SavedBytes(ToDocument(reading.file)),
                 Lines({"SkinName \"B\",\"B\"", "", "[Skin_B]", "", "LogoType     = 1", "",
                        "BarTrans     = " + value, "BarAlpha     = " + value, ""}));
    }

    // A note quotes at most a couple of hundred characters of what it names,
    // however long the line, so reading a crafted file stays quick.
    void longInputGivesShortNotes_data()
    {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<int>("notes");
        // Ten mebibytes in one line: a note that copied the line whole would be as long.
        const std::string longText(10 * 1024 * 1024, 'x');
        const std::string example = ExampleFile();
        QTest::newRow("a long kept line") << example + "; " + longText + "\r\n" << 1;
        // Removing the name line and putting the long text in place of each "Neon" makes the
        // header and the picture lines long; the one note is that of the absent name line.
        QTest::newRow("a long skin name")
            << Replaced(Replaced(example, "SkinName \"Neon\",\"Neon\"\r\n", ""), "Neon", longText)
            << 1;
        QTest::newRow("a long name line")
            << Replaced(example, "SkinName \"Neon\",\"Neon\"", "SkinName \"" + longText + "\"")
            << 1;
        // The slash makes the name a path, which a picture name may not be, so the long name ends
        // up in a note.
        QTest::newRow("a long picture name") << Replaced(example, "back.jpg", "/" + longText) << 1;
        std::string manyLines = example;
        // Two hundred thousand kept lines must share one note, as the expected count of 1 demands.
        for (int i = 0; i < 200000; ++i)
            manyLines += "; " + std::to_string(i) + "\r\n";
        QTest::newRow("many kept lines") << manyLines << 1;
    }
    void longInputGivesShortNotes()
    {
        QFETCH(std::string, file);
        QFETCH(int, notes);
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY(reading.ok());
        QCOMPARE(reading.notes.size(), std::size_t(notes));
        for (const SkinIniNote& note : reading.notes)
            QVERIFY2(note.text.size() < 1000, note.text.substr(0, 1000).c_str());
        // An empty result would mean the long file could be read but not saved.
        QVERIFY(!SavedBytes(ToDocument(reading.file)).empty());
    }

    // Every text of a hand-written skin is an item, and a save writes each back.
    void nightDrive()
    {
        const SkinIniReading reading = ReadSkinIni(Lines(kNightDriveLines));
        QVERIFY(reading.ok());
        QCOMPARE(NoteTexts(reading), QStringList());
        QVERIFY(reading.file.settings.KeptLines.empty());
        QStringList items;
        // An item without a kind is a free text; its Kind is null and must not be followed.
        for (const SkinItem& item : reading.file.items)
            items << QString::fromStdString(item.Kind ? std::string(item.Kind->name) : "free") +
                         ' ' + QString::number(item.Index) + ' ' +
                         QString::fromStdString(item.Caption);
        // The items come in the order of the writer: those of the known kinds first, with a count
        // for each kind, then the free texts with their own count.
        QCOMPARE(items, (QStringList{"Time 1 <Time>", "Time 2 <Time>", "Space 1 <SpaceC>",
                                     "free 1 IP <IP>", "free 2 CPU <Temp2>  Board <Temp1>"}));
        // The last item is the last free text. With alignment 2 its x is not the left edge, so
        // SkinX is asked for the x of the line and not Left.
        const SkinItem& cpu = reading.file.items.back();
        QCOMPARE(cpu.Alignment, std::int16_t(2));
        QCOMPARE(SkinX(cpu), 320.0);
        QCOMPARE(ToSkinY(cpu.Top), 450.0);
        QCOMPARE(SavedBytes(ToDocument(reading.file)), Lines(kNightDriveSaved));
        // Saving what was saved changes nothing more, so the writer's form is stable after the
        // first save.
        QCOMPARE(Resaved(Lines(kNightDriveSaved)), Lines(kNightDriveSaved));
    }

    // Each field of a Text line is written back as it was written until it
    // changes; then it is written as Tavel writes it.
    void fieldTextsComeBack_data()
    {
        QTest::addColumn<std::string>("line");
        QTest::addColumn<QByteArray>("kind");  // empty: a free text
        QTest::addColumn<QString>("moved");    // the line once moved a pixel right and down
        QTest::addColumn<QString>("coloured"); // the line once coloured blue
        // Moving rewrites only x and y, and colouring rewrites only the colour; the other fields
        // keep the text they had.
        QTest::newRow("as Tavel writes it")
            << std::string("Text = 10,20,0.5,0xFFFFFF,0,\"<Time>\"") << QByteArray("Time")
            << "Text         = 11,21,0.5,0xFFFFFF,0,\"<Time>\""
            << "Text         = 10,20,0.5,0x0000FF,0,\"<Time>\"";
        QTest::newRow("alpha without its zero, right aligned")
            << std::string("Text = 600,40,.5,0xFFFFFF,1,\"<SpaceC>\"") << QByteArray("Space")
            << "Text         = 601,41,.5,0xFFFFFF,1,\"<SpaceC>\""
            << "Text         = 600,40,.5,0x0000FF,1,\"<SpaceC>\"";
        // The number 16777215 is 0xFFFFFF. It stays decimal while the colour is unchanged and
        // turns hexadecimal once another colour is set.
        QTest::newRow("decimal colour, words and a token")
            << std::string("Text = 40,60,1,16777215,0,\"IP <IP>\"") << QByteArray()
            << "Text         = 41,61,1,16777215,0,\"IP <IP>\""
            << "Text         = 40,60,1,0x0000FF,0,\"IP <IP>\"";
        // An alignment of "01" has the value 1 but is not written as "1", because nothing has
        // changed it.
        QTest::newRow("lower-case hex, alignment 01")
            << std::string("Text = 40,60,1,0xc0c0c0,01,\"<CD>\"") << QByteArray("CD")
            << "Text         = 41,61,1,0xc0c0c0,01,\"<CD>\""
            << "Text         = 40,60,1,0x0000FF,01,\"<CD>\"";
        // Once moved by a pixel, 320.5 and 450.25 are written as the whole numbers 321 and 451;
        // the fractions last only while the item stays where it was read.
        QTest::newRow("fractions, centred")
            << std::string("Text = 320.5,450.25,0.7,0xFFFFFF,2,\"<Temp1>\"") << QByteArray()
            << "Text         = 321,451,0.7,0xFFFFFF,2,\"<Temp1>\""
            << "Text         = 320.5,450.25,0.7,0x0000FF,2,\"<Temp1>\"";
        // With alignment 4 even the caption "<Time>" gives a free text, though the first row's
        // same caption with alignment 0 gives an item of the Time kind.
        QTest::newRow("a sign, centred vertically")
            << std::string("Text = +40,+60,1,0xFFFFFF,4,\"<Time>\"") << QByteArray()
            << "Text         = 41,61,1,0xFFFFFF,4,\"<Time>\""
            << "Text         = +40,+60,1,0x0000FF,4,\"<Time>\"";
    }
    void fieldTextsComeBack()
    {
        QFETCH(std::string, line);
        QFETCH(QByteArray, kind);
        QFETCH(QString, moved);
        QFETCH(QString, coloured);
        const SkinIniReading reading = ReadTextLine(line);
        QVERIFY(reading.ok());
        QCOMPARE(NoteTexts(reading), QStringList());
        QCOMPARE(reading.file.items.size(), std::size_t(1));
        const ItemKind* expected = kind.isEmpty() ? nullptr : FindKind(kind.toStdString());
        QCOMPARE(reading.file.items[0].Kind, expected);

        SkinDocument document = ToDocument(reading.file);
        // Drops the first seven characters, "Text = ", and puts the writer's padded key in their
        // place. Each line of the table must therefore begin exactly so.
        const QString asRead = "Text         = " + QString::fromStdString(line).mid(7);
        QCOMPARE(SavedTextLines(document), QStringList(asRead));
        // Either the free texts or the items of the expected kind hold the one item. The kind is
        // null only for a free text, and then the branch that follows the pointer is not taken.
        const ItemId id = document.freeTexts().empty() ? document.items(*expected)[0].Id
                                                       : document.freeTexts()[0].Id;
        // Red is in the lowest byte, so 0xFF0000 is blue and is written as 0x0000FF.
        document.editItem(id, [](SkinItem& it) { it.ForeColor = 0xFF0000; });
        QCOMPARE(SavedTextLines(document), QStringList(coloured));
        const std::int32_t read = reading.file.items[0].ForeColor;
        // Setting the old colour again brings back the old text, decimal or lower case. It also
        // clears the way for the next step: without it the moved line would show the blue as well.
        document.editItem(id, [read](SkinItem& it) { it.ForeColor = read; });
        QCOMPARE(SavedTextLines(document), QStringList(asRead));
        document.editItem(id, [](SkinItem& it) { it = NudgedItem(it, 1, 1); });
        QCOMPARE(SavedTextLines(document), QStringList(moved));
    }

    // A Text line the console reads otherwise than Tavel would is kept as it
    // is, with a note of what the console does with it.
    void misreadTextLinesAreKept_data()
    {
        QTest::addColumn<std::string>("line");
        QTest::addColumn<QString>("note");
        // The reason follows this start, so each row adds only what is special to it.
        const QString kept = "3: The console misreads this Text line, so Tavel keeps it as it is, "
                             "off the canvas: ";
        const QString blank = "the console does not skip a blank after a comma: one before the "
                              "colour makes it black and one before the caption shows a single "
                              "blank instead.";
        QTest::newRow("blank before the colour")
            << std::string("Text = 1,2,1, 0xFFFFFF,0,\"<Time>\"") << kept + blank;
        QTest::newRow("blank before the caption")
            << std::string("Text = 1,2,1,0xFFFFFF,0, \"IP <IP>\"") << kept + blank;
        // The transparency is left out, which moves every later field one to the left.
        QTest::newRow("a field missing")
            << std::string("Text = 1,2,0xFFFFFF,0,\"<Time>\"")
            << kept + "it has 5 fields where the console reads six (x, y, transparency, "
                      "colour, alignment and caption), so the console reads the missing ones "
                      "as nothing.";
        QTest::newRow("no closing quotation mark")
            << std::string("Text = 1,2,1,0xFFFFFF,0,\"IP <IP>")
            << kept + "its caption has no closing quotation mark, so the console reads it to "
                      "the end of the line.";
        // The line looks fine, yet after 0X the console reads the colour as 0, so the item would
        // be black on the console and white on the canvas.
        QTest::newRow("hex after 0X")
            << std::string("Text = 1,2,1,0XFFFFFF,0,\"<Time>\"")
            << kept + "the console reads it as x 1, y 2, colour 0x000000 and alignment 0.";
    }
    void misreadTextLinesAreKept()
    {
        QFETCH(std::string, line);
        QFETCH(QString, note);
        const SkinIniReading reading = ReadTextLine(line);
        QVERIFY(reading.ok());
        QCOMPARE(NoteTexts(reading), QStringList(note));
        // The line may not become an item as well, or the save would write it twice.
        QVERIFY(reading.file.items.empty());
        QCOMPARE(SavedTextLines(ToDocument(reading.file)),
                 QStringList(QString::fromStdString(line)));
    }

    void textLinesOnTheirOwn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("captions");
        // Lines count from 1, so 0 means that nothing was refused.
        QTest::addColumn<int>("refusedLine");
        QTest::addColumn<QString>("refusal");
        // The transparency between the two commas is empty; such a line still reads.
        const QString time = "Text         = 10,20,,0xFFFFFF,0,\"<Time>\"";
        QTest::newRow("as Tavel writes them")
            << time + "\r\nText         = 30,40,0.5,0x0000FF,1,\"CPU <Temp1>\"\r\n"
            << QStringList{"<Time>", "CPU <Temp1>"} << 0 << "";
        QTest::newRow("LF, blank lines and no end to the last")
            << "\nText = 1,2,,0xFFFFFF,0,\"a\"\n\n \t\ntext=3,4,,16777215,2,\"b\""
            << QStringList{"a", "b"} << 0 << "";
        // Text without a single Text line is not refused but gives no items. The same kind of line
        // beside a Text line is refused, as the rows below show.
        QTest::newRow("no Text line at all") << "hello, world\r\n" << QStringList{} << 0 << "";
        QTest::newRow("empty") << "" << QStringList{} << 0 << "";
        // One line that does not fit empties the whole result: the good Text line before it gives
        // no caption.
        QTest::newRow("another key") << time + "\r\nLogoType = 1\r\n"
                                     << QStringList{} << 2 << "is not a Text line: LogoType = 1";
        QTest::newRow("the first of several named")
            << "hello\n" + time + "\nworld" << QStringList{} << 1 << "is not a Text line: hello";
        QTest::newRow("a Text line Tavel cannot read")
            << "Text = one,2,,0xFFFFFF,0,\"a\"" << QStringList{} << 1
            << "is not a Text line that Tavel can read: Text = one,2,,0xFFFFFF,0,\"a\"";
        QTest::newRow("a Text line the console misreads")
            << time + "\nText = 1,2,1, 0xFFFFFF,0,\"<Time>\"" << QStringList{} << 2
            << "is a Text line the console misreads: the console does not skip a blank after a "
               "comma: one before the colour makes it black and one before the caption shows a "
               "single blank instead";
    }
    // Clipboard text reads line by line as a skin's Text lines do, or not at all.
    void textLinesOnTheirOwn()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, captions);
        QFETCH(int, refusedLine);
        QFETCH(QString, refusal);
        const TextLinesReading reading = ReadTextLines(text.toStdString());
        QCOMPARE(reading.refusedLine, refusedLine);
        QCOMPARE(QString::fromStdString(reading.refusal), refusal);
        QStringList read;
        for (const SkinItem& item : reading.items)
            read << QString::fromStdString(item.Caption);
        QCOMPARE(read, captions);
    }

    // Read on their own, a skin's Text lines are its items, and write the same lines again.
    void textLinesComeBackAsWritten()
    {
        const SkinIniReading file = ReadSkinIni(Lines(kNightDriveLines));
        QVERIFY(file.ok());
        // Makes sure there is something to compare, as the loop below would pass at once on an
        // empty list.
        QVERIFY(file.file.items.size() > 3);
        // Goes from the items to their lines, to items again and to the same lines. No name line
        // or header is involved, so this is the path copied items take.
        const std::string lines = BuildTextLines(file.file.items);
        const TextLinesReading reading = ReadTextLines(lines);
        QVERIFY(reading.ok());
        QCOMPARE(reading.items.size(), file.file.items.size());
        for (std::size_t i = 0; i < reading.items.size(); ++i) {
            QCOMPARE(reading.items[i].Kind, file.file.items[i].Kind);
            QCOMPARE(reading.items[i].Left, file.file.items[i].Left);
        }
        QCOMPARE(BuildTextLines(reading.items), lines);
        // Each field as it was written, the key as Tavel writes it.
        QCOMPARE(BuildTextLines(ReadTextLines("Text=10.0,020,1,16777215,01,\"<IP>\"").items),
                 std::string("Text         = 10.0,020,1,16777215,01,\"<IP>\"\r\n"));
    }

    // A line kept before a free text goes before it still, after the seven kinds' lines.
    void keptLineStaysBeforeItsFreeText()
    {
        // The free text comes before the clock in the file, but the writer puts items of known
        // kinds first. The comment must move with the free text and not stay at the head of the
        // section.
        const std::string file =
            Lines({"SkinName \"A\",\"A\"", "[Skin_A]", "; the address",
                   "Text = 5,5,1,0xFFFFFF,0,\"IP <IP>\"", "Text = 1,1,1,0xFFFFFF,0,\"<Time>\""});
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY(reading.ok());
        const std::string saved = SavedBytes(ToDocument(reading.file));
        QCOMPARE(saved, Lines({"SkinName \"A\",\"A\"", "", "[Skin_A]", "",
                               "Text         = 1,1,1,0xFFFFFF,0,\"<Time>\"", "; the address",
                               "Text         = 5,5,1,0xFFFFFF,0,\"IP <IP>\"", ""}));
        QCOMPARE(Resaved(saved), saved);
    }

    void oddValuesAreTakenUnchanged()
    {
        // Quotation marks and commas inside the names and captions must not be taken for the ends
        // of fields.
        const std::string file = Lines({
            "SkinName \"A \"B\", C\",\"A \"B\", C\"",
            "[Skin_A \"B\", C]",
            "Text         = 1,1, .5,0xFFFFFF,0,\"<Space,>\"",
            "Text         = 1,1,1.0 ,0xFFFFFF,0,\"<Space\">\"",
            "Main         = \"\\skin\\A \"B\", C\\my \"back\".jpg\"",
        });
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY(reading.ok());
        QCOMPARE(NoteTexts(reading), QStringList());
        QCOMPARE(reading.file.settings.SkinName, std::string("A \"B\", C"));
        QCOMPARE(reading.file.settings.BackTitle, std::string("my \"back\".jpg"));
        QCOMPARE(reading.file.items.size(), std::size_t(2));
        // A blank belongs to the transparency field here and is no misreading; only one before the
        // colour or the caption makes the line a kept one.
        QCOMPARE(reading.file.items[0].Tag, std::string(" .5"));
        QCOMPARE(reading.file.items[0].Caption, std::string("<Space,>"));
        QCOMPARE(reading.file.items[1].Tag, std::string("1.0 "));
        QCOMPARE(reading.file.items[1].Caption, std::string("<Space\">"));
        QCOMPARE(reading.file.settings.LogoType, std::int16_t(-1));
    }

    // Kept lines are written in their part, before the line they stood before,
    // and a save reads back to the same skin and kept lines.
    void placements_data()
    {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("items");
        QTest::addColumn<std::string>("saved");
        // As there is no name line, the first section counts as before the skin and not as before
        // the name. The save writes the missing name line above it.
        QTest::newRow("another section first")
            << Lines({"[Other]", "LogoType = 3", "Text = 1,1,0.5,0xFFFFFF,0,\"<IP>\"", "[Skin_A]",
                      "Foo = 1", "Text = 2,2,0.5,0xFFFFFF,0,\"<IP>\""})
            << QStringList{"before skin: [Other]", "before skin: LogoType = 3",
                           "before skin: Text = 1,1,0.5,0xFFFFFF,0,\"<IP>\"",
                           "before IP 1: Foo = 1"}
            << 1
            << Lines({"SkinName \"A\",\"A\"", "", "[Other]", "LogoType = 3",
                      "Text = 1,1,0.5,0xFFFFFF,0,\"<IP>\"", "[Skin_A]", "", "Foo = 1",
                      "Text         = 2,2,0.5,0xFFFFFF,0,\"<IP>\"", ""});
        // The first skin section is the skin. A second one, even one of the same name, is kept
        // whole behind it, so its LogoType has no effect.
        QTest::newRow("a second skin section")
            << Lines({"[Skin_A]", "Text = 2,2,0.5,0xFFFFFF,0,\"<IP>\"", "[skin_B]",
                      "Text = 3,3,0.5,0xFFFFFF,0,\"<IP>\"", "[Skin_A]", "LogoType = 1"})
            << QStringList{"after skin: [skin_B]", "after skin: Text = 3,3,0.5,0xFFFFFF,0,\"<IP>\"",
                           "after skin: [Skin_A]", "after skin: LogoType = 1"}
            << 1
            << Lines({"SkinName \"A\",\"A\"", "", "[Skin_A]", "",
                      "Text         = 2,2,0.5,0xFFFFFF,0,\"<IP>\"", "[skin_B]",
                      "Text = 3,3,0.5,0xFFFFFF,0,\"<IP>\"", "[Skin_A]", "LogoType = 1", ""});
        // The Main line before the name is not read, so the skin's picture is c.jpg. The second
        // name line is kept at the head, where it does no harm to the first.
        QTest::newRow("lines before the name line")
            << Lines({"; comment", "Main = \"\\skin\\A\\b.jpg\"", "SkinName \"A\",\"A\"",
                      "SkinName \"A\",\"A\"", "[Skin_A]", "Main = \"\\skin\\A\\c.jpg\""})
            << QStringList{"before name: ; comment", "before name: Main = \"\\skin\\A\\b.jpg\"",
                           "before head: SkinName \"A\",\"A\""}
            << 0
            << Lines({"; comment", "Main = \"\\skin\\A\\b.jpg\"", "SkinName \"A\",\"A\"", "",
                      "SkinName \"A\",\"A\"", "[Skin_A]", "", "Main         = \"\\skin\\A\\c.jpg\"",
                      ""});
        // The name line ends the first part even in the middle of "[Menu]": the lines before it
        // stay before it, and the one after it goes to the head.
        QTest::newRow("a name line inside another section")
            << Lines(
                   {"[Menu]", "Entry = 1", "SkinName \"A\",\"A\"", "Foo = 1", "[Skin_A]", "; end"})
            << QStringList{"before name: [Menu]", "before name: Entry = 1", "before head: Foo = 1",
                           "before end: ; end"}
            << 0
            << Lines({"[Menu]", "Entry = 1", "SkinName \"A\",\"A\"", "", "Foo = 1", "[Skin_A]", "",
                      "; end", ""});
        // A name line found inside the skin's section is used and moves to the top. The comments
        // on both sides of it stay together before LogoType.
        QTest::newRow("a name line inside the skin's section")
            << Lines({"[Skin_A]", "; name", "SkinName \"A\",\"A\"", "; logo", "LogoType = 1"})
            << QStringList{"before LogoType: ; name", "before LogoType: ; logo"} << 0
            << Lines({"SkinName \"A\",\"A\"", "", "[Skin_A]", "", "; name", "; logo",
                      "LogoType     = 1", "", ""});
        // Taken as values, these would vanish on the next save: -1 writes no LogoType, and an
        // empty name, colour or transparency writes no line. The picture in another skin's folder
        // and the number beyond 16 bits cannot be held at all.
        QTest::newRow("values written as nothing")
            << Lines({"[Skin_A]", "LogoType = -1", "Main = \"\\skin\\A\\\"", "BarColor1 = 0x",
                      "BarTrans =", "Launch = \"\\skin\\B\\l.jpg\"", "LogoType = 70000"})
            << QStringList{"before end: LogoType = -1",
                           "before end: Main = \"\\skin\\A\\\"",
                           "before end: BarColor1 = 0x",
                           "before end: BarTrans =",
                           "before end: Launch = \"\\skin\\B\\l.jpg\"",
                           "before end: LogoType = 70000"}
            << 0
            << Lines({"SkinName \"A\",\"A\"", "", "[Skin_A]", "", "LogoType = -1",
                      "Main = \"\\skin\\A\\\"", "BarColor1 = 0x",
                      "BarTrans =", "Launch = \"\\skin\\B\\l.jpg\"", "LogoType = 70000", ""});
        // The limits are tried on both sides: 32768 is one too many for x and for the alignment,
        // -32767 and 32767 still read, and 0x1000000 is one more than the largest colour.
        QTest::newRow("positions beyond 16 bits")
            << Lines({"[Skin_A]", "Text = 32768,1,0.5,0xFFFFFF,0,\"<IP>\"",
                      "Text = -32767,32767,0.5,0xFFFFFF,0,\"<IP>\"",
                      "Text = 1,1,0.5,0x1000000,0,\"<IP>\"",
                      "Text = 1,1,0.5,0xFFFFFF,32768,\"<IP>\""})
            << QStringList{"before IP 1: Text = 32768,1,0.5,0xFFFFFF,0,\"<IP>\"",
                           "before end: Text = 1,1,0.5,0x1000000,0,\"<IP>\"",
                           "before end: Text = 1,1,0.5,0xFFFFFF,32768,\"<IP>\""}
            << 1
            << Lines({"SkinName \"A\",\"A\"", "", "[Skin_A]", "",
                      "Text = 32768,1,0.5,0xFFFFFF,0,\"<IP>\"",
                      "Text         = -32767,32767,0.5,0xFFFFFF,0,\"<IP>\"",
                      "Text = 1,1,0.5,0x1000000,0,\"<IP>\"",
                      "Text = 1,1,0.5,0xFFFFFF,32768,\"<IP>\"", ""});
        // The empty first line must be written back. Without it the three letters would be the
        // first bytes of the file and the next reading would take them for a UTF-8 mark.
        QTest::newRow("a first line that would read as a byte order mark")
            << Lines({"", "\xEF\xBB\xBF; x", "SkinName \"A\",\"A\"", "[Skin_A]"})
            << QStringList{"before name: \xC3\xAF\xC2\xBB\xC2\xBF; x"} << 0
            << Lines({"", "\xEF\xBB\xBF; x", "SkinName \"A\",\"A\"", "", "[Skin_A]", "", ""});
        // Were it written before the first, it would be read in its stead.
        QTest::newRow("a second key goes behind the first")
            << Lines({"[Skin_A]", "BarColor1 = 0x111111", "Text = 1,1,0.5,0xFFFFFF,0,\"<IP>\"",
                      "BarColor1 = 0x222222", "Text = 2,2,0.5,0xFFFFFF,0,\"<IP>\"",
                      "MenuColor1 = 0x333333"})
            << QStringList{"before MenuColor1: BarColor1 = 0x222222"} << 2
            << Lines({"SkinName \"A\",\"A\"", "", "[Skin_A]", "",
                      "Text         = 1,1,0.5,0xFFFFFF,0,\"<IP>\"",
                      "Text         = 2,2,0.5,0xFFFFFF,0,\"<IP>\"", "BarColor1    = 0x111111",
                      "BarColor1 = 0x222222", "MenuColor1   = 0x333333", ""});
    }
    void placements()
    {
        QFETCH(std::string, file);
        QFETCH(QStringList, kept);
        QFETCH(int, items);
        QFETCH(std::string, saved);
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY(reading.ok());
        QCOMPARE(KeptLines(reading.file.settings), kept);
        QCOMPARE(reading.file.items.size(), std::size_t(items));
        // The saved text is checked against the table first and then read again; equal settings,
        // which include the kept lines, and equal items show that placing the lines changed
        // nothing.
        QCOMPARE(Resaved(file), saved);
        const SkinIniReading again = ReadSkinIni(saved);
        QVERIFY(again.file.settings == reading.file.settings);
        QCOMPARE(again.file.items, reading.file.items);
    }

    void refusals_data()
    {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<QString>("reason");
        const std::string example = ExampleFile();
        for (const char* byte : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"}) {
            // The cast is needed where char is signed: the byte 0x81 would otherwise be a negative
            // number and not show as 81.
            const QString hex = QString::number(static_cast<unsigned char>(byte[0]), 16).toUpper();
            QTest::addRow("byte %s", qPrintable(hex))
                << Replaced(example, "[Skin_Neon]", std::string("[Skin_N") + byte + "on]")
                << "Line 3 holds the byte 0x" + hex +
                       ", which Windows-1252, the code page of skin.ini, leaves undefined.";
        }
        QTest::newRow("not UTF-8 after a byte order mark")
            << "\xEF\xBB\xBF" + Replaced(example, "<CD>", "<CD\xE9>")
            << "The file starts with a UTF-8 byte order mark, but line 6 is not valid UTF-8.";
        const QString utf16 =
            "Tavel cannot read this file: it is UTF-16 text; save it as Windows-1252 or UTF-8.";
        QTest::newRow("UTF-16, little endian") << Utf16(example, true) << utf16;
        QTest::newRow("UTF-16, big endian") << Utf16(example, false) << utf16;
        const QString noSection =
            "The file has no [Skin_...] section, the section that holds a skin.";
        QTest::newRow("empty") << std::string() << noSection;
        QTest::newRow("no header") << Replaced(example, "[Skin_Neon]", "Skin_Neon") << noSection;
        // A header has to be closed by its bracket, so this line opens no section.
        QTest::newRow("header without its bracket")
            << Replaced(example, "[Skin_Neon]", "[Skin_Neon") << noSection;
        QTest::newRow("other sections only")
            << Replaced(example, "[Skin_Neon]", "[Neon]") << noSection;
    }
    void refusals()
    {
        QFETCH(std::string, file);
        QFETCH(QString, reason);
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY(!reading.ok());
        QCOMPARE(QString::fromStdString(reading.refusal), reason);
    }

    void openSkinIni_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QStringList>("pictures"); // "broken" ones do not decode
        QTest::addColumn<QString>("workDir");
        QTest::addColumn<QString>("backFile");
        QTest::addColumn<QString>("launchFile");
        QTest::addColumn<QStringList>("notes"); // {dir} is the temporary folder
        // The file lies in a folder named like the skin, so the working folder is the one above
        // it. An empty column stands for the temporary folder itself.
        QTest::newRow("Save Project's folder")
            << "Neon/skin.ini" << QStringList{"Neon/back.jpg", "Neon/launch.jpg"} << ""
            << "Neon/back.jpg"
            << "Neon/launch.jpg" << QStringList();
        QTest::newRow("Save INI's folder")
            << "skin.ini" << QStringList{"Neon/back.jpg", "Neon/launch.jpg"} << ""
            << "Neon/back.jpg"
            << "Neon/launch.jpg" << QStringList();
        // Here the folder does not bear the skin's name and becomes the working folder itself.
        QTest::newRow("a folder of another name")
            << "other/skin.ini" << QStringList{"other/back.jpg", "other/launch.jpg"} << "other"
            << "other/back.jpg"
            << "other/launch.jpg" << QStringList();
        // Each picture is looked for by itself: one beside the file is taken before one in the
        // skin's folder, while the other may still come from there.
        QTest::newRow("beside the file first")
            << "skin.ini" << QStringList{"back.jpg", "Neon/back.jpg", "Neon/launch.jpg"} << ""
            << "back.jpg"
            << "Neon/launch.jpg" << QStringList();
        QTest::newRow("a missing picture")
            << "Neon/skin.ini" << QStringList{"Neon/back.jpg"} << ""
            << "Neon/back.jpg"
            << ""
            << QStringList{
                   "12: The launch picture launch.jpg was not found as a picture Tavel can "
                   "load in {dir}/Neon; its Launch line is kept as it is until you choose the "
                   "picture again."};
        // The file exists but does not load, so it counts as not found, and the note names both
        // folders that were searched. The other picture is found beside the file as usual.
        QTest::newRow("a picture that does not load")
            << "skin.ini" << QStringList{"Neon/back.jpg broken", "launch.jpg"} << ""
            << ""
            << "launch.jpg"
            << QStringList{
                   "11: The background picture back.jpg was not found as a picture Tavel "
                   "can load in {dir} or {dir}/Neon; its Main line is kept as it is until you "
                   "choose the picture again."};
    }
    void openSkinIni()
    {
        QFETCH(QString, ini);
        QFETCH(QStringList, pictures);
        QFETCH(QString, workDir);
        QFETCH(QString, backFile);
        QFETCH(QString, launchFile);
        QFETCH(QStringList, notes);
        QTemporaryDir dir;
        const fs::path folder = Folder(dir);
        // An empty cell must stay empty; joined to the folder it would give the folder's own path
        // and hide that no picture was found.
        const auto native = [&folder](const QString& relative) {
            return relative.isEmpty()
                       ? QString()
                       : QString::fromStdString(Utf8FromPath(folder / relative.toStdString()));
        };
        // The word after the blank decides the content, so that PictureLoads accepts or refuses
        // the file.
        for (const QString& picture : pictures) {
            const QStringList parts = picture.split(' ');
            Write(folder / parts[0].toStdString(), parts.size() > 1 ? "broken" : "picture");
        }
        const fs::path iniFile = folder / ini.toStdString();
        Write(iniFile, ExampleFile());

        const SkinIniReading reading = OpenSkinIni(iniFile, PictureLoads);
        QVERIFY2(reading.ok(), reading.refusal.c_str());
        const ProjectSettings& s = reading.file.settings;
        const fs::path expectedWorkDir =
            workDir.isEmpty() ? folder : folder / workDir.toStdString();
        QCOMPARE(s.WorkDir, Utf8FromPath(expectedWorkDir));
        QCOMPARE(QString::fromStdString(s.BackFile), native(backFile));
        QCOMPARE(QString::fromStdString(s.LaunchFile), native(launchFile));
        // Title and path go together: a picture that was not found must leave both empty, or a
        // save would write a line for it beside the kept one.
        QCOMPARE(s.BackTitle.empty(), backFile.isEmpty());
        QCOMPARE(s.LaunchTitle.empty(), launchFile.isEmpty());
        QCOMPARE(NoteTexts(reading),
                 notes.replaceInStrings("{dir}", QString::fromStdString(Utf8FromPath(folder))));
    }

    // The console's disk ignores letter case; so does finding a picture, which
    // is then named as it is on disk. A name that is a path is not taken.
    void picturesInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("main");   // the Main line
        QTest::addColumn<QString>("launch"); // the Launch line
        QTest::addColumn<QStringList>(
            "pictures"); // in the skin's folder; "broken" ones do not decode
        QTest::addColumn<QString>("backTitle");
        QTest::addColumn<QString>("launchTitle");
        QTest::addColumn<QStringList>("notes");
        const QString main = "Main         = \"\\skin\\Neon\\back.jpg\"";
        const QString launch = "Launch       = \"\\skin\\Neon\\launch.jpg\"";
        const QStringList both{"back.jpg", "launch.jpg"};
        const QString kept = "; its Main line is kept as it is until you choose the picture again.";
        // The folder part of the line is written in the skin's own spelling again, without a note;
        // only a changed file name gets one.
        QTest::newRow("the folder in another case")
            << "Main = \"\\SKIN\\neon\\back.jpg\"" << launch << both << "back.jpg"
            << "launch.jpg" << QStringList();
        QTest::newRow("the name in another case")
            << main << "Launch = \"\\skin\\Neon\\Dusk_Load.jpg\""
            << QStringList{"back.jpg", "dusk_load.jpg"} << "back.jpg"
            << "dusk_load.jpg"
            << QStringList{"12: The launch picture Dusk_Load.jpg was found as dusk_load.jpg, the "
                           "name the next save writes."};
        // These files differ only in letter case, so the row needs a disk that tells such names
        // apart. The exact name is taken although others sort before it.
        QTest::newRow("the name as it is first")
            << main << launch << QStringList{"BACK.jpg", "Back.jpg", "back.jpg", "launch.jpg"}
            << "back.jpg"
            << "launch.jpg" << QStringList();
        // No name matches exactly here. Capitals have lower byte values than small letters, so
        // "BACK.jpg" comes before "back.jpg".
        QTest::newRow("then in byte order")
            << "Main = \"\\skin\\Neon\\Back.JPG\"" << launch
            << QStringList{"back.jpg", "BACK.jpg", "launch.jpg"} << "BACK.jpg"
            << "launch.jpg"
            << QStringList{"11: The background picture Back.JPG was found as BACK.jpg, the name "
                           "the next save writes."};
        // The first name in byte order does not load, so the search goes on to the next one and
        // does not give up.
        QTest::newRow("one that loads")
            << main << launch << QStringList{"BACK.jpg broken", "Back.jpg", "launch.jpg"}
            << "Back.jpg"
            << "launch.jpg"
            << QStringList{"11: The background picture back.jpg was found as Back.jpg, the name "
                           "the next save writes."};
        QTest::newRow("in no case")
            << main << launch << QStringList{"backs.jpg", "launch.jpg"} << ""
            << "launch.jpg"
            << QStringList{"11: The background picture back.jpg was not found as a picture Tavel "
                           "can load in {dir}/Neon" +
                           kept};
        QTest::newRow("a path")
            << "Main = \"\\skin\\Neon\\../../x.jpg\"" << launch << QStringList{"launch.jpg"} << ""
            << "launch.jpg"
            << QStringList{"11: The background picture ../../x.jpg cannot be used: it contains "
                           "the character /, so it names a path rather than one file" +
                           kept};
        QTest::newRow("a path of Windows")
            << "Main = \"\\skin\\Neon\\..\\..\\x.jpg\"" << launch << QStringList{"launch.jpg"} << ""
            << "launch.jpg"
            << QStringList{"11: The background picture ..\\..\\x.jpg cannot be used: it "
                           "contains the character \\, so it names a path rather than one file" +
                           kept};
        QTest::newRow("a drive")
            << "Main = \"\\skin\\Neon\\C:x.jpg\"" << launch << QStringList{"launch.jpg"} << ""
            << "launch.jpg"
            << QStringList{"11: The background picture C:x.jpg cannot be used: it contains the "
                           "character :, so it names a path rather than one file" +
                           kept};
        // Windows reserves the name whatever the ending is, so ".jpg" does not make it usable.
        QTest::newRow("a device")
            << "Main = \"\\skin\\Neon\\con.jpg\"" << launch << QStringList{"launch.jpg"} << ""
            << "launch.jpg"
            << QStringList{"11: The background picture con.jpg cannot be used: it is a device "
                           "name that Windows reserves" +
                           kept};
    }
    void picturesInAnyLetterCase()
    {
        QFETCH(QString, main);
        QFETCH(QString, launch);
        QFETCH(QStringList, pictures);
        QFETCH(QString, backTitle);
        QFETCH(QString, launchTitle);
        QFETCH(QStringList, notes);
        QTemporaryDir dir;
        const fs::path folder = Folder(dir) / "Neon";
        for (const QString& picture : pictures) {
            const QStringList parts = picture.split(' ');
            Write(folder / parts[0].toStdString(), parts.size() > 1 ? "broken" : "picture");
        }
        // Whole lines are replaced, so a row can change the folder or the path as well as the file
        // name.
        const std::string file =
            Replaced(Replaced(ExampleFile(), "Main         = \"\\skin\\Neon\\back.jpg\"",
                              main.toStdString()),
                     "Launch       = \"\\skin\\Neon\\launch.jpg\"", launch.toStdString());
        Write(folder / "skin.ini", file);

        const SkinIniReading reading = OpenSkinIni(folder / "skin.ini", PictureLoads);
        QVERIFY(reading.ok());
        const ProjectSettings& s = reading.file.settings;
        QCOMPARE(QString::fromStdString(s.BackTitle), backTitle);
        QCOMPARE(QString::fromStdString(s.LaunchTitle), launchTitle);
        QCOMPARE(s.BackFile, backTitle.isEmpty() ? std::string()
                                                 : Utf8FromPath(folder / backTitle.toStdString()));
        QCOMPARE(
            NoteTexts(reading),
            notes.replaceInStrings("{dir}", QString::fromStdString(Utf8FromPath(Folder(dir)))));
        // Taken, the line names the picture as it is on disk; not taken, it stays as it was.
        std::string saved = ExampleFile();
        // With the picture taken, only the name changes and the rest of the line is in the
        // writer's form. Not taken, the line appears exactly as the row gave it, in the place of
        // the Main line.
        if (!backTitle.isEmpty())
            saved = Replaced(saved, "back.jpg", backTitle.toStdString());
        else
            saved =
                Replaced(saved, "Main         = \"\\skin\\Neon\\back.jpg\"", main.toStdString());
        // Every row finds its launch picture, so no branch is needed for it.
        saved = Replaced(saved, "launch.jpg", launchTitle.toStdString());
        QCOMPARE(SavedBytes(ToDocument(reading.file)), saved);
    }

    // The pictures are looked for while the Text lines are read, yet each file is asked of
    // pictureLoads once, and never while another call is under way: one picture for both
    // lines, and a broken one found first by one of its names.
    void picturesAskedOnceEach()
    {
        QTemporaryDir dir;
        const fs::path folder = Folder(dir) / "Neon";
        // Main names back.jpg, which is there and loads. Launch names Back.jpg, which is not
        // there, so the names are tried in byte order: BACK.jpg does not load, and back.jpg has
        // been asked already. Each file is thus asked once, though two lines lead to it.
        Write(folder / "BACK.jpg", "broken");
        Write(folder / "back.jpg", "picture");
        const std::string file =
            Replaced(ExampleFile(), "\\skin\\Neon\\launch.jpg", "\\skin\\Neon\\Back.jpg");
        Write(folder / "skin.ini", file);

        std::mutex mutex;
        std::map<std::string, int> asked;
        std::atomic<int> underWay = 0;
        bool overlapped = false;
        const auto loads = [&](const fs::path& picture) {
            // The increment gives the value before it, so anything but 0 means that another call
            // has not ended yet. The counter is atomic because the calls may come from different
            // threads.
            if (underWay++)
                overlapped = true;
            // Long enough for the reading to come to the picture meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            {
                // The lock covers the map only and not the pause before it; holding it throughout
                // would force the calls apart and hide an overlap.
                const std::lock_guard lock(mutex);
                ++asked[Utf8FromPath(picture.filename())];
            }
            --underWay;
            return PictureLoads(picture);
        };
        const SkinIniReading reading = OpenSkinIni(folder / "skin.ini", loads);
        QVERIFY(reading.ok());
        QVERIFY(!overlapped);
        QCOMPARE(asked, (std::map<std::string, int>{{"BACK.jpg", 1}, {"back.jpg", 1}}));
        QCOMPARE(reading.file.settings.BackTitle, std::string("back.jpg"));
        QCOMPARE(reading.file.settings.LaunchTitle, std::string("back.jpg"));
    }

    // The skin's own folder, as Save Project makes it or as copied from the
    // console, is known in any letter case.
    void skinFolderInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("iniFolder");     // below the temporary folder
        QTest::addColumn<QString>("pictureFolder"); // where back.jpg and launch.jpg are
        QTest::addColumn<QString>("workDir");
        // The folder "neon" counts as the skin's own although the skin is "Neon", so the working
        // folder is the one above it.
        QTest::newRow("the file in the skin's folder") << "neon" << "neon" << "";
        QTest::newRow("the pictures in the skin's folder beside the file")
            << "" << "NEON" << "";
        // A folder that is not the skin's in any letter case is itself the working folder.
        QTest::newRow("a folder of another name") << "skins" << "skins" << "skins";
    }
    void skinFolderInAnyLetterCase()
    {
        QFETCH(QString, iniFolder);
        QFETCH(QString, pictureFolder);
        QFETCH(QString, workDir);
        QTemporaryDir dir;
        const fs::path top = Folder(dir);
        fs::create_directories(top / iniFolder.toStdString());
        for (const char* picture : {"back.jpg", "launch.jpg"})
            Write(top / pictureFolder.toStdString() / picture, "picture");
        const fs::path ini = top / iniFolder.toStdString() / "skin.ini";
        Write(ini, ExampleFile());
        const SkinIniReading reading = OpenSkinIni(ini, PictureLoads);
        QVERIFY(reading.ok());
        QCOMPARE(NoteTexts(reading), QStringList());
        const ProjectSettings& s = reading.file.settings;
        QCOMPARE(s.WorkDir, Utf8FromPath(workDir.isEmpty() ? top : top / workDir.toStdString()));
        QCOMPARE(s.BackFile, Utf8FromPath(top / pictureFolder.toStdString() / "back.jpg"));
    }

    // A skin made by hand, its menu before it, comments and keys Tavel does not
    // know here and there: opened and saved, each line stays where it was.
    void aHandWrittenSkin()
    {
        QTemporaryDir dir;
        const fs::path folder = Folder(dir) / "Neon";
        Write(folder / "back.jpg", "picture");
        Write(folder / "launch.jpg", "picture");
        // Nine lines are kept, 1, 3, 4, 5, 8, 13, 18, 19 and 20, of which the note quotes three.
        // The free text stands between two known items, and only BarAlpha is given, so the save
        // has to move the one and to add a BarTrans line.
        Write(folder / "skin.ini", Lines({"; Neon, made by hand",
                                          "SkinName = \"Neon\",\"Neon\"",
                                          "; what the dashboard shows",
                                          "[Menu]",
                                          "Item1 = \"Games\",\"f:\\games\"",
                                          "",
                                          "[skin_Neon]",
                                          "; the clock, top left",
                                          "text=100,20,0.5,0xFFFFFF,0,\"<Time>\"",
                                          "Text = 10,460,1,0xC0C0C0,0,\"IP <IP>\"",
                                          "text = 580,440,1.0,0xFF0000,1,\"<CD>\"",
                                          "LOGOTYPE = 2",
                                          "; the pictures",
                                          "Main = \"\\Skin\\Neon\\Back.jpg\"",
                                          "Launch = \"\\skin\\neon\\launch.jpg\"",
                                          "BarAlpha = .5",
                                          "BarColor1 = 0xFF0000",
                                          "MenuColor3 = 0x00C000",
                                          "[Extras]",
                                          "Key = 1"}));
        const SkinIniReading reading = OpenSkinIni(folder / "skin.ini", PictureLoads);
        QVERIFY(reading.ok());
        QCOMPARE(NoteTexts(reading),
                 (QStringList{"1: 9 lines are not part of the skin as Tavel knows it and will be "
                              "written back unchanged in their place: line 1: ; Neon, made by "
                              "hand; line 3: ; what the dashboard shows; line 4: [Menu]; and 6 "
                              "more.",
                              "14: The background picture Back.jpg was found as back.jpg, the "
                              "name the next save writes."}));
        QCOMPARE(SavedBytes(ToDocument(reading.file)),
                 Lines({"; Neon, made by hand",
                        "SkinName \"Neon\",\"Neon\"",
                        "",
                        "; what the dashboard shows",
                        "[Menu]",
                        "Item1 = \"Games\",\"f:\\games\"",
                        "[Skin_Neon]",
                        "",
                        "; the clock, top left",
                        "Text         = 100,20,0.5,0xFFFFFF,0,\"<Time>\"",
                        "Text         = 580,440,1.0,0xFF0000,1,\"<CD>\"",
                        "Text         = 10,460,1,0xC0C0C0,0,\"IP <IP>\"",
                        "LogoType     = 2",
                        "",
                        "; the pictures",
                        "Main         = \"\\skin\\Neon\\back.jpg\"",
                        "Launch       = \"\\skin\\Neon\\launch.jpg\"",
                        "",
                        "BarColor1    = 0xFF0000",
                        "BarTrans     = .5",
                        "BarAlpha     = .5",
                        "MenuColor3 = 0x00C000",
                        "[Extras]",
                        "Key = 1",
                        ""}));
    }

    // Whatever a hand edit makes, a save keeps every kept line in its part of
    // the file, in the same order, and what Tavel reads, it reads again.
    void handWrittenFilesKeepTheirLines()
    {
        QTemporaryDir dir;
        const fs::path folder = Folder(dir) / "Neon";
        Write(folder / HandWrittenMaker::kBack, "picture");
        Write(folder / HandWrittenMaker::kLaunch, "picture");
        const fs::path iniFile = folder / "skin.ini";
        HandWrittenMaker maker(20240901);
        // All the files are written to the same path one after the other, while the two pictures
        // stay where they are.
        for (int i = 0; i < 300; ++i) {
            const HandWrittenFile file = maker.make();
            Write(iniFile, file.bytes);
            const SkinIniReading reading = OpenSkinIni(iniFile, PictureLoads);
            QVERIFY2(reading.ok(), file.bytes.c_str());
            const ProjectSettings& s = reading.file.settings;
            const ProjectSettings& e = file.expected;
            QCOMPARE(reading.file.items.size(), file.items);
            QCOMPARE(s.LogoType, e.LogoType);
            QCOMPARE(s.BackTitle, e.BackTitle);
            QCOMPARE(s.LaunchTitle, e.LaunchTitle);
            QCOMPARE(s.BackFile, e.BackTitle.empty() ? "" : Utf8FromPath(folder / e.BackTitle));
            // Pairs the value read with the value drawn, so that the comparisons share one
            // statement.
            for (const auto& [read, drawn] : {std::pair(s.BarColor1, e.BarColor1),
                                              {s.BarColor2, e.BarColor2},
                                              {s.BarTrans, e.BarTrans},
                                              {s.MenuColor1, e.MenuColor1},
                                              {s.MenuColor2, e.MenuColor2}})
                QCOMPARE(read, drawn);

            SkinDocument document = ToDocument(reading.file);
            const std::string saved = SavedBytes(document);
            // The order matters: the full text is saved first, then the kept lines are cleared
            // from the document, and the text built after that shows which lines the writer makes
            // by itself.
            ProjectSettings modelledOnly = s;
            modelledOnly.KeptLines.clear();
            document.setSettings(modelledOnly);
            QCOMPARE(KeptByPart(saved, BuildSkinIni(document)), ByPart(file.kept));

            // The saved file is opened again and must give the same settings and items, the kept
            // lines included.
            Write(iniFile, saved);
            const SkinIniReading again = OpenSkinIni(iniFile, PictureLoads);
            QVERIFY2(again.file.settings == s, saved.c_str());
            QCOMPARE(again.file.items, reading.file.items);
        }
    }

    // The line of a picture that is not found stays as it was, in its place,
    // until the picture is chosen again; undone, the line comes back.
    void aPictureNotFoundKeepsItsLine()
    {
        QTemporaryDir dir;
        const fs::path iniFile = Folder(dir) / "Neon" / "skin.ini";
        Write(Folder(dir) / "Neon" / "back.jpg", "picture");
        const std::string file = ExampleFile();
        Write(iniFile, file);
        const SkinIniReading reading = OpenSkinIni(iniFile, PictureLoads);
        QVERIFY(reading.ok());
        // No launch line is written while the picture is missing, so the next written line,
        // BarColor1, marks the place. The role "launch" ties the kept line to the picture.
        QCOMPARE(
            KeptLines(reading.file.settings),
            QStringList{"before BarColor1, launch: Launch       = \"\\skin\\Neon\\launch.jpg\""});
        SkinDocument document = ToDocument(reading.file);
        QCOMPARE(SavedBytes(document), file);

        // The copy still holds the kept Launch line. The save leaves it out as soon as a launch
        // title is set, or the file would have two Launch lines.
        ProjectSettings chosen = document.settings();
        chosen.LaunchFile = Utf8FromPath(Folder(dir) / "dusk.jpg");
        chosen.LaunchTitle = "dusk.jpg";
        document.setSettings(chosen);
        QCOMPARE(SavedBytes(document), Replaced(file, "launch.jpg", "dusk.jpg"));

        // Going back to the settings as read stands for undo: the title is empty again, so the
        // kept line is written once more.
        document.setSettings(reading.file.settings);
        QCOMPARE(SavedBytes(document), file);
    }

    void openRefusals_data()
    {
        QTest::addColumn<QString>("made"); // what stands at the path: nothing, a folder or a file
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason"); // {file} is the path
        QTest::newRow("missing") << "nothing" << qint64(0)
                                 << "Tavel cannot read {file}: there is no such file.";
        QTest::newRow("a folder") << "folder" << qint64(0) << "{file} is not a regular file.";
        // The two rows stand on either side of the limit. A file of exactly kLargestSkinIni bytes
        // is read and refused only for its missing section, which shows that the size was
        // accepted.
        QTest::newRow("larger than 16 MB")
            << "file" << qint64(kLargestSkinIni + 1)
            << "{file} is larger than 16 MB, far more than a skin.ini holds.";
        QTest::newRow("16 MB is read")
            << "file" << qint64(kLargestSkinIni)
            << "The file has no [Skin_...] section, the section that holds a skin.";
        QTest::newRow("what ReadSkinIni refuses")
            << "file" << qint64(0)
            << "The file has no [Skin_...] section, the section that holds a skin.";
    }
    void openRefusals()
    {
        QFETCH(QString, made);
        QFETCH(qint64, size);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        // For "nothing" neither branch applies and the path stays free.
        if (made == "folder")
            fs::create_directory(file);
        else if (made == "file")
            Write(file, std::string(static_cast<std::size_t>(size), 'x'));
        const SkinIniReading reading = OpenSkinIni(file, PictureLoads);
        QVERIFY(!reading.ok());
        QCOMPARE(QString::fromStdString(reading.refusal),
                 reason.replace("{file}", QString::fromStdString(Utf8FromPath(file))));
    }
};

// Makes a main function that runs the tests without creating an application object. The .moc file
// has to be included below because the class with Q_OBJECT is declared in a source file and not in
// a header.
QTEST_APPLESS_MAIN(TestSkinReader)
#include "test_skinreader.moc"
