/*
 * Drives the check dialog through its own widgets and compares what it lists, copies, signals and
 * does with the keyboard. Tests build a ShownDialog, which fills and activates the dialog, then
 * find children by object name and read the list through its model, so it is the text of the rows
 * that is compared and not their painting. An empty vector of findings stands for a clean skin,
 * for which the dialog still shows one row holding a sentence. The dialog must be active before
 * keys are sent, which is why the helper waits for that.
 */
#include "windows/frmcheck.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

// QVariant must know the vector type before lineColumn_data can use it as a column and QFETCH can
// take it out again.
Q_DECLARE_METATYPE(std::vector<SkinFinding>)

namespace {

// findChild matches the class as well as the name, so a child of the right name but another class
// comes back as null.
template <typename Widget = QWidget> Widget* Child(QWidget* dialog, const char* name)
{
    return dialog->findChild<Widget*>(QLatin1String(name));
}

QTreeView* List(QWidget* dialog)
{
    return Child<QTreeView>(dialog, "lstFindings");
}

QModelIndex Row(QTreeView* list, int row)
{
    return list->model()->index(row, 0);
}

QString Cell(QTreeView* list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

const std::vector<SkinFinding> kFindings = {
    {0, "LogoType", "The skin has no LogoType line."},
    {7, "Free <SpaceD>", "The console has no drive D."},
    {9, "CPU<CrLf>GPU\nx", "Two lines."},
};

const QString kClean = QStringLiteral("The console will show this skin as you made it.");

// The dialog shown and active, so that keys reach it.
struct ShownDialog {
    frmCheck dialog{nullptr};

    explicit ShownDialog(const std::vector<SkinFinding>& findings)
    {
        dialog.showFindings(findings);
        dialog.show();
        dialog.activateWindow();
        // A timeout only logs a warning, and the test goes on to be judged by its own comparisons.
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("the check dialog never became active");
    }
};

QStringList RowTexts(QTreeView* list)
{
    QStringList rows;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        rows << Cell(list, i, 0) + "|" + Cell(list, i, 1) + "|" + Cell(list, i, 2);
    return rows;
}

} // namespace

class TestFrmCheck : public QObject {
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<bool>("clean");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("copied");
        QTest::newRow("findings") << false
                                  << QStringList{"|LogoType|The skin has no LogoType line.",
                                                 "7|Free <SpaceD>|The console has no drive D.",
                                                 "9|CPU<CrLf>GPU x|Two lines."}
                                  << QStringLiteral(
                                         "\tLogoType\tThe skin has no LogoType line.\r\n"
                                         "7\tFree <SpaceD>\tThe console has no drive D.\r\n"
                                         "9\tCPU<CrLf>GPU x\tTwo lines.");
        // The sentence sits in the third column, so two empty cells come before it, in the list
        // and in the copy.
        QTest::newRow("clean") << true << QStringList{"||" + kClean} << "\t\t" + kClean;
    }
    void rows()
    {
        QFETCH(bool, clean);
        QFETCH(QStringList, rows);
        QFETCH(QString, copied);
        ShownDialog shown(clean ? std::vector<SkinFinding>() : kFindings);
        QTreeView* list = List(&shown.dialog);
        QCOMPARE(RowTexts(list), rows);
        QCOMPARE(shown.dialog.rowsText(), copied);
        // The first row's sentence in full below the list.
        QCOMPARE(Child<QLabel>(&shown.dialog, "lblFinding")->text(), Cell(list, 0, 2));

        // Both the button and Ctrl+C copy every row, whichever is selected.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(Child<QPushButton>(&shown.dialog, "cmdCopy"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // Emptied again, or the second comparison could pass on the text the button left behind.
        QGuiApplication::clipboard()->clear();
        list->setFocus();
        // With the findings this is row 2, so a copy of just the current row would differ from the
        // full text.
        list->setCurrentIndex(Row(list, list->model()->rowCount() - 1));
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // A second call replaces the rows and does not add to them: three findings become the one
    // sentence, and that becomes one finding.
    void refilled()
    {
        ShownDialog shown(kFindings);
        shown.dialog.showFindings({});
        QCOMPARE(RowTexts(List(&shown.dialog)), QStringList{"||" + kClean});
        shown.dialog.showFindings({kFindings[1]});
        QCOMPARE(RowTexts(List(&shown.dialog)),
                 QStringList{"7|Free <SpaceD>|The console has no drive D."});
    }

    // The Line column fits the widest line number of every row, however many there are.
    void lineColumn_data()
    {
        QTest::addColumn<std::vector<SkinFinding>>("findings");
        std::vector<SkinFinding> many;
        // The numbers run 1, 10, 19 up to 1499 * 9 + 1 = 13492. The five-digit ones come last, so
        // a width measured on the first rows alone would be too small.
        for (int i = 0; i < 1500; ++i)
            many.push_back({i * 9 + 1, "Text", "Past the edge."});
        QTest::newRow("few") << kFindings;
        QTest::newRow("many") << many;
        QTest::newRow("clean") << std::vector<SkinFinding>();
    }
    void lineColumn()
    {
        QFETCH(std::vector<SkinFinding>, findings);
        ShownDialog shown(findings);
        QTreeView* list = List(&shown.dialog);
        // The heading counts as well, which matters when the cells hold little or nothing, as in
        // the clean row.
        int widest = list->header()->sectionSizeHint(0);
        for (int row = 0; row < list->model()->rowCount(); ++row)
            widest = std::max(widest, list->sizeHintForIndex(list->model()->index(row, 0)).width());
        QCOMPARE(list->columnWidth(0), widest);
    }

    void selectingRows()
    {
        ShownDialog shown(kFindings);
        QTreeView* list = List(&shown.dialog);
        // Connected before any row is chosen, so that the counts below start from zero. The
        // signal's first argument is the line number.
        QSignalSpy activated(&shown.dialog, &frmCheck::findingActivated);
        QVERIFY(activated.isValid());

        // A row of no line tells nothing; the keys move on to the rows that have one.
        list->setFocus();
        list->setCurrentIndex(Row(list, 0));
        QCOMPARE(activated.size(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.at(0).at(0).toInt(), 7);
        QCOMPARE(Child<QLabel>(&shown.dialog, "lblFinding")->text(),
                 QStringLiteral("The console has no drive D."));
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(Row(list, 2)).center());
        QCOMPARE(activated.size(), 2);
        QCOMPARE(activated.at(1).at(0).toInt(), 9);

        // The clean skin's sentence is no finding.
        shown.dialog.showFindings({});
        list->setCurrentIndex(Row(list, 0));
        QCOMPARE(activated.size(), 2);
    }

    void keyboardAndNames()
    {
        ShownDialog shown(kFindings);
        QWidget* dialog = &shown.dialog;
        QCOMPARE(dialog->objectName(), QStringLiteral("frmCheck"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Check Skin"));
        // Nothing in this test has set the focus yet, so the list must have it from the start.
        QCOMPARE(dialog->focusWidget(), List(dialog));

        QStringList chain;
        QWidget* start = List(dialog);
        QWidget* next = start;
        // Follows the focus ring from the list until it comes round again. The ring also holds
        // widgets that Tab does not stop at, so they are filtered out, and what remains is the
        // real Tab order.
        do {
            if (next->focusPolicy() & Qt::TabFocus && next->isVisible()) {
                chain << next->objectName();
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(next);
                // A widget reached by Tab needs a name that a screen reader can speak; blanks
                // alone do not count.
                QVERIFY2(face && !face->text(QAccessible::Name).trimmed().isEmpty(),
                         qPrintable(next->objectName()));
            }
            next = next->nextInFocusChain();
        } while (next != start && chain.size() < 50);
        QCOMPARE(chain, QStringList({"lstFindings", "cmdCopy", "cmdClose"}));

        // Alt+F reaches the list from the buttons; Escape closes.
        Child(dialog, "cmdClose")->setFocus();
        QTest::keyClick(dialog, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(dialog->focusWidget(), List(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Polls while events are handled, so a close that takes effect a little later passes too.
        QTRY_VERIFY(!dialog->isVisible());
    }

    void closeButton()
    {
        ShownDialog shown(kFindings);
        QTest::mouseClick(Child<QPushButton>(&shown.dialog, "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!shown.dialog.isVisible());
    }
};

// Supplies main. The moc output is included below because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(TestFrmCheck)
#include "test_frmcheck.moc"
