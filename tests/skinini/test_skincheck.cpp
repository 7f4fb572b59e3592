/*
 * Checks what CheckSkin reports about a skin and its two pictures. A skin is built by changing
 * lines of kClean, read by ReadAsConsole and handed to CheckSkin with the picture facts and a
 * measuring function of fixed sizes. Each finding becomes one string of line, subject and
 * sentence, and the list is compared whole and in order. As kClean itself reports nothing, a row
 * has to account only for what its own change brings. Two further cases hold large skins against
 * results gathered text by text or worked out while building.
 */
#include "skinini/skincheck.h"
#include "support/neonskin.h"

#include <QTest>

Q_DECLARE_METATYPE(PictureFacts)

namespace {

// A clean skin as Tavel writes it: every text inside the television's action-safe area.
const QByteArrayList kClean = {
    "SkinName \"Neon\",\"Neon\"",
    "",
    "[Skin_Neon]",
    "",
    "Text         = 100,40,0.5,0xFFFFFF,0,\"<Time>\"",
    "Text         = 580,420,1.0,0xFF0000,1,\"<CD>\"",
    "Text         = 320,240,1,0x00FF00,2,\"IP <IP>\"",
    "LogoType     = 2",
    "",
    "Main         = \"\\skin\\Neon\\back.jpg\"",
    "Launch       = \"\\skin\\Neon\\launch.jpg\"",
    "",
    "BarColor1    = 0xFF0000",
    "BarColor2    = 0x0000FF",
    "BarTrans     = 0.6",
    "BarAlpha     = 0.6",
    "MenuColor1   = 0xFFFFFF",
    "MenuColor2   = 0x000000",
};
// The 1-based line of the third text in kClean, which IpCaption and WithText replace. A line added
// above it means changing this number, as well as the 8, 10 and 11 in the rows below.
constexpr int kIpLine = 7;

std::string Joined(const QByteArrayList& lines)
{
    // The last line gets its CR LF too, since the reader drops a last line without an end.
    std::string text;
    for (const QByteArray& line : lines)
        text += line.toStdString() + "\r\n";
    return text;
}

// The clean skin with line (1-based) replaced by lines; none removes it.
QByteArray With(int line, const QByteArrayList& lines)
{
    QByteArrayList text = kClean;
    text.removeAt(line - 1);
    for (qsizetype i = lines.size(); i-- > 0;)
        text.insert(line - 1, lines[i]);
    return QByteArray::fromStdString(Joined(text));
}

QByteArray IpCaption(const QByteArray& caption)
{
    // Flag 2 centres the text on x = 320, in the middle of the picture, so a changed caption does
    // not also bring a finding about its position.
    return With(kIpLine, {"Text         = 320,240,1,0x00FF00,2,\"" + caption + "\""});
}

QByteArray WithText(const QByteArray& value)
{
    return With(kIpLine, {"Text         = " + value});
}

constexpr PictureFacts kGoodPicture{true, true, true, 640, 480};

// Two pixels a character and twelve a line, for sizes easy to follow.
TextExtent Measure(std::string_view shown)
{
    TextExtent extent{0, 12};
    double line = 0;
    for (const char c : shown) {
        if (c == '\n') {
            extent.height += 12;
            line = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so a character of two or
            // three bytes is counted once.
            line += 2;
        }
        // The widest line counts: ab, a line break and cde come to 6 wide and 24 high.
        extent.width = std::max(extent.width, line);
    }
    return extent;
}

QString Row(int line, const QByteArray& what, const QByteArray& sentence)
{
    return QString::number(line) + " | " + QString::fromUtf8(what) + " | " +
           QString::fromUtf8(sentence);
}

const QByteArray kNameRule =
    "This name cannot be copied onto the console's hard disk, which allows at most 42 characters "
    "of A-Z, a-z, 0-9, space and ! # $ % & ' ( ) - . @ [ ] ^ _ ` { } ~ in a name: ";
const QByteArray kRename =
    "remove any comma or quotation mark from the skin name in Tools>Project Properties.";
// The bounds leave a twentieth of the picture on each side: 640 / 20 = 32 and 480 / 20 = 24, so
// the far ones are 640 - 32 = 608 and 480 - 24 = 456.
const QByteArray kOutsideSafe =
    "This text reaches outside the television's action-safe area (x 32 to 608, y 24 to 456), so "
    "many televisions cut it off: move it inside that area.";
const QByteArray kOutside = "This text reaches past the edge of the 640 x 480 picture, where the "
                            "console cuts it off: move it inside the picture.";

} // namespace

