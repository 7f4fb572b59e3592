// Dialogs: the windows a command opens over a skin, through the X server, each
// to the end of its paint: Preview Skin, Check Skin and Save INI's message.
#include "figures.h"
#include "measure.h"
#include "skins.h"
#include "userwindow.h"

#include "windows/documentcheck.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kOpenings = 9;

Outcome Key(Driver& driver, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The clock starts before the key is sent, so its way through the X server is part of each
    // figure.
    return driver.act(QEvent::KeyPress, [=](RealInput& in) { in.key(key, modifiers); });
}

// Opens windowClass kOpenings times after one unmeasured opening, each by keys
// (the last one timed) and closed by close; the milliseconds to the end of its paint.
std::vector<double> Openings(Driver& driver, const char* windowClass,
                             const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys,
                             Qt::Key close)
{
    std::vector<double> samples;
    // Runs kOpenings + 1 times: with 9, openings 0 to 9, of which number 0 only warms up and at
    // most nine give a sample.
    for (int opening = 0; opening <= kOpenings; ++opening) {
        Outcome outcome;
        for (const auto& [key, modifiers] : keys)
            outcome = Key(driver, key, modifiers);
        // Looks for this class's paints alone, so a repaint of the main window behind the dialog
        // does not count.
        const auto ms = outcome.lastPaintMs(windowClass);
        // Checked before the closing key is sent, which would otherwise go to whatever window has
        // the keyboard. The empty result drops the samples taken so far and makes RunDialogs fail.
        if (UserWindow::modalClass(driver) != windowClass) {
            std::fprintf(stderr, "dialogs: no %s came up\n", windowClass);
            return {};
        }
        if (!ms)
            std::fprintf(stderr, "dialogs: %s came up unpainted\n", windowClass);
        else if (opening > 0)
            samples.push_back(*ms);
        // Waits for the program to settle as well, so that the next opening does not overlap this
        // one's closing.
        Key(driver, close);
    }
    return samples;
}

} // namespace

int RunDialogs(const QStringList&)
{
    // Has to outlive the run: the skins are opened from it and Save INI writes into it, and its
    // destructor removes the files.
    QTemporaryDir folder;
    const auto skin = [&folder](int items) {
        return WriteSkin(folder, QStringLiteral("skin%1").arg(items),
                         [items](SkinDocument& document) { AddItems(document, items); });
    };
    const QString small = skin(1000), medium = skin(10000), large = skin(100000);

    UserWindow user;
    std::vector<double> preview, check[2], save;
    std::size_t found[2] = {};
    std::vector<double> computed[2];
    // Runs on the driver's thread and fills the vectors above by reference. They are read only
    // after RunDriven has joined that thread.
    const int code = RunDriven([&](Driver& driver) {
        driver.settle();
        int i = 0;
        for (const QString& path : {small, medium}) {
            if (!user.open(driver, path).settled)
                return 1;
            // The document belongs to the program's thread, so the check runs there. The call
            // blocks, so both results are in place before the first F7.
            driver.onProgram([&] {
                // This first check is outside the samples and, like opening 0, warms up what
                // follows.
                found[i] = CheckDocument(user.document).findings.size();
                computed[i] = SamplesMs(kOpenings, [&] { (void)CheckDocument(user.document); });
            });
            // The index moves on only here, after found and computed were filled: 0 is the skin of
            // 1000 items, 1 that of 10 000.
            check[i++] = Openings(driver, "frmCheck", {{Qt::Key_F7, {}}}, Qt::Key_Escape);
        }
        // Over the skin of 10 000 items, open now.
        preview = Openings(driver, "frmPreview",
                           {{Qt::Key_V, Qt::AltModifier}, {Qt::Key_Return, {}}}, Qt::Key_Escape);
        if (!user.open(driver, large).settled)
            return 1;
        // File > Save INI by its mnemonics; its message says it is saved.
        save = Openings(driver, "QMessageBox", {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_S, {}}},
                        Qt::Key_Return);
        return 0;
    });
    // Stops before any row is printed, so that no median is taken of an empty vector. A vector is
    // empty when its dialog did not come up or never painted in a measured opening.
    if (code != 0 || preview.empty() || check[0].empty() || check[1].empty() || save.empty()) {
        std::fprintf(stderr, "dialogs: a dialog did not come up through its keys\n");
        return 1;
    }
    // The limit stands twice in each row, as text and in the comparison with the median; change
    // both together.
    Row(QStringLiteral("Preview Skin, 10 000 items"), QStringLiteral("< 35 ms"),
        MsQuartiles(Quartiles(preview), 1), Median(preview) < 35,
        QStringLiteral("View > Preview Skin by its keys (Alt+V, Return) to the end of its paint; "
                       "%1 openings")
            .arg(preview.size()));
    // In the order the skins were opened above, as check, found and computed are indexed alike.
    const int items[] = {1000, 10000};
    for (int i = 0; i < 2; ++i)
        Row(QStringLiteral("Check Skin, %1 items").arg(items[i]), QStringLiteral("< 50 ms"),
            MsQuartiles(Quartiles(check[i]), 1), Median(check[i]) < 50,
            QStringLiteral("Tools > Check Skin by its key (F7) to the end of the paint of its "
                           "list of %1 findings; %2 openings. The check alone (skin text, reading "
                           "it as the console, pictures, widths, findings), in process: %3")
                .arg(found[i])
                .arg(check[i].size())
                .arg(MsQuartiles(Quartiles(computed[i]), 1)));
    Row(QStringLiteral("Save INI, 100 000 items"), QStringLiteral("< 60 ms"),
        MsQuartiles(Quartiles(save), 1), Median(save) < 60,
        QStringLiteral("File > Save INI by its keys (Alt+F, S) into a temporary folder, to the end "
                       "of the paint of its message, answered with Return; %1 saves")
            .arg(save.size()));
    Note(QStringLiteral("Dialogs: on Xvfb, a real main window with skins opened through the "
                        "chooser; every key one of the X server's XTest extension, timed to the "
                        "end of the dialog's last paint before the program waits for input "
                        "again, the dialog closed with Escape (the message with Return)."));
    // A missed limit shows in its row only; the exit code tells just whether the dialogs could be
    // measured.
    return 0;
}
