#include "canvas/picturebox.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

// A picture box shows its picture stretched over its rectangle, the same in a repaint of
// part of it as in a paint of the whole, and follows a new picture or smoothing.
namespace {

const QColor kUnder(250, 0, 250);

QImage Picture(QSize size, QImage::Format format, int seed)
{
    QImage picture(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y,
                                  QColor((x * 37 + seed) % 256, (y * 53 + seed) % 256,
                                         (x * y + seed) % 256, 64 + (x + y) % 192));
    return picture;
}

QImage Blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUnder);
    return image;
}

// The picture stretched over the whole box in one draw, over kUnder.
QImage Stretched(const QImage& picture, QSize box, bool smooth)
{
    QImage image = Blank(box);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawPixmap(QRect(QPoint(), box), QPixmap::fromImage(picture));
    return image;
}

// What the box paints of area, over kUnder.
QImage Painted(PictureBox& box, const QRegion& area)
{
    QImage image = Blank(box.size());
    // render() puts the area's top-left corner at the offset.
    box.render(&image, area.boundingRect().topLeft(), area, QWidget::RenderFlags());
    return image;
}

// The reference within area, kUnder elsewhere.
QImage Within(const QImage& reference, const QRegion& area)
{
    QImage image = Blank(reference.size());
    QPainter painter(&image);
    painter.setClipRegion(area);
    painter.drawImage(0, 0, reference);
    return image;
}

} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT
private slots:
    void paintsThePictureStretched_data();
    void paintsThePictureStretched();
};

void TestPictureBox::paintsThePictureStretched_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<bool>("smooth");
    QTest::newRow("at its size") << QSize(136, 102) << QImage::Format_RGB32 << QSize(136, 102)
                                 << true;
    QTest::newRow("zoomed, pixels shown")
        << QSize(160, 120) << QImage::Format_RGB32 << QSize(480, 360) << false;
    QTest::newRow("smaller picture, smoothed")
        << QSize(50, 40) << QImage::Format_RGB32 << QSize(136, 102) << true;
    QTest::newRow("transparent pixels")
        << QSize(50, 40) << QImage::Format_ARGB32 << QSize(150, 120) << false;
}

void TestPictureBox::paintsThePictureStretched()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QImage::Format, format);
    QFETCH(QSize, boxSize);
    QFETCH(bool, smooth);
    PictureBox box(nullptr);
    box.resize(boxSize);
    box.setSmooth(smooth);
    const QImage first = Picture(pictureSize, format, 0);
    box.setPicture(first);

    const QRegion whole(QRect(QPoint(), boxSize));
    QCOMPARE(Painted(box, whole), Stretched(first, boxSize, smooth));
    // A carried text's boxes, left and entered, at odd places.
    const QRegion parts =
        QRegion(7, 5, 31, 13) + QRegion(boxSize.width() - 40, boxSize.height() - 17, 33, 11);
    QCOMPARE(Painted(box, parts), Within(Stretched(first, boxSize, smooth), parts));

    const QImage second = Picture(pictureSize, format, 101);
    box.setPicture(second);
    QCOMPARE(Painted(box, parts), Within(Stretched(second, boxSize, smooth), parts));
    box.setSmooth(!smooth);
    QCOMPARE(Painted(box, whole), Stretched(second, boxSize, !smooth));
    box.resize(boxSize * 2);
    QCOMPARE(Painted(box, QRegion(QRect(QPoint(), boxSize * 2))),
             Stretched(second, boxSize * 2, !smooth));
}

QTEST_MAIN(TestPictureBox)
#include "test_picturebox.moc"
