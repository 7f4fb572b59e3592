/*
 * Checks how ReadAsConsole reads the text of a skin.ini: which line names the skin, which section
 * then counts, how a Text line falls into fields, and what the logo, picture, bar and menu keys
 * give. InSection supplies the lines a skin needs around the ones under test. PlaceText is checked
 * apart from reading, on a ConsoleText filled in by hand. The last two cases build skins of
 * thousands of lines and gather the expected results beside the text, so a reader that is right
 * for short skins only fails there.
 */
#include "document/captions.h"
#include "skinini/consoleskin.h"

#include <QRectF>
#include <QTest>

#include <optional>
#include <tuple>

Q_DECLARE_METATYPE(std::optional<ConsoleLogo>)

namespace {

std::string Text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

QByteArray Bytes(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

// A skin found by the console, with these lines in its section.
std::string InSection(const QByteArray& lines)
{
    return "SkinName \"Neon\",\"Neon\"\r\n\r\n[Skin_Neon]\r\n\r\n" + Text(lines);
}

// Bit n of blankFields stands for field n counted from 0: the colour is the fourth field, so bit
// 3, and the caption the sixth, so bit 5.
constexpr unsigned kBlankColour = 1u << 3;
constexpr unsigned kBlankCaption = 1u << 5;

} // namespace

// Qt Test fills the table of a slot from the slot of the same name with _data, then runs it once
// per row. A failed QCOMPARE or QVERIFY leaves the slot at once, which is why sizes are compared
// before an element is read.
class TestConsoleSkin : public QObject {
    Q_OBJECT
private slots:
    // caption is what the console keeps; written is what stands between the first quotation mark
    // and the last, or the line's end where none closes it. The two part wherever the console
    // cuts.
    void textLine_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<uint>("rgb");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<int>("fields");
        QTest::addColumn<uint>("blanks");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("closed");

