#include "support/windowtest.h"
#include "windows/messages.h"

#include <QPushButton>
#include <QTest>

// The Neon skin made the way a user makes it: add buttons, the mouse, the
// item menu and File > Save INI.
class TestWorkedExample : public QObject {
    Q_OBJECT
private slots:
    void neonSkinByteForByte()
    {
        CanvasFixture f;
        f.editSettings([](ProjectSettings& s) {
            s.BarColor1 = "FF0000";
            s.BarColor2 = "0000FF";
            s.BarTrans = "0.6";
            s.MenuColor1 = "FFFFFF";
            s.MenuColor2 = "000000";
        });
        const auto add = [&](const char* button) {
            f.window->findChild<QPushButton*>(QLatin1String(button))->click();
        };
        const ItemKind& time = *FindKind("Time");
        const ItemKind& cd = *FindKind("CD");

        f.platform.answerText("c");
        add("cmdAddSpace");

        add("cmdAddTime");
        f.carry(time, 1, {1275, 255});

        // Right puts the right edge where the left edge was: carry it one width further.
        add("cmdAddCD");
        f.carry(cd, 1, {6885 + 510, 5610});
        f.platform.colourAnswers.enqueue(255);
        f.choose(cd, 1, "mnuItemColor");
        f.platform.answerText("1.0");
        f.choose(cd, 1, "mnuItemTrans");
        f.choose(cd, 1, "mnuItemAlignRight");

        // The new item lies under <SpaceC>, written before it: that one is carried
        // aside and back to the canvas's first pixel, which is written as X 1, Y 1 too.
        f.platform.answerText("E");
        add("cmdAddSpace");
        f.carry(kSpaceKind, 1, {1500, 1500});
        f.carry(kSpaceKind, 2, {3825 + 885, 5100});
        f.carry(kSpaceKind, 1, {15, 15});
        f.platform.colourAnswers.enqueue(65280);
        f.choose(kSpaceKind, 2, "mnuItemColor");
        f.choose(kSpaceKind, 2, "mnuItemAlignRight");

        QVERIFY(!f.carrying());
        f.trigger("mnuFileSave");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::IniSaved));
        QVERIFY(f.platform.unexpected.isEmpty());
        const QByteArray expected =
            "SkinName \"Neon\",\"Neon\"\r\n"
            "\r\n"
            "[Skin_Neon]\r\n"
            "\r\n"
            "Text         = 100,20,0.5,0xFFFFFF,0,\"<Time>\"\r\n"
            "Text         = 580,440,1.0,0xFF0000,1,\"<CD>\"\r\n"
            "Text         = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"\r\n"
            "Text         = 369,400,0.5,0x00FF00,1,\"<SpaceE>\"\r\n"
            "LogoType     = 2\r\n"
            "\r\n"
            "Main         = \"\\skin\\Neon\\back.jpg\"\r\n"
            "Launch       = \"\\skin\\Neon\\launch.jpg\"\r\n"
            "\r\n"
            "BarColor1    = 0xFF0000\r\n"
            "BarColor2    = 0x0000FF\r\n"
            "BarTrans     = 0.6\r\n"
            "BarAlpha     = 0.6\r\n"
            "MenuColor1   = 0xFFFFFF\r\n"
            "MenuColor2   = 0x000000\r\n"
            "\r\n";
        QCOMPARE(ReadFile(f.folder.filePath("skin.ini")), expected);
    }
};

QTEST_MAIN(TestWorkedExample)
#include "test_workedexample.moc"
