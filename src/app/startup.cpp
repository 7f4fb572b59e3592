#include "startup.h"

#include "document/skindocument.h"
#include "windows/artwork.h"
#include "windows/frmmain.h"
#include "windows/qtplatform.h"

#include <QApplication>
#include <QScreen>

int RunTavel(int argc, char* argv[], const std::function<void()>& beforeShow)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavel"));
    QApplication::setWindowIcon(ProgramIcon());

    SkinDocument document;
    QtPlatform platform;
    frmMain window(document, platform);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    if (beforeShow)
        beforeShow();
    window.show();
    return app.exec();
}