class TestSkinCheck : public QObject {
    Q_OBJECT
private slots:
    void findings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("backName");
        QTest::addColumn<PictureFacts>("back");
        QTest::addColumn<PictureFacts>("launch");
        QTest::addColumn<QStringList>("found");
        const auto row = [](const char* name, const QByteArray& text, const QStringList& found) {
            QTest::newRow(name) << text << QByteArray("back.jpg") << kGoodPicture << kGoodPicture
                                << found;
        };
        // Varies the pictures and keeps the text clean. A finding takes the picture's name from
        // here and not from the Main and Launch lines, which stay as they are.
        const auto pictures = [](const char* name, const QByteArray& backName,
                                 const PictureFacts& back, const PictureFacts& launch,
                                 const QStringList& found) {
            QTest::newRow(name) << QByteArray::fromStdString(Joined(kClean)) << backName << back
                                << launch << found;
        };

        row("clean", QByteArray::fromStdString(Joined(kClean)), {});
        row("no LogoType", With(8, {}),
            {Row(0, "LogoType",
                 "The skin has no LogoType line, so the console ignores the whole skin and shows "
                 "its built-in one: choose a logo in Tools>Project Properties.")});
        row("a drive the console lacks", IpCaption("Free <SpaceD>"),
            {Row(kIpLine, "Free <SpaceD>",
                 "The console has no drive D, so it shows Env error! for <SpaceD>: choose drive "
                 "C, E, F, G, X, Y or Z.")});
        row("an unknown token", IpCaption("<Temp1> <Foo>"),
            {Row(kIpLine, "<Temp1> <Foo>",
                 "<Foo> is not one of the console's tokens, so it shows Env error! in its place: "
                 "correct the name or remove the token.")});
        row("a < without >", IpCaption("IP <IP"),
            {Row(kIpLine, "IP <IP",
                 "A < has no closing >, so the console shows Error in string! instead of the "
                 "whole caption: close the token with > or remove the <.")});
        // This comma also makes a seventh field, but inside the quotation marks it is reported as
        // a cut and not as a wrong number of fields, unlike the row with 0,5 below.
        row("cut at a comma", IpCaption("C: <SpaceC>, free"),
            {Row(kIpLine, "C: <SpaceC>, free",
                 "The console cuts this caption at the comma, and shows only \"C: <SpaceC>\": "
                 "remove the comma.")});
        row("cut at a quotation mark", IpCaption("say \"hi\""),
            {Row(kIpLine, "say \"hi\"",
                 "The console cuts this caption at the quotation mark, and shows only \"say \": "
                 "remove the quotation mark.")});
        row("cut at a line break",
            With(kIpLine, {"Text         = 320,240,1,0x00FF00,2,\"IP", "<IP>\""}),
            {Row(kIpLine, "IP",
                 "The console ends the line at the line break in this caption, and shows only "
                 "\"IP\": remove the line break, or use <CrLf> for a new line on the screen.")});
        const QByteArray start = "Text         = 4,40,1,0x00FF00,0,\"";
        const QByteArray longCaption(600, 'x');
        // start takes 34 characters, leaving 511 - 34 = 477 of the 600 x's. At two pixels each
        // they reach 954 from x = 4, past the edge at 640, which gives the second finding. The
        // subject is still the caption as written.
        row("cut at the line's length", With(kIpLine, {start + longCaption + "\""}),
            {Row(kIpLine, longCaption,
                 "The console reads at most 511 characters of a line, so it cuts this caption, "
                 "and shows only \"" +
                     QByteArray(40, 'x') + "\xE2\x80\xA6\": shorten it."),
             Row(kIpLine, longCaption, kOutside)});
        // The name is 64 characters, one over the 63. It is shortened to 40 in the sentence but
        // not in the subject.
        const QByteArray longName = "<" + QByteArray(64, 'n') + ">";
        row("a token name past its buffer", IpCaption(longName),
            {Row(kIpLine, longName,
                 "The token name <" + QByteArray(40, 'n') +
                     "\xE2\x80\xA6> is longer than the 63 characters the console has room for, "
                     "so it overwrites its own memory and may crash: remove the token.")});
        const QByteArray names = QByteArray("<RDName>").repeated(32);
        row("a caption past its buffer", WithText("100,40,1,0x00FF00,0,\"" + names + "\""),
            {Row(kIpLine, names,
                 "With its tokens at their longest this caption shows 1024 characters, more than "
                 "the 1023 the console has room for, so it overwrites its own memory and may "
                 "crash: shorten it.")});
        // mid(8) drops one <RDName> of eight characters. At 1024 / 32 = 32 characters each, the
        // other 31 take 992, and the 31 left up to 1023 have to hold <Time>, <Temp1> and the two
        // letters.
        row("a caption that just fits",
            WithText("100,40,1,0x00FF00,0,\"" + names.mid(8) + "<Time><Temp1>ab\""), {});
        row("a blank after a comma", WithText("320,240,1, 0x00FF00,2,\"IP <IP>\""),
            {Row(kIpLine, "IP <IP>",
                 "The console does not skip a blank after a comma: one before the colour makes it "
                 "black and one before the caption shows a single blank instead, so remove the "
                 "blanks after the commas of this line.")});
        row("a field missing", WithText("320,240,0x00FF00,2,\"IP <IP>\""),
            {Row(kIpLine, "IP <IP>",
                 "This Text line has 5 fields where the console reads six (x, y, transparency, "
                 "colour, alignment and caption), so it misreads the line: give each field once, "
                 "separated by commas.")});
        // A decimal comma: 0,5 reads as two fields and moves the rest one place on.
        row("a field too many", WithText("320,240,0,5,0x00FF00,2,\"IP <IP>\""),
            {Row(kIpLine, "IP <IP>",
                 "This Text line has 7 fields where the console reads six (x, y, transparency, "
                 "colour, alignment and caption), so it misreads the line: give each field once, "
                 "separated by commas.")});
        // A text past the edge is outside the action-safe area as well, but only this finding is
        // given.
        row("outside the picture", WithText("630,40,1,0x00FF00,0,\"<Time>\""),
            {Row(kIpLine, "<Time>", kOutside)});
        row("outside the picture, right-aligned", WithText("30,40,1,0x00FF00,1,\"<Time>\""),
            {Row(kIpLine, "<Time>", kOutside)});
        row("outside the action-safe area", WithText("20,100,1,0x00FF00,0,\"<Time>\""),
            {Row(kIpLine, "<Time>", kOutsideSafe)});
        // Flag 4 centres the 12 pixels of height on 452, from 446 to 458: past 456, yet inside the
        // picture.
        row("below it, centred on y", WithText("320,452,1,0x00FF00,4,\"<Time>\""),
            {Row(kIpLine, "<Time>", kOutsideSafe)});
        // 288 characters are 576 wide, so centred on 320 they run from 32 to 608, with the top at
        // 24: touching the bounds is still inside.
        row("at its edges", WithText("320,24,1,0x00FF00,2,\"" + QByteArray(288, 'w') + "\""), {});
        row("SkinName not first", With(1, {"; made with Tavel", kClean[0]}),
            {Row(2, "SkinName",
                 "The SkinName line is not the first line of skin.ini, and the console ignores "
                 "every line before it: move it to the top.")});
        row("SkinName's second name not the section's", With(1, {"SkinName \"Neon\",\"Nein\""}),
            {Row(1, "SkinName",
                 "The SkinName line names the skin \"Nein\", but skin.ini has no section "
                 "[Skin_Nein], so the console does not find the skin: " +
                     kRename)});
        row("SkinName's second name unquoted", With(1, {"SkinName \"Ne,on\",\"Ne,on\""}),
            {Row(1, "SkinName",
                 "The console reads no skin name from the SkinName line, so it does not find the "
                 "skin: " +
                     kRename)});
        row("no SkinName", With(1, {}),
            {Row(0, "SkinName",
                 "skin.ini has no SkinName line, so the console does not find the skin: give the "
                 "skin a name in Tools>Project Properties.")});
        row("a dark copy first",
            With(5, {"Text         = 101,42,0.5,0x202020,0,\"<Time>\"", kClean[4]}),
            {Row(5, "<Time>",
                 "This dark copy is written before the lighter one on line 6, so the console "
                 "draws it on top and hides the text: put the dark copy after the light one.")});
        const auto darkBefore = [](int lighter) {
            return "This dark copy is written before the lighter one on line " +
                   QByteArray::number(lighter) +
                   ", so the console draws it on top and hides the text: put the dark copy "
                   "after the light one.";
        };
        row("the first lighter copy around, by x and then by y",
            With(5, {"Text         = 101,42,0.5,0x202020,0,\"<Time>\"",
                     "Text         = 100,44,0.5,0xFFFFFF,0,\"<Time>\"",
                     "Text         = 100,43,0.5,0xFFFFFF,0,\"<Time>\"",
                     "Text         = 102,40,0.5,0xFFFFFF,0,\"<Time>\""}),
            {Row(5, "<Time>", darkBefore(7))});
        row("the lightest of the copies at one spot",
            With(5, {"Text         = 101,42,0.5,0x202020,0,\"<Time>\"",
                     "Text         = 102,42,0.5,0x808080,0,\"<Time>\"",
                     "Text         = 102,42,0.5,0xFFFFFF,0,\"<Time>\"",
                     "Text         = 102,42,0.5,0x404040,0,\"<Time>\""}),
            {Row(5, "<Time>", darkBefore(7))});
        row("a dark copy after the light one",
            With(5, {kClean[4], "Text         = 101,42,0.5,0x202020,0,\"<Time>\""}), {});
        // The copies are 103 - 100 = 3 apart in x, which is too far to be taken for a shadow.
        row("a dark copy three pixels off",
            With(5, {"Text         = 103,40,0.5,0x202020,0,\"<Time>\"", kClean[4]}), {});
        row("a dark text of another caption",
            With(5, {"Text         = 101,41,0.5,0x202020,0,\"<CD>\"", kClean[4]}), {});
        row("the worked example", QByteArray::fromStdString(Joined([] {
                QByteArrayList lines;
                for (const std::string_view line : kNeonLines)
                    lines << QByteArray(line.data(), line.size());
                return lines;
            }())),
            {Row(5, "<Time>", kOutsideSafe), Row(7, "<SpaceC>", kOutsideSafe)});

