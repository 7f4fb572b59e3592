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
    window.show();
    return app.exec();
}
