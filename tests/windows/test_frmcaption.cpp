/*
 * Drives the caption dialog in two ways. RunWith goes through frmCaption::run, for what the caller
 * gets back after OK, Cancel or Escape; ShownDialog keeps the dialog open, for what it does while
 * the user types, inserts tokens or moves by keyboard. The expected texts come from the rows or
 * from the functions and the token table of document/captions.h, so dialog and document code are
 * held to the same answers. Messages land in the ScriptedPlatform, where a test can read them or
 * make sure there were none.
 */
#include "document/captions.h"
#include "support/scriptedplatform.h"
#include "support/windowtest.h"
#include "windows/frmcaption.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Finds a child by object name and type, giving null if there is none; most callers use the result
// unchecked, so renaming a control in the dialog means changing the names here too.
template <typename Widget = QWidget> Widget* Child(QWidget* dialog, const char* name)
{
    return dialog->findChild<Widget*>(QLatin1String(name));
}

QLineEdit* CaptionBox(QWidget* dialog)
{
    return Child<QLineEdit>(dialog, "txtCaption");
}

QString LabelText(QWidget* dialog, const char* name)
{
    return Child<QLabel>(dialog, name)->text();
}

// Runs the dialog as the program does, filled with initial, and acts on it
// once it is up; a dialog act leaves open is closed with its close box.
std::optional<std::string> RunWith(ScriptedPlatform& platform, const std::string& initial,
                                   const std::function<void(frmCaption*)>& act)
{
    // Has to be set up before run is called, as run returns only once the dialog is closed.
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmCaption*>(modal);
        if (dialog)
            act(dialog);
        // Whatever modal window came up must be closed, even one that is not a frmCaption, or run
        // would not return and the test would hang.
        if (modal && modal->isVisible())
            modal->close();
    });
    return frmCaption::run(nullptr, platform, initial);
}

// The dialog shown on its own, for what it does before OK or Cancel.
struct ShownDialog {
    // Declared before the dialog, so it exists when the dialog's constructor is handed it and is
    // destroyed after the dialog.
    ScriptedPlatform platform;
    frmCaption dialog;

    explicit ShownDialog(const std::string& initial = {}) : dialog(nullptr, platform, initial)
    {
        dialog.show();
        // The tests ask for the focus widget and send Alt shortcuts, which depend on the window
        // being active.
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("the caption dialog never became active");
    }
};

// The ways to insert the chosen token, as a column of insertsTheTokenAtTheCursor.
enum class Insert { Button, DoubleClick, Enter };

} // namespace

// Lets a test table carry Insert in a column. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Insert)

