#include "startup.h"

#include "filesizesignal.h"
#include "fontconfigwarmup.h"

#include "document/skindocument.h"
#include "windows/artwork.h"
#include "windows/deferrediconstyle.h"
#include "windows/freedmemory.h"
#include "windows/frmmain.h"
#include "windows/qtplatform.h"

#include "version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

#include <cstdio>

namespace {

constexpr const char* kUsage = "Usage: tavel [skin.ini]\n";

CommandLine Refused(const QString& problem)
{
    return {CommandLine::Action::Refuse, {}, problem};
}

} // namespace

CommandLine ReadCommandLine(const QStringList& arguments)
{
    CommandLine command;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (argument == QLatin1String("--help"))
                return {CommandLine::Action::Help, {}, {}};
            if (argument == QLatin1String("--version"))
                return {CommandLine::Action::Version, {}, {}};
            return Refused(QStringLiteral("unknown option ") + argument);
        } else if (!command.file.isEmpty()) {
            return Refused(QStringLiteral("only one skin.ini can be opened at a time"));
        } else {
            command.file = argument;
        }
    }
    return command;
}

int RunTavel(int argc, char* argv[], const std::function<void()>& beforeShow)
{
    IgnoreFileSizeSignal();
    ShareThreadHeaps();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = ReadCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
        std::fputs(kUsage, stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("Tavel %d.%d.%d\n", kVersionMajor, kVersionMinor, kVersionPatch);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "tavel: %s\n%s", qPrintable(command.problem), kUsage);
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    FontconfigWarmUp fonts;
    // Qt reads options of its own from a command line; Tavel's holds none of them.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    fonts.finish(); // before the window asks for its first font
    // Before the window: its menu bar asks the style for the overflow icon as it is made.
    // Over the style Qt chose, which QT_STYLE_OVERRIDE may name.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name()));
    QApplication::setApplicationName(QStringLiteral("Tavel"));
    QApplication::setWindowIcon(ProgramIcon());

    SkinDocument document;
    QtPlatform platform;
    frmMain window(document, platform);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    // A skin.ini to open, as the desktop entry passes it.
    if (!command.file.isEmpty())
        window.openSkin(QDir::toNativeSeparators(QFileInfo(command.file).absoluteFilePath()));
    if (beforeShow)
        beforeShow();
    window.show();
    return app.exec();
}
