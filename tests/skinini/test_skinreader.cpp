#include "skinini/codepage.h"
#include "skinini/skinfiles.h"
#include "skinini/skinini.h"
#include "skinini/skinreader.h"
#include "support/neonskin.h"

#include "document/itemanswers.h"
#include "document/units.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <random>

namespace fs = std::filesystem;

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
    return ToWindows1252(BuildSkinIni(document) + "\r\n").bytes;
}

// What saving the file once read gives; empty when it is refused.
std::string Resaved(std::string_view bytes)
{
    const SkinIniReading reading = ReadSkinIni(bytes);
    return reading.ok() ? SavedBytes(ToDocument(reading.file)) : std::string();
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

QStringList NoteTexts(const SkinIniReading& reading)
{
    QStringList notes;
    for (const SkinIniNote& note : reading.notes)
        notes << QString::number(note.line) + ": " + QString::fromStdString(note.text);
    return notes;
}

const std::vector<std::string> kExample(kNeonLines.begin(), kNeonLines.end());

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
    explicit DocumentMaker(unsigned seed) : m_random(seed) {}

    SkinDocument make()
    {
        SkinDocument document;
        ProjectSettings s;
        s.SkinName =
            pick({"Neon", "A \"B\", C", "Caf\xC3\xA9 ]x[", "", " lead", "tab\there", "x]"});
        s.LogoType = static_cast<std::int16_t>(number(-1, 20));
        s.BackTitle = maybe({"back.jpg",
                             "\xC3\x9C"
                             "ber \"alles\".jpg",
                             "sub\\pic.jpg"});
        s.LaunchTitle = maybe({"launch.jpg", "l, 1.png"});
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
    int number(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }
    bool chance(int inverse) { return number(1, inverse) == 1; }
    std::string pick(std::initializer_list<const char*> texts)
    {
        return *(texts.begin() + number(0, static_cast<int>(texts.size()) - 1));
    }
    std::string maybe(std::initializer_list<const char*> texts)
    {
        return chance(3) ? std::string() : pick(texts);
    }
    std::string hexColour()
    {
        char text[8];
        std::snprintf(text, sizeof text, "%06X", number(0, 0xFFFFFF));
        return text;
    }

    // Where the mouse, the X and Y commands or the arrow keys can put an edge.
    float edge(int canvasTwips, bool horizontal)
    {
        switch (number(0, 2)) {
        case 0:
            return static_cast<float>(number(0, canvasTwips - 1));
        case 1:
            return horizontal ? *LeftForXAnswer(std::to_string(number(-kLargestX, kLargestX)))
                              : *TopForYAnswer(std::to_string(number(0, kSkinHeight)));
        default:
            return SkinPixelsToTwips(number(-100, (horizontal ? kSkinWidth : kSkinHeight) + 100));
        }
    }

    void place(SkinDocument& document)
    {
        const ItemKind& kind =
            kItemKinds[static_cast<std::size_t>(number(0, kItemKinds.size() - 1))];
        std::string caption;
        if (&kind == &kSpaceKind)
            caption = SpaceCaption(
                ReadDriveAnswer(pick({"c", "e", "\"", ",", "\xC3\xA9", "\xC3\xBF", "*"})).letter);
        const SkinItem* item = document.addItem(kind, caption);
        document.editItem(item->Id, [this](SkinItem& it) {
            it.Left = edge(static_cast<int>(kCanvasWidth), true);
            it.Top = edge(static_cast<int>(kCanvasHeight), false);
            it.ForeColor = number(0, 0xFFFFFF);
            it.Tag = pick({"0.5", " .5", "1.0 ", "0", "1"});
            it.Alignment = chance(8) ? static_cast<std::int16_t>(number(-32768, 32767))
                                     : static_cast<std::int16_t>(number(0, 1));
        });
    }

    // Lines the reader does not model; after another section's header even lines it models.
    std::vector<std::string> keptLines()
    {
        std::vector<std::string> lines;
        for (int i = number(1, 3); i > 0; --i)
            lines.push_back(pick({"; made by hand", "Author = Somebody",
                                  "Text = 1,2,0.5,0xFFFFFF,0,\"<Weather>\"", "LogoType = many",
                                  "Text = 1,2,0.5,FFFFFF,0,\"<Time>\""}));
        if (chance(2)) {
            lines.push_back("[Extras]");
            lines.push_back("Text         = 5,5,0.5,0xFFFFFF,0,\"<Time>\"");
            lines.push_back("LogoType = 3");
        }
        return lines;
    }

    std::mt19937 m_random;
};

fs::path Folder(const QTemporaryDir& dir)
{
    return PathFromUtf8(dir.path().toStdString());
}

void Write(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The pictures the tests write hold their own name; "broken" ones do not decode.
bool PictureLoads(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string content;
    std::getline(in, content);
    return content == "picture";
}

} // namespace

class TestSkinReader : public QObject {
    Q_OBJECT
private slots:
    void randomDocumentsComeBackByteForByte()
    {
        DocumentMaker maker(20240613);
        for (int i = 0; i < 400; ++i) {
            const SkinDocument document = maker.make();
            const std::string bytes = SavedBytes(document);
            QVERIFY(!bytes.empty());
            const SkinIniReading reading = ReadSkinIni(bytes);
            QVERIFY2(reading.ok(), reading.refusal.c_str());
            QCOMPARE(reading.file.items.size(), document.itemCount());
            QCOMPARE(reading.file.settings.KeptLines, document.settings().KeptLines);
            QVERIFY2(SavedBytes(ToDocument(reading.file)) == bytes, bytes.c_str());
        }
    }

    // Every position the canvas, the X and Y commands and the arrow keys give,
    // for every kind and both alignments, writes the same text again.
    void everyPositionComesBack()
    {
        SkinDocument document;
        ProjectSettings settings;
        settings.LogoType = -1;
        document.setSettings(settings);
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
                for (int twips = 0; twips < kCanvasWidth; ++twips)
                    put(kind, static_cast<float>(twips), static_cast<float>(twips % 6120),
                        alignment);
                for (int x = -kLargestX; x <= kLargestX; ++x)
                    put(kind, *LeftForXAnswer(std::to_string(x)),
                        *TopForYAnswer(std::to_string((x + kLargestX) % (kSkinHeight + 1))),
                        alignment);
                for (int pixels = -200; pixels <= kSkinWidth + 200; ++pixels)
                    put(kind, SkinPixelsToTwips(pixels), SkinPixelsToTwips(pixels - 100),
                        alignment);
            }
            for (const std::int16_t alignment : {-32768, -1, 2, 32767})
                put(kind, 1275, 255, alignment);
        }
        const std::string bytes = SavedBytes(document);
        const SkinIniReading reading = ReadSkinIni(bytes);
        QVERIFY(reading.ok());
        QCOMPARE(reading.file.items.size(), document.itemCount());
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
        QCOMPARE(s.Author, std::string());
        QCOMPARE(s.WorkDir, std::string());
        QCOMPARE(s.BackFile, std::string());
        QCOMPARE(s.BackTitle, std::string("back.jpg"));
        QCOMPARE(s.LaunchFile, std::string());
        QCOMPARE(s.LaunchTitle, std::string("launch.jpg"));
        QCOMPARE(s.LogoType, std::int16_t(2));
        QCOMPARE(s.DefColor, std::string("16777215"));
        QCOMPARE(s.DefTrans, std::string("0.5"));
        QCOMPARE(s.DefAlign, std::string("0"));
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
            QCOMPARE(item.Kind, FindKind(e.kind));
            QCOMPARE(item.Index, e.index);
            QCOMPARE(item.Caption, std::string(e.caption));
            QCOMPARE(item.Left, e.left);
            QCOMPARE(item.Top, e.top);
            QCOMPARE(item.Width, item.Kind->width);
            QCOMPARE(item.ForeColor, e.colour);
            QCOMPARE(item.Tag, std::string(e.tag));
            QCOMPARE(item.Alignment, e.alignment);
            QVERIFY(item.Visible);
        }
    }

    void unknownLinesComeBackByteForByte()
    {
        const std::vector<std::string> kept = {"; made by hand", "Author = Somebody", "[Extras]",
                                               "Text         = 5,5,0.5,0xFFFFFF,0,\"<Time>\""};
        const std::string file = ExampleFile(kept);
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY(reading.ok());
        QCOMPARE(reading.file.settings.KeptLines, kept);
        QCOMPARE(reading.file.items.size(), std::size_t(4));
        QCOMPARE(NoteTexts(reading),
                 QStringList{"19: 4 lines are not part of the skin as Tavel knows it and will be "
                             "written back unchanged after the skin's lines: line 19: ; made by "
                             "hand; line 20: Author = Somebody; line 21: [Extras]; and 1 more."});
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
        QTest::newRow("no empty lines, no last line end")
            << Replaced(Replaced(example, "\r\n\r\n", "\r\n"), "0x000000\r\n", "0x000000")
            << example << QStringList();
        QTest::newRow("empty and blank lines anywhere")
            << Replaced(Replaced(example, "\r\n", "\r\n\r\n"), "LogoType", " \t\r\nLogoType")
            << example << QStringList();
        QTest::newRow("blanks and tabs")
            << Lines({" SkinName \"Neon\",\"Neon\" ", "\t[Skin_Neon]  ",
                      "Text=100,20,0.5,0xFFFFFF,0,\"<Time>\"",
                      "Text \t=\t 580 ,\t440\t,1.0,  0xFF0000 , 1 , \"<CD>\" \t",
                      "\tText = 1 , 1 ,0.5, 0xFFFFFF,0,\"<SpaceC>\"",
                      "Text         = 369,400,0.5,0x00FF00,1,\"<SpaceE>\"", "LogoType\t= 2 ",
                      "Main=\"\\skin\\Neon\\back.jpg\"",
                      "  Launch =  \"\\skin\\Neon\\launch.jpg\"  ", "BarColor1 =\t0xFF0000",
                      "BarColor2=0x0000FF", "BarTrans =   0.6", "MenuColor1\t=0xFFFFFF",
                      "MenuColor2 = 0x000000"})
            << example << QStringList();
        QTest::newRow("letter case of keys")
            << Lines({"SKINNAME \"Neon\",\"Neon\"", "[SKIN_Neon]",
                      "text = 100,20,0.5,0XFFFFFF,0,\"<Time>\"",
                      "TEXT = 580,440,1.0,0xff0000,1,\"<CD>\"",
                      "tExt = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"",
                      "Text = 369,400,0.5,0x00ff00,1,\"<SpaceE>\"", "logotype = 2",
                      "MAIN = \"\\skin\\Neon\\back.jpg\"", "launch = \"\\skin\\Neon\\launch.jpg\"",
                      "barcolor1 = 0XFF0000", "BARCOLOR2 = 0x0000FF", "bartrans = 0.6",
                      "menucolor1 = 0xFFFFFF", "menuColor2 = 0x000000"})
            << example << QStringList();
        QTest::newRow("byte order mark")
            << "\xEF\xBB\xBF" + Replaced(example, "Neon", "N\xC3\xA9on")
            << Replaced(example, "Neon", "N\xE9on") << QStringList();
        QTest::newRow("Windows-1252 letters")
            << Replaced(example, "<Time>\"", "<Time>\"\r\n; \x80 \xE9t\xE9")
            << ExampleFile({"; \x80 \xE9t\xE9"})
            << QStringList{
                   "6: 1 line is not part of the skin as Tavel knows it and will be written "
                   "back unchanged after the skin's lines: line 6: ; \xE2\x82\xAC "
                   "\xC3\xA9t\xC3\xA9."};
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
        QTest::newRow("modelled lines before the name line are read")
            << "LogoType = 2\r\n" + Replaced(example, "LogoType     = 2\r\n", "") << example
            << QStringList();
        QTest::newRow("unreadable values and second keys are kept")
            << Replaced(Replaced(example, "LogoType     = 2", "LogoType     = two"),
                        "MenuColor2   = 0x000000", "MenuColor2   = 0x000000\r\nBarTrans = 0.1")
            << Replaced(ExampleFile({"LogoType     = two", "BarTrans = 0.1"}),
                        "LogoType     = 2\r\n\r\n", "")
            << QStringList{
                   "9: 2 lines are not part of the skin as Tavel knows it and will be written "
                   "back unchanged after the skin's lines: line 9: LogoType     = two; line "
                   "19: BarTrans = 0.1."};
        QTest::newRow("Text lines that do not read are kept")
            << Replaced(
                   example, "Text         = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"",
                   "Text = 1,1,0.5,0xFFFFFF,0,\"<Space>\"\r\nText = x,1,0.5,0xFFFFFF,0,\"<IP>\"\r\n"
                   "Text = 1,1,0.5,FFFFFF,0,\"<IP>\"\r\nText = 1,1,0.5,0xFFFFFF,0,\"<IP>\" x")
            << Replaced(ExampleFile({"Text = 1,1,0.5,0xFFFFFF,0,\"<Space>\"",
                                     "Text = x,1,0.5,0xFFFFFF,0,\"<IP>\"",
                                     "Text = 1,1,0.5,FFFFFF,0,\"<IP>\"",
                                     "Text = 1,1,0.5,0xFFFFFF,0,\"<IP>\" x"}),
                        "Text         = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"\r\n", "")
            << QStringList{
                   "7: 4 lines are not part of the skin as Tavel knows it and will be written "
                   "back unchanged after the skin's lines: line 7: Text = "
                   "1,1,0.5,0xFFFFFF,0,\"<Space>\"; line 8: Text = x,1,0.5,0xFFFFFF,0,\"<IP>\"; "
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

    void oddValuesAreTakenUnchanged()
    {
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
        QCOMPARE(reading.file.items[0].Tag, std::string(" .5"));
        QCOMPARE(reading.file.items[0].Caption, std::string("<Space,>"));
        QCOMPARE(reading.file.items[1].Tag, std::string("1.0 "));
        QCOMPARE(reading.file.items[1].Caption, std::string("<Space\">"));
        QCOMPARE(reading.file.settings.LogoType, std::int16_t(-1));
    }

    // Lines outside the skin's section come back to the same reading after a save.
    void placements_data()
    {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("items");
        QTest::newRow("another section first")
            << Lines({"[Other]", "LogoType = 3", "Text = 1,1,0.5,0xFFFFFF,0,\"<IP>\"", "[Skin_A]",
                      "Foo = 1", "Text = 2,2,0.5,0xFFFFFF,0,\"<IP>\""})
            << QStringList{"[Other]", "LogoType = 3", "Text = 1,1,0.5,0xFFFFFF,0,\"<IP>\"",
                           "Foo = 1"}
            << 1;
        QTest::newRow("a second skin section")
            << Lines({"[Skin_A]", "Text = 2,2,0.5,0xFFFFFF,0,\"<IP>\"", "[skin_B]",
                      "Text = 3,3,0.5,0xFFFFFF,0,\"<IP>\"", "[Skin_A]", "LogoType = 1"})
            << QStringList{"[skin_B]", "Text = 3,3,0.5,0xFFFFFF,0,\"<IP>\"", "[Skin_A]",
                           "LogoType = 1"}
            << 1;
        QTest::newRow("lines before any header")
            << Lines({"; comment", "Main = \"\\skin\\A\\b.jpg\"", "SkinName \"A\",\"A\"",
                      "SkinName \"A\",\"A\"", "[Skin_A]", "Main = \"\\skin\\A\\c.jpg\""})
            << QStringList{"; comment", "SkinName \"A\",\"A\"", "Main = \"\\skin\\A\\c.jpg\""} << 0;
        QTest::newRow("values written as nothing")
            << Lines({"[Skin_A]", "LogoType = -1", "Main = \"\\skin\\A\\\"", "BarColor1 = 0x",
                      "BarTrans =", "Launch = \"\\skin\\B\\l.jpg\"", "LogoType = 70000"})
            << QStringList{"LogoType = -1", "Main = \"\\skin\\A\\\"",        "BarColor1 = 0x",
                           "BarTrans =",    "Launch = \"\\skin\\B\\l.jpg\"", "LogoType = 70000"}
            << 0;
        QTest::newRow("positions beyond 16 bits")
            << Lines({"[Skin_A]", "Text = 32768,1,0.5,0xFFFFFF,0,\"<IP>\"",
                      "Text = -32767,32767,0.5,0xFFFFFF,0,\"<IP>\"",
                      "Text = 1,1,0.5,0x1000000,0,\"<IP>\"",
                      "Text = 1,1,0.5,0xFFFFFF,32768,\"<IP>\""})
            << QStringList{"Text = 32768,1,0.5,0xFFFFFF,0,\"<IP>\"",
                           "Text = 1,1,0.5,0x1000000,0,\"<IP>\"",
                           "Text = 1,1,0.5,0xFFFFFF,32768,\"<IP>\""}
            << 1;
    }
    void placements()
    {
        QFETCH(std::string, file);
        QFETCH(QStringList, kept);
        QFETCH(int, items);
        const SkinIniReading reading = ReadSkinIni(file);
        QVERIFY(reading.ok());
        QStringList keptLines;
        for (const std::string& line : reading.file.settings.KeptLines)
            keptLines << QString::fromStdString(line);
        QCOMPARE(keptLines, kept);
        QCOMPARE(reading.file.items.size(), std::size_t(items));
        const std::string saved = Resaved(file);
        QCOMPARE(Resaved(saved), saved);
        QCOMPARE(ReadSkinIni(saved).file.settings.KeptLines, reading.file.settings.KeptLines);
    }

    void refusals_data()
    {
        QTest::addColumn<std::string>("file");
        QTest::addColumn<QString>("reason");
        const std::string example = ExampleFile();
        for (const char* byte : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"}) {
            const QString hex = QString::number(static_cast<unsigned char>(byte[0]), 16).toUpper();
            QTest::addRow("byte %s", qPrintable(hex))
                << Replaced(example, "[Skin_Neon]", std::string("[Skin_N") + byte + "on]")
                << "Line 3 holds the byte 0x" + hex +
                       ", which Windows-1252, the code page of skin.ini, leaves undefined.";
        }
        QTest::newRow("not UTF-8 after a byte order mark")
            << "\xEF\xBB\xBF" + Replaced(example, "<CD>", "<CD\xE9>")
            << "The file starts with a UTF-8 byte order mark, but line 6 is not valid UTF-8.";
        const QString noSection =
            "The file has no [Skin_...] section, the section that holds a skin.";
        QTest::newRow("empty") << std::string() << noSection;
        QTest::newRow("no header") << Replaced(example, "[Skin_Neon]", "Skin_Neon") << noSection;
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
        QTest::addColumn<QStringList>("pictures");  // "broken" ones do not decode
        QTest::addColumn<QString>("workDir");
        QTest::addColumn<QString>("backFile");
        QTest::addColumn<QString>("launchFile");
        QTest::addColumn<QStringList>("notes");  // {dir} is the temporary folder
        QTest::newRow("Save Project's folder")
            << "Neon/skin.ini" << QStringList{"Neon/back.jpg", "Neon/launch.jpg"} << ""
            << "Neon/back.jpg"
            << "Neon/launch.jpg" << QStringList();
        QTest::newRow("Save INI's folder")
            << "skin.ini" << QStringList{"Neon/back.jpg", "Neon/launch.jpg"} << ""
            << "Neon/back.jpg"
            << "Neon/launch.jpg" << QStringList();
        QTest::newRow("a folder of another name")
            << "other/skin.ini" << QStringList{"other/back.jpg", "other/launch.jpg"} << "other"
            << "other/back.jpg"
            << "other/launch.jpg" << QStringList();
        QTest::newRow("beside the file first")
            << "skin.ini" << QStringList{"back.jpg", "Neon/back.jpg", "Neon/launch.jpg"} << ""
            << "back.jpg"
            << "Neon/launch.jpg" << QStringList();
        QTest::newRow("a missing picture")
            << "Neon/skin.ini" << QStringList{"Neon/back.jpg"} << ""
            << "Neon/back.jpg"
            << ""
            << QStringList{"12: The launch picture launch.jpg was not found as a picture Tavel can "
                           "load in {dir}/Neon; its Launch line will be left out of the next save "
                           "unless the picture is chosen again."};
        QTest::newRow("a picture that does not load")
            << "skin.ini" << QStringList{"Neon/back.jpg broken", "launch.jpg"} << ""
            << ""
            << "launch.jpg"
            << QStringList{"11: The background picture back.jpg was not found as a picture Tavel "
                           "can load in {dir} or {dir}/Neon; its Main line will be left out of the "
                           "next save unless the picture is chosen again."};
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
        const auto native = [&folder](const QString& relative) {
            return relative.isEmpty()
                       ? QString()
                       : QString::fromStdString(Utf8FromPath(folder / relative.toStdString()));
        };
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
        QCOMPARE(s.BackTitle.empty(), backFile.isEmpty());
        QCOMPARE(s.LaunchTitle.empty(), launchFile.isEmpty());
        QCOMPARE(NoteTexts(reading),
                 notes.replaceInStrings("{dir}", QString::fromStdString(Utf8FromPath(folder))));
    }

    void openRefusals_data()
    {
        QTest::addColumn<QString>("made");  // what stands at the path: nothing, a folder or a file
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason");  // {file} is the path
        QTest::newRow("missing") << "nothing" << qint64(0)
                                 << "Tavel cannot read {file}: there is no such file.";
        QTest::newRow("a folder") << "folder" << qint64(0) << "{file} is not a regular file.";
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

QTEST_APPLESS_MAIN(TestSkinReader)
#include "test_skinreader.moc"
