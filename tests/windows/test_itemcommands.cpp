/*
 * Drives the item commands through a real window: adding a text by button or menu, and the entries
 * of an item's right-click popup. A test queues the platform's answers or arms a handler for the
 * dialog first and clicks afterwards, because the question comes up in the middle of the click. It
 * then compares the document with what the canvas, the status panels and the undo history show.
 * Positions in the document count 15 to a canvas pixel, while 1 in a typed or saved coordinate is
 * worth 12.75 of them.
 */
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/frmcaption.h"
#include "windows/itemcommands.h"
#include "windows/messages.h"

#include <QLineEdit>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// FindKind gives a pointer that is dereferenced at once, so name has to be an existing kind,
// spelled exactly.
const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// A window with one Time item, made current by a right click that chooses entry.
struct OneItem : CanvasFixture {
    // The base fixture is built first, so the window and its buttons exist by the time this
    // clicks. The new item gets index 1 and lies at 10, 10.
    OneItem() { window->findChild<QPushButton*>("cmdAddTime")->click(); }
    // Looks the item up afresh at each call, so edits made in between are seen. The result is
    // dereferenced, so Time 1 must still exist: a test that deletes it or turns it into a free
    // text has to go by id instead.
    const SkinItem& item() const { return *document.find(Kind("Time"), 1); }
    // Hides the base's three-argument choose; a test that wants another item must write
    // CanvasFixture::choose.
    void choose(const char* entry) { CanvasFixture::choose(Kind("Time"), 1, entry); }
};

