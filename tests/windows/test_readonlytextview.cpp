/*
 * Sends keys, mouse and wheel events and accessibility calls to a ReadOnlyTextView on screen, and
 * checks the caret, selection, scrolling and copied text that result. Every test builds a fresh
 * box with ShownBox. Positions are offsets into the plain text, where a line end is the single
 * character \n; selected and copied text has \r\n instead, so its length can't serve as an offset.
 * Before turns an offset into a point to click and TopOffset turns a point into an offset, both
 * through the box's own layout.
 */
#include "qtforms/qtforms.h"
#include "windows/readonlytextview.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <memory>

namespace {

// A shown box of the INI preview's size and face holding text.
std::unique_ptr<ReadOnlyTextView> ShownBox(const QString& text)
{
    // No parent, so the unique_ptr is the sole owner.
    auto box = std::make_unique<ReadOnlyTextView>(nullptr);
    box->setFont(ConsoleFont());
    box->resize(433, 289);
    box->setPlainText(text);
    box->show();
    box->activateWindow();
    box->setFocus();
    // The tests go on to read rectangles and click points, so the window should be on screen
    // first. QVERIFY can't be used in a function that returns a value, so a failure only warns and
    // the box is still returned.
    if (!QTest::qWaitForWindowExposed(box.get()))
        qWarning("box not exposed");
    return box;
}

QString Copied(ReadOnlyTextView& box)
{
    // Cleared first, so a copy that does nothing yields an empty string and not the text of an
    // earlier copy.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(&box, QKeySequence::Copy);
    return QGuiApplication::clipboard()->text();
}

// Lines of their number, "line 0" to "line <count - 1>", each with its line end.
QString NumberedLines(int count)
{
    QString text;
    for (int line = 0; line < count; ++line)
        text += QStringLiteral("line %1\n").arg(line);
    return text;
}

// Where a click puts the caret just before the character at offset.
QPoint Before(const ReadOnlyTextView& box, qsizetype offset)
{
    // One pixel inside the left edge is nearer to the caret position before the character than to
    // the one after it.
    const QRect shown = box.characterRect(offset);
    return QPoint(shown.left() + 1, shown.center().y());
}

// The offset of the first character shown at the box's top-left corner.
qsizetype TopOffset(const ReadOnlyTextView& box)
{
    return box.offsetAt(QPointF(5, 5));
}

// Offsets used below: alpha starts at 0, beta at 6, gamma at 11, the empty line at 17 and delta at
// 18; the size is 23.
const QString kShort = QStringLiteral("alpha beta\ngamma\n\ndelta");

} // namespace

