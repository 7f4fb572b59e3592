/*
 * Compares pictures, pixel for pixel, drawn with DeferredIconStyle and without it: first single
 * icons, asked of the style and of its own base style, then the main window, grabbed once under
 * each application style. An equal picture is the whole demand; when the style reads an icon is
 * not looked at here.
 */
#include "support/windowtest.h"
#include "windows/deferrediconstyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

// The style that reads the menu bar's overflow icon only when it is drawn and draws the
// add buttons' captions from what was laid out ahead: what it draws is what the style
// under it draws.
class TestDeferredIconStyle : public QObject {
    Q_OBJECT
private slots:
    void iconsAsTheStyleBeneath_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mode");
        QTest::newRow("overflow, 16 px") << int(QStyle::SP_ToolBarHorizontalExtensionButton)
                                         << QSize(16, 16) << int(QIcon::Normal);
        QTest::newRow("overflow, 32 px, disabled")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << QSize(32, 32)
            << int(QIcon::Disabled);
        QTest::newRow("another icon") << int(QStyle::SP_MessageBoxWarning) << QSize(32, 32)
                                      << int(QIcon::Normal);
    }
    void iconsAsTheStyleBeneath()
    {
        QFETCH(int, icon);
        QFETCH(QSize, size);
        QFETCH(int, mode);
        DeferredIconStyle style;
        const auto which = QStyle::StandardPixmap(icon);
        const QIcon deferred = style.standardIcon(which, nullptr, nullptr);
        // Taken from the same object's base style, so both icons come from one style and a
        // difference can only come from the deferring.
        const QIcon beneath = style.baseStyle()->standardIcon(which, nullptr, nullptr);
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.actualSize(size), beneath.actualSize(size));
        const QImage drawn = deferred.pixmap(size, QIcon::Mode(mode)).toImage();
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn, beneath.pixmap(size, QIcon::Mode(mode)).toImage());
    }

    // The whole main window, the menu bar narrowed until its overflow button shows.
    void windowAsTheStyleBeneath_data()
    {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("adding"); // the add buttons enabled
        QTest::newRow("as it starts") << false << false;
        QTest::newRow("overflowing menu bar") << true << false;
        QTest::newRow("add buttons enabled") << false << true;
    }
    void windowAsTheStyleBeneath()
    {
        QFETCH(bool, narrow);
        QFETCH(bool, adding);
        // Builds the window anew at each call, so that its widgets take up the application style
        // set at that moment. A null image stands for a window that was not exposed or whose
        // overflow button did not show just when narrow asks for it.
        const auto grab = [narrow, adding] {
            MainWindowFixture f;
            if (narrow)
                f.window->resize(120, f.window->height());
            for (QPushButton* button : f.window->findChildren<QPushButton*>())
                if (button->objectName().startsWith(QLatin1String("cmdAdd")))
                    button->setEnabled(adding);
            f.window->show();
            if (!QTest::qWaitForWindowExposed(f.window.get()))
                return QImage();
            const auto* overflow =
                f.window->menuBar()->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
            if (!overflow || overflow->isVisible() != narrow)
                return QImage();
            return f.window->grab().toImage();
        };
        const QImage beneath = grab();
        // The application takes ownership of the style, so it is not deleted here.
        QApplication::setStyle(new DeferredIconStyle);
        const QImage deferred = grab();
        // The style is replaced before the checks, which leave the function when they fail; the
        // next row then starts without it.
        QApplication::setStyle(QString());
        // Two null images would compare equal, so the first has to be a real picture.
        QVERIFY(!beneath.isNull());
        QCOMPARE(deferred, beneath);
    }
};

QTEST_MAIN(TestDeferredIconStyle)
#include "test_deferrediconstyle.moc"
