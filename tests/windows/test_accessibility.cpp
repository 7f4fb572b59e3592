#include "canvas/itemlabel.h"
#include "support/windowtest.h"
#include "windows/frmprop.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

QString AccessibleName(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// Every widget below root that takes keyboard focus, by its objectName.
QStringList Unnamed(QWidget* root)
{
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
            widget->objectName().startsWith("qt_"))
            continue;
        if (AccessibleName(widget).trimmed().isEmpty())
            unnamed << widget->objectName();
    }
    return unnamed;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasAName()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        f.platform.answerText("C");
        f.window->findChild<QPushButton*>("cmdAddSpace")->click();
        QCOMPARE(Unnamed(f.window.get()), QStringList());
        QCOMPARE(AccessibleName(f.label(kItemKinds[0], 1)), QStringLiteral("<Time>"));
        QCOMPARE(AccessibleName(f.label(kSpaceKind, 1)), QStringLiteral("<SpaceC>"));
        for (QAction* entry : f.window->findChildren<QAction*>())
            if (!entry->isSeparator() && !entry->objectName().isEmpty())
                QVERIFY2(!entry->text().isEmpty(), qPrintable(entry->objectName()));

        frmProp dialog(f.window.get(), f.platform, f.pictureLoader());
        QCOMPARE(Unnamed(&dialog), QStringList());
        QCOMPARE(AccessibleName(dialog.findChild<QWidget*>("txtSkinName")),
                 QStringLiteral("Skin Name:"));
    }

    void itemMenuFromTheKeyboard()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddName")->click();
        ItemLabel* item = f.label(*FindKind("Name"), 1);
        QVERIFY(item->focusPolicy() & Qt::TabFocus);
        // Tab from the last add button reaches the item.
        QPushButton* last = f.window->findChild<QPushButton*>("cmdAddSpace");
        last->setFocus();
        QWidget* next = last->nextInFocusChain();
        while (next != item && next != last && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, static_cast<QWidget*>(item));
        item->setFocus();

        QString title;
        f.platform.colourAnswers.enqueue(255);
        WhenModal([&](QWidget* popup) {
            QVERIFY(qobject_cast<QMenu*>(popup));
            title = f.action("mnuItemAttrib")->text();
            QTest::keyClick(popup, Qt::Key_C); // the &Color mnemonic
        });
        // The platform turns the menu key into this event for the focused widget.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  item->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(item, &menuKey);
        QCOMPARE(title, QStringLiteral("<Name>"));
        QCOMPARE(f.document.find(*FindKind("Name"), 1)->ForeColor, 255);
        QCOMPARE(f.window->statusPanel(1)->text(), QStringLiteral("<Name>"));
        QVERIFY(!f.carrying());
    }

    void menuKeyEndsACarryAsARightClickDoes()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        f.carry(*FindKind("Time"), 1, {3000, 3000});
        f.window->findChild<QPushButton*>("cmdAddCD")->click();
        f.click(f.onItem(*FindKind("Time"), 1)); // Time carried
        QVERIFY(f.carrying());
        ItemLabel* cd = f.label(*FindKind("CD"), 1);
        cd->setFocus();
        WhenModal([](QWidget* popup) {
            QVERIFY(popup);
            QTest::keyClick(popup, Qt::Key_D); // Delete the CD item
        });
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  cd->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(cd, &menuKey);
        QVERIFY(!f.carrying());
        QVERIFY(!f.document.find(*FindKind("CD"), 1));
        // A new item taking the freed index is not carried along.
        f.window->findChild<QPushButton*>("cmdAddCD")->click();
        f.move(f.at({5000, 5000}));
        QCOMPARE(f.document.find(*FindKind("CD"), 1)->Left, 10.0f);
        QCOMPARE(f.document.find(*FindKind("Time"), 1)->Left, 3000.0f);
    }

    void deleteFromTheKeyboard()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddCD")->click();
        ItemLabel* item = f.label(*FindKind("CD"), 1);
        item->setFocus();
        WhenModal([](QWidget* popup) {
            QVERIFY(popup);
            QTest::keyClick(popup, Qt::Key_D); // the &Delete mnemonic
        });
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  item->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(item, &menuKey);
        QVERIFY(!f.document.find(*FindKind("CD"), 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.label(*FindKind("CD"), 1));
        QCOMPARE(f.window->findChildren<ItemLabel*>("lblCD").size(), 1); // the template
    }

    void colourBoxOpensWithSpace()
    {
        MainWindowFixture f;
        frmProp dialog(f.window.get(), f.platform, f.pictureLoader());
        dialog.resetForNewProject();
        f.platform.colourAnswers.enqueue(0x0000FF);
        QTest::keyClick(dialog.findChild<QWidget*>("txtBar1"), Qt::Key_Space);
        QCOMPARE(dialog.findChild<QLineEdit*>("txtBar1")->text(), QStringLiteral("FF0000"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
