#include "support/windowtest.h"
#include "windows/frmpreview.h"

#include <QFile>
#include <QTest>
#include <QWindow>

#include <algorithm>

// The preview draws what the console reads; most tests give it a ConsoleSkin
// of their own. The screen is compared pixel for pixel with a picture recorded
// from it: set TAVEL_WRITE_PREVIEW_PICTURE to a path to record it anew.
namespace {

// Smooth in both directions, so that a shift of anything shows.
QImage Gradient()
{
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 200 / 639, y * 200 / 479, (x * 3 + y * 5) % 200));
    return picture;
}

QImage Filled(QColor colour)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

ConsoleText Text(double x, double y, std::uint32_t rgb, unsigned flags, const char* shown,
                 std::uint8_t alpha = 255)
{
    ConsoleText text;
    text.x = x;
    text.y = y;
    text.rgb = rgb;
    text.flags = flags;
    text.alpha = alpha;
    text.caption = shown;
    text.shown = shown;
    return text;
}

// Every part of the screen: a logo in a corner, the bar in colours of its own at its
// transparency, the menu's colour, texts of every alignment, transparent and on top of
// one another, one under the bar, one of two lines.
ConsoleSkin Recorded()
{
    ConsoleSkin skin;
    skin.found = true;
    skin.logo = ConsoleLogo::TopLeft;
    skin.barColor1 = 0x2040C0;
    skin.barColor2 = 0xFFFF00;
    skin.barAlpha = 0.6;
    skin.menuColor1 = 0xFFA0A0;
    skin.texts = {
        Text(200, 100, 0xFFFFFF, 0, "13:05:09- 23/11-2026"),
        Text(202, 102, 0x000000, 0, "13:05:09- 23/11-2026"), // the shadow, written after
        Text(600, 150, 0x00FF00, kConsoleRight, "4.598.104.064", 128),
        Text(320, 200, 0xFF0000, kConsoleCentred, "+3935"),
        Text(100.5, 300, 0x00FFFF, kConsoleMiddle, "45.0 C"),
        Text(450, 40, 0xFFFFFF, kConsoleCentred | kConsoleMiddle, "IP 192.168.0.3\nEvolutionX"),
        Text(320, 344, 0xFFFF00, kConsoleCentred, "Env error!"),
        Text(30, 460, 0xFF00FF, 0, "hidden", 0),
    };
    return skin;
}

// A text alone in white on black, with the menu, bar and logo left out of the way.
ConsoleSkin Alone(const ConsoleText& text)
{
    ConsoleSkin skin;
    skin.found = true;
    skin.logo = ConsoleLogo::None;
    skin.menuColor1 = 0x000000;
    skin.barAlpha = 0;
    skin.texts = {text};
    return skin;
}

// The dialog shown, its screen painted.
struct Shown {
    frmPreview preview;
    Shown(const ConsoleSkin& skin, const QImage& background = Gradient(),
          const QImage& launch = Filled(Qt::darkRed))
        : preview(nullptr, skin, background, [launch] { return launch; })
    {
        preview.show();
        if (!QTest::qWaitForWindowExposed(&preview))
            qWarning("preview not exposed");
    }
    QImage screen() { return preview.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

QImage Recording()
{
    return QImage(QStringLiteral(TAVEL_PREVIEW_DATA "/preview_screen.png"))
        .convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle that holds every pixel where the two pictures differ.
QRect Differing(const QImage& a, const QImage& b)
{
    QRect differing;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                differing |= QRect(x, y, 1, 1);
    return differing;
}

// The rectangle of pixels brighter than the black ground.
QRect Ink(const QImage& picture)
{
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 40)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect Around(int x, int y, int across)
{
    return QRect(x - across / 2, y - across / 2, across, across);
}

struct Seen {
    bool frameless = false;
    QSize size;
    bool hasPicture = false;
    QImage screen;
    QImage launch;
    bool closed = false;
    bool gone = false;
};

// Opens View > Preview Skin, records what it shows (and with L, the launch picture), then
// clicks the picture and sees it close.
Seen Preview(MainWindowFixture& f)
{
    Seen seen;
    WhenModal([&](QWidget* modal) {
        auto* preview = qobject_cast<frmPreview*>(modal);
        if (!preview)
            return;
        seen.frameless = preview->windowFlags() & Qt::FramelessWindowHint;
        seen.size = preview->size();
        seen.hasPicture = preview->hasPicture();
        seen.screen = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTest::keyClick(preview, Qt::Key_L);
        seen.launch = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, {}, QPoint(300, 20));
        seen.closed = !preview->isVisible();
        if (!seen.closed)
            preview->reject();
    });
    f.trigger("mnuViewSkin");
    seen.gone = !f.window->findChild<frmPreview*>();
    return seen;
}

} // namespace

class TestFrmPreview : public QObject {
    Q_OBJECT
private slots:
    void screenLooksAsRecorded()
    {
        Shown shown(Recorded());
        QCOMPARE(shown.preview.size(), QSize(640, 480));
        QVERIFY(shown.preview.windowFlags() & Qt::FramelessWindowHint);
        const QImage screen = shown.screen();
        const QByteArray write = qgetenv("TAVEL_WRITE_PREVIEW_PICTURE");
        if (!write.isEmpty())
            QVERIFY(screen.save(QString::fromLocal8Bit(write), "PNG"));
        const QImage recorded = Recording();
        QCOMPARE(screen.size(), recorded.size());
        const QRect differing = Differing(screen, recorded);
        QVERIFY2(differing.isEmpty(),
                 qPrintable(QStringLiteral("pixels differ within %1,%2 %3 x %4")
                                .arg(differing.x())
                                .arg(differing.y())
                                .arg(differing.width())
                                .arg(differing.height())));
    }

