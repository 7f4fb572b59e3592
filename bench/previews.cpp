// Previews: View > Preview INI of a skin of 100 000 items to its first paint
// and a step of scrolling it, and the memory the previews leave once closed,
// through the X server.
#include "figures.h"
#include "measure.h"
#include "skins.h"
#include "userwindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The openings counted, without the warm-up: ten are made and nine timed. Scroll steps are kept
// from all ten, so a full run has 100 of them.
constexpr int kItems = 100'000, kOpenings = 9, kScrolls = 10;

QString WriteLarge(const QTemporaryDir& folder)
{
    return WriteSkin(folder, QStringLiteral("large"),
                     [](SkinDocument& document) { AddItems(document, kItems); });
}

// The View menu through its mnemonic, then its entry downs steps below the
// first; the outcome of the Return that chooses it.
Outcome ChooseView(Driver& driver, int downs)
{
    // The inner lambda copies k and modifiers and returns what act gives. The outcomes of Alt+V
    // and of the Down presses are dropped, so the time of opening the menu stays out of the
    // figure.
    const auto key = [&driver](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return driver.act(QEvent::KeyPress, [=](RealInput& in) { in.key(k, modifiers); });
    };
    key(Qt::Key_V, Qt::AltModifier);
    // Entries are reached by counting, so a change in the View menu's order changes what is chosen
    // here. ClosePreview, which compares the class of the window that is up, then reports failure.
    for (int i = 0; i < downs; ++i)
        key(Qt::Key_Down);
    return key(Qt::Key_Return);
}

constexpr int kPreviewSkin = 0, kPreviewIni = 1; // below the View menu's first entry

// Closes the preview that is up with Escape; whether one was.
bool ClosePreview(Driver& driver, const char* preview)
{
    // The class is checked before the key is sent, so Escape does not go to some other window when
    // the expected preview never opened.
    if (UserWindow::modalClass(driver) != preview)
        return false;
    driver.act(QEvent::KeyPress, [](RealInput& in) { in.key(Qt::Key_Escape); });
    // Another modal window still being up counts as a failure too.
    return UserWindow::modalClass(driver).isEmpty();
}

// In a process of its own, whose heap no figure before has grown: VmRSS in kB
// with the skin open, and after both previews have been opened and closed.
int MemoryReading(const QString& path)
{
    UserWindow user;
    // Both stay 0 if the skin does not open. The line is printed even so, and the exit code tells
    // the parent to discard it.
    long before = 0, after = 0;
    const int code = RunDriven([&](Driver& driver) {
        driver.settle();
        if (!user.open(driver, path).settled)
            return 1;
        // Taken with the skin already loaded, so the ratio shows what the previews leave behind
        // and not what the document costs.
        before = StatusKb("VmRSS");
        ChooseView(driver, kPreviewIni);
        // The result is kept rather than acted on: the skin preview is tried in either case, and
        // the reading counts if both closed.
        const bool ini = ClosePreview(driver, "frmINI");
        ChooseView(driver, kPreviewSkin);
        const bool skin = ClosePreview(driver, "frmPreview");
        driver.settle();
        after = StatusKb("VmRSS");
        return ini && skin ? 0 : 1;
    });
    std::printf("%ld %ld\n", before, after);
    return code;
}

} // namespace

// Runs in two roles. Called with "reading" and a path, it is the child that takes one memory
// reading; otherwise it writes the skin, times the INI preview in this process, and then starts
// itself three times in the child role on the same file.
int RunPreviews(const QStringList& args)
{
    if (args.size() == 2 && args[0] == QLatin1String("reading"))
        return MemoryReading(args[1]);
    QTemporaryDir folder;
    const QString path = WriteLarge(folder);

    std::vector<double> shown, scrolled;
    {
        // The window lives in this block alone and is gone before the children start; the samples
        // are declared outside it to outlast it.
        UserWindow user;
        const int code = RunDriven([&](Driver& driver) {
            driver.settle();
            if (!user.open(driver, path).settled)
                return 1;
            for (int opening = 0; opening <= kOpenings; ++opening) {
                // No value means that frmINI did not paint after Return, so the preview did not
                // open and the whole run is given up.
                const auto first = ChooseView(driver, kPreviewIni).lastPaintMs("frmINI");
                if (!first)
                    return 1;
                if (opening > 0) // the first one warms up
                    shown.push_back(*first);
                // A Page Down that brings no paint is left out instead of ending the run, which is
                // why the row reports the number of samples it really has.
                for (int scroll = 0; scroll < kScrolls; ++scroll)
                    if (const auto step = driver
                                              .act(QEvent::KeyPress,
                                                   [](RealInput& in) { in.key(Qt::Key_PageDown); })
                                              .lastPaintMs("frmINI"))
                        scrolled.push_back(*step);
                // The preview is modal, so the next Alt+V would not reach the main window while it
                // is still up.
                if (!ClosePreview(driver, "frmINI"))
                    return 1;
            }
            return 0;
        });
        if (code != 0) {
            std::fprintf(stderr, "previews: the INI preview did not open and close\n");
            return 1;
        }
    }
    // Holds exactly kOpenings samples here, since an opening without a paint has already returned
    // above.
    const double first = Median(shown);
    Row(QStringLiteral("Preview INI, 100 000 items"), QStringLiteral("< 60 ms"),
        MsQuartiles(Quartiles(shown), 1), first < 60,
        QStringLiteral("View > Preview INI by its keys (Alt+V, Down, Return) to the end of the "
                       "preview's paint; %1 openings")
            .arg(shown.size()));
    const double step = Median(scrolled);
    Row(QStringLiteral("Preview INI scroll step (Page Down), 100 000 items"),
        QStringLiteral("< 16 ms"), MsQuartiles(Quartiles(scrolled), 2), step < 16,
        QStringLiteral("%1 steps, %2 after each opening").arg(scrolled.size()).arg(kScrolls));

    std::vector<double> ratios;
    QStringList readings;
    for (int child = 0; child < 3; ++child) {
        const ChildRun run =
            RunChild({QCoreApplication::applicationFilePath(), QStringLiteral("previews"),
                      QStringLiteral("reading"), path});
        const QStringList kb = QString::fromStdString(run.output).split(QLatin1Char(' '));
        if (run.exitCode != 0 || kb.size() != 2) {
            std::fprintf(stderr, "previews: a memory reading failed\n");
            return 1;
        }
        // After over before within one child: 200000 kB growing to 210000 gives 1.05. The median
        // of the three ratios is judged, so a single odd child does not decide the row.
        ratios.push_back(kb[1].toDouble() / kb[0].toDouble());
        readings << QStringLiteral("%1 -> %2 MB")
                        .arg(Fixed(kb[0].toDouble() / 1024, 1), Fixed(kb[1].toDouble() / 1024, 1));
    }
    const double ratio = Median(ratios);
    Row(QStringLiteral("Memory after both previews are closed / before, 100 000 items"),
        QStringLiteral("<= 1.10"), Fixed(ratio), ratio <= 1.10,
        QStringLiteral("VmRSS with the skin open, then after Preview INI and Preview Skin were "
                       "opened and closed by their keys, each in a process of its own: %1")
            .arg(readings.join(QStringLiteral(", "))));
    Note(QStringLiteral("Previews: on Xvfb, a real main window with a skin of 100 000 items opened "
                        "through the chooser; every key one of the X server's XTest extension, "
                        "timed to the end of the preview's last paint before the program waits "
                        "for input again."));
    return 0;
}
