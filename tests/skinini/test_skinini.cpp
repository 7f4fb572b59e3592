/*
 * Checks the text BuildSkinIni makes from a SkinDocument, byte for byte, and the conversion of
 * such text to Windows-1252. Most document tests start from the same four-item Neon document,
 * change its settings or items, build again and compare with lines spelled out in full. Smaller
 * tests pin the steps below that: twips to pixels, the shift of right-aligned items, number text,
 * and the length of an ASCII prefix. The tests share constants and helper functions but no mutable
 * state, so each builds its own document and none depends on another having run.
 */
#include "skinini/codepage.h"
#include "document/stacking.h"
#include "skinini/skinini.h"
#include "support/neonskin.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// The name has to be one FindKind knows, because the pointer it returns is dereferenced without a
// check.
const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// Sets the five values of an item that show up in its Text line. The item pointer is const and
// serves just to give the id; the change itself goes through editItem. Left and top are in twips,
// and tag is the text written as the third value of the line.
void Place(SkinDocument& document, const SkinItem* item, float left, float top, std::int32_t colour,
           const char* tag, std::int16_t alignment)
{
    document.editItem(item->Id, [&](SkinItem& it) {
        it.Left = left;
        it.Top = top;
        it.ForeColor = colour;
        it.Tag = tag;
        it.Alignment = alignment;
    });
}

// The worked example: settings of the Neon skin and four items added out of kind order.
SkinDocument NeonDocument()
{
    // 12.75 twips make one pixel, so Time at 1275,255 is written as 100,20 and CD at 6885,5610 has
    // its left edge at 540 and its top at 440. Colours keep red in the low byte: 255 becomes
    // 0xFF0000 and 65280 becomes 0x00FF00.
    SkinDocument document;
    ProjectSettings s;
    s.SkinName = "Neon";
    s.LogoType = 2;
    s.BackTitle = "back.jpg";
    s.LaunchTitle = "launch.jpg";
    s.BarColor1 = "FF0000";
    s.BarColor2 = "0000FF";
    s.BarTrans = "0.6";
    s.MenuColor1 = "FFFFFF";
    s.MenuColor2 = "000000";
    s.DefColor = "16777215";
    // SpaceC shows this default in its Text line, since it is the one item that is never placed;
    // its position stays at that of a new item, written as 1,1.
    s.DefTrans = "0.5";
    s.DefAlign = "0";
    document.setSettings(s);
    // Added before Time and CD, yet written after them: the Text lines come out as Time, CD,
    // SpaceC, SpaceE. Tests that list line numbers or expected text rely on this order.
    document.addItem(kSpaceKind, "<SpaceC>");
    Place(document, document.addItem(Kind("Time")), 1275, 255, kWhite, "0.5", 0);
    Place(document, document.addItem(Kind("CD")), 6885, 5610, 255, "1.0", 1);
    Place(document, document.addItem(kSpaceKind, "<SpaceE>"), 3825, 5100, 65280, "0.5", 1);
    return document;
}

// Ends each line with CR LF, the last one too, so the result can be compared with a whole built
// text. An empty string gives an empty line.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// The four lines before the first item of a skin named Neon without kept lines. Their number
// counts as well: manyItems works out line numbers from the size of this array.
const char* const kHead[] = {"SkinName \"Neon\",\"Neon\"", "", "[Skin_Neon]", ""};

} // namespace

// Qt Test runs each private slot as a test, and calls a slot ending in _data first to fill the
// rows that its namesake fetches. The column names there must match the QFETCH names, and the
// column types the fetched types.
class TestSkinIni : public QObject {
    Q_OBJECT
private slots:
    void workedExample()
    {
        std::string expected;
        for (const std::string_view line : kNeonLines)
            expected += std::string(line) + "\r\n";
        QCOMPARE(BuildSkinIni(NeonDocument()), expected);
    }

