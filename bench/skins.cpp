/*
 * Builds skins with many items and writes them to disk for the benchmarks to open. NewItems works
 * out the kinds, indexes and positions without touching the document; AddItems then swaps the
 * whole item list in one go, while PlaceItems adds and moves the items singly. WriteSkin has its
 * caller fill a fresh document, often through AddItems, and saves it beside the picture its
 * settings name. OpenNoted looks through the messages a scripted platform has collected.
 */
#include "skins.h"

#include "document/itemanswers.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>

namespace {

// count new items of every kind in turn, each with the next index of its kind, spread over
// the canvas below its top band; not yet placed.
std::vector<SkinItem> NewItems(const SkinDocument& document, int count)
{
    std::vector<SkinItem> items;
    items.reserve(std::size_t(count));
    // Counted here because the items are not in the document yet: nextIndex would keep giving the
    // same number for a kind.
    std::array<std::int16_t, kItemKinds.size()> next{};
    for (std::size_t k = 0; k < kItemKinds.size(); ++k)
        next[k] = document.nextIndex(kItemKinds[k]);
    for (int i = 0; i < count; ++i) {
        const std::size_t k = std::size_t(i) % kItemKinds.size();
        const ItemKind& kind = kItemKinds[k];
        SkinItem item = &kind == &kSpaceKind ? document.newItem(kind, SpaceCaption("C"))
                                             : document.newItem(kind);
        item.Index = next[k]++;
        // A grid of 40 columns and 50 rows, in twips. Item 85 is in column 5 and row 2, so Left is
        // 900 and Top is 900 + 200 = 1100. After 2000 items the grid starts over, and item 2000
        // lies on item 0.
        item.Left = float(i % 40 * 180);
        item.Top = kBand + float(i / 40 % 50 * 100);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

void AddItems(SkinDocument& document, int count)
{
    // Replaced at once: placing items one by one moves those after each.
    std::vector<SkinItem> items;
    // The document's present items go in first, in their order, because replace is given the
    // complete list.
    items.reserve(document.itemCount() + std::size_t(count));
    document.forEachItem([&items](const SkinItem& item) { items.push_back(item); });
    for (SkinItem& item : NewItems(document, count))
        items.push_back(std::move(item));
    document.replace(document.settings(), std::move(items));
}

void PlaceItems(SkinDocument& document, int count)
{
    // The list is complete before the first addItem changes the document. Kind, caption and
    // position are taken from it, but not the index.
    for (const SkinItem& item : NewItems(document, count)) {
        const SkinItem* placed = document.addItem(*item.Kind, item.Caption);
        document.editItems({placed->Id}, [&item](SkinItem& it) {
            it.Left = item.Left;
            it.Top = item.Top;
        });
    }
}

QString WriteSkin(const QTemporaryDir& folder, const QString& name,
                  const std::function<void(SkinDocument&)>& fill)
{
    SkinDocument document;
    ProjectSettings s;
    s.SkinName = "Neon";
    s.BackTitle = "back.jpg";
    s.DefColor = "16777215";
    s.DefTrans = "0.5";
    s.DefAlign = "0";
    document.setSettings(s);
    fill(document);
    // The name must match BackTitle above, and the picture lies in the same folder as the ini.
    WriteJpeg(folder.filePath("back.jpg"), QSize(640, 480));
    const QString ini = folder.filePath(name + QStringLiteral(".ini"));
    QFile file(ini);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(BuildSkinIni(document) + "\r\n"));
    return QDir::toNativeSeparators(ini);
}

bool OpenNoted(const ScriptedPlatform& platform)
{
    return std::any_of(
        platform.messages.begin(), platform.messages.end(),
        [](const ScriptedPlatform::Message& m) { return m.text.contains(QLatin1String("Note:")); });
}
