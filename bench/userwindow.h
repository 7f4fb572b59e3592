#pragma once

#include "driven.h"

#include "document/skindocument.h"
#include "windows/frmmain.h"
#include "windows/qtplatform.h"

#include <QString>

#include <memory>

// Tavel's main window as the program makes it, with the real dialogs and
// message boxes, shown and active; driven through the X server.
struct UserWindow {
    SkinDocument document;
    QtPlatform platform;
    std::unique_ptr<frmMain> window;

    // At that place on the screen.
    explicit UserWindow(QPoint topLeft = QPoint(40, 40));
    ~UserWindow();

    // The class of the modal window on top, "" when there is none.
    static QByteArray modalClass(Driver& driver);
    // Answers each message box that is up with Return, as a user reads and closes it.
    static bool answerMessages(Driver& driver);
    // File > Open through its shortcut and the chooser, the path typed into it; the
    // outcome of the Return that accepts it. Message boxes after it are answered.
    Outcome open(Driver& driver, const QString& path);
    // The screen position of a canvas point in pixels.
    QPoint onCanvas(Driver& driver, QPoint pixels);
};