    // The recorded screen has its logo top left; each other place changes only the two places.
    void logoPlaces_data()
    {
        QTest::addColumn<std::optional<ConsoleLogo>>("logo");
        QTest::addColumn<QRect>("changed"); // besides the top-left marker, which goes
        QTest::newRow("centred, large")
            << std::optional(ConsoleLogo::Centre) << Around(320, 240, 192);
        QTest::newRow("top right") << std::optional(ConsoleLogo::TopRight) << Around(561, 79, 96);
        QTest::newRow("bottom left")
            << std::optional(ConsoleLogo::BottomLeft) << Around(79, 401, 96);
        QTest::newRow("bottom right")
            << std::optional(ConsoleLogo::BottomRight) << Around(561, 401, 96);
        QTest::newRow("no logo") << std::optional(ConsoleLogo::None) << QRect();
        QTest::newRow("no LogoType: the built-in skin")
            << std::optional<ConsoleLogo>() << QRect(0, 0, 640, 24);
    }
    void logoPlaces()
    {
        QFETCH(std::optional<ConsoleLogo>, logo);
        QFETCH(QRect, changed);
        ConsoleSkin skin = Recorded();
        skin.logo = logo;
        const QImage recorded = Recording();
        const QImage screen = Shown(skin).screen();
        const QRect topLeft = Around(79, 79, 96);
        QVERIFY((topLeft | changed).contains(Differing(screen, recorded)));
        QVERIFY(!Differing(screen.copy(topLeft), recorded.copy(topLeft)).isEmpty());
        if (!changed.isNull())
            QVERIFY(!Differing(screen.copy(changed), recorded.copy(changed)).isEmpty());
    }

