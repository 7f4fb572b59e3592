/*
 * Drives a SkinDocument through its public calls and compares what it holds, hands out and
 * announces. Each case builds what it needs for itself, so none relies on another having run.
 * Contents are read back as keys such as "Time2", the kind's name and the index within that kind,
 * so that one list comparison checks membership and order together. Cases about notices register a
 * Recorder, which logs each notice as a line of text using the same keys. Items are followed by id
 * where an edit may change their kind or index.
 */
#include "document/captions.h"
#include "document/skindocument.h"
#include "document/stacking.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

// Makes ItemFields a type that QTest can carry in a data column; addColumn and QFETCH of
// ItemFields need it, and it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ItemFields)

namespace {

// Records what the document tells its observers, each item by kind and index.
struct Recorder : DocumentObserver {
    // Notices carry ids only, so itemsAdded reads the new items back from here. The document must
    // outlive the recorder.
    const SkinDocument& document;
    std::vector<std::string> events;
    std::vector<ItemFields> fields; // of each change notice
    // The name an item had when first met. It is kept when the item is removed or changes kind, so
    // a removal can still be named, and a Time item that has become a Space is still logged as
    // Time1.
    std::map<ItemId, std::string> keys;

    // Items placed earlier sent their add notice before anyone listened, so they are named here.
    // Constructing a recorder does not register it; the case calls addObserver itself.
    explicit Recorder(const SkinDocument& d) : document(d)
    {
        d.forEachItem([this](const SkinItem& item) { keys[item.Id] = key(item); });
    }
    void itemsAdded(const std::vector<ItemId>& ids) override
    {
        // The names come first because the event text below is built from them. The items must
        // already be placed when this notice arrives, since the result of find is dereferenced.
        for (ItemId id : ids)
            keys[id] = key(*document.find(id));
        events.push_back("add " + named(ids));
    }
    void itemsChanged(const std::vector<ItemId>& ids, ItemFields changed) override
    {
        // One entry goes to each list per notice, so fields.back() belongs to the latest change
        // even when adds and removals stand between changes in events.
        events.push_back("change " + named(ids));
        fields.push_back(changed);
    }
    void itemsRemoved(const std::vector<ItemId>& ids) override
    {
        events.push_back("remove " + named(ids));
    }
    void selectionChanged() override { events.push_back("selection"); }
    // Joins the names in the order of the notice, "Time1 Space1". An id never met would give an
    // empty name, as the lookup in keys inserts what it misses; for the same reason this cannot be
    // const.
    std::string named(const std::vector<ItemId>& ids)
    {
        std::string names;
        for (ItemId id : ids)
            names += (names.empty() ? "" : " ") + keys[id];
        return names;
    }
    // A free text has no kind, its Kind is null, and it is keyed as "Text" with its own index.
    // Static, so that it also serves where no recorder exists.
    static std::string key(const SkinItem& item)
    {
        return std::string(item.Kind ? item.Kind->name : "Text") + std::to_string(item.Index);
    }
};

void Remove(SkinDocument& document, const ItemKind& kind, int index)
{
    // An index not in use leaves the document as it is.
    if (const SkinItem* item = document.find(kind, index))
        document.removeItems({item->Id});
}

std::vector<std::string> Enumerated(const SkinDocument& document)
{
    // The keys are made afresh from the current kind and index, unlike those a Recorder keeps, so
    // a move to another kind shows here.
    std::vector<std::string> keys;
    document.forEachItem([&](const SkinItem& item) { keys.push_back(Recorder::key(item)); });
    return keys;
}

const ItemKind& Kind(const char* name)
{
    // The name must be spelled exactly as in the kind table: FindKind returns null for any other,
    // and the result is dereferenced.
    return *FindKind(name);
}

} // namespace

