#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/addbuttons.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define TAVEL_HEAP_IN_USE 1
#endif

namespace {

// The canvas shows every item exactly once, and the skin text has one line per item.
void CheckConsistent(const CanvasFixture& f)
{
    std::size_t items = 0;
    f.document.forEachItem([&](const SkinItem& item) {
        ++items;
        const ShownItem* shown = f.shown(*item.Kind, item.Index);
        QVERIFY(shown);
        QCOMPARE(shown->caption(), QString::fromStdString(item.Caption));
        QCOMPARE(shown->rect.topLeft(), QPoint(qRound(item.Left / 15), qRound(item.Top / 15)));
    });
    QCOMPARE(items, f.document.itemCount());
    QCOMPARE(std::size_t(f.window->canvas().items()->itemCount()), items);
    const QString text = QString::fromStdString(BuildSkinIni(f.document));
    QCOMPARE(std::size_t(text.count(QStringLiteral("\nText         = "))), items);
}

#ifdef TAVEL_HEAP_IN_USE
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}
#endif

} // namespace

// Thousands of items added, carried, changed and deleted through the window.
class TestLongSession : public QObject {
    Q_OBJECT
private slots:
    void addCarryChangeDelete()
    {
        CanvasFixture f;
        constexpr int kItems = 1000;
        std::size_t heapAfterFirstRound = 0;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < kItems; ++i) {
                const ItemKind& kind = kItemKinds[std::size_t(i) % kItemKinds.size()];
                if (&kind == &kSpaceKind)
                    f.platform.answerText(QString(QChar('C' + i % 20)));
                f.window->findChild<QPushButton*>(QLatin1String(kAddButtons[KindOrder(kind)].name))
                    ->click();
            }
            // In write order: at the shared corner the first one lies on top.
            std::vector<std::pair<const ItemKind*, int>> topDown;
            f.document.forEachItem(
                [&](const SkinItem& item) { topDown.emplace_back(item.Kind, item.Index); });
            QCOMPARE(f.document.itemCount(), std::size_t(kItems));
            CheckConsistent(f);

            // Carry the topmost items one by one into cells of their own below the
            // corner, and change some of them through the item menu.
            constexpr int kColumns = 7, kRows = 19, kCellWidth = 76, kCellHeight = 20;
            for (int cell = 0; cell < kColumns * kRows; ++cell) {
                const auto [kind, index] = topDown[std::size_t(cell)];
                const QPointF to((cell % kColumns) * kCellWidth * 15,
                                 (24 + cell / kColumns * kCellHeight) * 15);
                f.carry(*kind, index, to);
                QCOMPARE(f.document.find(*kind, index)->Left, float(to.x()));
                QCOMPARE(f.document.find(*kind, index)->Top, float(to.y()));
                if (cell % 10 == 0) {
                    f.platform.answerText("0.25");
                    f.choose(*kind, index, "mnuItemTrans");
                    f.platform.colourAnswers.enqueue(0x00FF00);
                    f.choose(*kind, index, "mnuItemColor");
                    QCOMPARE(f.document.find(*kind, index)->Tag, std::string("0.25"));
                }
            }
            QVERIFY(!f.carrying());
            CheckConsistent(f);

            // Delete everything through the item menu, topmost first.
            for (const auto& [kind, index] : topDown)
                f.choose(*kind, index, "mnuItemDelete");
            QCOMPARE(f.document.itemCount(), std::size_t(0));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            CheckConsistent(f);
            QCOMPARE(f.window->canvas().items()->itemCount(), 0);
            QVERIFY(f.platform.unexpected.isEmpty());
#ifdef TAVEL_HEAP_IN_USE
            // The undo history keeps every step by design; what must not stay is the rest.
            f.window->editor().history().clear();
            if (round == 0)
                heapAfterFirstRound = HeapInUse();
            else // a round may leave small caches behind, never its thousand items
                QVERIFY2(HeapInUse() < heapAfterFirstRound + 512 * 1024,
                         qPrintable(QString("heap grew from %1 to %2 bytes")
                                        .arg(heapAfterFirstRound)
                                        .arg(HeapInUse())));
#endif
        }
        Q_UNUSED(heapAfterFirstRound);
    }
};

QTEST_MAIN(TestLongSession)
#include "test_longsession.moc"
