/*
 * Checks how captions with tokens in angle brackets are understood: the token table, the lookup of
 * a name, the verdict on a caption, the text it expands to, its greatest length and the kind of
 * item it makes. Apart from the table's own test, each runs over rows of raw bytes, so UTF-8 and
 * control characters reach the functions unchanged. The functions differ in strictness: FindToken
 * ignores letter case, KindOfCaption does not for a name like Time, and IsDriveToken accepts
 * drives that FindToken does not know.
 */
#include "document/captions.h"

#include <QTest>

#include <cctype>
#include <set>

// Lets QTest carry a verdict in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(CaptionCheck::Verdict)

namespace {

std::string Text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char comes first because std::tolower is undefined for negative values,
    // which bytes above 127 can be where char is signed.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Messages are compared whole, so a change to the wording in CheckCaption has to be made here too.
const QByteArray kUnknownFoo =
    "<Foo> is not one of the dashboard's tokens, so the console shows Env error! in its place.";
const QByteArray kUnclosed =
    "A < has no closing >, so the console shows Error in string! instead of the whole caption.";

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void tokenTable()
    {
        std::set<std::string> names;
        std::string drives;
        for (const CaptionToken& token : kCaptionTokens) {
            QVERIFY(!token.sample.empty());
            QVERIFY(!token.description.empty());
            // longest is the upper bound of what a token can show, so its own sample has to fit
            // within it.
            QVERIFY(token.longest >= token.sample.size());
            // Lower-cased, so two names that differ only in letter case fall together and the
            // count after the loop comes out short. Such a pair would be ambiguous, as lookup
            // ignores case.
            names.insert(Lower(token.name));
            // Collects what follows the five letters of "Space", in table order. The comparison
            // after the loop therefore fixes both which drives exist and their order.
            if (token.name.starts_with("Space"))
                drives += token.name.substr(5);
            // Each token alone shows its sample, whatever its letter case.
            QCOMPARE(ExpandCaption(TokenText(token)), std::string(token.sample));
            QCOMPARE(ExpandCaption("<" + Lower(token.name) + ">"), std::string(token.sample));
            QCOMPARE(CheckCaption(TokenText(token)).verdict, CaptionCheck::Verdict::Fine);
        }
        QCOMPARE(names.size(), kCaptionTokens.size());
        QCOMPARE(drives, std::string("CEFGXYZ"));
    }