// QTest runs the private slots as test cases. A slot ending in _data is not a case of its own: it
// fills the rows for the slot of the same name, which then runs once per row.
class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void kindTableIsCanonical()
    {
        const char* names[] = {"Time", "CD", "IP", "Name", "Version", "RDName", "Space"};
        // The loop runs over the table's size, so a kind added to the table needs its name in the
        // list above, at the same position. KindOrder must equal that position, as the sequence of
        // items is built on it.
        for (std::size_t i = 0; i < kItemKinds.size(); ++i) {
            QCOMPARE(kItemKinds[i].name, std::string_view(names[i]));
            QCOMPARE(KindOrder(kItemKinds[i]), i);
        }
        QCOMPARE(FindKind("Version")->caption, std::string_view("v<Version>"));
        // Names match by exact letter case, and a name that is not in the table gives null instead
        // of a nearest match.
        QVERIFY(FindKind("time") == nullptr);
        QVERIFY(FindKind("") == nullptr);
    }

    void newItemTakesTemplateAndDefaults()
    {
        SkinDocument document;
        ProjectSettings s;
        // The settings hold their values as text. Colour and alignment become numbers in the item,
        // "255" to 255 and "1" to 1, while the transparency stays text in Tag.
        s.DefColor = "255";
        s.DefAlign = "1";
        s.DefTrans = "0.5";
        document.setSettings(s);
        const SkinItem* item = document.addItem(Kind("Version"));
        QVERIFY(item);
        QCOMPARE(item->Index, std::int16_t(1));
        QCOMPARE(item->Caption, std::string("v<Version>"));
        QCOMPARE(item->Left, 10.0f);
        QCOMPARE(item->Top, 10.0f);
        // The width belongs to the kind, 1065 for a Version and 885 for a Space, and none of the
        // settings above touches it.
        QCOMPARE(item->Width, 1065.0f);
        QCOMPARE(item->ForeColor, 255);
        QCOMPARE(item->Alignment, std::int16_t(1));
        QCOMPARE(item->Tag, std::string("0.5"));
    }

    void emptyDefaultColourKeepsWhite()
    {
        SkinDocument document;
        // No settings are given here, so there is no default colour to read and the item stays
        // white.
        QCOMPARE(document.addItem(Kind("CD"))->ForeColor, kWhite);
    }

    void spaceCaptionKeepsWidth()
    {
        SkinDocument document;
        // The second argument replaces the caption of the kind but nothing else: the width is
        // still that of the Space kind.
        const SkinItem* item = document.addItem(kSpaceKind, "<SpaceC>");
        QCOMPARE(item->Caption, std::string("<SpaceC>"));
        QCOMPARE(item->Width, 885.0f);
    }

    void enumeratesInKindThenIndexOrder()
    {
        SkinDocument document;
        // Added first yet listed last: the order of the kinds decides, then the index, and the
        // order of the calls only within one kind.
        document.addItem(kSpaceKind, "<SpaceC>");
        document.addItem(Kind("Time"));
        document.addItem(Kind("CD"));
        document.addItem(Kind("Time"));
        document.addItem(Kind("Time"));
        QCOMPARE(Enumerated(document),
                 (std::vector<std::string>{"Time1", "Time2", "Time3", "CD1", "Space1"}));
        QCOMPARE(document.itemCount(), std::size_t(5));
    }

    void kindsCountSeparately()
    {
        SkinDocument document;
        document.addItem(Kind("CD"));
        document.addItem(Kind("CD"));
        // Two CDs are placed, but the first IP still gets index 1, because each kind numbers its
        // own items.
        QCOMPARE(document.addItem(Kind("IP"))->Index, std::int16_t(1));
    }

    void deletionKeepsOtherIndexes()
    {
        SkinDocument document;
        for (int i = 0; i < 3; ++i)
            document.addItem(Kind("Time"));
        Remove(document, Kind("Time"), 2);
        QCOMPARE(Enumerated(document), (std::vector<std::string>{"Time1", "Time3"}));
        // One more than the highest in use, never an index still taken.
        QCOMPARE(document.addItem(Kind("Time"))->Index, std::int16_t(4));
        // With 4 and 3 gone the highest index in use is 1, so the next is 2, the gap that was
        // passed over while Time3 still stood above it.
        Remove(document, Kind("Time"), 4);
        Remove(document, Kind("Time"), 3);
        QCOMPARE(document.addItem(Kind("Time"))->Index, std::int16_t(2));
    }

    void highestIndexTakenFallsBackToLowestFree()
    {
        SkinDocument document;
        // Fills the kind up to 32767, the largest value of the 16-bit index, so that "highest plus
        // one" no longer exists.
        for (int i = 1; i <= 32767; ++i)
            document.addItem(Kind("IP"));
        Remove(document, Kind("IP"), 5);
        // Index 5 is the one gap left. nextIndex only tells it; addItem then takes it, and with no
        // index free the following add returns null and leaves the count at 32767.
        QCOMPARE(document.nextIndex(Kind("IP")), std::int16_t(5));
        QCOMPARE(document.addItem(Kind("IP"))->Index, std::int16_t(5));
        QVERIFY(document.addItem(Kind("IP")) == nullptr);
        QCOMPARE(document.itemCount(), std::size_t(32767));
    }

    void copiesTakeNewIdsAndTheNextIndexes()
    {
        // While higher indexes are free both places give the same result, so one set of
        // expectations serves for both.
        for (const auto place : {SkinDocument::CopyPlace::Next, SkinDocument::CopyPlace::Behind}) {
            SkinDocument document;
            document.addItem(Kind("Time"));
            // Held by value, as newCopies takes items and not ids, and the captions are compared
            // after the document has changed.
            const SkinItem time2 = *document.addItem(Kind("Time"));
            const SkinItem text = *document.addText("CPU <Temp1>");
            Remove(document, Kind("Time"), 1);
            const std::vector<SkinItem> copies = document.newCopies({time2, text, time2}, place);
            // newCopies only prepares the items. The document stays as it was until insertItems
            // below.
            QCOMPARE(Enumerated(document), (std::vector<std::string>{"Time2", "Text1"}));
            std::vector<std::string> made;
            for (const SkinItem& copy : copies) {
                made.push_back(Recorder::key(copy));
                QCOMPARE(copy.Caption, (copy.Kind ? time2 : text).Caption);
            }
            // Time2 is copied twice and gets 3 and 4, so a copy counts the indexes given to
            // earlier copies of the same call. The index 1 freed by the deletion is not used while
            // higher ones remain.
            QCOMPARE(made, (std::vector<std::string>{"Time3", "Text2", "Time4"}));
            // Ids no item has had, the deleted Time1's included.
            QCOMPARE(copies[0].Id.value, text.Id.value + 1);
            // Ids run on in the order of the copies whatever their kind: the text was the last
            // item made, so the three copies follow it as +1, +2 and +3.
            QCOMPARE(copies[2].Id.value, text.Id.value + 3);
            document.insertItems(copies);
            QCOMPARE(Enumerated(document),
                     (std::vector<std::string>{"Time2", "Time3", "Time4", "Text1", "Text2"}));
        }
    }

    void copiesBehindTheirItemOnceTheHighestIndexIsTaken()
    {
        SkinDocument document;
        for (int i = 1; i <= 32767; ++i)
            document.addItem(Kind("IP"));
        Remove(document, Kind("IP"), 2);
        Remove(document, Kind("IP"), 10);
        const SkinItem ip5 = *document.find(Kind("IP"), 5);
        const SkinItem ip20 = *document.find(Kind("IP"), 20);
        // The copies are never inserted, so each call below meets the same two gaps, 2 and 10.
        const auto indexes = [&](const std::vector<SkinItem>& items,
                                 SkinDocument::CopyPlace place) {
            std::vector<int> found;
            for (const SkinItem& copy : document.newCopies(items, place))
                found.push_back(copy.Index);
            return found;
        };
        // Next takes the lowest free index wherever it lies, so a copy of IP5 may come before it:
        // first 2, then 10.
        QCOMPARE(indexes({ip5, ip5}, SkinDocument::CopyPlace::Next), (std::vector<int>{2, 10}));
        // Written after its item, or not made at all.
        QCOMPARE(indexes({ip5, ip5}, SkinDocument::CopyPlace::Behind), (std::vector<int>{10}));
        // Both gaps lie below 20, so nothing can be placed behind IP20 and the list comes back
        // empty rather than holding an item without an index.
        QCOMPARE(indexes({ip20}, SkinDocument::CopyPlace::Behind), (std::vector<int>{}));
    }

    void findDispatchesOnExactNames()
    {
        SkinDocument document;
        document.addItem(Kind("RDName"));
        QVERIFY(document.find("RDName", 1));
        QVERIFY(!document.find("rdname", 1));
        QVERIFY(!document.find("RDName", 0));     // templates are never found
        // 65537 is 65536 + 1: cut to 16 bits it would read as 1 and find the item, so the index
        // has to be range-checked before it is narrowed.
        QVERIFY(!document.find("RDName", 65537)); // no wrap-around to index 1
        QVERIFY(!document.currentItem());         // nothing selected before any release
        document.setSelection({document.find("RDName", 1)->Id});
        QVERIFY(document.currentItem());
    }

    void observersHearEveryChange()
    {
        SkinDocument document;
        Recorder recorder(document);
        document.addObserver(&recorder);
        const SkinItem* item = document.addItem(Kind("Name"));
        document.editItem(item->Id, [](SkinItem& it) { it.Left = 99; });
        document.editItem(item->Id, [](SkinItem& it) { it.Left = 99; }); // no change: no notice
        QCOMPARE(document.find(Kind("Name"), 1)->Left, 99.0f);
        Remove(document, Kind("Name"), 1);
        document.removeItems({item->Id}); // gone already: nothing to tell
        document.removeObserver(&recorder);
        // Added once the recorder is off the document, so the events below must not show a second
        // "add Name1".
        document.addItem(Kind("Name"));
        QCOMPARE(recorder.events,
                 (std::vector<std::string>{"add Name1", "change Name1", "remove Name1"}));
    }

    void idsLastThroughRemovalAndReinsertion()
    {
        SkinDocument document;
        const ItemId time1 = document.addItem(Kind("Time"))->Id;
        const ItemId cd1 = document.addItem(Kind("CD"))->Id;
        const ItemId time2 = document.addItem(Kind("Time"))->Id;
        // An id tests true when it has been given to an item; a default ItemId stands for none.
        QVERIFY(time1 && cd1 && time2 && time1 != cd1 && cd1 != time2 && time1 != time2);
        QCOMPARE(document.find(cd1)->Kind, &Kind("CD"));

        // The copy is taken while the item is still placed; it carries the id, kind and index that
        // insertItems needs to put it back.
        const SkinItem removed = *document.find(time1);
        document.removeItems({time1, cd1});
        QVERIFY(!document.find(time1) && !document.find(cd1));
        // A removed item's id is never handed out again.
        const ItemId ip1 = document.addItem(Kind("IP"))->Id;
        QVERIFY(ip1 != time1 && ip1 != cd1 && ip1 != time2);
        // Put back, it is found under its id again, at its place in the sequence.
        document.insertItems({removed});
        QCOMPARE(*document.find(time1), removed);
        QCOMPARE(Enumerated(document), (std::vector<std::string>{"Time1", "Time2", "IP1"}));
        // An id or an index already placed is not placed twice.
        SkinItem again = removed;
        // Index 7 is free among the Time items, so it is the id alone that keeps this second copy
        // out.
        again.Index = 7;
        document.insertItems({again});
        QCOMPARE(document.itemCount(), std::size_t(3));
    }

    // Looked up together, in any order, the items are those found one by one.
    void idsFindTheirItemsTogether_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("write order") << "written";
        QTest::newRow("backwards") << "backwards";
        QTest::newRow("groups interleaved") << "interleaved";
        QTest::newRow("with ids not placed") << "gaps";
    }
    void idsFindTheirItemsTogether()
    {
        QFETCH(QString, order);
        SkinDocument document;
        // Deals the kinds out in turn, which gives groups of 14, 13 and 13. Ids then rise across
        // the kinds as the items were added, so in write order they are not sorted.
        for (int i = 0; i < 40; ++i)
            document.addItem(i % 3 == 0 ? Kind("Time") : i % 3 == 1 ? Kind("CD") : Kind("IP"));
        const ItemId removed = document.find(Kind("CD"), 4)->Id;
        Remove(document, Kind("CD"), 4); // a gap in the middle of a group
        std::vector<ItemId> ids;
        document.forEachItem([&ids](const SkinItem& item) { ids.push_back(item.Id); });
        if (order == "backwards")
            std::reverse(ids.begin(), ids.end());
        if (order == "interleaved")
            for (std::size_t i = 0; i + 1 < ids.size(); i += 2)
                std::swap(ids[i], ids[ids.size() - 1 - i]);
        // Three ids without an item: one never given out, one empty, and that of the deleted CD4.
        // Put at the front, in the middle and at the end, they must not shift the results of their
        // neighbours.
        if (order == "gaps") {
            ids.insert(ids.begin() + 5, ItemId{999});
            ids.insert(ids.begin() + 1, ItemId{});
            ids.push_back(removed);
        }
        const std::vector<const SkinItem*> found = document.find(ids);
        QCOMPARE(found.size(), ids.size());
        int missing = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Compares pointers, not contents: both lookups must lead to the same placed item, or
            // both to null.
            QCOMPARE(found[i], document.find(ids[i]));
            missing += found[i] ? 0 : 1;
            QVERIFY(!found[i] || found[i]->Id == ids[i]);
        }
        QCOMPARE(missing, order == "gaps" ? 3 : 0);
    }

    void selectionIsAnnounced()
    {
        SkinDocument document;
        const ItemId time = document.addItem(Kind("Time"))->Id;
        const ItemId cd = document.addItem(Kind("CD"))->Id;
        // Created after the two adds, so the log starts empty and holds nothing but what follows.
        Recorder recorder(document);
        document.addObserver(&recorder);
        document.setSelection({cd, time});
        document.setSelection({cd, time}); // the same: nothing to tell
        QCOMPARE(recorder.events, std::vector<std::string>{"selection"});
        // The first id of a list given to setSelection becomes the current item.
        QCOMPARE(document.currentItem()->Id, cd);

        // A deleted item stays selected, so that undoing the delete selects it again.
        const SkinItem deleted = *document.find(cd);
        document.removeItems({cd});
        // With cd gone the current item falls to the next selected one that is still placed. The
        // selection itself keeps both ids, which is why reinserting cd makes it current again
        // without a new call.
        QCOMPARE(document.currentItem()->Id, time);
        document.removeItems({time});
        QVERIFY(!document.currentItem());
        document.insertItems({deleted});
        QCOMPARE(document.currentItem()->Id, cd);
        QCOMPARE(document.selection(), (std::vector<ItemId>{cd, time}));

        // Replacing the contents does clear the selection, unlike removing the items one by one.
        document.replace(document.settings(), {});
        QVERIFY(document.selection().empty());
        // The recorder is declared after the document and so destroyed before it; taking it off
        // leaves no pointer to a dead observer behind.
        document.removeObserver(&recorder);
    }

    void selectionFollowsClicksAndToggles_data()
    {
        // In the other two columns a digit is an item as well. The selected column gives the order
        // too: "231" means item 2 first, then 3, then 1.
        QTest::addColumn<QString>("script"); // c: click, t: toggle, a: add the rest; then the item
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("current");
        QTest::newRow("click") << "c1 c2"
                               << "2"
                               << "2";
        QTest::newRow("click keeps a selection it falls on") << "c1 t2 t3 c2"
                                                             << "123"
                                                             << "2";
        // The current item is not simply the first of the selection: after c1 t3 the order is 1, 3
        // but item 3 is current. Toggling 3 off again hands the role back to 1.
        QTest::newRow("toggle adds as current") << "c1 t3"
                                                << "13"
                                                << "3";
        QTest::newRow("toggling the current away") << "c1 t3 t3"
                                                   << "1"
                                                   << "1";
        QTest::newRow("toggling the last away") << "c1 t1"
                                                << ""
                                                << "";
        QTest::newRow("add keeps the order and skips the selected") << "c2 a3 a2 a1"
                                                                    << "231"
                                                                    << "2";
    }
    void selectionFollowsClicksAndToggles()
    {
        QFETCH(QString, script);
        QFETCH(QString, selected);
        QFETCH(QString, current);
        SkinDocument document;
        std::vector<ItemId> ids;
        for (const ItemKind* kind : {&Kind("Time"), &Kind("CD"), &Kind("IP")})
            ids.push_back(document.addItem(*kind)->Id);
        // Script digits count from 1 and the vector from 0, so '1' gives ids[0].
        const auto id = [&ids](QChar digit) { return ids[std::size_t(digit.digitValue() - 1)]; };
        for (const QString& word : script.split(QLatin1Char(' '))) {
            if (word[0] == QLatin1Char('c'))
                document.selectClicked(id(word[1]));
            else if (word[0] == QLatin1Char('t'))
                document.toggleSelected(id(word[1]));
            else
                document.addToSelection({id(word[1])});
        }
        std::vector<ItemId> expected;
        for (QChar digit : selected)
            expected.push_back(id(digit));
        QCOMPARE(document.selection(), expected);
        const SkinItem* item = document.currentItem();
        // An empty column stands for no current item; both sides then compare as the empty id.
        QCOMPARE(item ? item->Id : ItemId(), current.isEmpty() ? ItemId() : id(current[0]));
        QCOMPARE(document.selectedItems().size(), expected.size());
    }

    void changeNoticeNamesItsFields_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<ItemFields>("fields");
        // The number picks an edit from the array in the test below, so rows and array must stay
        // in step.
        QTest::newRow("position") << 0 << ItemFields(ItemFields::Position);
        QTest::newRow("colour") << 1 << ItemFields(ItemFields::Color);
        QTest::newRow("transparency") << 2 << ItemFields(ItemFields::Transparency);
        QTest::newRow("alignment") << 3 << ItemFields(ItemFields::Alignment);
        // The Time item's caption names the Space kind: it moves there.
        QTest::newRow("caption") << 4 << (ItemFields::Caption | ItemFields::Place);
        QTest::newRow("top and colour") << 5 << (ItemFields::Position | ItemFields::Color);
    }

    void changeNoticeNamesItsFields()
    {
        QFETCH(int, change);
        QFETCH(ItemFields, fields);
        const std::function<void(SkinItem&)> edits[] = {
            [](SkinItem& it) { it.Left = 500; },
            [](SkinItem& it) { it.ForeColor = 0x123456; },
            [](SkinItem& it) { it.Tag = ".25"; },
            [](SkinItem& it) { it.Alignment = 1; },
            [](SkinItem& it) { it.Caption = "<SpaceE>"; },
            [](SkinItem& it) {
                it.Top = 900;
                it.ForeColor = 0;
            },
        };
        SkinDocument document;
        const ItemId space = document.addItem(kSpaceKind, "<SpaceC>")->Id;
        const ItemId time = document.addItem(Kind("Time"))->Id;
        Recorder recorder(document);
        document.addObserver(&recorder);
        // Identity cannot be edited: the kind and index stay, and say nothing changed.
        document.editItem(time, [](SkinItem& it) {
            it.Index = 9;
            it.Kind = &kSpaceKind;
        });
        QVERIFY(recorder.events.empty());
        // One notice for both items, naming only the fields that changed.
        document.editItems({time, space}, edits[change]);
        QCOMPARE(recorder.fields, std::vector<ItemFields>{fields});
        QCOMPARE(recorder.events, std::vector<std::string>{"change Time1 Space1"});
        document.removeObserver(&recorder);
    }

    // The kind follows from the caption, exactly as written, and the alignment flags.
    void kindFollowsCaptionAndAlignment_data()
    {
        // Alignment 0 and 1 leave a template caption its kind; 2, 4 and 5 make it a free text. The
        // caption has to be the whole template: "IP <IP>" and a Version without its "v" do not
        // count.
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QByteArray>("kind"); // empty: a free text
        QTest::newRow("template, left") << QByteArray("<Time>") << 0 << QByteArray("Time");
        QTest::newRow("template, right") << QByteArray("<CD>") << 1 << QByteArray("CD");
        QTest::newRow("template, centred") << QByteArray("<Time>") << 2 << QByteArray();
        QTest::newRow("template, middle") << QByteArray("<IP>") << 4 << QByteArray();
        QTest::newRow("template, right and middle") << QByteArray("<IP>") << 5 << QByteArray();
        QTest::newRow("drive") << QByteArray("<SpaceE>") << 1 << QByteArray("Space");
        QTest::newRow("version") << QByteArray("v<Version>") << 0 << QByteArray("Version");
        QTest::newRow("version without v") << QByteArray("<Version>") << 0 << QByteArray();
        QTest::newRow("other letter case") << QByteArray("<time>") << 0 << QByteArray();
        QTest::newRow("words and a token") << QByteArray("IP <IP>") << 0 << QByteArray();
        QTest::newRow("two tokens") << QByteArray("<Temp1> <Temp2>") << 1 << QByteArray();
        QTest::newRow("plain words") << QByteArray("Welcome") << 0 << QByteArray();
    }
    void kindFollowsCaptionAndAlignment()
    {
        QFETCH(QByteArray, caption);
        QFETCH(int, alignment);
        QFETCH(QByteArray, kind);
        SkinDocument document;
        // Starts as a free text, so each row with a kind also tests the move out of the free
        // texts.
        const ItemId id = document.addText("Welcome")->Id;
        document.editItem(id, [&](SkinItem& it) {
            it.Caption = caption.toStdString();
            it.Alignment = static_cast<std::int16_t>(alignment);
        });
        const SkinItem* item = document.find(id);
        QVERIFY(item);
        const ItemKind* expected = kind.isEmpty() ? nullptr : FindKind(kind.toStdString());
        QCOMPARE(item->Kind, expected);
        // An item takes the width of its new kind, while a free text has none and stores 0.
        QCOMPARE(item->Width, expected ? expected->width : 0.0f);
        // newText is given no alignment, so its kind is that of alignment 0. Rows with 0 or 1
        // expect the same kind either way; for the others it is worked out again with 0.
        QCOMPARE(document.newText(caption.toStdString()).Kind,
                 alignment <= 1 ? expected : KindOfText(caption.toStdString(), 0));
    }

    // A caption or alignment that changes the kind moves the item to the end
    // of its new kind, under its id, where the console still shows it.
    void kindChangesMoveItemsUnderTheirIds()
    {
        SkinDocument document;
        const ItemId time1 = document.addItem(Kind("Time"))->Id;
        const ItemId time2 = document.addItem(Kind("Time"))->Id;
        const ItemId ip = document.addText("IP <IP>")->Id;
        const ItemId cd = document.addItem(Kind("CD"))->Id;
        // Right-aligned and still a Time item. Without this the later move would have no right
        // edge to carry over.
        document.editItem(time1, [](SkinItem& it) {
            it.Alignment = 1;
            it.Left = 1000;
        });
        Recorder recorder(document);
        document.addObserver(&recorder);

        document.editItem(time1, [](SkinItem& it) { it.Caption = "Time <Time>"; });
        // The text "IP <IP>" already holds Text1, so the moved item joins behind it as Text2,
        // though its id is older.
        QCOMPARE(Enumerated(document),
                 (std::vector<std::string>{"Time2", "CD1", "Text1", "Text2"}));
        const SkinItem* moved = document.find(time1);
        QCOMPARE(moved->Index, std::int16_t(2));
        QCOMPARE(moved->Width, 0.0f);
        // Its right edge was at Left + the kind's width; it is the anchor now.
        QCOMPARE(moved->Left, 1000 + Kind("Time").width);
        QCOMPARE(recorder.fields.back(),
                 ItemFields::Caption | ItemFields::Place | ItemFields::Position);

        document.editItem(ip, [](SkinItem& it) { it.Caption = "<IP>"; });
        // Text1 has just become IP1, but the highest text index in use is still 2, so the CD lands
        // on Text3.
        document.editItem(cd, [](SkinItem& it) { it.Alignment = 2; });
        QCOMPARE(Enumerated(document),
                 (std::vector<std::string>{"Time2", "IP1", "Text2", "Text3"}));
        QCOMPARE(document.find(cd)->Index, std::int16_t(3));
        QCOMPARE(document.find(Kind("IP"), 1)->Id, ip);
        // Back to a kind: the right edge goes to the anchor again.
        document.editItem(time1, [](SkinItem& it) { it.Caption = "<Time>"; });
        // The opposite step takes the kind's width off again, so going to text and back leaves
        // Left at 1000 with no drift. The index is not restored: Time2 is in use, so the item
        // returns as Time3.
        QCOMPARE(document.find(time1)->Left, 1000.0f);
        QCOMPARE(document.find(time1)->Index, std::int16_t(3));
        QCOMPARE(document.find(time2)->Index, std::int16_t(2));
        // An edit naming the place an item had, as an undo does, puts it back there.
        SkinItem before = *document.find(cd);
        // This leaves no free text at all, so a newcomer would be numbered 1. Getting 3 back below
        // shows that the index named in the edit was honoured.
        document.editItem(cd, [](SkinItem& it) { it.Alignment = 0; });
        QCOMPARE(document.find(cd)->Kind, &Kind("CD"));
        document.editItem(cd, [&](SkinItem& it) { it = before; });
        QCOMPARE(document.find(cd)->Index, std::int16_t(3));
        QCOMPARE(document.freeTexts().size(), std::size_t(1));
        document.removeObserver(&recorder);
    }

    void firstWrittenLiesOnTop()
    {
        SkinDocument document;
        document.addText("CPU <Temp2>");
        document.addItem(kSpaceKind, "<SpaceC>");
        document.addItem(Kind("CD"));
        document.addText("<Time>  <IP>");
        document.addItem(Kind("Time"));
        document.addItem(Kind("Time"));
        // The seven kinds first, then the free texts in their order.
        QCOMPARE(Enumerated(document),
                 (std::vector<std::string>{"Time1", "Time2", "CD1", "Space1", "Text1", "Text2"}));
        QCOMPARE(document.freeTexts()[0].Caption, std::string("CPU <Temp2>"));
        std::vector<std::uint32_t> ranks;
        document.forEachItem([&](const SkinItem& item) { ranks.push_back(StackRank(item)); });
        // Ranks must fall along the sequence, so they rise when read backwards, and the next check
        // rules out equal neighbours. Together they make each item lie strictly above the one
        // written after it.
        QVERIFY(std::is_sorted(ranks.rbegin(), ranks.rend()));
        QCOMPARE(std::adjacent_find(ranks.begin(), ranks.end()), ranks.end());
    }
};

// Supplies a main without an application object, as nothing here needs an event loop. The include
// after it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_APPLESS_MAIN(TestDocument)
#include "test_document.moc"