// Answers the caption dialog the next call opens: OK with caption, or
// Cancel when there is none. Gives what the dialog was filled with.
std::shared_ptr<QString> AnswerCaption(std::optional<QString> caption)
{
    // Shared with the handler, which runs after this function has returned. The caller may read it
    // once the dialog has closed.
    auto filled = std::make_shared<QString>();
    WhenModal([caption, filled](QWidget* modal) {
        // A modal widget of another type leaves the answer unused and filled empty, so the handler
        // must be armed when the caption dialog is the next one to open.
        auto* dialog = qobject_cast<frmCaption*>(modal);
        if (!dialog)
            return;
        auto* box = dialog->findChild<QLineEdit*>("txtCaption");
        *filled = box->text();
        if (!caption) {
            dialog->findChild<QPushButton*>("cmdCancel")->click();
            return;
        }
        box->setText(*caption);
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    return filled;
}

// Right-clicks the item as the canvas shows it and chooses the entry of its
// popup; ready runs once the popup has closed, before the entry's command.
void ChooseOn(CanvasFixture& f, ItemId id, const char* entry,
              const std::function<void()>& ready = {})
{
    // The item is found by id rather than by kind and index, so this also works for free texts,
    // which have no kind.
    ItemLayer* items = f.window->canvas().items();
    // Within the canvas, where a text off its edge still shows.
    const QRect shown = items->item(id)->rect & items->rect();
    // The click is given in window coordinates, so the centre of the visible part is mapped from
    // the item layer to the window.
    const QPoint at = items->mapTo(f.window.get(), shown.center());
    // Armed before the click, so that it is in place when the popup opens. The item and the entry
    // are captured for use inside the popup's own handling.
    const QPointer<QTimer> waiting = WhenModal([&f, entry, ready](QWidget* popup) {
        if (!popup)
            return;
        // The order matters: the popup closes, ready arms the answer to the next dialog, and then
        // the entry opens that dialog. Armed any earlier, the answer could be spent on the popup.
        popup->close();
        if (ready)
            ready();
        if (QAction* chosen = f.action(entry))
            chosen->trigger();
    });
    f.click(at, Qt::RightButton);
    // The timer is gone once the handler has met a popup; one still waiting means that the click
    // opened none. The check returns from this helper alone, so the calling test goes on after a
    // failure.
    QVERIFY2(!waiting, entry);
}

// Captions in the document's own order, items of a kind before free texts. An item without a kind
// is marked, so one comparison tells both what the text is and where it is kept.
QStringList Captions(const SkinDocument& document)
{
    QStringList captions;
    document.forEachItem([&](const SkinItem& item) {
        captions << QString::fromStdString(item.Caption) + (item.Kind ? "" : " (free)");
    });
    return captions;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests build their own fixture, so none depends on what another left
// behind.
class TestItemCommands : public QObject {
    Q_OBJECT
private slots:
    // Text... adds at the canvas's top-left corner with the project's defaults,
    // by its button or by Edit > Text...; one step each.
    void addText_data()
    {
        QTest::addColumn<bool>("button"); // else the Edit menu's entry
        QTest::addColumn<std::optional<QString>>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("button, words and tokens")
            << true << std::optional<QString>("CPU <Temp2>") << QStringList{"CPU <Temp2> (free)"};
        // A caption that is exactly a kind's token makes an item of that kind, not a free text.
        // The next row shows that the match heeds case: "<time>" stays free.
        QTest::newRow("menu, a kind's caption")
            << false << std::optional<QString>("<SpaceZ>") << QStringList{"<SpaceZ>"};
        QTest::newRow("menu, a token in another case")
            << false << std::optional<QString>("<time>") << QStringList{"<time> (free)"};
        // OK on an empty box acts like Cancel here: no item and no undo step.
        QTest::newRow("button, empty") << true << std::optional<QString>("") << QStringList();
        QTest::newRow("menu, cancel") << false << std::optional<QString>() << QStringList();
    }
    void addText()
    {
        QFETCH(bool, button);
        QFETCH(std::optional<QString>, caption);
        QFETCH(QStringList, items);
        CanvasFixture f;
        // Values unlike those the other tests start from, so that the new item can be seen to take
        // them from the project. They are strings in the settings; colour and alignment become
        // numbers in the item, the transparency stays text.
        f.editSettings([](ProjectSettings& s) {
            s.DefColor = "255";
            s.DefTrans = "0.75";
            s.DefAlign = "1";
        });
        const auto filled = AnswerCaption(caption);
        if (button)
            f.window->findChild<QPushButton*>("cmdAddText")->click();
        else
            f.trigger("mnuEditAddText");
        QCOMPARE(*filled, QString());
        QCOMPARE(Captions(f.document), items);
        // One item means one step and no item means none, so the expected list also gives the
        // expected history count.
        QCOMPARE(f.window->editor().history().count(), items.size());
        if (items.isEmpty())
            return;
        // The one new item is in either of two places: among the free texts, or, for "<SpaceZ>",
        // under the space kind.
        const SkinItem& item = f.document.freeTexts().empty() ? f.document.items(kSpaceKind)[0]
                                                              : f.document.freeTexts()[0];
        QCOMPARE(item.ForeColor, 255);
        QCOMPARE(item.Tag, std::string("0.75"));
        QCOMPARE(item.Alignment, std::int16_t(1));
        QCOMPARE(QPointF(item.Left, item.Top), QPointF(10, 10));
        QCOMPARE(f.window->editor().history().undoText(), "Add " + *caption);
        QVERIFY(f.window->canvas().items()->item(item.Id));
        f.trigger("mnuEditUndo");
        QCOMPARE(f.document.itemCount(), std::size_t(0));
    }

    // Caption... opens the dialog on the caption; OK is one step, which may
    // move the item between a kind and the free texts, and undo puts it back.
    void caption()
    {
        OneItem f;
        const ItemId id = f.item().Id;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        // Moves the second item down so that it does not share the corner with the first. The edit
        // goes straight to the document and adds no undo step.
        f.document.editItem(f.idOf(Kind("Time"), 2), [](SkinItem& it) { it.Top = 3000; });
        std::shared_ptr<QString> filled;
        ChooseOn(f, id, "mnuItemCaption", [&] { filled = AnswerCaption(QString("Now <Time>")); });
        QCOMPARE(*filled, QString("<Time>"));
        QCOMPARE(Captions(f.document), (QStringList{"<Time>", "Now <Time> (free)"}));
        // The item keeps its id but is numbered anew among the free texts, where it is the first.
        QCOMPARE(f.document.find(id)->Index, std::int16_t(1));
        QCOMPARE(f.window->editor().history().undoText(), QString("Caption <Time>"));
        QCOMPARE(f.window->canvas().items()->item(id)->caption(), QString("Now <Time>"));
        ChooseOn(f, id, "mnuItemCaption", [&] { filled = AnswerCaption(std::nullopt); });
        QCOMPARE(*filled, QString("Now <Time>"));
        // Two adds and one caption change make three; the cancelled dialog added nothing.
        QCOMPARE(f.window->editor().history().count(), 3);

        f.trigger("mnuEditUndo");
        QCOMPARE(Captions(f.document), (QStringList{"<Time>", "<Time>"}));
        // Undo gives the item its old index 1 back instead of appending it behind the other Time
        // item.
        QCOMPARE(f.document.find(Kind("Time"), 1)->Id, id);
        QCOMPARE(f.window->canvas().items()->item(id)->caption(), QString("<Time>"));
        f.trigger("mnuEditRedo");
        QCOMPARE(f.document.freeTexts()[0].Id, id);
    }

    // Align Center is a free text's, centred on its X; for the seven kinds it is disabled.
    void alignCenter()
    {
        OneItem f;
        f.choose("mnuItemAlignRight");
        QVERIFY(!f.action("mnuItemAlignCenter")->isEnabled());
        QVERIFY(f.action("mnuItemAlignRight")->isChecked());

        const ItemId id = f.window->editor().addText("IP <IP>")->Id;
        // Sets the vertical flag alone, to show below that the horizontal commands change their
        // own part of the value and leave this one standing.
        f.document.editItem(id, [](SkinItem& it) { it.Alignment = kAlignMiddle; });
        ChooseOn(f, id, "mnuItemAlignCenter");
        const SkinItem* text = f.document.find(id);
        QCOMPARE(text->Alignment, std::int16_t(kAlignCentre | kAlignMiddle));
        // Centring a free text leaves its anchor where it was; what moves is the box drawn around
        // it.
        QCOMPARE(QPointF(text->Left, text->Top), QPointF(10, 10));
        QCOMPARE(f.window->editor().history().undoText(), QString("Alignment IP <IP>"));
        const QRect box = f.window->canvas().items()->item(id)->rect;
        // Centred on its anchor, about skin X 1, and vertically on its Y.
        QVERIFY(std::abs(box.left() + box.width() / 2.0 - 1) < 1);
        QVERIFY(std::abs(box.top() + box.height() / 2.0 - 1) < 1);
        f.trigger("mnuEditUndo");
        QCOMPARE(f.document.find(id)->Alignment, std::int16_t(kAlignMiddle));
        // Right keeps the vertical flag too.
        ChooseOn(f, id, "mnuItemAlignRight");
        QVERIFY(f.action("mnuItemAlignCenter")->isEnabled());
        QVERIFY(f.action("mnuItemAlignLeft")->isChecked()); // as the menu opened
        QCOMPARE(f.document.find(id)->Alignment, std::int16_t(kAlignRight | kAlignMiddle));
    }

    void color()
    {
        OneItem f;
        f.platform.colourAnswers.enqueue(255);
        f.choose("mnuItemColor");
        QCOMPARE(f.item().ForeColor, 255);
        // 255 is red because the low byte of a colour value holds the red part.
        QCOMPARE(QColor(f.shown(Kind("Time"), 1)->colour), QColor(Qt::red));
        f.platform.colourAnswers.enqueue(std::nullopt);
        f.choose("mnuItemColor");
        QCOMPARE(f.item().ForeColor, 255); // a cancel keeps the colour
    }

    void transparency_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("refused");
        // Both ends of the range 0 to 1 are accepted, and the answer is stored as typed: ".5" does
        // not become "0.5", and a leading blank stays.
        QTest::newRow("zero") << std::optional<QString>("0") << "0" << false;
        QTest::newRow("one") << std::optional<QString>("1") << "1" << false;
        QTest::newRow("as typed") << std::optional<QString>(".5") << ".5" << false;
        QTest::newRow("leading blank") << std::optional<QString>(" 0.3") << " 0.3" << false;
        QTest::newRow("above") << std::optional<QString>("1.01") << "0.5" << true;
        QTest::newRow("below") << std::optional<QString>("-0.1") << "0.5" << true;
        // An empty answer is refused with a message, while a cancel in the last row is silent.
        // Both leave the 0.5 the item started with.
        QTest::newRow("empty") << std::optional<QString>("") << "0.5" << true;
        QTest::newRow("decimal comma") << std::optional<QString>("0,5") << "0.5" << true;
        QTest::newRow("cancel") << std::optional<QString>() << "0.5" << false;
    }
    void transparency()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, tag);
        QFETCH(bool, refused);
        OneItem f;
        f.platform.textAnswers.enqueue(answer);
        f.choose("mnuItemTrans");
        QCOMPARE(f.platform.prompts, QStringList(Messages::TransparencyPrompt));
        QCOMPARE(QString::fromStdString(f.item().Tag), tag);
        QCOMPARE(f.platform.messageTexts(),
                 refused ? QStringList(Messages::InvalidTransparency) : QStringList());
        QCOMPARE(f.window->statusPanel(4)->text(), tag); // the click after the popup
    }

    void positions_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<bool>("refused");
        // The two helpers fill in the coordinate that must not change, 10 as the item was added,
        // so a row names just the one it asks for.
        const auto x = [](const char* name, std::optional<QString> answer, float left,
                          bool refused) {
            QTest::newRow(name) << "mnuItemX" << answer << left << 10.0f << refused;
        };
        const auto y = [](const char* name, std::optional<QString> answer, float top,
                          bool refused) {
            QTest::newRow(name) << "mnuItemY" << answer << 10.0f << top << refused;
        };
        // 10 times 12.75 is 127.5, kept as 128, and 6 gives 76.5, kept as 76: halves go to the
        // even number.
        x("X 10", "10", 128, false);
        x("X 6", "6", 76, false);
        // The typed number is rounded before it is scaled: 12.5 becomes 12, and 12 times 12.75 is
        // 153. Scaling first would give about 159.
        x("X 12.5", "12.5", 153, false);
        x("X 640", "640", 8160, false);
        x("X -10", "-10", -128, false);
        // X takes letters, and even a cancel, as 0 without a message. Y differs: letters are
        // refused and a cancel leaves the item alone.
        x("X letters", "left", 0, false);
        x("X cancel", std::nullopt, 0, false);
        x("X beyond", "5000", 10, true);
        y("Y 480", "480", 6120, false);
        // 479.6 rounds to 480 and is accepted, but 480.4 and -0.4 are refused although they would
        // round to 480 and 0: the range is checked on the number as typed.
        y("Y 479.6", "479.6", 6120, false);
        y("Y 0", "0", 0, false);
        y("Y 480.4", "480.4", 10, true);
        y("Y -0.4", "-0.4", 10, true);
        y("Y -1", "-1", 10, true);
        y("Y letters", "top", 10, true);
        y("Y cancel", std::nullopt, 10, false);
    }
    void positions()
    {
        QFETCH(QString, entry);
        QFETCH(std::optional<QString>, answer);
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(bool, refused);
        OneItem f;
        f.platform.textAnswers.enqueue(answer);
        // The temporary byte array lives until the end of this statement, long enough for the
        // pointer that choose receives.
        f.choose(entry.toLatin1());
        const bool isX = entry == "mnuItemX";
        QCOMPARE(f.platform.prompts, QStringList(isX ? Messages::XPrompt : Messages::YPrompt));
        QCOMPARE(f.item().Left, left);
        QCOMPARE(f.item().Top, top);
        const QString message = isX ? Messages::InvalidX : Messages::InvalidY;
        QCOMPARE(f.platform.messageTexts(), refused ? QStringList(message) : QStringList());
    }

    void rightTwiceThenLeft()
    {
        OneItem f;
        f.document.editItem(f.item().Id, [](SkinItem& it) { it.Left = 1440; });
        f.choose("mnuItemAlignRight");
        // Choosing Right moves the item left by 705, or 47 pixels: 1440 becomes 735. Choosing it
        // again moves it once more, to 30, though it is right-aligned already. Left then changes
        // the alignment and not the position.
        QCOMPARE(f.item().Left, 735.0f);
        QCOMPARE(f.item().Alignment, std::int16_t(1));
        QVERIFY(f.shown(Kind("Time"), 1)->rightAligned);
        QCOMPARE(f.window->statusPanel(5)->text(), QStringLiteral("Right"));
        f.choose("mnuItemAlignRight");
        QCOMPARE(f.item().Left, 30.0f);
        f.choose("mnuItemAlignLeft");
        QCOMPARE(f.item().Left, 30.0f);
        QCOMPARE(f.item().Alignment, std::int16_t(0));
        QVERIFY(!f.shown(Kind("Time"), 1)->rightAligned);
    }

    void deleteKeepsOtherIndexesAndLeavesTheText()
    {
        OneItem f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        // Bares the second item, which the first would cover at the shared corner, and gives it a
        // coordinate to look for in the saved text: 3000 / 12.75 is 235.3, written as 235.
        f.document.editItem(f.document.find(Kind("Time"), 2)->Id,
                            [](SkinItem& it) { it.Left = 3000; });
        const ItemId deleted = f.idOf(Kind("Time"), 2);
        f.CanvasFixture::choose(Kind("Time"), 2, "mnuItemDelete");
        const QString text = QString::fromStdString(BuildSkinIni(f.document));
        QCOMPARE(text.count("\"<Time>\""), 2);
        QVERIFY(!text.contains("= 235,"));
        // The gap stays: deleting index 2 does not renumber index 3.
        QVERIFY(f.document.find(Kind("Time"), 1) && f.document.find(Kind("Time"), 3));
        QCOMPARE(f.document.find(Kind("Time"), 3)->Left, 10.0f);
        // The selection still names the deleted item: every command does nothing.
        QCOMPARE(f.document.selection(), std::vector<ItemId>{deleted});
        QVERIFY(!f.document.currentItem());
        // Calls the commands directly, since a deleted item can no longer be right-clicked. No
        // answers are queued, so a question put to the platform would show in the checks below.
        ItemCommands commands(f.window->editor(), f.document, f.platform, f.window.get());
        commands.color();
        commands.transparency();
        commands.xPosition();
        commands.yPosition();
        commands.alignRight();
        commands.remove();
        QVERIFY(f.platform.prompts.isEmpty());
        QVERIFY(f.platform.unexpected.isEmpty());
        QCOMPARE(f.document.itemCount(), std::size_t(2));
    }

    void choosersStartAtWhatTheyChange()
    {
        OneItem f;
        f.platform.colourAnswers.enqueue(0x00FF00);
        f.choose("mnuItemColor");
        f.platform.colourAnswers.enqueue(std::nullopt);
        f.choose("mnuItemColor");
        // The first chooser starts at the item's white, the second at the green just chosen,
        // although that one is then cancelled.
        QCOMPARE(f.platform.initialColours, QList<std::int32_t>({kWhite, 0x00FF00}));

        // Pictures: beside the current one, else in the working folder.
        const QString work = QString::fromStdString(f.document.settings().WorkDir);
        // With no launch picture set, the second double-click has no folder of its own to start in
        // and falls back to the working folder.
        f.editSettings([](ProjectSettings& s) { s.LaunchFile.clear(); });
        f.platform.fileAnswers.enqueue({});
        f.doubleClick(f.at({4000, 4000}));
        f.trigger("mnuViewLaunch");
        f.platform.fileAnswers.enqueue({});
        f.doubleClick(f.at({4000, 4000}));
        QCOMPARE(
            f.platform.startFolders,
            QStringList(
                {QFileInfo(QString::fromStdString(f.document.settings().BackFile)).absolutePath(),
                 work}));
    }

    void commandsWithoutCurrentItemDoNothing()
    {
        OneItem f;
        // The item was added by its button and not yet clicked, so it is not current, and the
        // commands must leave it alone.
        ItemCommands commands(f.window->editor(), f.document, f.platform, f.window.get());
        commands.color();
        commands.transparency();
        commands.alignRight();
        commands.xPosition();
        commands.remove();
        QVERIFY(f.platform.unexpected.isEmpty());
        QCOMPARE(f.item().Left, 10.0f);
        QCOMPARE(f.document.itemCount(), std::size_t(1));
    }
};

// Provides the application object that widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestItemCommands)
#include "test_itemcommands.moc"