    void alignment_data()
    {
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QRect>("near"); // where the ink's x edge or centre and y lie
        // Left edge, right edge or centre on x 300; y 200 the top of the text (the ink starts
        // a few pixels below it), or its middle.
        const QString one = QStringLiteral("EvolutionX 45.0 C");
        QTest::newRow("left edge at x") << 0u << one << QRect(299, 201, 4, 6);
        QTest::newRow("right edge at x") << kConsoleRight << one << QRect(297, 201, 4, 6);
        QTest::newRow("centred on x") << kConsoleCentred << one << QRect(298, 201, 5, 6);
        QTest::newRow("centred vertically on y") << kConsoleMiddle << one << QRect(299, 197, 4, 6);
        QTest::newRow("two lines, centred")
            << (kConsoleCentred | kConsoleMiddle) << QStringLiteral("IP\nEvolutionX")
            << QRect(298, 197, 5, 6);
    }
    void alignment()
    {
        QFETCH(unsigned, flags);
        QFETCH(QString, shown);
        QFETCH(QRect, near);
        const QImage screen =
            Shown(Alone(Text(300, 200, 0xFFFFFF, flags, shown.toUtf8().constData())),
                  Filled(Qt::black))
                .screen();
        const QRect ink = Ink(screen);
        const int x = flags & kConsoleRight     ? ink.right() + 1
                      : flags & kConsoleCentred ? (ink.left() + ink.right() + 1) / 2
                                                : ink.left();
        const int y = flags & kConsoleMiddle ? (ink.top() + ink.bottom() + 1) / 2 : ink.top();
        QVERIFY2(!ink.isEmpty() && near.contains(QPoint(x, y)),
                 qPrintable(QStringLiteral("ink at %1,%2 %3 x %4")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
        if (shown.contains(QLatin1Char('\n')))
            QVERIFY(ink.height() > 30); // a line below another
    }

    // The first text of the file lies on top; a transparent text lets the one below through.
    void stackingAndTransparency_data()
    {
        QTest::addColumn<std::uint8_t>("firstAlpha");
        QTest::addColumn<QRgb>("inside"); // where the glyphs cover whole pixels
        QTest::newRow("opaque red over green") << std::uint8_t(255) << qRgb(255, 0, 0);
        QTest::newRow("red at half over green") << std::uint8_t(128) << qRgb(128, 127, 0);
    }
    void stackingAndTransparency()
    {
        QFETCH(std::uint8_t, firstAlpha);
        QFETCH(QRgb, inside);
        const ConsoleText green = Text(300, 200, 0x00FF00, 0, "MMMM");
        const QImage alone = Shown(Alone(green), Filled(Qt::black)).screen();
        ConsoleSkin skin = Alone(Text(300, 200, 0xFF0000, 0, "MMMM", firstAlpha));
        skin.texts.push_back(green);
        const QImage screen = Shown(skin, Filled(Qt::black)).screen();
        int covered = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (alone.pixel(x, y) == qRgb(0, 255, 0)) {
                    ++covered;
                    const QRgb seen = screen.pixel(x, y);
                    QVERIFY2(
                        qAbs(qRed(seen) - qRed(inside)) <= 1 &&
                            qAbs(qGreen(seen) - qGreen(inside)) <= 1 && qBlue(seen) == 0,
                        qPrintable(QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(seen, 6, 16)));
                }
        QVERIFY(covered > 50);
    }

    // The bar's fill and outline, each at BarAlpha over the picture; the menu over it.
    void barAndMenu()
    {
        ConsoleSkin skin = Alone(Text(0, 0, 0, 0, "", 0));
        skin.barColor1 = 0x0000FF;
        skin.barColor2 = 0xFF0000;
        skin.barAlpha = 0.5;
        skin.menuColor1 = 0x00FF00;
        const QImage screen = Shown(skin, Filled(Qt::black)).screen();
        QCOMPARE(screen.pixel(110, 352), qRgb(0, 0, 128));  // inside the bar
        QCOMPARE(screen.pixel(100, 352), qRgb(128, 0, 64)); // the outline, over the fill
        QCOMPARE(screen.pixel(539, 361), qRgb(128, 0, 64));
        QCOMPARE(screen.pixel(540, 352), qRgb(0, 0, 0)); // outside
        QCOMPARE(screen.pixel(110, 341), qRgb(0, 0, 0));
        // Five entries in the menu's colour, centred on x 320, from y 340, 20 pixels apart.
        QImage menu = screen.copy(0, 330, 640, 150);
        for (int y = 0; y < menu.height(); ++y)
            for (int x = 0; x < menu.width(); ++x)
                if (qGreen(menu.pixel(x, y)) < 100)
                    menu.setPixel(x, y, qRgb(0, 0, 0));
        const QRect ink = Ink(menu).translated(0, 330);
        QVERIFY(qAbs((ink.left() + ink.right() + 1) / 2 - 320) <= 2);
        QVERIFY(ink.top() >= 340 && ink.top() <= 346);
        QVERIFY(ink.bottom() >= 432 &&
                ink.bottom() <= 445);                   // "Backup", a row of 20 below the fourth
        QVERIFY(ink.width() > 60 && ink.width() < 140); // "MS Dashboard", the widest
    }

    // T shows the television's safe frames over everything and hides them again; L swaps
    // the background for the launch picture and back.
    void keys()
    {
        Shown shown(Recorded());
        const QImage plain = shown.screen();
        QTest::keyClick(&shown.preview, Qt::Key_T);
        QVERIFY(shown.preview.showsSafeFrames());
        const QImage framed = shown.screen();
        QCOMPARE(Differing(plain, framed), QRect(32, 24, 576, 432));
        for (const QPoint& p : {QPoint(32, 24), QPoint(607, 300), QPoint(300, 455)})
            QCOMPARE(framed.pixel(p), qRgb(255, 64, 64));
        for (const QPoint& p : {QPoint(64, 48), QPoint(575, 300), QPoint(300, 431)})
            QCOMPARE(framed.pixel(p), qRgb(255, 255, 0));
        QCOMPARE(framed.pixel(33, 25), plain.pixel(33, 25)); // thin: one pixel
        QCOMPARE(framed.pixel(65, 49), plain.pixel(65, 49));
        QTest::keyClick(&shown.preview, Qt::Key_T);
        QCOMPARE(Differing(plain, shown.screen()), QRect());

        QTest::keyClick(&shown.preview, Qt::Key_L);
        QVERIFY(shown.preview.showsLaunch());
        const QImage launch = shown.screen();
        QCOMPARE(launch.pixel(630, 10), QColor(Qt::darkRed).rgb());
        QCOMPARE(launch.pixel(20, 200), QColor(Qt::darkRed).rgb());
        QVERIFY(launch.pixel(210, 108) != QColor(Qt::darkRed).rgb()); // the texts stay
        QTest::keyClick(&shown.preview, Qt::Key_L);
        QVERIFY(!shown.preview.showsLaunch());
        QCOMPARE(Differing(plain, shown.screen()), QRect());
        QVERIFY(shown.preview.isVisible());
    }

    void escapeOrAClickCloses_data()
    {
        QTest::addColumn<bool>("click");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("Escape") << false << QPoint();
        QTest::newRow("a click on the picture") << true << QPoint(5, 5);
        QTest::newRow("a click on a text") << true << QPoint(210, 108);
        QTest::newRow("a click on the menu") << true << QPoint(320, 350);
    }
    void escapeOrAClickCloses()
    {
        QFETCH(bool, click);
        QFETCH(QPoint, at);
        Shown shown(Recorded());
        if (click)
            QTest::mouseClick(shown.preview.windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::keyClick(&shown.preview, Qt::Key_Escape);
        QVERIFY(!shown.preview.isVisible());
    }

    // View > Preview Skin shows the text Tavel writes as the console reads it.
    void showsTheSkinAsWritten()
    {
        CanvasFixture f;
        f.editSettings([](ProjectSettings& s) { s.LogoType = 5; }); // read as centred
        const SkinItem* time = f.document.addItem(*FindKind("Time"));
        f.document.editItem(time->Id, [](SkinItem& it) {
            it.Left = 850; // 67 pixels, as written
            it.Top = 1700; // 133
            it.ForeColor = 255;
            it.Tag = "1";
        });
        const Seen seen = Preview(f);
        QVERIFY(seen.frameless);
        QCOMPARE(seen.size, QSize(640, 480));
        QVERIFY(seen.hasPicture);
        QImage red = seen.screen;
        for (int y = 0; y < red.height(); ++y)
            for (int x = 0; x < red.width(); ++x)
                if (red.pixel(x, y) != qRgb(255, 0, 0))
                    red.setPixel(x, y, qRgb(0, 0, 0));
        const QRect ink = Ink(red);
        QVERIFY(ink.left() >= 67 && ink.left() <= 69);
        QVERIFY(ink.top() >= 133 && ink.top() <= 140);
        QVERIFY(ink.width() > 80); // "13:05:09- 23/11-2026"
        // The logo marker at the centre, over the dark blue picture.
        QVERIFY(seen.screen.pixel(320, 240 - 94) != seen.screen.pixel(320, 240 - 70));
        // L: the launch picture, dark red.
        QCOMPARE(seen.launch.pixel(630, 10), QColor(Qt::darkRed).rgb());
        QVERIFY(seen.closed);
        QVERIFY(seen.gone);
    }

    void launchPageStillShowsTheBackground()
    {
        CanvasFixture f;
        f.trigger("mnuViewLaunch");
        const Seen seen = Preview(f);
        const QColor shown = seen.screen.pixelColor(630, 10); // the dark blue JPEG's
        QVERIFY(shown.blue() > 100 && shown.red() < 30);
        const QColor launch = seen.launch.pixelColor(630, 10);
        QVERIFY(launch.red() > 100 && launch.blue() < 30);
    }

    void deletedItemsAreNotShown()
    {
        CanvasFixture f;
        for (int i = 0; i < 2; ++i)
            f.document.editItem(f.document.addItem(*FindKind("Name"))->Id, [](SkinItem& it) {
                it.Left = 3000;
                it.ForeColor = 255;
                it.Tag = "1";
            });
        f.document.removeItems({f.document.find(*FindKind("Name"), 1)->Id});
        const auto red = [](const QImage& screen) {
            int count = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                    count += screen.pixel(x, y) == qRgb(255, 0, 0);
            return count;
        };
        const int one = red(Preview(f).screen);
        QVERIFY(one > 20);
        f.document.removeItems({f.document.find(*FindKind("Name"), 2)->Id});
        QCOMPARE(red(Preview(f).screen), 0);
    }

    void lostBackgroundGivesAPreviewWithoutPicture()
    {
        CanvasFixture f;
        QFile::remove(f.folder.filePath("back.jpg"));
        const Seen seen = Preview(f);
        QVERIFY(!seen.hasPicture);
        QVERIFY(seen.closed);
        QVERIFY(f.platform.messages.isEmpty());
    }
};

QTEST_MAIN(TestFrmPreview)
#include "test_frmpreview.moc"
