/*
 * Runs QtPlatform and DecodePicture against real modal dialogs and real files. A dialog test hands
 * WhenModal a callback before the call that opens the dialog; the callback copies what is on show
 * into the test's locals and closes the dialog, and the checks follow once the call has returned.
 * The file tests write what they need into a temporary folder of their own, so none relies on
 * another's leftovers. A slot ending in _data fills the rows that the slot of the same name then
 * fetches one at a time.
 */
#include "support/windowtest.h"
#include "windows/qtplatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QFileDialog>
#include <QListView>
#include <QTest>

#include <cstdlib>

namespace {

// Creates or overwrites the file. The QFile closes as it goes out of scope, so the bytes are there
// for a reader once this returns.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A real JPEG whose frame header claims the largest size the format allows.
QByteArray JpegClaimingHugeSize(const QString& scratch)
{
    QByteArray bytes = ReadFile(WriteJpeg(scratch));
    // A baseline frame header runs marker (2 bytes), length (2), precision (1), height (2), width
    // (2), so the sizes start 5 bytes past the marker's start: with the marker at 100, bytes 105
    // to 108 are overwritten and both sides read 65535.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    // Without such a marker the JPEG is returned as it was.
    if (frame >= 0)
        bytes.replace(frame + 5, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    return bytes;
}

} // namespace

class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void messageBoxes_data()
    {
        QTest::addColumn<Platform::MessageStyle>("style");
        QTest::addColumn<int>("icon");
        QTest::newRow("plain") << Platform::MessageStyle::Plain << int(QMessageBox::NoIcon);
        QTest::newRow("exclamation")
            << Platform::MessageStyle::Exclamation << int(QMessageBox::Warning);
    }
    void messageBoxes()
    {
        QFETCH(Platform::MessageStyle, style);
        QFETCH(int, icon);
        QtPlatform platform;
        QString title, text;
        // No icon has the value -1, while NoIcon is 0, so a callback that never ran can't pass for
        // a plain box.
        int shownIcon = -1;
        qsizetype buttons = 0;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            shownIcon = box->icon();
            buttons = box->buttons().size();
            // Everything is read before this click, which closes the box and lets ShowMessage
            // return.
            box->button(QMessageBox::Ok)->click();
        });
        platform.ShowMessage(nullptr, QStringLiteral("INI Saved!"), style);
        QCOMPARE(title, QStringLiteral("Tavel"));
        QCOMPARE(text, QStringLiteral("INI Saved!"));
        QCOMPARE(shownIcon, icon);
        QCOMPARE(buttons, qsizetype(1));
    }

    void askTextTellsCancelFromEmpty()
    {
        QtPlatform platform;
        QString title, label, start;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            label = dialog->labelText();
            start = dialog->textValue();
            // Accepted with the field untouched: the answer is a filled optional holding an empty
            // string, where a cancel gives nullopt.
            dialog->accept();
        });
        QCOMPARE(platform.AskText(nullptr, QStringLiteral("Enter X Position. (0 to 640)")),
                 std::optional<QString>(QString()));
        QCOMPARE(title, QStringLiteral("Tavel"));
        QCOMPARE(label, QStringLiteral("Enter X Position. (0 to 640)"));
        QCOMPARE(start, QString());

        WhenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            // Text is entered before the cancel to show that it is dropped, not returned.
            dialog->findChild<QLineEdit*>()->setText("12");
            dialog->reject();
        });
        QCOMPARE(platform.AskText(nullptr, QStringLiteral("?")), std::nullopt);
    }

    void pictureChooserStartsInItsFolderAndMatchesAnyCase()
    {
        QTemporaryDir dir;
        // Three names match the filter in differing letter case; notes.txt must stay hidden, hence
        // the 3 rows awaited below.
        for (const char* name : {"BACK.JPG", "photo.jpeg", "Launch.Jpg", "notes.txt"})
            WriteBytes(dir.filePath(name), "x");
        QtPlatform platform;
        QStringList shown;
        QString filter;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            filter = dialog->selectedNameFilter();
            // This is the object name inside Qt's own widget dialog, so the lookup needs that
            // dialog and not the system's native one.
            auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
            QVERIFY(view);
            // The folder is read in the background.
            QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 3);
            for (int row = 0; row < 3; ++row)
                shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
            dialog->reject();
        });
        QCOMPARE(platform.PickJpegFile(nullptr, QDir::toNativeSeparators(dir.path())).path,
                 QString());
        QCOMPARE(filter, QStringLiteral("JPG Picture File (*.jpg *.jpeg)"));
        // Sorted, so the order in which the dialog lists the files doesn't matter.
        shown.sort(Qt::CaseInsensitive);
        QCOMPARE(shown, QStringList({"BACK.JPG", "Launch.Jpg", "photo.jpeg"}));
    }

    // Shrunk to the view, by halves or by less, stretched to it where the picture's sides
    // differ from the view's; never grown.
    void decodesPicturesAtTheViewSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("by more than half") << QSize(2000, 1500) << QSize(544, 408);
        QTest::newRow("by less than half") << QSize(640, 480) << QSize(544, 408);
        // The width shrinks by 544/1200, about 0.45, and the height by 408/480, 0.85: the picture
        // fills the view at the cost of its proportions.
        QTest::newRow("one side by half") << QSize(1200, 480) << QSize(544, 408);
        QTest::newRow("smaller") << QSize(320, 240) << QSize(320, 240);
    }
    void decodesPicturesAtTheViewSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        QTemporaryDir dir;
        const QColor fill(40, 160, 220);
        const QString file = WriteJpeg(dir.filePath("picture.jpg"), picture, fill);
        const auto decoded = DecodePicture(file, QSize(544, 408));
        QVERIFY(decoded);
        QCOMPARE(decoded->size(), shown);
        // Opposite corners, (0, 0) and, for a 544 x 408 result, (543, 407), where edges left
        // unfilled would show another colour.
        for (const QPoint at : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1)}) {
            const QColor pixel = decoded->pixelColor(at);
            // JPEG is lossy, so the three channel differences may add up to 12: (44, 158, 223) is
            // off by 4 + 2 + 3 = 9 and passes.
            QVERIFY2(std::abs(pixel.red() - fill.red()) + std::abs(pixel.green() - fill.green()) +
                             std::abs(pixel.blue() - fill.blue()) <=
                         12,
                     qPrintable(pixel.name()));
        }
    }

    void decodesNoPathAsNoPicture()
    {
        // An empty path counts as success with a null image, unlike the files LoadPicture refuses
        // below, which give nullopt.
        const auto none = DecodePicture(QString(), QSize(544, 408));
        QVERIFY(none && none->isNull());
    }

    void refusesWhatIsNotAPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.jpg";
        QTest::newRow("empty file") << "empty.jpg";
        QTest::newRow("text named .jpg") << "text.jpg";
        QTest::newRow("truncated JPEG") << "truncated.jpg";
        QTest::newRow("JPEG cut off in its picture data") << "cutoff.jpg";
        QTest::newRow("claims 65535 x 65535") << "huge.jpg";
        QTest::newRow("folder named .jpg") << "folder.jpg";
    }
    void refusesWhatIsNotAPicture()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // All the files are made for each row; only the name under test changes, and "missing.jpg"
        // is the one never written.
        WriteBytes(dir.filePath("empty.jpg"), {});
        WriteBytes(dir.filePath("text.jpg"), "this is no picture\n");
        WriteBytes(dir.filePath("truncated.jpg"),
                   ReadFile(WriteJpeg(dir.filePath("whole.jpg"), QSize(400, 300))).left(300));
        WriteBytes(dir.filePath("huge.jpg"), JpegClaimingHugeSize(dir.filePath("scratch.jpg")));
        WriteCutOffJpeg(dir.filePath("cutoff.jpg"));
        QDir(dir.path()).mkdir("folder.jpg");
        QtPlatform platform;
        QCOMPARE(platform.LoadPicture(dir.filePath(name), QSize(544, 408)), std::nullopt);
    }

    // In a folder given in the platform's own form, by a name of any letters.
    void makesSubfolders()
    {
        QTemporaryDir dir;
        const QString folder = QDir::toNativeSeparators(dir.path());
        QtPlatform platform;
        QVERIFY(platform.CreateSubfolder(folder, QStringLiteral("New Folder")));
        QVERIFY(QFileInfo(dir.filePath("New Folder")).isDir());
        QVERIFY(platform.CreateSubfolder(folder, QStringLiteral("New Folder"))); // already there
        QVERIFY(platform.CreateSubfolder(folder, QStringLiteral("Caf\u00e9")));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Caf\u00e9"))).isDir());
        WriteBytes(dir.filePath("file"), "not a folder\n");
        // A plain file already holding the name is no folder, so the call must report failure, as
        // it must below where the parent folder does not exist.
        QVERIFY(!platform.CreateSubfolder(folder, QStringLiteral("file")));
        QVERIFY(!platform.CreateSubfolder(dir.filePath("missing"), QStringLiteral("New Folder")));
    }
};

QTEST_MAIN(TestQtPlatform)
#include "test_qtplatform.moc"
