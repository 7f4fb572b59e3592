/*
 * Drives the main window as a user would, over a document and a scripted platform that the test
 * can inspect. MainWindowFixture reaches menu entries by object name and loads projects straight
 * into the window; CanvasFixture opens a project made of real files, shows the window and turns
 * canvas places into mouse events. Popups and dialogs block the code that opens them, so WhenModal
 * has to be armed before the step that opens one. The free functions write the pictures and
 * settings that the fixtures open, and read back what a folder or file holds.
 */
#include "windowtest.h"

#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTimer>

#include <memory>

MainWindowFixture::MainWindowFixture()
    : window(std::make_unique<frmMain>(document, platform))
{
}

MainWindowFixture::~MainWindowFixture() = default;

QAction* MainWindowFixture::action(const char* name) const
{
    return window->findChild<QAction*>(QLatin1String(name));
}

// An unknown name, or an entry that is disabled or under a disabled menu, is passed over silently:
// the test sees no effect, not a failure.
void MainWindowFixture::trigger(const char* name)
{
    QAction* entry = action(name);
    if (!entry)
        return;
    // A user reaches an entry only through enabled menus.
    for (QAction* reached = entry; reached;) {
        if (!reached->isEnabled())
            return;
        // Only the first holder is followed. The climb ends at one that is not a QMenu, such as
        // the menu bar.
        const auto menus = reached->associatedObjects();
        QMenu* menu = menus.isEmpty() ? nullptr : qobject_cast<QMenu*>(menus.first());
        reached = menu ? menu->menuAction() : nullptr;
    }
    entry->trigger();
}

void MainWindowFixture::openProject(const ProjectSettings& settings)
{
    // A picture that does not load goes to ApplyProject as a null QImage.
    const auto back = window->loadCanvasPicture(QString::fromStdString(settings.BackFile));
    const auto launch = window->loadCanvasPicture(QString::fromStdString(settings.LaunchFile));
    window->ApplyProject({settings, back.value_or(QImage()), launch.value_or(QImage())});
}

// Works on a copy and hands it back whole, so the document gets one setSettings call however many
// fields edit changes.
void MainWindowFixture::editSettings(const std::function<void(ProjectSettings&)>& edit)
{
    ProjectSettings settings = document.settings();
    edit(settings);
    document.setSettings(settings);
}

// Kind and index are looked up in the document first, since the item layer knows items by Id. Null
// when the document has no such item.
const ShownItem* MainWindowFixture::shown(const ItemKind& kind, int index) const
{
    const SkinItem* item = document.find(kind, index);
    return item ? window->canvas().items()->item(item->Id) : nullptr;
}

ItemId MainWindowFixture::idOf(const ItemKind& kind, int index) const
{
    const SkinItem* item = document.find(kind, index);
    return item ? item->Id : ItemId();
}

std::string CurrentKind(const SkinDocument& document)
{
    const SkinItem* item = document.currentItem();
    return item ? std::string(item->Kind->name) : std::string();
}

// Gives 0 when nothing is current, where CurrentKind gives an empty string.
std::int16_t CurrentIndex(const SkinDocument& document)
{
    const SkinItem* item = document.currentItem();
    return item ? item->Index : std::int16_t(0);
}

// The loader holds this fixture's pointer, so it must not be called after the fixture is gone.
frmProp::PictureLoader MainWindowFixture::pictureLoader() const
{
    return [this](const QString& path) { return window->loadCanvasPicture(path); };
}

// Calls act once, from the event loop, with the open popup or dialog, or with null after five
// seconds; act must allow for null. The returned pointer turns null once the timer is deleted,
// which shows that the wait is over.
QPointer<QTimer> WhenModal(std::function<void(QWidget*)> act)
{
    // Polls at every pass of the event loop, since Qt Test may spin it between a
    // press and its release, before the dialog or popup has opened; a dialog is
    // acted on as soon as it is up, rather than a timer's millisecond later.
    auto* poll = new QTimer(qApp);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, waited, act = std::move(act)] {
        // A popup comes first, so a menu opened over a modal dialog is the one acted on.
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        if (!modal && waited->elapsed() < 5000)
            return;
        // Stopped before act runs, because act may spin the event loop itself and a timer still
        // running would call it again.
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start(0);
    return poll;
}