class TestReadOnlyTextView : public QObject {
    Q_OBJECT
private slots:
    void keysSelectAndCopyWithCrLf_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("copied");
        QTest::newRow("to the row's end") << QStringList{"Shift+End"} << "alpha beta";
        QTest::newRow("a row down") << QStringList{"Shift+Down"} << "alpha beta\r\n";
        QTest::newRow("three characters") << QStringList{"Shift+Right", "Shift+Right", "Shift+Right"}
                                          << "alp";
        // Down puts the caret at 11; two steps left reach 9, so the line end is crossed in one
        // step though it copies as two characters.
        QTest::newRow("back over a line end")
            << QStringList{"Down", "Shift+Left", "Shift+Left"} << "a\r\n";
        QTest::newRow("a word on the second line")
            << QStringList{"Down", "Ctrl+Shift+Right"} << "gamma";
        // From 16, the end of gamma, the caret passes through the empty line at 17 and comes back
        // to column 5 on delta, offset 23: the short line must not make it forget its column.
        QTest::newRow("across an empty line")
            << QStringList{"Down", "End", "Shift+Down", "Shift+Down"} << "\r\n\r\ndelta";
        QTest::newRow("up from the end") << QStringList{"Ctrl+End", "Shift+Up", "Shift+Up", "Shift+Home"}
                                         << "gamma\r\n\r\ndelta";
        QTest::newRow("to the end") << QStringList{"Ctrl+Shift+End"}
                                    << "alpha beta\r\ngamma\r\n\r\ndelta";
        QTest::newRow("all") << QStringList{"Ctrl+End", "Ctrl+A"}
                             << "alpha beta\r\ngamma\r\n\r\ndelta";
        // Right only drops the selection and leaves the caret at its end, 10, so the next step
        // takes the line end. Had it also moved on, "g" would be selected.
        QTest::newRow("right leaves a selection at its end")
            << QStringList{"Shift+End", "Right", "Shift+Right"} << "\r\n";
        // The selection is 1 to 2; Left drops it with the caret at 1, from where Shift+Left takes
        // the "a" at 0.
        QTest::newRow("left leaves a selection at its start")
            << QStringList{"Right", "Shift+Right", "Left", "Shift+Left"} << "a";
    }
    void keysSelectAndCopyWithCrLf()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, copied);
        auto box = ShownBox(kShort);
        for (const QString& key : keys)
            QTest::keySequence(box.get(), QKeySequence(key));
        QCOMPARE(box->selectedText(), copied);
        QCOMPARE(Copied(*box), copied);
        QCOMPARE(box->toPlainText(), kShort); // read-only: keys change no text
    }

    void mouseSelects()
    {
        auto box = ShownBox(kShort);
        QWidget* area = box->viewport();
        const QPoint from = Before(*box, 6); // "beta"
        const QPoint to = Before(*box, 13);  // "ga|mma"
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, to);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
        QCOMPARE(box->selectedText(), QStringLiteral("beta\r\nga"));
        QCOMPARE(Copied(*box), QStringLiteral("beta\r\nga"));

        // A shift-click keeps the drag's anchor at 6 and moves only the other end, so the
        // selection flips to 2 to 6.
        QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, Before(*box, 2));
        QCOMPARE(box->selectedText(), QStringLiteral("pha ")); // from where the drag began

        QTest::mouseDClick(area, Qt::LeftButton, {}, Before(*box, 13));
        QCOMPARE(box->selectedText(), QStringLiteral("gamma"));
    }

    // Lines count in pages, the lines wholly in sight at the start.
    void pagesAndRowsInSight_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("topPages");
        QTest::addColumn<int>("topLines");
        QTest::addColumn<int>("cursorPages");
        QTest::addColumn<int>("cursorLines");
        QTest::newRow("down within sight") << QStringList{"Down", "Down"} << 0 << 0 << 0 << 2;
        QTest::newRow("a page down") << QStringList{"PgDown"} << 1 << 0 << 1 << 0;
        QTest::newRow("a page down and back up") << QStringList{"PgDown", "PgUp"} << 0 << 0 << 0 << 0;
        QTest::newRow("the end shows the last page")
            << QStringList{"Ctrl+End"} << -1 << 100001 << 0 << 100000;
        QTest::newRow("up at the top stays") << QStringList{"Ctrl+End", "Ctrl+Home", "Up"} << 0 << 0
                                             << 0 << 0;
    }
    void pagesAndRowsInSight()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, topPages);
        QFETCH(int, topLines);
        QFETCH(int, cursorPages);
        QFETCH(int, cursorLines);
        const QString text = NumberedLines(100000);
        auto box = ShownBox(text);
        const auto whollyInSight = [&](qsizetype offset) {
            return box->viewport()->rect().contains(box->characterRect(offset));
        };
        // The page is measured, not assumed, since it depends on the font. This must come before
        // the keys, which may scroll the box.
        int page = 0;
        while (whollyInSight(text.indexOf(QStringLiteral("line %1\n").arg(page))))
            ++page;
        QVERIFY(page > 2);
        for (const QString& key : keys)
            QTest::keySequence(box.get(), QKeySequence(key));
        // A line's number is the count of line ends before the offset.
        const auto lineOf = [&](qsizetype offset) { return int(text.left(offset).count('\n')); };
        QCOMPARE(lineOf(TopOffset(*box)), topPages * page + topLines);
        QCOMPARE(lineOf(box->cursorPosition()), cursorPages * page + cursorLines);
        QVERIFY(whollyInSight(box->cursorPosition()));
    }

    void wheelScrollsRows()
    {
        const QString text = NumberedLines(1000);
        auto box = ShownBox(text);
        // One wheel step towards the user, hence the negative delta. sendEvent delivers it at
        // once, so the scrolling can be checked straight after.
        QWheelEvent down(QPointF(20, 20), box->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                         QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &down);
        QCOMPARE(TopOffset(*box), text.indexOf(QStringLiteral("line %1\n").arg(QApplication::wheelScrollLines())));
        QVERIFY(box->characterRect(0).isEmpty());
        QCOMPARE(box->cursorPosition(), 0); // scrolling leaves the caret
    }

    void wholeTextAtEveryShape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("one line end") << QStringLiteral("\n") << 2;
        QTest::newRow("100 000 lines") << NumberedLines(100000) << 100001;
        // The two halves set below form one character, so a cut between indexes 9999 and 10000
        // would split it.
        QString longLine(25000, QLatin1Char('W'));
        longLine[9999] = QChar(0xD83D); // a pair across the first piece's end
        longLine[10000] = QChar(0xDE00);
        QTest::newRow("a line laid out in pieces") << QStringLiteral("a\n") + longLine + "\nz" << 3;
    }
    void wholeTextAtEveryShape()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        auto box = ShownBox(text);
        // Paints at once, without waiting for the event loop, so drawing is exercised for every
        // shape of text; the second repaint does so at the end of the text.
        box->repaint();
        QCOMPARE(box->lineCount(), lines);
        QVERIFY(box->toPlainText() == text);
        QTest::keySequence(box.get(), QKeySequence(QStringLiteral("Ctrl+A")));
        // The replacement works in place, so it is made on a copy; text is still needed for the
        // checks below.
        QVERIFY(Copied(*box) == QString(text).replace('\n', QStringLiteral("\r\n")));
        QTest::keySequence(box.get(), QKeySequence(QStringLiteral("Ctrl+End")));
        box->repaint();
        QCOMPARE(box->cursorPosition(), text.size());
        // The offset just past the last character has a rectangle too, even when the text is
        // empty.
        QVERIFY(!box->characterRect(text.size()).isEmpty());
    }

    void longLineRowsCoverItWhole()
    {
        const QString text = QString(25000, QLatin1Char('W')) + "\nz";
        auto box = ShownBox(text);
        const int rows = box->rowCount(0);
        // 25000 / 80 is 312, so the line must wrap into at least 313 rows.
        QVERIFY(rows > 25000 / 80);
        // Walking down the rows reaches the next line after exactly that many steps.
        for (int row = 0; row < rows; ++row)
            QTest::keyClick(box.get(), Qt::Key_Down);
        // The text is 25002 long and "z" is at 25001. A row lost or counted twice where the pieces
        // meet would leave the caret elsewhere.
        QCOMPARE(box->cursorPosition(), text.size() - 1);
    }

    void assistiveToolsReadAndSelect()
    {
        QAccessible::setActive(true); // as with a screen reader: the box tells of its changes
        auto box = ShownBox(kShort);
        // QAccessible keeps ownership of the interface, so it is not deleted here.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box.get());
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QVERIFY(face->state().readOnly);
        QVERIFY(face->state().multiLine);
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), int(kShort.size()));
        // The end offset is exclusive: 11 to 16 covers the five letters of gamma and not its line
        // end.
        QCOMPARE(text->text(11, 16), QStringLiteral("gamma"));
        text->setSelection(0, 11, 16);
        QCOMPARE(box->selectedText(), QStringLiteral("gamma"));
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(11, 16));
        // Both this rectangle and the point passed to offsetAtPoint are in screen coordinates, so
        // the centre must lead back to the same character.
        const QRect shown = text->characterRect(13);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(text->offsetAtPoint(shown.center()), 13);
        // Placing the caret drops the selection made above, so the count falls to 0.
        text->setCursorPosition(3);
        QCOMPARE(text->cursorPosition(), 3);
        QCOMPARE(text->selectionCount(), 0);
    }
};

QTEST_MAIN(TestReadOnlyTextView)
#include "test_readonlytextview.moc"