class TestFrmCaption : public QObject {
    Q_OBJECT
private slots:
    void closeWithoutOkGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("initial");
        QTest::addColumn<bool>("escape"); // else the Cancel button
        QTest::newRow("Cancel, words and a token") << QByteArray("IP <IP>") << false;
        QTest::newRow("Escape, non-ASCII words") << QByteArray("Caf\xC3\xA9 <Time>") << true;
        // An empty caption is a caption too: cancelling must give no value, not an empty one.
        QTest::newRow("Cancel, empty") << QByteArray() << false;
    }
    void closeWithoutOkGivesNothing()
    {
        QFETCH(QByteArray, initial);
        QFETCH(bool, escape);
        ScriptedPlatform platform;
        QString shown;
        QString sample;
        const auto result = RunWith(platform, initial.toStdString(), [&](frmCaption* dialog) {
            // Read while the dialog is up, since it is out of reach once run has returned; the
            // text is then changed, so that a result would show if the change got through.
            shown = CaptionBox(dialog)->text();
            sample = LabelText(dialog, "lblCaptionSample");
            CaptionBox(dialog)->setText("changed");
            if (escape)
                QTest::keyClick(CaptionBox(dialog), Qt::Key_Escape);
            else
                Child<QPushButton>(dialog, "cmdCancel")->click();
        });
        QCOMPARE(result, std::nullopt);
        QCOMPARE(shown, QString::fromUtf8(initial));
        QCOMPARE(sample, QString::fromStdString(ExpandCaption(initial.toStdString())));
        QVERIFY(platform.messages.isEmpty());
    }

    void okGivesTheCaption_data()
    {
        QTest::addColumn<QByteArray>("caption");
        // None of these rows is refused: a token that is unknown, unclosed or in odd case is the
        // user's choice, and OK gives the text back as typed, with both spaces between the words
        // and <tIME> not turned into <Time>.
        QTest::newRow("words and tokens") << QByteArray("CPU <Temp2>  Board <Temp1>");
        QTest::newRow("unknown token, flagged") << QByteArray("<Foo>");
        QTest::newRow("unclosed token, flagged") << QByteArray("x <Time");
        QTest::newRow("non-ASCII words") << QByteArray("Caf\xC3\xA9 <tIME>");
    }
    void okGivesTheCaption()
    {
        QFETCH(QByteArray, caption);
        ScriptedPlatform platform;
        // The dialog starts with a caption that differs from each row's, so the result cannot be
        // the initial one handed back.
        const auto result = RunWith(platform, "<Time>", [&](frmCaption* dialog) {
            CaptionBox(dialog)->setText(QString::fromUtf8(caption));
            QTest::keyClick(CaptionBox(dialog), Qt::Key_Return);
        });
        QCOMPARE(result, std::optional<std::string>(caption.toStdString()));
        QVERIFY(platform.messages.isEmpty());
    }

    void okRefusesWhatSkinIniCannotHold_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("cut");
        // The cut is the position of the character that ends the caption: 3 characters of "C: "
        // and 8 of <SpaceC> put the comma at 11.
        QTest::newRow("comma") << "C: <SpaceC>, free" << 11;
        // Four characters stand before the first quotation mark.
        QTest::newRow("quotation mark") << "say \"hi\"" << 4;
        // Counted in characters as the box counts them: the two accented letters take 4 bytes in
        // UTF-8, but the cursor belongs at 2.
        QTest::newRow("line break after non-ASCII")
            << QString::fromUtf8("\xC3\xA9\xC3\xA9\nb") << 2;
    }
    void okRefusesWhatSkinIniCannotHold()
    {
        QFETCH(QString, caption);
        QFETCH(int, cut);
        ScriptedPlatform platform;
        bool stayed = false;
        int cursor = -1;
        QString focused;
        // One run covers both clicks on OK: the first is refused and leaves the dialog open, which
        // is noted at once, and the second ends it.
        const auto result = RunWith(platform, "", [&](frmCaption* dialog) {
            CaptionBox(dialog)->setText(caption);
            QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
            stayed = dialog->isVisible();
            cursor = CaptionBox(dialog)->cursorPosition();
            if (dialog->focusWidget())
                focused = dialog->focusWidget()->objectName();
            // Mended, the same dialog takes it.
            CaptionBox(dialog)->setText("IP <IP>");
            QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
        });
        QVERIFY(stayed);
        // Exactly one message is expected, so the second OK must have passed without any.
        QCOMPARE(platform.messageTexts(),
                 QStringList(QString::fromStdString(CheckCaption(caption.toStdString()).message)));
        QVERIFY(platform.messages[0].text.startsWith("The dashboard would cut this caption at"));
        // The cursor is put at the character to be mended, and the box has the focus again
        // although OK was clicked.
        QCOMPARE(cursor, cut);
        QCOMPARE(focused, QStringLiteral("txtCaption"));
        QCOMPARE(result, std::optional<std::string>("IP <IP>"));
    }

    void noteFlagsAsTheUserTypes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("sample");
        QTest::newRow("known tokens in any case") << "IP <ip>"
                                                  << ""
                                                  << "IP 192.168.0.3";
        // Only the unknown token is replaced in the sample and the x before it stays; with an
        // unclosed token, as in the next row, the whole sample is replaced, even the good <Time>.
        QTest::newRow("unknown token")
            << "x <Foo>"
            << "<Foo> is not one of the dashboard's tokens, so the console shows Env error! in "
               "its place."
            << "x Env error!";
        QTest::newRow("unclosed token")
            << "<Time> <IP"
            << "A < has no closing >, so the console shows Error in string! instead of the "
               "whole caption."
            << "Error in string!";
        // The note already says what OK would refuse, while the sample still shows the caption
        // uncut.
        QTest::newRow("refused as well")
            << "a,b"
            << "The dashboard would cut this caption at the comma: it ends the caption there."
            << "a,b";
        QTest::newRow("line break token") << "a<CrLf>b"
                                          << ""
                                          << "a\nb";
    }
    void noteFlagsAsTheUserTypes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, note);
        QFETCH(QString, sample);
        ShownDialog shown;
        // Typed key by key, so the dialog passes through unfinished texts, such as x <Fo with its
        // token still unclosed; the note left at the end must be about the finished text alone.
        QTest::keyClicks(CaptionBox(&shown.dialog), typed);
        QCOMPARE(CaptionBox(&shown.dialog)->text(), typed);
        QCOMPARE(LabelText(&shown.dialog, "lblCaptionNote"), note);
        // The same words are given to assistive technology, which would otherwise not connect the
        // label with the box.
        QCOMPARE(CaptionBox(&shown.dialog)->accessibleDescription(), note);
        QCOMPARE(LabelText(&shown.dialog, "lblCaptionSample"), sample);
        // Mended, the note goes.
        CaptionBox(&shown.dialog)->setText("<Time>");
        QCOMPARE(LabelText(&shown.dialog, "lblCaptionNote"), QString());
        QCOMPARE(LabelText(&shown.dialog, "lblCaptionSample"), QString("13:05:09- 23/11-2026"));
    }

    void insertsTheTokenAtTheCursor_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("row");
        QTest::addColumn<Insert>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("button, at the end") << "IP " << 3 << 2 << Insert::Button << "IP <IP>";
        // The rows are places in the token list, so they shift if kCaptionTokens is reordered.
        // With the cursor at 4, between the two spaces, each word keeps one space beside the
        // token.
        QTest::newRow("Enter, between words")
            << "CPU  Board" << 4 << 16 << Insert::Enter << "CPU <Temp2> Board";
        QTest::newRow("double-click, at the start")
            << " free" << 0 << 8 << Insert::DoubleClick << "<SpaceC> free";
        QTest::newRow("Enter, line break") << "ab" << 1 << 18 << Insert::Enter << "a<CrLf>b";
    }
    void insertsTheTokenAtTheCursor()
    {
        QFETCH(QString, initial);
        QFETCH(int, cursor);
        QFETCH(int, row);
        QFETCH(Insert, how);
        QFETCH(QString, expected);
        ShownDialog shown(initial.toStdString());
        QLineEdit* box = CaptionBox(&shown.dialog);
        auto* list = Child<QTreeWidget>(&shown.dialog, "lstTokens");
        box->setCursorPosition(cursor);
        QTreeWidgetItem* item = list->topLevelItem(row);
        switch (how) {
        case Insert::Button:
            list->setCurrentItem(item);
            QTest::mouseClick(Child(&shown.dialog, "cmdInsertToken"), Qt::LeftButton);
            break;
        case Insert::DoubleClick: {
            // The item is scrolled into view first, as a click on a row outside the viewport would
            // miss it. The viewport gets the mouse events of an item view, and a click comes
            // before the double click, as with a real mouse.
            list->scrollToItem(item);
            const QPoint at = list->visualItemRect(item).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        case Insert::Enter:
            // The focus must be on the list, because Return in the caption box means OK.
            list->setFocus();
            list->setCurrentItem(item);
            QTest::keyClick(list, Qt::Key_Return);
            break;
        }
        QCOMPARE(box->text(), expected);
        // The cursor ends up behind the token: in the first row at 3 + 4 = 7, after <IP>.
        QCOMPARE(box->cursorPosition(), cursor + int(item->text(0).size()));
        // The box has the focus again, so the user can type on.
        QCOMPARE(shown.dialog.focusWidget(), box);
        // Inserting is not OK.
        QVERIFY(shown.dialog.isVisible());
        QVERIFY(shown.platform.messages.isEmpty());
    }

    void listsEveryToken()
    {
        ShownDialog shown;
        auto* list = Child<QTreeWidget>(&shown.dialog, "lstTokens");
        QCOMPARE(list->topLevelItemCount(), int(kCaptionTokens.size()));
        for (std::size_t i = 0; i < kCaptionTokens.size(); ++i) {
            const CaptionToken& token = kCaptionTokens[i];
            const QTreeWidgetItem* item = list->topLevelItem(int(i));
            QCOMPARE(item->text(0), QString::fromStdString(TokenText(token)));
            // Built from data and size, since a string view need not end in a zero.
            QCOMPARE(item->text(2), QString::fromUtf8(token.description.data(),
                                                      qsizetype(token.description.size())));
            // CrLf is left out of this comparison, and the test says nothing about what its sample
            // column shows.
            if (token.name != "CrLf")
                QCOMPARE(item->text(1),
                         QString::fromUtf8(token.sample.data(), qsizetype(token.sample.size())));
        }
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("13:05:09- 23/11-2026"));
        // A row is current from the start, so inserting works before the user has chosen one;
        // keyboardAndNames relies on this when it gets <Time>, the first row.
        QVERIFY(list->currentItem());
    }

    void keyboardAndNames()
    {
        ShownDialog shown("IP <IP>");
        QWidget* dialog = &shown.dialog;
        QCOMPARE(dialog->objectName(), QStringLiteral("frmCaption"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Caption"));
        QCOMPARE(dialog->focusWidget(), Child(dialog, "txtCaption"));

        QStringList chain;
        QWidget* start = Child(dialog, "txtCaption");
        QWidget* next = start;
        do {
            // The focus chain is a ring through all the window's widgets, including hidden ones
            // and labels, so only those that Tab can stop at are noted. The limit of 50 keeps a
            // broken ring from being followed on and on.
            if (next->focusPolicy() & Qt::TabFocus && next->isVisible()) {
                chain << next->objectName();
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(next);
                QVERIFY2(face && !face->text(QAccessible::Name).trimmed().isEmpty(),
                         qPrintable(next->objectName()));
            }
            next = next->nextInFocusChain();
        } while (next != start && chain.size() < 50);
        QCOMPARE(chain,
                 QStringList({"txtCaption", "lstTokens", "cmdInsertToken", "cmdOK", "cmdCancel"}));

        // Alt and a label's letter reach its box; Alt+I inserts.
        QTest::keyClick(dialog, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(dialog->focusWidget(), Child(dialog, "lstTokens"));
        QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(dialog->focusWidget(), Child(dialog, "txtCaption"));
        // Puts the cursor at the end with nothing selected, so the token is added behind the text
        // instead of replacing it.
        CaptionBox(dialog)->end(false);
        QTest::keyClick(dialog, Qt::Key_I, Qt::AltModifier);
        // A button's shortcut shows it pressed and clicks it a moment later, so the text is waited
        // for.
        QTRY_COMPARE(CaptionBox(dialog)->text(), QStringLiteral("IP <IP><Time>"));
    }
};

QTEST_MAIN(TestFrmCaption)
#include "test_frmcaption.moc"
