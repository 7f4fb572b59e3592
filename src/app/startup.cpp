#include "startup.h"

#include "filesizesignal.h"
#include "fontconfigwarmup.h"

#include "document/skindocument.h"
#include "windows/artwork.h"
#include "windows/frmmain.h"
#include "windows/qtplatform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

int RunTavel(int argc, char* argv[], const std::function<void()>& beforeShow)
{
    IgnoreFileSizeSignal();
    FontconfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.finish(); // before the window asks for its first font
    QApplication::setApplicationName(QStringLiteral("Tavel"));
    QApplication::setWindowIcon(ProgramIcon());

    SkinDocument document;
    QtPlatform platform;
    frmMain window(document, platform);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    // tavel [FILE]: a skin.ini to open, as the desktop entry passes it.
    const QStringList arguments = QApplication::arguments().mid(1);
    if (!arguments.isEmpty())
        window.openSkin(QDir::toNativeSeparators(QFileInfo(arguments.constFirst()).absoluteFilePath()));
    if (beforeShow)
        beforeShow();
    window.show();
    return app.exec();
}