    void findToken_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("found"); // empty: none
        QTest::newRow("as listed") << QByteArray("Time") << QByteArray("Time");
        QTest::newRow("lower case") << QByteArray("kernelver") << QByteArray("KernelVer");
        QTest::newRow("upper case") << QByteArray("CRLF") << QByteArray("CrLf");
        QTest::newRow("mixed case drive") << QByteArray("sPACEz") << QByteArray("SpaceZ");
        QTest::newRow("drive the console lacks") << QByteArray("SpaceD") << QByteArray();
        // Names are not trimmed, and the row "a name's start" shows that a prefix is not enough
        // either: the whole name has to match.
        QTest::newRow("blank after the name") << QByteArray("IP ") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("a name's start") << QByteArray("Temp") << QByteArray();
    }
    void findToken()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, found);
        const CaptionToken* token = FindToken(Text(name));
        // A null pointer, meaning no such token, becomes an empty array to match the empty found
        // column. The length is passed along because a string_view need not end in a zero byte.
        QCOMPARE(token ? QByteArray(token->name.data(), token->name.size()) : QByteArray(), found);
    }

    // The column at is a byte offset into the caption, counted from 0, and stays 0 when the
    // verdict is Fine. Verdicts have an order: a character that would cut the caption is Refused
    // whatever else is wrong, then an unclosed < is Flagged, then an unknown name.
    void check_data()
    {
        using V = CaptionCheck::Verdict;
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<V>("verdict");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("at");
        const QByteArray comma =
            "The dashboard would cut this caption at the comma: it ends the caption there.";
        const QByteArray quote = "The dashboard would cut this caption at the quotation mark: it "
                                 "ends the caption there.";
        const QByteArray lineBreak = "The dashboard would cut this caption at the line break: it "
                                     "ends the line of skin.ini there.";

        QTest::newRow("one token") << QByteArray("<Time>") << V::Fine << QByteArray() << 0;
        QTest::newRow("words and tokens")
            << QByteArray("CPU <Temp2>  Board <Temp1>") << V::Fine << QByteArray() << 0;
        QTest::newRow("tokens in any case")
            << QByteArray("<ip> <TEMP3> <sPaCeG>") << V::Fine << QByteArray() << 0;
        QTest::newRow("words only") << QByteArray("Night Drive") << V::Fine << QByteArray() << 0;
        QTest::newRow("empty") << QByteArray() << V::Fine << QByteArray() << 0;
        QTest::newRow("a > alone is a word") << QByteArray("a > b") << V::Fine << QByteArray() << 0;

        // "C: " takes bytes 0 to 2 and <SpaceC> 3 to 10, so the comma is at 11.
        QTest::newRow("comma") << QByteArray("C: <SpaceC>, free") << V::Refused << comma << 11;
        QTest::newRow("quotation mark") << QByteArray("say \"hi") << V::Refused << quote << 4;
        QTest::newRow("line feed") << QByteArray("a\nb") << V::Refused << lineBreak << 1;
        QTest::newRow("carriage return") << QByteArray("ab\r") << V::Refused << lineBreak << 2;
        // Among several cutting characters the leftmost is reported, not one kind before another.
        QTest::newRow("the first cut counts") << QByteArray("a,b\"c") << V::Refused << comma << 1;
        // The unknown <Foo> at 0 comes first in the caption, yet the quotation mark at 6 is
        // reported.
        QTest::newRow("a cut before a flag") << QByteArray("<Foo> \"") << V::Refused << quote << 6;
        QTest::newRow("a cut inside a token") << QByteArray("<Ti,me>") << V::Refused << comma << 3;

        QTest::newRow("unknown name") << QByteArray("x <Foo>") << V::Flagged << kUnknownFoo << 2;
        QTest::newRow("first unknown named")
            << QByteArray("<IP><Foo><Bar>") << V::Flagged << kUnknownFoo << 4;
        QTest::newRow("drive the console lacks")
            << QByteArray("<SpaceQ>") << V::Flagged
            << QByteArray("<SpaceQ> is not one of the dashboard's tokens, so the console shows "
                          "Env error! in its place.")
            << 0;
        QTest::newRow("empty name")
            << QByteArray("<>") << V::Flagged
            << QByteArray("<> is not one of the dashboard's tokens, so the console shows Env "
                          "error! in its place.")
            << 0;
        // Of the 60 letters 40 are quoted, followed by an ellipsis, written here as its three
        // UTF-8 bytes. This keeps the message short however long the name is.
        QTest::newRow("long name quoted short")
            << (QByteArray("<") + QByteArray(60, 'x') + ">") << V::Flagged
            << ("<" + QByteArray(40, 'x') +
                "\xE2\x80\xA6> is not one of the dashboard's tokens, so the console shows Env "
                "error! in its place.")
            << 0;
        QTest::newRow("unclosed") << QByteArray("IP <IP") << V::Flagged << kUnclosed << 3;
        // The unclosed < at 13 is reported although <Foo> comes earlier, since it spoils the whole
        // caption and not just one token.
        QTest::newRow("unclosed outweighs unknown")
            << QByteArray("<Foo> <Time> <") << V::Flagged << kUnclosed << 13;
    }
    void check()
    {
        QFETCH(QByteArray, caption);
        QFETCH(CaptionCheck::Verdict, verdict);
        QFETCH(QByteArray, message);
        QFETCH(int, at);
        const CaptionCheck check = CheckCaption(Text(caption));
        QCOMPARE(check.verdict, verdict);
        QCOMPARE(QByteArray::fromStdString(check.message), message);
        QCOMPARE(check.at, std::size_t(at));
    }

    void expand_data()
    {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("words and a token") << QByteArray("IP <IP>") << QByteArray("IP 192.168.0.3");
        QTest::newRow("tokens in any case")
            << QByteArray("CPU <temp2>  Board <TEMP1>") << QByteArray("CPU 45.0 C  Board 45.0 C");
        QTest::newRow("tokens side by side")
            << QByteArray("<Name><Version>") << QByteArray("EvolutionX+3935");
        // The token for a line break gives a single line feed, not a carriage return and line
        // feed.
        QTest::newRow("line break")
            << QByteArray("<CD><crlf><RDName>") << QByteArray("No Disc\nEvoX");
        // An unknown name spoils only its own place and the rest is still expanded; an unclosed <,
        // in the next row, replaces everything, even the valid <Time> before it.
        QTest::newRow("unknown name")
            << QByteArray("<Foo> at <Time>") << QByteArray("Env error! at 13:05:09- 23/11-2026");
        QTest::newRow("unclosed turns all")
            << QByteArray("<Time> and <IP") << QByteArray("Error in string!");
        // A > outside a token is copied as it stands, before and after a real token.
        QTest::newRow("a > alone") << QByteArray("> <BIOSVer> >") << QByteArray("> Unknown >");
        QTest::newRow("words only") << QByteArray("Night Drive") << QByteArray("Night Drive");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("non-ASCII words")
            << QByteArray("Caf\xC3\xA9 <KernelVer>") << QByteArray("Caf\xC3\xA9 1.00.5838.01");
    }
    void expand()
    {
        QFETCH(QByteArray, caption);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(ExpandCaption(Text(caption))), shown);
    }

    // longest is the expected result of LongestShownLength, which takes each token at its greatest
    // length rather than at its sample's.
    void tokenNames_data()
    {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("longest");
        // Five bytes but four characters: the length counts code points.
        QTest::newRow("words only") << QByteArray("Caf\xC3\xA9") << QByteArrayList() << true << 4;
        // The sum is 3 for "IP ", 15 for <ip>, 1 for the blank and the error text twice. SpaceD
        // counts as unknown, since it is no token of the console's, but its name is still listed.
        // Names keep the caption's letter case.
        QTest::newRow("known and unknown")
            << QByteArray("IP <ip> <Foo><SpaceD>") << QByteArrayList{"ip", "Foo", "SpaceD"} << true
            << int(3 + 15 + 1 + 2 * kUnknownTokenText.size());
        // <CrLf> counts 2 here although it expands to one line feed, so the whole comes to 22 + 2
        // + 17 = 41.
        QTest::newRow("each at its longest")
            << QByteArray("<Time><CrLf><SpaceZ>") << QByteArrayList{"Time", "CrLf", "SpaceZ"}
            << true << 22 + 2 + 17;
        // An empty pair of brackets still gives one name, an empty one, which is not the same as
        // no names.
        QTest::newRow("empty name")
            << QByteArray("<>") << QByteArrayList{""} << true << int(kUnknownTokenText.size());
        // One unclosed < means no list at all, not even the <Time> before it, and the length is
        // that of the error text that replaces the caption.
        QTest::newRow("unclosed") << QByteArray("<Time> <IP") << QByteArrayList() << false
                                  << int(kUnclosedTokenText.size());
    }
    void tokenNames()
    {
        QFETCH(QByteArray, caption);
        QFETCH(QByteArrayList, names);
        QFETCH(bool, closed);
        QFETCH(int, longest);
        // The names come back as string_views, so the caption is held in a variable that outlives
        // them.
        const std::string text = Text(caption);
        const auto found = TokenNames(text);
        QCOMPARE(found.has_value(), closed);
        QByteArrayList foundNames;
        // Without a value this loops over an empty vector, so an unclosed caption compares as an
        // empty list.
        for (const std::string_view name : found.value_or(std::vector<std::string_view>()))
            foundNames << QByteArray(name.data(), name.size());
        QCOMPARE(foundNames, names);
        QCOMPARE(LongestShownLength(text), std::size_t(longest));
    }

    // A drive token is "Space" in any letter case followed by exactly one character. Whether the
    // console has that drive plays no part.
    void driveToken_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("drive");
        QTest::newRow("a drive the console has") << QByteArray("SpaceC") << true;
        QTest::newRow("one it lacks, any case") << QByteArray("sPACEd") << true;
        // One character of two bytes passes, so the test is on code points; "SpaceCE", also two
        // bytes after the word, does not.
        QTest::newRow("a drive of two bytes") << QByteArray("Space\xC3\xA9") << true;
        QTest::newRow("two letters") << QByteArray("SpaceCE") << false;
        QTest::newRow("no letter") << QByteArray("Space") << false;
        // As long as a drive name, so it is the wrong word that rules it out and not the length.
        QTest::newRow("another name") << QByteArray("Spade1") << false;
    }
    void driveToken()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, drive);
        QCOMPARE(IsDriveToken(Text(name)), drive);
    }

    // The whole caption has to have a kind's form: words around a token, or a missing "v" before
    // <Version>, make it a free text.
    void kindOfCaption_data()
    {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArray>("kind"); // empty: a free text
        QTest::newRow("time") << QByteArray("<Time>") << QByteArray("Time");
        QTest::newRow("version with its v") << QByteArray("v<Version>") << QByteArray("Version");
        QTest::newRow("version without its v") << QByteArray("<Version>") << QByteArray();
        // Still a valid token that expands as usual, but a kind is matched in its exact letter
        // case.
        QTest::newRow("another letter case") << QByteArray("<time>") << QByteArray();
        QTest::newRow("drive C") << QByteArray("<SpaceC>") << QByteArray("Space");
        QTest::newRow("drive G") << QByteArray("<SpaceG>") << QByteArray("Space");
        // The drive prompt makes these, so they read back as Space items.
        QTest::newRow("drive the console lacks") << QByteArray("<SpaceQ>") << QByteArray("Space");
        QTest::newRow("drive in lower case") << QByteArray("<Spacec>") << QByteArray("Space");
        QTest::newRow("drive of two bytes") << QByteArray("<Space\xC3\xA9>") << QByteArray("Space");
        QTest::newRow("two drive letters") << QByteArray("<SpaceCE>") << QByteArray();
        QTest::newRow("no drive letter") << QByteArray("<Space>") << QByteArray();
        QTest::newRow("words and a token") << QByteArray("IP <IP>") << QByteArray();
        // Being a known token is not enough: <Temp1> is in the token table, yet no kind has it as
        // its caption.
        QTest::newRow("a token of no kind") << QByteArray("<Temp1>") << QByteArray();
    }
    void kindOfCaption()
    {
        QFETCH(QByteArray, caption);
        QFETCH(QByteArray, kind);
        const ItemKind* found = KindOfCaption(Text(caption));
        // Null means a free text, and becomes an empty array to match the empty kind column.
        QCOMPARE(found ? QByteArray(found->name.data(), found->name.size()) : QByteArray(), kind);
    }
};

QTEST_APPLESS_MAIN(TestCaptions)
#include "test_captions.moc"
