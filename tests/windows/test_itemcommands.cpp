#include "canvas/itemlabel.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/itemcommands.h"
#include "windows/messages.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// A window with one Time item, made current by a right click that chooses entry.
struct OneItem : CanvasFixture {
    OneItem() { window->findChild<QPushButton*>("cmdAddTime")->click(); }
    const SkinItem& item() const { return *document.find(Kind("Time"), 1); }
    void choose(const char* entry) { CanvasFixture::choose(Kind("Time"), 1, entry); }
};

} // namespace

class TestItemCommands : public QObject {
    Q_OBJECT
private slots:
    void color()
    {
        OneItem f;
        f.platform.colourAnswers.enqueue(255);
        f.choose("mnuItemColor");
        QCOMPARE(f.item().ForeColor, 255);
        QCOMPARE(f.label(Kind("Time"), 1)->palette().color(QPalette::WindowText), QColor(Qt::red));
        f.platform.colourAnswers.enqueue(std::nullopt);
        f.choose("mnuItemColor");
        QCOMPARE(f.item().ForeColor, 255); // a cancel keeps the colour
    }

    void transparency_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("refused");
        QTest::newRow("zero") << std::optional<QString>("0") << "0" << false;
        QTest::newRow("one") << std::optional<QString>("1") << "1" << false;
        QTest::newRow("as typed") << std::optional<QString>(".5") << ".5" << false;
        QTest::newRow("leading blank") << std::optional<QString>(" 0.3") << " 0.3" << false;
        QTest::newRow("above") << std::optional<QString>("1.01") << "0.5" << true;
        QTest::newRow("below") << std::optional<QString>("-0.1") << "0.5" << true;
        QTest::newRow("empty") << std::optional<QString>("") << "0.5" << true;
        QTest::newRow("decimal comma") << std::optional<QString>("0,5") << "0.5" << true;
        QTest::newRow("cancel") << std::optional<QString>() << "0.5" << false;
    }
    void transparency()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, tag);
        QFETCH(bool, refused);
        OneItem f;
        f.platform.textAnswers.enqueue(answer);
        f.choose("mnuItemTrans");
        QCOMPARE(f.platform.prompts, QStringList(Messages::TransparencyPrompt));
        QCOMPARE(QString::fromStdString(f.item().Tag), tag);
        QCOMPARE(f.platform.messageTexts(),
                 refused ? QStringList(Messages::InvalidTransparency) : QStringList());
        QCOMPARE(f.window->statusPanel(4)->text(), tag); // the click after the popup
    }

    void xPosition_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<float>("left");
        QTest::addColumn<bool>("refused");
        QTest::newRow("10") << std::optional<QString>("10") << 128.0f << false;
        QTest::newRow("6") << std::optional<QString>("6") << 76.0f << false;
        QTest::newRow("12.5") << std::optional<QString>("12.5") << 153.0f << false;
        QTest::newRow("640") << std::optional<QString>("640") << 8160.0f << false;
        QTest::newRow("-10") << std::optional<QString>("-10") << -128.0f << false;
        QTest::newRow("letters") << std::optional<QString>("left") << 0.0f << false;
        QTest::newRow("cancel") << std::optional<QString>() << 0.0f << false;
        QTest::newRow("beyond") << std::optional<QString>("5000") << 10.0f << true;
    }
    void xPosition()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(float, left);
        QFETCH(bool, refused);
        OneItem f;
        f.platform.textAnswers.enqueue(answer);
        f.choose("mnuItemX");
        QCOMPARE(f.platform.prompts, QStringList(Messages::XPrompt));
        QCOMPARE(f.item().Left, left);
        QCOMPARE(f.item().Top, 10.0f);
        QCOMPARE(f.platform.messageTexts(), refused ? QStringList(Messages::InvalidX) : QStringList());
    }

    void yPosition_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<float>("top");
        QTest::addColumn<bool>("refused");
        QTest::newRow("480") << std::optional<QString>("480") << 6120.0f << false;
        QTest::newRow("479.6") << std::optional<QString>("479.6") << 6120.0f << false;
        QTest::newRow("0") << std::optional<QString>("0") << 0.0f << false;
        QTest::newRow("480.4") << std::optional<QString>("480.4") << 10.0f << true;
        QTest::newRow("-0.4") << std::optional<QString>("-0.4") << 10.0f << true;
        QTest::newRow("-1") << std::optional<QString>("-1") << 10.0f << true;
        QTest::newRow("letters") << std::optional<QString>("top") << 10.0f << true;
        QTest::newRow("cancel") << std::optional<QString>() << 10.0f << false;
    }
    void yPosition()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(float, top);
        QFETCH(bool, refused);
        OneItem f;
        f.platform.textAnswers.enqueue(answer);
        f.choose("mnuItemY");
        QCOMPARE(f.platform.prompts, QStringList(Messages::YPrompt));
        QCOMPARE(f.item().Top, top);
        QCOMPARE(f.item().Left, 10.0f);
        QCOMPARE(f.platform.messageTexts(), refused ? QStringList(Messages::InvalidY) : QStringList());
    }

    void rightTwiceThenLeft()
    {
        OneItem f;
        f.document.editItem(f.item(), [](SkinItem& it) { it.Left = 1440; });
        f.choose("mnuItemAlignRight");
        QCOMPARE(f.item().Left, 735.0f);
        QCOMPARE(f.item().Alignment, std::int16_t(1));
        QVERIFY(f.label(Kind("Time"), 1)->alignment() & Qt::AlignRight);
        QCOMPARE(f.window->statusPanel(5)->text(), QStringLiteral("Right"));
        f.choose("mnuItemAlignRight");
        QCOMPARE(f.item().Left, 30.0f);
        f.choose("mnuItemAlignLeft");
        QCOMPARE(f.item().Left, 30.0f);
        QCOMPARE(f.item().Alignment, std::int16_t(0));
        QVERIFY(f.label(Kind("Time"), 1)->alignment() & Qt::AlignLeft);
    }

    void deleteKeepsOtherIndexesAndLeavesTheText()
    {
        OneItem f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        f.document.editItem(*f.document.find(Kind("Time"), 2), [](SkinItem& it) { it.Left = 3000; });
        f.CanvasFixture::choose(Kind("Time"), 2, "mnuItemDelete");
        f.window->BuildSkinIni();
        const QString text = QString::fromStdString(f.document.settings.IniText);
        QCOMPARE(text.count("\"<Time>\""), 2);
        QVERIFY(!text.contains("= 235,"));
        QVERIFY(f.document.find(Kind("Time"), 1) && f.document.find(Kind("Time"), 3));
        QCOMPARE(f.document.find(Kind("Time"), 3)->Left, 10.0f);
        // CurrentItem still names the deleted item: every command does nothing.
        QCOMPARE(f.document.current.Index, std::int16_t(2));
        ItemCommands commands(f.document, f.platform, f.window.get());
        commands.color();
        commands.transparency();
        commands.xPosition();
        commands.yPosition();
        commands.alignRight();
        commands.remove();
        QVERIFY(f.platform.prompts.isEmpty());
        QVERIFY(f.platform.unexpected.isEmpty());
        QCOMPARE(f.document.itemCount(), std::size_t(2));
    }

    void commandsWithoutCurrentItemDoNothing()
    {
        OneItem f;
        ItemCommands commands(f.document, f.platform, f.window.get());
        commands.color();
        commands.transparency();
        commands.alignRight();
        commands.xPosition();
        commands.remove();
        QVERIFY(f.platform.unexpected.isEmpty());
        QCOMPARE(f.item().Left, 10.0f);
        QCOMPARE(f.document.itemCount(), std::size_t(1));
    }
};

QTEST_MAIN(TestItemCommands)
#include "test_itemcommands.moc"
