#include "qtforms/qtforms.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

// The program's fonts: the faces it was laid out for where they are installed,
// otherwise their installed metric twins, named so that the lookup need not fall back.
class TestQtForms : public QObject {
    Q_OBJECT
private slots:
    void fonts_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QStringList>("twins");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("dialogs") << DialogFont() << "MS Sans Serif"
                                 << QStringList{"Liberation Sans", "Arial"} << 8.0 << false;
        QTest::newRow("items") << NarrowBoldFont(12) << "Arial Narrow"
                               << QStringList{"Liberation Sans Narrow"} << 12.0 << true;
        QTest::newRow("add buttons") << NarrowBoldFont(14.25) << "Arial Narrow"
                                     << QStringList{"Liberation Sans Narrow"} << 14.25 << true;
        QTest::newRow("INI preview")
            << ConsoleFont() << "Lucida Console"
            << QStringList{"DejaVu Sans Mono", "Liberation Mono"} << 9.75 << false;
    }

    void fonts()
    {
        QFETCH(QFont, font);
        QFETCH(QString, designed);
        QFETCH(QStringList, twins);
        QFETCH(double, pointSize);
        QFETCH(bool, bold);

        // The first family is found as asked; the designed face is named only where installed.
        const QStringList families = font.families();
        QVERIFY(!families.isEmpty());
        QVERIFY2(QFontDatabase::hasFamily(families.first()), qPrintable(families.first()));
        const bool installed = QFontDatabase::hasFamily(designed);
        QCOMPARE(families.contains(designed), installed);
        if (installed)
            QCOMPARE(families.first(), designed);

        const QString shown = QFontInfo(font).family();
        QVERIFY2(shown == designed || twins.contains(shown), qPrintable(shown));
        QCOMPARE(font.pointSizeF(), pointSize);
        QCOMPARE(font.bold(), bold);
    }
};

QTEST_MAIN(TestQtForms)
#include "test_qtforms.moc"
