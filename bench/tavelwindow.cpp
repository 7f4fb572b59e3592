// Tavel's start-up for the start-up figure: the main window built and shown
// exactly as src/app/main.cpp does (keep the two in step), reporting its first expose.
#include "exposed.h"

#include "document/skindocument.h"
#include "windows/artwork.h"
#include "windows/frmmain.h"
#include "windows/qtplatform.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavel"));
    QApplication::setWindowIcon(ProgramIcon());

    SkinDocument document;
    QtPlatform platform;
    frmMain window(document, platform);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    ReportFirstExpose();
    window.show();
    return app.exec();
}
