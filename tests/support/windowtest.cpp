#include "windowtest.h"

#include "canvas/canvasview.h"
#include "canvas/itemlabel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTimer>

MainWindowFixture::MainWindowFixture()
    : window(std::make_unique<frmMain>(document, platform))
{
}

MainWindowFixture::~MainWindowFixture() = default;

QAction* MainWindowFixture::action(const char* name) const
{
    return window->findChild<QAction*>(QLatin1String(name));
}

void MainWindowFixture::trigger(const char* name)
{
    QAction* entry = action(name);
    if (!entry)
        return;
    // A user reaches an entry only through enabled menus.
    for (QAction* reached = entry; reached;) {
        if (!reached->isEnabled())
            return;
        const auto menus = reached->associatedObjects();
        QMenu* menu = menus.isEmpty() ? nullptr : qobject_cast<QMenu*>(menus.first());
        reached = menu ? menu->menuAction() : nullptr;
    }
    entry->trigger();
}

void MainWindowFixture::openProject(const ProjectSettings& settings)
{
    document.settings = settings;
    const auto back = window->loadCanvasPicture(QString::fromStdString(settings.BackFile));
    const auto launch = window->loadCanvasPicture(QString::fromStdString(settings.LaunchFile));
    window->ApplyProject(back.value_or(QImage()), launch.value_or(QImage()));
}

ItemLabel* MainWindowFixture::label(const ItemKind& kind, int index) const
{
    return window->canvas().label(kind, index);
}

void WhenModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, qApp, [act = std::move(act)] {
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        act(modal);
    });
}

QString WriteJpeg(const QString& path, QSize size, QColor fill)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    image.save(path, "JPG");
    return QDir::toNativeSeparators(path);
}

ProjectSettings SettingsIn(const QTemporaryDir& folder, bool withLaunch)
{
    ProjectSettings s;
    s.SkinName = "Neon";
    s.WorkDir = QDir::toNativeSeparators(folder.path()).toStdString();
    s.BackFile = WriteJpeg(folder.filePath("back.jpg")).toStdString();
    s.BackTitle = "back.jpg";
    if (withLaunch) {
        s.LaunchFile = WriteJpeg(folder.filePath("launch.jpg"), QSize(64, 48), Qt::darkRed).toStdString();
        s.LaunchTitle = "launch.jpg";
    }
    s.LogoType = 2;
    s.DefColor = "16777215";
    s.DefTrans = "0.5";
    s.DefAlign = "0";
    return s;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
