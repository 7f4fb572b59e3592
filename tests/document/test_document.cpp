#include "document/skindocument.h"

#include <QTest>

#include <vector>

namespace {

// Records what the document tells its observers.
struct Recorder : DocumentObserver {
    std::vector<std::string> events;
    void itemAdded(const SkinItem& item) override { events.push_back("add " + key(item)); }
    void itemChanged(const SkinItem& item) override { events.push_back("change " + key(item)); }
    void itemRemoved(const ItemKind& kind, std::int16_t index) override
    {
        events.push_back("remove " + std::string(kind.name) + std::to_string(index));
    }
    static std::string key(const SkinItem& item)
    {
        return std::string(item.Kind->name) + std::to_string(item.Index);
    }
};

std::vector<std::string> Enumerated(const SkinDocument& document)
{
    std::vector<std::string> keys;
    document.forEachItem([&](const SkinItem& item) { keys.push_back(Recorder::key(item)); });
    return keys;
}

const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void kindTableIsCanonical()
    {
        const char* names[] = {"Time", "CD", "IP", "Name", "Version", "RDName", "Space"};
        for (std::size_t i = 0; i < kItemKinds.size(); ++i) {
            QCOMPARE(kItemKinds[i].name, std::string_view(names[i]));
            QCOMPARE(KindOrder(kItemKinds[i]), i);
        }
        QCOMPARE(FindKind("Version")->caption, std::string_view("v<Version>"));
        QVERIFY(FindKind("time") == nullptr);
        QVERIFY(FindKind("") == nullptr);
    }

    void newItemTakesTemplateAndDefaults()
    {
        SkinDocument document;
        ProjectSettings s;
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
        QCOMPARE(item->Width, 1065.0f);
        QCOMPARE(item->ForeColor, 255);
        QCOMPARE(item->Alignment, std::int16_t(1));
        QCOMPARE(item->Tag, std::string("0.5"));
        QVERIFY(item->Visible);
    }

    void emptyDefaultColourKeepsWhite()
    {
        SkinDocument document;
        QCOMPARE(document.addItem(Kind("CD"))->ForeColor, kWhite);
    }

    void spaceCaptionKeepsWidth()
    {
        SkinDocument document;
        const SkinItem* item = document.addItem(kSpaceKind, "<SpaceC>");
        QCOMPARE(item->Caption, std::string("<SpaceC>"));
        QCOMPARE(item->Width, 885.0f);
    }

    void enumeratesInKindThenIndexOrder()
    {
        SkinDocument document;
        document.addItem(kSpaceKind, "<SpaceC>");
        document.addItem(Kind("Time"));
        document.addItem(Kind("CD"));
        document.addItem(Kind("Time"));
        document.addItem(Kind("Time"));
        QCOMPARE(Enumerated(document), (std::vector<std::string>{"Time1", "Time2", "Time3", "CD1",
                                                                 "Space1"}));
        QCOMPARE(document.itemCount(), std::size_t(5));
    }

    void kindsCountSeparately()
    {
        SkinDocument document;
        document.addItem(Kind("CD"));
        document.addItem(Kind("CD"));
        QCOMPARE(document.addItem(Kind("IP"))->Index, std::int16_t(1));
    }

    void deletionKeepsOtherIndexes()
    {
        SkinDocument document;
        for (int i = 0; i < 3; ++i)
            document.addItem(Kind("Time"));
        document.removeItem(Kind("Time"), 2);
        QCOMPARE(Enumerated(document), (std::vector<std::string>{"Time1", "Time3"}));
        // One more than the highest in use, never an index still taken.
        QCOMPARE(document.addItem(Kind("Time"))->Index, std::int16_t(4));
        document.removeItem(Kind("Time"), 4);
        document.removeItem(Kind("Time"), 3);
        QCOMPARE(document.addItem(Kind("Time"))->Index, std::int16_t(2));
    }

    void highestIndexTakenFallsBackToLowestFree()
    {
        SkinDocument document;
        for (int i = 1; i <= 32767; ++i)
            document.addItem(Kind("IP"));
        document.removeItem(Kind("IP"), 5);
        QCOMPARE(document.nextIndex(Kind("IP")), std::int16_t(5));
        QCOMPARE(document.addItem(Kind("IP"))->Index, std::int16_t(5));
        QVERIFY(document.addItem(Kind("IP")) == nullptr);
        QCOMPARE(document.itemCount(), std::size_t(32767));
    }

    void findDispatchesOnExactNames()
    {
        SkinDocument document;
        document.addItem(Kind("RDName"));
        QVERIFY(document.find("RDName", 1));
        QVERIFY(!document.find("rdname", 1));
        QVERIFY(!document.find("RDName", 0));   // templates are never found
        QVERIFY(!document.find("RDName", 65537)); // no wrap-around to index 1
        QVERIFY(!document.currentItem());         // empty kind before any release
        document.current.Kind = "RDName";
        document.current.Index = 1;
        QVERIFY(document.currentItem());
    }

    void observersHearEveryChange()
    {
        SkinDocument document;
        Recorder recorder;
        document.addObserver(&recorder);
        const SkinItem* item = document.addItem(Kind("Name"));
        document.editItem(*item, [](SkinItem& it) { it.Left = 99; });
        QCOMPARE(document.find(Kind("Name"), 1)->Left, 99.0f);
        document.removeItem(Kind("Name"), 1);
        document.removeItem(Kind("Name"), 1); // gone already: nothing to tell
        document.removeObserver(&recorder);
        document.addItem(Kind("Name"));
        QCOMPARE(recorder.events,
                 (std::vector<std::string>{"add Name1", "change Name1", "remove Name1"}));
    }
};

QTEST_APPLESS_MAIN(TestDocument)
#include "test_document.moc"