QString WriteJpeg(const QString& path, QSize size, QColor fill)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    // The format is named, so the path's suffix does not choose it.
    image.save(path, "JPG");
    return QDir::toNativeSeparators(path);
}

QString WriteCutOffJpeg(const QString& path)
{
    QImage image(320, 240, QImage::Format_RGB32);
    // A busy pattern compresses badly, so the picture data far outweighs the headers and the cut
    // at half the bytes falls inside it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(whole.left(whole.size() / 2));
    return QDir::toNativeSeparators(path);
}

// The files are really written, and go when the temporary folder is destroyed, so folder must
// outlive the use of these settings.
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

// Unlike SettingsIn, writes nothing: BackFile is a bare name with no folder.
ProjectSettings CanvasSettings()
{
    ProjectSettings s;
    s.BackFile = "back.jpg";
    s.DefColor = "16777215";
    s.DefTrans = "0.5";
    s.DefAlign = "0";
    return s;
}

QStringList Entries(const QString& folder)
{
    // Hidden entries count too, so a leftover dot file shows up.
    QStringList entries = QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    // This order is case-sensitive: B.jpg comes before a.jpg, and an expected list must follow it.
    entries.sort();
    return entries;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty bytes as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

CanvasFixture::CanvasFixture()
{
    openProject(SettingsIn(folder));
    // The mouse helpers send to windowHandle(), which needs the window to have been created, so it
    // is shown before any of them is used.
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
}

QPoint CanvasFixture::at(QPointF twips) const
{
    // 15 twips make a pixel: 1500,750 becomes 100,50 on the back page, then is mapped to the
    // window's coordinates.
    const QPoint pixels(qRound(twips.x() / 15), qRound(twips.y() / 15));
    return window->canvas().backPage()->mapTo(window.get(), pixels);
}

// The offset is in pixels from the item's top left corner. An item not shown gives -1,-1, which is
// outside the window.
QPoint CanvasFixture::onItem(const ItemKind& kind, int index, QPoint offset) const
{
    const ShownItem* item = shown(kind, index);
    return item ? window->canvas().items()->mapTo(window.get(), item->rect.topLeft() + offset)
                : QPoint(-1, -1);
}

void CanvasFixture::press(QPoint where, Qt::MouseButton button)
{
    // Sent to the window rather than a widget, so Qt finds the receiver under the point, as for
    // real input.
    QTest::mousePress(window->windowHandle(), button, Qt::NoModifier, where);
}

void CanvasFixture::release(QPoint where, Qt::MouseButton button)
{
    QTest::mouseRelease(window->windowHandle(), button, Qt::NoModifier, where);
}

void CanvasFixture::click(QPoint where, Qt::MouseButton button)
{
    press(where, button);
    release(where, button);
}

void CanvasFixture::doubleClick(QPoint where)
{
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
}

void CanvasFixture::move(QPoint where)
{
    QTest::mouseMove(window->windowHandle(), where);
}

// Two clicks with a move between them, not a drag: the button is up while the item travels.
void CanvasFixture::carry(const ItemKind& kind, int index, QPointF twips)
{
    click(onItem(kind, index));
    move(at(twips));
    click(at(twips));
}

void CanvasFixture::choose(const ItemKind& kind, int index, const char* entry, QPoint offset)
{
    // Armed before the right click, which does not return until the popup has closed.
    const QPointer<QTimer> waiting = WhenModal([this, entry](QWidget* popup) {
        if (!popup)
            return;
        if (QAction* chosen = action(entry))
            chosen->trigger();
        // Ends the popup's own loop, even when no action has that name, so that the click below
        // can return.
        popup->close();
    });
    click(onItem(kind, index, offset), Qt::RightButton);
    // The popup runs inside the release: still waiting now, it never opened.
    QVERIFY2(!waiting, qPrintable(QStringLiteral("no item menu opened for %1").arg(entry)));
}

bool CanvasFixture::carrying() const
{
    return window->editor().carrying();
}

QStringList CanvasFixture::panels() const
{
    QStringList texts;
    // Panels count from 1, so panel 1 is at index 0 of the list.
    for (int panel = 1; panel <= 5; ++panel)
        texts << window->statusPanel(panel)->text();
    return texts;
}
