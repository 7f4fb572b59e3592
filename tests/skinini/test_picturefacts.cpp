/*
 * Checks what ReadPictureFacts tells of a picture file: whether it exists, is a JPEG, is a
 * baseline one, and its size. Each row names one file; facts writes the whole set into a fresh
 * temporary folder, reads the facts of that one and compares them. Qt's writer makes the common
 * kinds, while FrameHeader builds a bare JPEG start by hand, with no image data after the frame
 * header.
 */
#include "skinini/picturefacts.h"
#include "skinini/skinfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Write(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(QLatin1String(name));
    QFile file(path);
    // A short write counts as a failure too; the empty path makes the QVERIFY in facts stop the
    // row.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A picture of the size saved by Qt's own writer.
QString Save(const QTemporaryDir& folder, const char* name, QSize size, const char* format,
             bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder.filePath(QLatin1String(name));
    QImageWriter writer(path, format);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? path : QString();
}

// The start of a JPEG whose frame is of this kind, after a comment and fill bytes.
QByteArray FrameHeader(char kind, int width, int height)
{
    // abc is a literal of its own, or its letters would be read as more hex digits of \x05. The
    // length is given because the bytes hold a zero. The last 0xFF and the kind make up the
    // frame's marker.
    QByteArray bytes("\xFF\xD8\xFF\xFE\x00\x05"
                     "abc"
                     "\xFF\xFF\xFF",
                     12);
    bytes += kind;
    // 0x0B = 11 counts the two length bytes, the precision, two bytes each for height and width,
    // the component count and three bytes for the one component.
    bytes += QByteArray("\x00\x0B\x08", 3);
    // JPEG puts height before width, high byte first: 768 goes in as 03 00.
    for (const int value : {height, width})
        bytes += char(value >> 8), bytes += char(value & 0xFF);
    return bytes + QByteArray("\x01\x01\x11\x00", 4);
}

} // namespace

class TestPictureFacts : public QObject {
    Q_OBJECT
private slots:
    void facts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("jpeg");
        QTest::addColumn<bool>("baseline");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("baseline 640 x 480") << "back.jpg" << true << true << true << 640 << 480;
        QTest::newRow("baseline of another size")
            << "small.jpg" << true << true << true << 64 << 48;
        QTest::newRow("progressive") << "progressive.jpg" << true << true << false << 640 << 480;
        QTest::newRow("extended sequential")
            << "extended.jpg" << true << true << false << 1024 << 768;
        QTest::newRow("a PNG by another name") << "png.jpg" << true << false << false << 0 << 0;
        QTest::newRow("cut before its frame") << "cut.jpg" << true << false << false << 0 << 0;
        QTest::newRow("empty") << "empty.jpg" << true << false << false << 0 << 0;
        QTest::newRow("missing") << "missing.jpg" << false << false << false << 0 << 0;
        // A folder of that name counts as not existing.
        QTest::newRow("a folder") << "folder.jpg" << false << false << false << 0 << 0;
    }
    void facts()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(bool, jpeg);
        QFETCH(bool, baseline);
        QFETCH(int, width);
        QFETCH(int, height);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(!Save(folder, "back.jpg", {640, 480}, "jpeg").isEmpty());
        QVERIFY(!Save(folder, "small.jpg", {64, 48}, "jpeg").isEmpty());
        QVERIFY(!Save(folder, "progressive.jpg", {640, 480}, "jpeg", true).isEmpty());
        QVERIFY(!Write(folder, "extended.jpg", FrameHeader('\xC1', 1024, 768)).isEmpty());
        QVERIFY(!Save(folder, "png.jpg", {640, 480}, "png").isEmpty());
        // Fourteen bytes end after the marker and the first half of the frame's length, so no size
        // can be read, and the file is then not taken for a JPEG.
        QVERIFY(!Write(folder, "cut.jpg", FrameHeader('\xC0', 640, 480).left(14)).isEmpty());
        QVERIFY(!Write(folder, "empty.jpg", QByteArray()).isEmpty());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.jpg")));

        const PictureFacts facts =
            ReadPictureFacts(PathFromUtf8(folder.filePath(name).toStdString()));
        QCOMPARE(facts.exists, exists);
        QCOMPARE(facts.jpeg, jpeg);
        QCOMPARE(facts.baseline, baseline);
        QCOMPARE(facts.width, width);
        QCOMPARE(facts.height, height);
    }
};

QTEST_GUILESS_MAIN(TestPictureFacts)
#include "test_picturefacts.moc"
