#pragma once

#include "document/skindocument.h"
#include "scriptedplatform.h"
#include "windows/frmmain.h"

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

struct ShownItem;

// A real main window over a document and a scripted platform.
struct MainWindowFixture {
    SkinDocument document;
    ScriptedPlatform platform;
    std::unique_ptr<frmMain> window;

    MainWindowFixture();
    ~MainWindowFixture();

    QAction* action(const char* name) const;
    void trigger(const char* name);

    // Applies the settings as the properties dialog's OK would, opening the project.
    void openProject(const ProjectSettings& settings);
    // Changes the settings straight in the document, as a test's set-up.
    void editSettings(const std::function<void(ProjectSettings&)>& edit);

    // The item as the canvas shows it; nullptr when it shows none.
    const ShownItem* shown(const ItemKind& kind, int index) const;
    // The id of the item of that kind and index; none when there is none.
    ItemId idOf(const ItemKind& kind, int index) const;

    // Decodes pictures for a properties dialog as the window's own does.
    frmProp::PictureLoader pictureLoader() const;
};

// A shown main window with a project open, driven through its QWindow so that
// Qt routes each mouse event to the widget under the pointer.
struct CanvasFixture : MainWindowFixture {
    QTemporaryDir folder;

    CanvasFixture();

    // Window coordinates of a canvas point given in twips.
    QPoint at(QPointF twips) const;
    // Window coordinates of a point inside an item's box.
    QPoint onItem(const ItemKind& kind, int index, QPoint offset = QPoint(3, 3)) const;

    void press(QPoint where, Qt::MouseButton button = Qt::LeftButton);
    void release(QPoint where, Qt::MouseButton button = Qt::LeftButton);
    void click(QPoint where, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPoint where);
    void move(QPoint where);

    // Picks the item up with a click, carries it to twips (its top-left corner)
    // and puts it down with a second click.
    void carry(const ItemKind& kind, int index, QPointF twips);
    // Right-clicks the item (at offset inside it) and chooses the entry of its popup menu.
    void choose(const ItemKind& kind, int index, const char* entry,
                QPoint offset = QPoint(3, 3));

    bool carrying() const;
    QStringList panels() const;
};

// Runs act on the modal dialog (or popup menu) that the next call opens; the
// timer waits for it while it lives.
// The current item's kind name and index; empty and 0 when there is none.
std::string CurrentKind(const SkinDocument& document);
std::int16_t CurrentIndex(const SkinDocument& document);

QPointer<QTimer> WhenModal(std::function<void(QWidget*)> act);

// Writes a small JPEG picture of the given size and gives its path.
QString WriteJpeg(const QString& path, QSize size = QSize(64, 48), QColor fill = Qt::darkBlue);

// Writes the first half of a JPEG picture full of detail, as a download cut off
// midway leaves it: its header is whole, its picture data is not. Gives its path.
QString WriteCutOffJpeg(const QString& path);

// Settings of a project in folder with a background picture written there.
ProjectSettings SettingsIn(const QTemporaryDir& folder, bool withLaunch = true);
// Settings naming a background "back.jpg" that a canvas's own loader draws,
// with white, half-transparent, left-aligned new texts.
ProjectSettings CanvasSettings();

// The names in a folder, hidden ones too, sorted.
QStringList Entries(const QString& folder);

// Reads a whole file as bytes.
QByteArray ReadFile(const QString& path);