        pictures("a background of another size", "back.jpg", {true, true, true, 800, 600},
                 kGoodPicture,
                 {Row(10, "back.jpg",
                      "The background picture is 800 x 600 pixels, and the console stretches it "
                      "to 640 x 480 and shows it wrongly: resize it to 640 x 480 pixels.")});
        pictures("a progressive background", "back.jpg", {true, true, false, 640, 480},
                 kGoodPicture,
                 {Row(10, "back.jpg",
                      "The background picture is a progressive or other kind of JPEG that the "
                      "console cannot show: save it as a baseline (standard) JPEG.")});
        pictures("a launch picture that is no JPEG", "back.jpg", kGoodPicture,
                 {true, false, false, 0, 0},
                 {Row(11, "launch.jpg",
                      "The launch picture is not a JPEG, so the console cannot show it: save it "
                      "as a baseline JPEG.")});
        pictures("a missing launch picture", "back.jpg", kGoodPicture, {},
                 {Row(11, "launch.jpg",
                      "The launch picture is missing, so the console cannot show it: choose it "
                      "again in Tools>Project Properties.")});
        pictures("a name the console's disk cannot hold", "back+1.jpg", kGoodPicture, kGoodPicture,
                 {Row(10, "back+1.jpg",
                      kNameRule + "has a character the console does not allow: +; rename it.")});
    }
    void findings()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, backName);
        QFETCH(PictureFacts, back);
        QFETCH(PictureFacts, launch);
        QFETCH(QStringList, found);
        const SkinFiles files{"Neon", {backName.toStdString(), back}, {"launch.jpg", launch}};
        QStringList rows;
        for (const SkinFinding& f : CheckSkin(ReadAsConsole(text.toStdString()), files, Measure))
            rows << Row(f.line, QByteArray::fromStdString(f.what),
                        QByteArray::fromStdString(f.sentence));
        QCOMPARE(rows, found);
    }

    // Thousands of texts, none a darker copy of another: each finds in a large skin what it
    // finds as the skin's one text, at its own line.
    void manyTexts()
    {
        const SkinFiles files{"Neon", {"back.jpg", kGoodPicture}, {"launch.jpg", kGoodPicture}};
        const auto rowsOf = [&files](const QByteArray& text, int shift) {
            QStringList rows;
            for (const SkinFinding& f : CheckSkin(ReadAsConsole(text.toStdString()), files, Measure))
                rows << Row(f.line + shift, QByteArray::fromStdString(f.what),
                            QByteArray::fromStdString(f.sentence));
            return rows;
        };
        const QByteArrayList kinds = {
            "100,40,1,0xFFFFFF,0,\"<Time>\"",      "630,40,1,0xFFFFFF,0,\"past the edge\"",
            "100, 40,1,0xFFFFFF,0,\"blank\"",      "100,40,1,0xFFFFFF,0,\"<Nothing>\"",
            "100,40,1,0xFFFFFF,\"five fields\"",   "10,10,1,0xFFFFFF,0,\"outside safe\"",
            "100,40,1,0xFFFFFF,0,\"a, comma\"",
        };
        QByteArrayList texts;
        QStringList expected;
        for (int i = 0; i < 13'000; ++i) {
            const QByteArray line = "Text         = " + kinds[i % kinds.size()];
            texts << line;
            expected << rowsOf(With(kIpLine, {line}), i);
        }
        // Without this, kinds that brought no findings would pass unnoticed, as two empty lists
        // are equal too.
        QVERIFY(expected.size() >= texts.size() / 2);
        QCOMPARE(rowsOf(With(kIpLine, texts), 0), expected);
    }

    // Thousands of copies of many captions, the copies of one caption spread over the
    // skin: each dark copy written first finds its lighter copy, and none finds a lighter
    // text of another caption at its spot.
    void manyShadows()
    {
        const SkinFiles files{"Neon", {"back.jpg", kGoodPicture}, {"launch.jpg", kGoodPicture}};
        QByteArrayList texts;
        QStringList expected;
        // Nine captions share each spot: pair 10 has the caption copy 1 and spot 1, so its dark
        // text is at x = 104 and its light one at 105, both at y = 100.
        for (int pair = 0; pair < 6'000; ++pair) {
            const QByteArray caption = "copy " + QByteArray::number(pair % 9);
            const int spot = pair / 9;
            // Spots lie 4 apart in x, so the light copy at x + 1 is 3 from the next dark one and
            // out of its reach. The largest x is 496 and the largest y 130, inside the action-safe
            // area, so no finding about position mixes in.
            const int x = 100 + spot % 100 * 4;
            const QByteArray y = "," + QByteArray::number(100 + spot / 100 * 5);
            const QByteArray dark =
                "Text         = " + QByteArray::number(x) + y + ",1,0x202020,0,\"" + caption + "\"";
            const QByteArray light = "Text         = " + QByteArray::number(x + 1) + y +
                                     ",1,0xFFFFFF,0,\"" + caption + "\"";
            // One pair in three is written light first and must give nothing, although lighter
            // texts of other captions follow at the same spot.
            const bool darkFirst = pair % 3 != 0;
            const int firstLine = kIpLine + int(texts.size());
            texts << (darkFirst ? dark : light) << (darkFirst ? light : dark);
            if (darkFirst)
                expected << Row(firstLine, caption,
                                "This dark copy is written before the lighter one on line " +
                                    QByteArray::number(firstLine + 1) +
                                    ", so the console draws it on top and hides the text: put "
                                    "the dark copy after the light one.");
        }
        QStringList rows;
        for (const SkinFinding& f :
             CheckSkin(ReadAsConsole(With(kIpLine, texts).toStdString()), files, Measure))
            rows << Row(f.line, QByteArray::fromStdString(f.what),
                        QByteArray::fromStdString(f.sentence));
        QCOMPARE(rows, expected);
    }
};

QTEST_APPLESS_MAIN(TestSkinCheck)
#include "test_skincheck.moc"