        QTest::newRow("as Tavel writes it")
            << QByteArray("283,8,1,0xFFFFFF,0,\"<Time>\"") << 283.0 << 8.0 << 255 << 0xFFFFFFu << 0u
            << QByteArray("<Time>") << 6 << 0u << QByteArray("<Time>") << true;
        // 0.5 * 255 is 127.5, and the fraction is dropped rather than rounded.
        QTest::newRow("fractions and half alpha")
            << QByteArray("12.5,7.25,.5,0x00FF00,2,\"a\"") << 12.5 << 7.25 << 127 << 0x00FF00u << 2u
            << QByteArray("a") << 6 << 0u << QByteArray("a") << true;
        // 2 * 255 is 510, of which a byte keeps 510 - 256 = 254; the value is not clamped to 1.
        QTest::newRow("alpha above 1 wraps")
            << QByteArray("0,0,2,0x000001,0,\"a\"") << 0.0 << 0.0 << 254 << 1u << 0u
            << QByteArray("a") << 6 << 0u << QByteArray("a") << true;
        QTest::newRow("decimal colour and every flag")
            << QByteArray("1,2,1.0,16711680,7,\"a\"") << 1.0 << 2.0 << 255 << 0xFF0000u << 7u
            << QByteArray("a") << 6 << 0u << QByteArray("a") << true;
        // 9 is binary 1001, and only the low three bits are kept, which leaves 1.
        QTest::newRow("flags past the bits")
            << QByteArray("1,2,1,0x0,9,\"a\"") << 1.0 << 2.0 << 255 << 0u << 1u << QByteArray("a")
            << 6 << 0u << QByteArray("a") << true;
        // Only a small x switches to hex, so the number is read as decimal and stops at the X,
        // giving 0.
        QTest::newRow("a capital X is no hex")
            << QByteArray("1,2,1,0XFF,0,\"a\"") << 1.0 << 2.0 << 255 << 0u << 0u << QByteArray("a")
            << 6 << 0u << QByteArray("a") << true;
        // The blank does no harm to y, which still reads as 2, but turns the colour to 0 and
        // leaves the caption a single blank. Fields 1, 3 and 5 begin with one, so the mask is 2 +
        // 8 + 32 = 42.
        QTest::newRow("blanks after commas")
            << QByteArray("1, 2,1, 0xFFFFFF,0, \"abc\"") << 1.0 << 2.0 << 255 << 0u << 0u
            << QByteArray(" ") << 6 << ((1u << 1) | kBlankColour | kBlankCaption)
            << QByteArray("abc") << true;
        // The comma inside the quotation marks starts a seventh field, and as that one begins with
        // a blank, bit 6 is set.
        QTest::newRow("a comma cuts the caption")
            << QByteArray("1,2,1,0xFFFFFF,0,\"C: <SpaceC>, free\"") << 1.0 << 2.0 << 255
            << 0xFFFFFFu << 0u << QByteArray("C: <SpaceC>") << 7 << (1u << 6)
            << QByteArray("C: <SpaceC>, free") << true;
        QTest::newRow("a quotation mark cuts it")
            << QByteArray("1,2,1,0xFFFFFF,0,\"say \"hi\"\"") << 1.0 << 2.0 << 255 << 0xFFFFFFu << 0u
            << QByteArray("say ") << 6 << 0u << QByteArray("say \"hi\"") << true;
        // The quoted text lands in the place of the flags, which read as 0, and nothing is left
        // for the caption. written still finds it.
        QTest::newRow("a field missing")
            << QByteArray("1,2,1,0xFFFFFF,\"abc\"") << 1.0 << 2.0 << 255 << 0xFFFFFFu << 0u
            << QByteArray() << 5 << 0u << QByteArray("abc") << true;
        QTest::newRow("no closing quotation mark")
            << QByteArray("1,2,1,0xFFFFFF,0,\"abc") << 1.0 << 2.0 << 255 << 0xFFFFFFu << 0u
            << QByteArray("abc") << 6 << 0u << QByteArray("abc") << false;
    }
    void textLine()
    {
        QFETCH(QByteArray, value);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, alpha);
        QFETCH(uint, rgb);
        QFETCH(uint, flags);
        QFETCH(QByteArray, caption);
        QFETCH(int, fields);
        QFETCH(uint, blanks);
        QFETCH(QByteArray, written);
        QFETCH(bool, closed);
        // The key's odd case and the run of blanks make each row check that neither matters.
        const ConsoleSkin skin = ReadAsConsole(InSection("tExT         = " + value + "\r\n"));
        QCOMPARE(skin.texts.size(), std::size_t(1));
        const ConsoleText& text = skin.texts[0];
        QCOMPARE(text.line, 5);
        QCOMPARE(text.x, x);
        QCOMPARE(text.y, y);
        QCOMPARE(int(text.alpha), alpha);
        QCOMPARE(text.rgb, std::uint32_t(rgb));
        QCOMPARE(text.flags, flags);
        QCOMPARE(Bytes(text.caption), caption);
        QCOMPARE(text.shown, ExpandCaption(text.caption));
        QCOMPARE(text.fields, fields);
        QCOMPARE(text.blankFields, blanks);
        QCOMPARE(Bytes(text.written), written);
        QCOMPARE(text.closed, closed);
        QVERIFY(!text.split);
    }

    // A text 40 wide and 10 high is placed at (100, 50). Right alignment gives left = 100 - 40 =
    // 60, centring 100 - 40 / 2 = 80, and centring on y top = 50 - 10 / 2 = 45. The two directions
    // are settled apart, so their flags combine.
    void placeText_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QRectF>("box");
        QTest::newRow("left edge at x") << 0u << QRectF(100, 50, 40, 10);
        QTest::newRow("right edge at x") << kConsoleRight << QRectF(60, 50, 40, 10);
        QTest::newRow("centred on x") << kConsoleCentred << QRectF(80, 50, 40, 10);
        QTest::newRow("centred on y") << kConsoleMiddle << QRectF(100, 45, 40, 10);
        QTest::newRow("right and centred on y")
            << (kConsoleRight | kConsoleMiddle) << QRectF(60, 45, 40, 10);
        QTest::newRow("centred both ways")
            << (kConsoleCentred | kConsoleMiddle) << QRectF(80, 45, 40, 10);
    }
    void placeText()
    {
        QFETCH(uint, flags);
        QFETCH(QRectF, box);
        ConsoleText text;
        text.x = 100;
        text.y = 50;
        text.flags = flags;
        const ConsoleBox placed = PlaceText(text, 40, 10);
        // Built from two corners, the rectangle also fails when right or bottom is wrong.
        QCOMPARE(QRectF(QPointF(placed.left, placed.top), QPointF(placed.right, placed.bottom)),
                 box);
    }

    // nameLine and sectionLine count from 1, and 0 means there is none. textBefore tells whether
    // something other than blank lines came before the SkinName line, or stood in a skin without
    // one.
    void findingTheSkin_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("nameLine");
        QTest::addColumn<bool>("textBefore");
        QTest::addColumn<QByteArray>("skinName");
        QTest::addColumn<int>("sectionLine");
        QTest::addColumn<int>("texts");

        const QByteArray text = "Text = 1,1,1,0x0,0,\"a\"\r\n";
        QTest::newRow("name line first") << ("SkinName \"Menu\",\"Neon\"\r\n[Skin_Neon]\r\n" + text)
                                         << true << 1 << false << QByteArray("Neon") << 2 << 1;
        QTest::newRow("lines before it ignored")
            << ("[Skin_Neon]\r\n" + text + "skinname \"Neon\",\"Neon\"\r\n[Skin_Neon]\r\n" + text)
            << true << 3 << true << QByteArray("Neon") << 4 << 1;
        QTest::newRow("blank lines before it")
            << ("\r\n  \r\nSkinName \"Neon\",\"Neon\"\r\n[Skin_Neon]\r\n" + text) << true << 3
            << false << QByteArray("Neon") << 4 << 1;
        QTest::newRow("section in another case")
            << ("SkinName \"Neon\",\"Neon\"\r\n  [sKIN_nEON]  \r\n" + text) << true << 1 << false
            << QByteArray("Neon") << 2 << 1;
        QTest::newRow("second name unquoted")
            << ("SkinName \"Neon\",Neon\r\n[Skin_Neon]\r\n" + text) << false << 1 << false
            << QByteArray() << 0 << 0;
        // The name ends at the inner quotation mark, so the section looked for is [Skin_Ne], which
        // is not there.
        QTest::newRow("a quotation mark in the name")
            << ("SkinName \"Ne\"on\",\"Ne\"on\"\r\n[Skin_Ne\"on]\r\n" + text) << false << 1 << false
            << QByteArray("Ne") << 0 << 0;
        QTest::newRow("another section's name")
            << ("SkinName \"Neon\",\"Neon\"\r\n[Skin_Other]\r\n" + text) << false << 1 << false
            << QByteArray("Neon") << 0 << 0;
        QTest::newRow("keys of a later section")
            << ("SkinName \"Neon\",\"Neon\"\r\n[Skin_Neon]\r\n" + text + "[Other]\r\n" + text)
            << true << 1 << false << QByteArray("Neon") << 2 << 1;
        QTest::newRow("no name line")
            << ("[Skin_Neon]\r\n" + text) << false << 0 << true << QByteArray() << 0 << 0;
        QTest::newRow("empty") << QByteArray() << false << 0 << false << QByteArray() << 0 << 0;
    }
    void findingTheSkin()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, found);
        QFETCH(int, nameLine);
        QFETCH(bool, textBefore);
        QFETCH(QByteArray, skinName);
        QFETCH(int, sectionLine);
        QFETCH(int, texts);
        const ConsoleSkin skin = ReadAsConsole(Text(text));
        QCOMPARE(skin.found, found);
        QCOMPARE(skin.nameLine, nameLine);
        QCOMPARE(skin.textBeforeName, textBefore);
        QCOMPARE(Bytes(skin.skinName), skinName);
        QCOMPARE(skin.sectionLine, sectionLine);
        QCOMPARE(int(skin.texts.size()), texts);
    }

    // An empty optional means there is no LogoType line, which is not the same as L::None, a line
    // whose value asks for no logo.
    void logoType_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<std::optional<ConsoleLogo>>("logo");
        QTest::addColumn<int>("line");
        using L = ConsoleLogo;
        QTest::newRow("missing") << QByteArray() << std::optional<L>() << 0;
        QTest::newRow("0") << QByteArray("LogoType     = 0\r\n") << std::optional(L::Centre) << 5;
        QTest::newRow("1") << QByteArray("LogoType = 1\r\n") << std::optional(L::TopLeft) << 5;
        QTest::newRow("2") << QByteArray("LogoType = 2\r\n") << std::optional(L::TopRight) << 5;
        QTest::newRow("3") << QByteArray("LogoType = 3\r\n") << std::optional(L::BottomLeft) << 5;
        QTest::newRow("4") << QByteArray("logotype=4\r\n") << std::optional(L::BottomRight) << 5;
        QTest::newRow("5 or more")
            << QByteArray("LogoType = 17\r\n") << std::optional(L::Centre) << 5;
        // This value is an exception to the rule of the row above, so it has to be told apart
        // before large values fall back to the centre.
        QTest::newRow("no logo") << QByteArray("LogoType = 1165389656\r\n")
                                 << std::optional(L::None) << 5;
        QTest::newRow("the first line counts") << QByteArray("\r\nLOGOTYPE = 2\r\nLogoType = 3\r\n")
                                               << std::optional(L::TopRight) << 6;
    }
    void logoType()
    {
        QFETCH(QByteArray, lines);
        QFETCH(std::optional<ConsoleLogo>, logo);
        QFETCH(int, line);
        const ConsoleSkin skin = ReadAsConsole(InSection(lines));
        QCOMPARE(skin.logo, logo);
        QCOMPARE(skin.logoLine, line);
    }

    void pictureAndMenuKeys()
    {
        const ConsoleSkin defaults = ReadAsConsole(InSection("LogoType = 0\r\n"));
        QCOMPARE(defaults.barColor1, 0x000080u);
        QCOMPARE(defaults.barColor2, 0x808080u);
        QCOMPARE(defaults.barAlpha, 0.5);
        QCOMPARE(defaults.menuColor1, 0xC0C0C0u);
        QCOMPARE(defaults.menuColor2, 0xC00000u);
        QVERIFY(defaults.mainPicture.empty());
        QCOMPARE(defaults.mainLine, 0);

        const ConsoleSkin skin =
            ReadAsConsole(InSection("Main         = \"\\skin\\Neon\\back.jpg\" trailing \"x\"\r\n"
                                    "launch = \"\\skin\\Neon\\go.jpg\"\r\n"
                                    "BarColor1    = 0x112233\r\n"
                                    "BarColor2    = 28F7CD\r\n"
                                    "BarTrans     = 0.1\r\n"
                                    "MENUCOLOR1   = 0xABCDEF\r\n"
                                    "MenuColor2   = 0x010203\r\n"
                                    "MenuColor2   = 0x040506\r\n"));
        QCOMPARE(skin.mainPicture, std::string("\\skin\\Neon\\back.jpg"));
        QCOMPARE(skin.mainLine, 5);
        QCOMPARE(skin.launchPicture, std::string("\\skin\\Neon\\go.jpg"));
        QCOMPARE(skin.launchLine, 6);
        QCOMPARE(skin.barColor1, 0x112233u);
        // The second character taken for an x: only the 2 reads.
        QCOMPARE(skin.barColor2, 0x2u);
        // BarTrans is not the console's key.
        QCOMPARE(skin.barAlpha, 0.5);
        QCOMPARE(skin.menuColor1, 0xABCDEFu);
        // Of two lines with one key the first is kept, so 0x040506 is ignored.
        QCOMPARE(skin.menuColor2, 0x010203u);
        QCOMPARE(ReadAsConsole(InSection("BarAlpha = .25\r\n")).barAlpha, 0.25);
    }

    void lines()
    {
        // CR LF, LF and CR each end a line; the last line without one is dropped.
        const ConsoleSkin skin = ReadAsConsole("SkinName \"Neon\",\"Neon\"\n[Skin_Neon]\r"
                                               "Text = 1,1,1,0x0,0,\"a\"\r\n"
                                               "Text = 2,2,1,0x0,0,\"b\"\n"
                                               "Text = 3,3,1,0x0,0,\"c\"");
        QCOMPARE(skin.texts.size(), std::size_t(2));
        QCOMPARE(skin.texts[0].line, 3);
        QCOMPARE(skin.texts[1].line, 4);
        QCOMPARE(skin.texts[1].caption, std::string("b"));
    }

    void longLines()
    {
        const std::string start = "Text = 1,1,1,0x0,0,\"";
        // Counted in characters: a line of the length, each accent two bytes of UTF-8, fits.
        std::string accents;
        // start is 20 characters and the closing quotation mark one more, so the loop adds
        // kConsoleLineLength - 21 accents and the line has exactly the length. Counted in bytes it
        // would be over and be cut.
        for (std::size_t i = start.size() + 1; i < kConsoleLineLength; ++i)
            accents += "\xC3\xA9";
        const ConsoleSkin fits = ReadAsConsole(InSection(Bytes(start + accents + "\"\r\n")));
        QCOMPARE(fits.texts.size(), std::size_t(1));
        QVERIFY(!fits.texts[0].split);
        QCOMPARE(fits.texts[0].caption, accents);

        // Past the length, the line's start is read on its own and the rest as a line after it.
        const std::string caption = std::string(600, 'x') + "=\"";
        // The line is 20 + 600 + 2 = 622 characters. Its rest holds an equals sign, so it has the
        // form of a key line, yet must add no text.
        const ConsoleSkin cut =
            ReadAsConsole(InSection(Bytes(start + caption + "\r\nText = 2,2,1,0x0,0,\"b\"\r\n")));
        QCOMPARE(cut.texts.size(), std::size_t(2));
        const ConsoleText& text = cut.texts[0];
        QVERIFY(text.split);
        QCOMPARE(text.caption, std::string(kConsoleLineLength - start.size(), 'x'));
        // written and closed come from the whole line, so the equals sign and the closing mark
        // beyond the cut are still seen.
        QCOMPARE(text.written, std::string(600, 'x') + "=");
        QVERIFY(text.closed);
        QCOMPARE(cut.texts[1].line, 6);
    }

    void largeSkin_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }

    // Tens of thousands of lines, the skin's section and another taking turns: each text
    // of the skin's section is found on its own line, and a key's first line in the section
    // counts, however far into the skin it lies.
    void largeSkin()
    {
        QFETCH(QByteArray, lineEnd);
        QByteArray text;
        int line = 0;
        const auto add = [&](const QByteArray& written) {
            text += written + lineEnd;
            ++line;
        };
        add("SkinName \"Neon\",\"Neon\"");
        bool inSkin = false;
        std::vector<int> textLines;
        int logoLine = 0;
        std::optional<ConsoleLogo> logo;
        for (int i = 0; i < 30'000; ++i) {
            if (i % 997 == 0) {
                inSkin = !inSkin;
                add(inSkin ? "[Skin_Neon]" : "[Other]");
            }
            if (i % 7 == 0)
                add("");
            // 3000 and 25000 fall in runs 3 and 25, under [Other]; 20000 falls in run 20, which
            // starts at 19940, under the skin. So TopRight is expected, although another LogoType
            // comes earlier in the file.
            for (const auto& [at, value, kind] : {std::tuple(3'000, 1, ConsoleLogo::TopLeft),
                                                  {20'000, 2, ConsoleLogo::TopRight},
                                                  {25'000, 3, ConsoleLogo::BottomLeft}})
                if (i == at) {
                    add("LogoType = " + QByteArray::number(value));
                    if (inSkin && !logoLine) {
                        logoLine = line;
                        logo = kind;
                    }
                }
            add("Text = " + QByteArray::number(i % 640) + "," + QByteArray::number(i % 480) +
                ",1,0x0,0,\"a\"");
            if (inSkin)
                textLines.push_back(line);
        }
        // Run 30 is the skin's, so this text would count if its missing line end did not drop it.
        text += "Text = 1,1,1,0x0,0,\"dropped\"";
        // Guards the test's own data: a change to the numbers above could leave no LogoType in the
        // skin's section.
        QVERIFY(logoLine > 0);

        const ConsoleSkin skin = ReadAsConsole(Text(text));
        QCOMPARE(skin.sectionLine, 2);
        QCOMPARE(skin.logoLine, logoLine);
        QCOMPARE(skin.logo, logo);
        QCOMPARE(skin.texts.size(), textLines.size());
        for (std::size_t i = 0; i < textLines.size(); ++i) {
            QCOMPARE(skin.texts[i].line, textLines[i]);
            QCOMPARE(skin.texts[i].shown, std::string("a"));
        }
    }

    // Thousands of Text lines among other lines, a long one cut in pieces among them: each
    // reads as it does in a skin of that line alone, in the order of the lines.
    void manyTexts()
    {
        QByteArray lines;
        std::vector<QByteArray> texts;
        const std::string longCaption = std::string(600, 'x') + "=\"";
        for (int i = 0; i < 13'000; ++i) {
            if (i % 1000 == 10)
                lines += "; a note\r\nBarAlpha = .25\r\n";
            const QByteArray caption = i == 5000 ? Bytes(longCaption)
                                                 : "CPU " + QByteArray::number(i % 7) +
                                                       (i % 3 ? " <Temp2>" : ", <Time>");
            // For i = 13 this gives Text = 13, 13.5,.3,0x4ed,5,"CPU 6 <Temp2>". The blank before y
            // sets a bit in blankFields, and the colour, 97 times i, stays below 0xFFFFFF.
            const QByteArray line = "Text = " + QByteArray::number(i % 640) + ", " +
                                    QByteArray::number(i % 480) + ".5,." +
                                    QByteArray::number(i % 10) + ",0x" +
                                    QByteArray::number(i * 97, 16) + "," +
                                    QByteArray::number(i % 8) + ",\"" + caption + "\"\r\n";
            texts.push_back(line);
            lines += line;
        }
        const ConsoleSkin skin = ReadAsConsole(InSection(lines));
        QCOMPARE(skin.barAlpha, 0.25);
        std::vector<ConsoleText> expected;
        for (const QByteArray& line : texts)
            for (const ConsoleText& alone : ReadAsConsole(InSection(line)).texts)
                expected.push_back(alone);
        QCOMPARE(skin.texts.size(), expected.size());
        QVERIFY(skin.texts[5000].split);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const ConsoleText& text = skin.texts[i];
            const ConsoleText& alone = expected[i];
            QVERIFY(text.line > 4 && (i == 0 || text.line >= skin.texts[i - 1].line));
            QCOMPARE(text.x, alone.x);
            QCOMPARE(text.y, alone.y);
            QCOMPARE(text.alpha, alone.alpha);
            QCOMPARE(text.rgb, alone.rgb);
            QCOMPARE(text.flags, alone.flags);
            QCOMPARE(text.caption, alone.caption);
            QCOMPARE(text.shown, alone.shown);
            QCOMPARE(text.written, alone.written);
            QCOMPARE(text.closed, alone.closed);
            QCOMPARE(text.split, alone.split);
            QCOMPARE(text.fields, alone.fields);
            QCOMPARE(text.blankFields, alone.blankFields);
        }
    }
};

// Nothing here draws or needs an event loop, so no application object is created. The class is
// declared in a .cpp, so its moc output has to be included after it.
QTEST_APPLESS_MAIN(TestConsoleSkin)
#include "test_consoleskin.moc"