    void conversions_data()
    {
        QTest::addColumn<float>("twips");
        QTest::addColumn<double>("pixels");
        // 6 / 12.75 is 0.47 and goes down to 0, while 7 / 12.75 is 0.55 and goes up to 1, so these
        // two rows enclose the first rounding boundary.
        QTest::newRow("6") << 6.0f << 0.0;
        QTest::newRow("7") << 7.0f << 1.0;
        QTest::newRow("10, a new item") << 10.0f << 1.0;
        QTest::newRow("canvas width") << 8160.0f << 640.0;
        QTest::newRow("canvas height") << 6120.0f << 480.0;
        // Halves go to the even neighbour: 108.375 / 12.75 is exactly 8.5 and gives 8, 121.125 /
        // 12.75 is exactly 9.5 and gives 10. Rounding halves away from zero would pass the second
        // row but fail this one.
        QTest::newRow("halfway 8.5 goes down") << 108.375f << 8.0;
        QTest::newRow("halfway 9.5 goes up") << 121.125f << 10.0;
        QTest::newRow("negative") << -128.0f << -10.0;
        // -6 / 12.75 is -0.47. The comparison treats 0.0 and -0.0 as equal, so the sign of the
        // zero is left to pixelText to check.
        QTest::newRow("small negative is zero") << -6.0f << 0.0;
    }
    void conversions()
    {
        QFETCH(float, twips);
        QFETCH(double, pixels);
        // Both axes use the same scale, 8160 twips for 640 pixels and 6120 for 480, so one table
        // serves the two functions.
        QCOMPARE(ToSkinX(twips), pixels);
        QCOMPARE(ToSkinY(twips), pixels);
    }

    void pixelText()
    {
        // A negative zero must not put a minus sign into the text.
        QCOMPARE(PixelText(-0.0), std::string("0"));
        QCOMPARE(PixelText(-12), std::string("-12"));
        QCOMPARE(PixelText(640), std::string("640"));
        // Values that are no finite number are written as 0, so that neither "nan" nor "inf" can
        // get into a line.
        QCOMPARE(PixelText(std::nan("")), std::string("0"));
        QCOMPARE(PixelText(HUGE_VAL), std::string("0"));
    }

