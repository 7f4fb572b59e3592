#pragma once

#include "document/skindocument.h"
#include "scriptedplatform.h"
#include "windows/frmmain.h"

#include <QAction>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class ItemLabel;

// A real main window over a document and a scripted platform.
struct MainWindowFixture {
    SkinDocument document;
    ScriptedPlatform platform;
    std::unique_ptr<frmMain> window;

    MainWindowFixture();
    ~MainWindowFixture();

    QAction* action(const char* name) const;
    void trigger(const char* name);

    // Stores the settings as the properties dialog would and opens the project.
    void openProject(const ProjectSettings& settings);

    ItemLabel* label(const ItemKind& kind, int index) const;
};

// Runs act on the modal dialog (or popup menu) that the next call opens.
void WhenModal(std::function<void(QWidget*)> act);

// Writes a small JPEG picture of the given size and gives its path.
QString WriteJpeg(const QString& path, QSize size = QSize(64, 48), QColor fill = Qt::darkBlue);

// Settings of a project in folder with a background picture written there.
ProjectSettings SettingsIn(const QTemporaryDir& folder, bool withLaunch = true);

// Reads a whole file as bytes.
QByteArray ReadFile(const QString& path);
