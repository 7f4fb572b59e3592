#include "skins.h"

#include "document/itemanswers.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"

#include <QDir>
#include <QFile>

#include <algorithm>

void AddItems(SkinDocument& document, int count)
{
    for (int i = 0; i < count; ++i) {
        const ItemKind& kind = kItemKinds[std::size_t(i) % kItemKinds.size()];
        const SkinItem* item = &kind == &kSpaceKind ? document.addItem(kind, SpaceCaption("C"))
                                                    : document.addItem(kind);
        document.editItem(item->Id, [i](SkinItem& it) {
            it.Left = float(i % 40 * 180);
            it.Top = kBand + float(i / 40 % 50 * 100);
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
    WriteJpeg(folder.filePath("back.jpg"), QSize(640, 480));
    const QString ini = folder.filePath(name + QStringLiteral(".ini"));
    QFile file(ini);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(BuildSkinIni(document) + "\r\n"));
    return QDir::toNativeSeparators(ini);
}

bool OpenNoted(const ScriptedPlatform& platform)
{
    return std::any_of(platform.messages.begin(), platform.messages.end(),
                       [](const ScriptedPlatform::Message& m) {
                           return m.text.contains(QLatin1String("Note:"));
                       });
}