    void rightAlignedTermsRoundOnTheirOwn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<float>("left");
        QTest::addColumn<double>("x");
        // The left edge and the width are each rounded to pixels before they are added. Here 5 /
        // 12.75 is 0.39 and rounds to 0, which leaves the 69 pixels of the width. For IP at 120
        // the left edge is 9.41, rounded to 9, and the width adds 34, giving 43.
        QTest::newRow("Space at 5") << "Space" << 5.0f << 69.0;
        QTest::newRow("CD at 6885") << "CD" << 6885.0f << 580.0;
        QTest::newRow("Version at 0") << "Version" << 0.0f << 84.0;
        QTest::newRow("IP at 120") << "IP" << 120.0f << 43.0;
        QTest::newRow("Time at 0") << "Time" << 0.0f << 55.0;
        QTest::newRow("Name at 0") << "Name" << 0.0f << 60.0;
        QTest::newRow("RDName at 0") << "RDName" << 0.0f << 81.0;
    }
    void rightAlignedTermsRoundOnTheirOwn()
    {
        QFETCH(QString, kind);
        QFETCH(float, left);
        QFETCH(double, x);
        SkinItem item;
        item.Kind = FindKind(kind.toStdString());
        // The item is made by hand and not by a document, so it needs its kind's width filled in
        // before SkinX can add it.
        item.Width = item.Kind->width;
        item.Left = left;
        item.Alignment = 1;
        QCOMPARE(SkinX(item), x);
        // With alignment 0 the width plays no part and the left edge alone decides.
        item.Alignment = 0;
        QCOMPARE(SkinX(item), ToSkinX(left));
    }

    void noItemsGoesStraightToLogo()
    {
        // The logo type left at its default still writes its line, as 0, and the empty line after
        // it.
        SkinDocument document;
        ProjectSettings s;
        s.SkinName = "Neon";
        document.setSettings(s);
        QCOMPARE(BuildSkinIni(document),
                 Lines({kHead[0], kHead[1], kHead[2], kHead[3], "LogoType     = 0", ""}));
    }

    void optionalLines()
    {
        SkinDocument document = NeonDocument();
        ProjectSettings s = document.settings();
        // The ids are all looked up before removeItems starts, so no lookup sees a partly emptied
        // document. The second argument of find counts items of one kind from 1: the two Space
        // items are 1 and 2.
        document.removeItems({document.find(Kind("Time"), 1)->Id, document.find(Kind("CD"), 1)->Id,
                              document.find(kSpaceKind, 1)->Id, document.find(kSpaceKind, 2)->Id});

        // -1 leaves out the logo line together with the empty line that follows it, whereas 0 is
        // written.
        s.LogoType = -1;
        s.BackTitle.clear();
        // The two bar colours, like the two menu colours, are left out singly: one that is empty
        // does not take its partner along. BarAlpha has no setting of its own here and repeats the
        // value of BarTrans.
        s.BarColor2.clear();
        s.MenuColor1.clear();
        document.setSettings(s);
        QCOMPARE(BuildSkinIni(document), Lines({kHead[0], kHead[1], kHead[2], kHead[3],
                                                "Launch       = \"\\skin\\Neon\\launch.jpg\"", "",
                                                "BarColor1    = 0xFF0000", "BarTrans     = 0.6",
                                                "BarAlpha     = 0.6", "MenuColor2   = 0x000000"}));

        // Goes on from the settings above, where BarColor2 and MenuColor1 are already empty.
        // Clearing the rest removes all bar and menu lines, BarAlpha with BarTrans, and no empty
        // line is left after Main.
        s.BackTitle = "back.jpg";
        s.LaunchTitle.clear();
        s.BarColor1.clear();
        s.BarTrans.clear();
        s.MenuColor2.clear();
        document.setSettings(s);
        QCOMPARE(BuildSkinIni(document), Lines({kHead[0], kHead[1], kHead[2], kHead[3],
                                                "Main         = \"\\skin\\Neon\\back.jpg\""}));
    }

    void valuesAreWrittenUnchanged()
    {
        SkinDocument document;
        ProjectSettings s;
        // Quotes and commas in a name are neither escaped nor removed, although they also delimit
        // the values of the line.
        s.SkinName = "A \"B\", C";
        s.LogoType = -1;
        // The leading space has to survive into the third value of the Text line, which shows that
        // the default is carried as text and not parsed into a number and printed again.
        s.DefTrans = " .5";
        document.setSettings(s);
        document.addItem(kSpaceKind, "<Space,>");
        QCOMPARE(BuildSkinIni(document),
                 Lines({"SkinName \"A \"B\", C\",\"A \"B\", C\"", "", "[Skin_A \"B\", C]", "",
                        "Text         = 1,1, .5,0xFFFFFF,0,\"<Space,>\""}));
    }

    void rebuildReflectsChanges()
    {
        SkinDocument document = NeonDocument();
        const std::string before = BuildSkinIni(document);
        // 6120 twips are 480 pixels, so "20" becomes "480" and the text grows by exactly one
        // character; the size check below would catch a second change of a different length.
        document.editItem(document.find(Kind("Time"), 1)->Id, [](SkinItem& it) { it.Top = 6120; });
        const std::string after = BuildSkinIni(document);
        QVERIFY(before.find("= 100,20,") != std::string::npos);
        QVERIFY(after.find("= 100,480,") != std::string::npos);
        QCOMPARE(after.size(), before.size() + 1);
    }

    // Each kept line goes before the first line written at its place or later,
    // so one whose line is gone still stands where that line stood.
    void keptLinesInTheirPlace()
    {
        using Part = KeptLine::Part;
        SkinDocument document = NeonDocument();
        ProjectSettings s = document.settings();
        s.KeptLines = {
            {"; by hand", Part::BeforeName},
            {"Version = 2", Part::Skin, kHeadPlace},
            {"[Menu]", Part::BeforeSkin},
            {"; the disc", Part::Skin, WritePlace(KindOrder(Kind("CD")), 1)},
            {"Main = \"\\skin\\Neon\\old.jpg\"", Part::Skin, PlaceOfKey(SkinKey::Main),
             KeptLine::Role::Background},
            {"Bar = 3", Part::Skin, PlaceOfKey(SkinKey::BarColor1)},
            {"; end", Part::Skin, kEndPlace},
            {"[Extras]", Part::AfterSkin},
        };
        document.setSettings(s);
        QCOMPARE(BuildSkinIni(document),
                 Lines({"; by hand",
                        "SkinName \"Neon\",\"Neon\"",
                        "",
                        "Version = 2",
                        "[Menu]",
                        "[Skin_Neon]",
                        "",
                        "Text         = 100,20,0.5,0xFFFFFF,0,\"<Time>\"",
                        "; the disc",
                        "Text         = 580,440,1.0,0xFF0000,1,\"<CD>\"",
                        "Text         = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"",
                        "Text         = 369,400,0.5,0x00FF00,1,\"<SpaceE>\"",
                        "LogoType     = 2",
                        "",
                        "Main         = \"\\skin\\Neon\\back.jpg\"",
                        "Launch       = \"\\skin\\Neon\\launch.jpg\"",
                        "",
                        "Bar = 3",
                        "BarColor1    = 0xFF0000",
                        "BarColor2    = 0x0000FF",
                        "BarTrans     = 0.6",
                        "BarAlpha     = 0.6",
                        "MenuColor1   = 0xFFFFFF",
                        "MenuColor2   = 0x000000",
                        "; end",
                        "[Extras]"}));

        // Takes away the lines that three of the kept lines are tied to. "; the disc" now stands
        // before SpaceC, the next item written, and "Bar = 3" before BarTrans, as both bar colours
        // are gone.
        document.removeItems({document.find(Kind("CD"), 1)->Id});
        s.BackTitle.clear();
        s.BarColor1.clear();
        s.BarColor2.clear();
        document.setSettings(s);
        QCOMPARE(BuildSkinIni(document),
                 Lines({"; by hand",
                        "SkinName \"Neon\",\"Neon\"",
                        "",
                        "Version = 2",
                        "[Menu]",
                        "[Skin_Neon]",
                        "",
                        "Text         = 100,20,0.5,0xFFFFFF,0,\"<Time>\"",
                        "; the disc",
                        "Text         = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"",
                        "Text         = 369,400,0.5,0x00FF00,1,\"<SpaceE>\"",
                        "LogoType     = 2",
                        "",
                        "Main = \"\\skin\\Neon\\old.jpg\"",
                        "Launch       = \"\\skin\\Neon\\launch.jpg\"",
                        "",
                        "Bar = 3",
                        "BarTrans     = 0.6",
                        "BarAlpha     = 0.6",
                        "MenuColor1   = 0xFFFFFF",
                        "MenuColor2   = 0x000000",
                        "; end",
                        "[Extras]"}));
    }

    // The line of each item's Text line, counted as the console counts lines, whatever
    // stands before it: kept lines, a kept Text line, line ends inside a value, the empty line
    // before a first line that would read as a byte order mark.
    void itemLines_data()
    {
        QTest::addColumn<QString>("skinName");
        QTest::addColumn<QStringList>("beforeName");  // kept lines
        QTest::addColumn<QStringList>("beforeItems"); // kept lines of the section
        QTest::addColumn<QStringList>("beforeCd");
        QTest::addColumn<QList<int>>("lines"); // of the Time, CD, SpaceC and SpaceE items
        QTest::newRow("items only")
            << "Neon" << QStringList() << QStringList() << QStringList() << QList<int>{5, 6, 7, 8};
        QTest::newRow("kept lines before and between them")
            << "Neon" << QStringList{"; by hand", ""}
            << QStringList{"; first", "Text = 1,1,1,0x0,0,\"kept\""} << QStringList{"; the disc"}
            << QList<int>{9, 11, 12, 13};
        // The name holds two line ends and is written three times, twice in the SkinName line and
        // once in the section header. That makes six more lines, so Time moves from 5 to 11.
        QTest::newRow("a lone CR and a CR LF in the skin name")
            << "N\re\r\non" << QStringList() << QStringList() << QStringList()
            << QList<int>{11, 12, 13, 14};
        // These three characters become the bytes EF BB BF in Windows-1252, the UTF-8 byte order
        // mark. The kept line and the empty line put before it move Time from 5 to 7.
        QTest::newRow("first line read as a byte order mark")
            << "Neon" << QStringList{QString::fromUtf8("\u00EF\u00BB\u00BF; x")} << QStringList()
            << QStringList() << QList<int>{7, 8, 9, 10};
    }
    void itemLines()
    {
        QFETCH(QString, skinName);
        QFETCH(QStringList, beforeName);
        QFETCH(QStringList, beforeItems);
        QFETCH(QStringList, beforeCd);
        QFETCH(QList<int>, lines);
        SkinDocument document = NeonDocument();
        ProjectSettings s = document.settings();
        s.SkinName = skinName.toStdString();
        // Appends to the local settings by reference, so the calls have to come before setSettings
        // hands them to the document.
        const auto keep = [&s](const QStringList& texts, KeptLine::Part part, std::uint32_t place) {
            for (const QString& text : texts)
                s.KeptLines.push_back({text.toStdString(), part, place});
        };
        keep(beforeName, KeptLine::Part::BeforeName, 0);
        keep(beforeItems, KeptLine::Part::Skin, kBodyPlace);
        keep(beforeCd, KeptLine::Part::Skin, WritePlace(KindOrder(Kind("CD")), 1));
        document.setSettings(s);

        std::vector<ItemLine> itemLines{{1, ItemId{99}}}; // replaced, not added to
        const std::string text = BuildSkinIni(document, &itemLines);
        // Asking for the item lines must not change the text.
        QCOMPARE(text, BuildSkinIni(document));
        std::vector<ItemLine> expected;
        document.forEachItem([&](const SkinItem& item) {
            // The size before the push is the index of the current item, which pairs the line
            // numbers with the items in the order forEachItem visits them, the write order.
            expected.push_back({lines.value(int(expected.size())), item.Id});
        });
        QCOMPARE(itemLines, expected);
        // Each is that item's Text line, the lines split as the console splits them.
        const QStringList split =
            QString::fromStdString(text).split(QRegularExpression("\r\n|\r|\n"));
        for (const ItemLine& at : itemLines) {
            // Line numbers start at 1 and list indexes at 0. A number out of range gives an empty
            // string from value(), which fails the check below instead of reading past the list.
            const QString line = split.value(at.line - 1);
            QVERIFY2(line.startsWith("Text         = "), qPrintable(line));
            QVERIFY2(line.endsWith(",\"" + QString::fromStdString(document.find(at.item)->Caption) +
                                   '"'),
                     qPrintable(line));
        }
    }

    // A skin of thousands of items, of every kind and free texts, writes each item's line in
    // write order, as the lines of the items one by one, between the head and the settings;
    // each item's line is counted past the line ends in a caption before it.
    void manyItems()
    {
        SkinDocument document = NeonDocument();
        for (int i = 0; i < 3000; ++i)
            for (const ItemKind& kind : kItemKinds)
                document.addItem(kind);
        // The one caption with line breaks holds a lone CR, a CR LF and a lone LF, three line ends
        // in all. The remainder by 7 makes the other captions repeat, so items cannot be told
        // apart by caption.
        for (int i = 0; i < 5000; ++i)
            document.addText(i == 2500 ? "two\rlines\r\nand\na third" : "Free " + std::to_string(i % 7));
        std::vector<SkinItem> items;
        document.forEachItem([&](const SkinItem& item) { items.push_back(item); });
        // Searched for by its CR, because the items are held in write order and the index at which
        // it was added does not tell its position.
        const auto breaking = std::find_if(items.begin(), items.end(), [](const SkinItem& item) {
            return item.Caption.find('\r') != std::string::npos;
        });
        QVERIFY(breaking != items.end());

        // With the same settings but no items, the text is the head followed directly by the
        // settings. Cutting it at the length of the head gives the place where the Text lines
        // belong.
        SkinDocument empty;
        empty.setSettings(document.settings());
        const std::string settingsOnly = BuildSkinIni(empty);
        const std::size_t head = Lines({kHead[0], kHead[1], kHead[2], kHead[3]}).size();
        std::vector<ItemLine> itemLines;
        QCOMPARE(BuildSkinIni(document, &itemLines),
                 settingsOnly.substr(0, head) + BuildTextLines(items) + settingsOnly.substr(head));
        QCOMPARE(itemLines.size(), items.size());
        // The lines after the caption's three line ends are three further down.
        const auto broken = std::size_t(breaking - items.begin());
        for (std::size_t i = 0; i < items.size(); ++i)
            QCOMPARE(itemLines[i], (ItemLine{int(std::size(kHead) + 1 + i + (i > broken ? 3 : 0)),
                                             items[i].Id}));
    }

    void windows1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("unencodable");
        QTest::newRow("ascii") << "Neon\r\n" << QByteArray("Neon\r\n") << "";
        QTest::newRow("latin-1") << QString::fromUtf8("Café") << QByteArray("Caf\xE9") << "";
        QTest::newRow("euro") << QString::fromUtf8("5€") << QByteArray("5\x80") << "";
        QTest::newRow("dashes and quotes")
            << QString::fromUtf8("–“”") << QByteArray("\x96\x93\x94") << "";
        // When a character has no place in the code page, the bytes come back empty and the
        // character is reported instead.
        QTest::newRow("outside") << QString::fromUtf8("Ωmega") << QByteArray()
                                 << QString::fromUtf8("Ω");
        // One character of four UTF-8 bytes, or two QChars, that must be reported whole.
        QTest::newRow("emoji") << QString::fromUtf8("a😀") << QByteArray() << QString::fromUtf8("😀");
        // Windows-1252 assigns no character to byte 0x81, so the control character is refused and
        // not passed through as the same byte.
        QTest::newRow("C1 control") << QString(QChar(0x81)) << QByteArray() << QString(QChar(0x81));
        QTest::newRow("long ascii") << "Text         = 1,2,0x00FF00,0,\"CPU\"\r\n"
                                    << QByteArray("Text         = 1,2,0x00FF00,0,\"CPU\"\r\n") << "";
        // The first character beyond ASCII follows exactly eight ASCII bytes. The literal is split
        // after \xE9 because the hex escape would otherwise take in the digits and letters that
        // follow.
        QTest::newRow("past a word") << QString::fromUtf8("01234567é89abcdefgh€")
                                     << QByteArray("01234567\xE9" "89abcdefgh\x80") << "";
        QTest::newRow("outside, far in") << QString::fromUtf8("0123456789abcdΩ") << QByteArray()
                                         << QString::fromUtf8("Ω");
    }
    void windows1252()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, unencodable);
        const EncodedText encoded = ToWindows1252(text.toStdString());
        QCOMPARE(QByteArray::fromStdString(encoded.bytes), bytes);
        QCOMPARE(QString::fromStdString(encoded.unencodable), unencodable);
    }

    // Saving anyway: every character the code page lacks is told of, where it
    // stands in the text, and written as "?".
    void windows1252WithQuestionMarks()
    {
        std::vector<std::pair<std::size_t, std::string>> lacking;
        // Offsets count UTF-8 bytes of the input: a is at 0, the omega at 1, é at 3, the euro sign
        // at 5, the emoji at 8 and the stray \xC3 at 12.
        const std::string bytes = ToWindows1252Replacing(
            "a\u03A9\u00E9\u20AC\U0001F600\xC3!",
            [&](std::size_t offset, std::string_view c) { lacking.emplace_back(offset, c); });
        // The escaped question mark keeps the literal from containing a trigraph, which older C++
        // standards would turn into a single character.
        QCOMPARE(QByteArray::fromStdString(bytes), QByteArray("a?\xE9\x80?\?!"));
        // The \xC3 has no continuation byte after it, so it is told of as U+FFFD, the replacement
        // character, and also costs one question mark.
        const std::vector<std::pair<std::size_t, std::string>> expected = {
            {1, "\u03A9"}, {8, "\U0001F600"}, {12, "\xEF\xBF\xBD"}};
        QCOMPARE(lacking, expected);
    }

    // The ASCII bytes a text starts with, wherever the first other byte stands.
    void asciiLength_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("short") << QByteArray("Neon") << 4;
        QTest::newRow("words") << QByteArray("Text         = 1,2") << 18;
        QTest::newRow("first") << QByteArray("\xE9" "0123456789") << 0;
        // The lengths 7 and 8 put the first other byte on either side of an eight-byte boundary;
        // 12 and 17 put it inside a later block and on the very last byte.
        QTest::newRow("end of a word") << QByteArray("0123456\x80" "89") << 7;
        QTest::newRow("start of a word") << QByteArray("01234567\xFF" "9") << 8;
        QTest::newRow("second word") << QByteArray("0123456789ab\xC3\xA9" "def") << 12;
        QTest::newRow("last byte") << QByteArray("0123456789abcdefg\x80") << 17;
    }
    void asciiLength()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, length);
        QCOMPARE(AsciiLength(std::string_view(text.constData(), std::size_t(text.size()))),
                 std::size_t(length));
    }

    void malformedUtf8IsRefused()
    {
        // A sequence cut off at the end of the text, then an overlong form of the zero character,
        // which UTF-8 forbids.
        QVERIFY(!ToWindows1252("ab\xC3").ok());
        QVERIFY(!ToWindows1252("\xC0\x80").ok());
    }
};

// The tests need no application object or event loop, so the main function creates none. The moc
// file has to be included below because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_APPLESS_MAIN(TestSkinIni)
#include "test_skinini.moc"
