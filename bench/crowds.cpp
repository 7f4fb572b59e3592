// Crowds: the commands a user gives on a skin of 100 000 and of 200 000 items,
// each on a crowd of items one on top of the other, through the X server:
// the first carry step out of the crowd, an arrow key, undo, redo and Delete
// from the Item menu, each to the end of the main window's paint.
#include "figures.h"
#include "measure.h"
#include "skins.h"
#include "userwindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <array>
#include <cstdio>

namespace {

constexpr std::array kItems{100'000, 200'000};
constexpr int kRounds = 15;

// The commands measured, in the order of a round.
enum Command { kCarryStep, kArrow, kUndo, kRedo, kDelete, kCommands };
constexpr const char* kNames[kCommands] = {"First carry step out of a crowd", "Arrow key",
                                           "Undo (Ctrl+Z) of the arrow key", "Redo (Ctrl+Y)",
                                           "Delete from the Item menu"};

// Each command's milliseconds to the paint, round by round.
using Samples = std::array<std::vector<double>, kCommands>;

// One round on the topmost item at crowd: every command, each undone after, so
// that every round finds the skin as the first did.
bool Round(Driver& driver, UserWindow& user, QPoint crowd, Samples& samples)
{
    const QPoint at = user.onCanvas(driver, crowd);
    // Up into the free band: the carried item hangs from the pointer, and a
    // move onto an item is no step of the carry.
    const QPoint step = user.onCanvas(driver, QPoint(crowd.x() - 4, int(kBand / 15) - 15));
    const auto key = [&driver](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return driver.act(QEvent::KeyPress, [=](RealInput& in) { in.key(k, modifiers); });
    };
    const auto painted = [&](Command command, const Outcome& outcome) {
        const auto ms = outcome.lastPaintMs("frmMain");
        if (ms)
            samples[command].push_back(*ms);
        else
            std::fprintf(stderr, "crowds: no paint after %s\n", kNames[command]);
        return outcome.settled && ms;
    };
    std::size_t before = 0, deleted = 0;
    driver.onProgram([&] { before = user.document.itemCount(); });
    // Picked up with a click, carried a step, put down with a click.
    driver.act(QEvent::MouseButtonRelease, [&](RealInput& in) { in.click(at); });
    bool ok =
        painted(kCarryStep, driver.act(QEvent::MouseMove, [&](RealInput& in) { in.move(step); }));
    driver.act(QEvent::MouseButtonRelease, [&](RealInput& in) { in.click(step); });
    ok = painted(kArrow, key(Qt::Key_Right)) && ok;
    ok = painted(kUndo, key(Qt::Key_Z, Qt::ControlModifier)) && ok;
    ok = painted(kRedo, key(Qt::Key_Y, Qt::ControlModifier)) && ok;
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    // The Item menu pops up at the right button's release; D chooses Delete.
    driver.act(QEvent::MouseButtonRelease, [&](RealInput& in) { in.click(at, Qt::RightButton); });
    ok = painted(kDelete, key(Qt::Key_D)) && ok;
    driver.onProgram([&] { deleted = user.document.itemCount(); });
    key(Qt::Key_Z, Qt::ControlModifier);
    if (deleted + 1 != before)
        std::fprintf(stderr, "crowds: %zu items after a delete from %zu\n", deleted, before);
    return ok && deleted + 1 == before;
}

} // namespace

int RunCrowds(const QStringList&)
{
    QTemporaryDir folder;
    std::vector<QString> paths;
    for (int items : kItems)
        paths.push_back(WriteSkin(folder, QStringLiteral("crowd%1").arg(items),
                                  [items](SkinDocument& document) { AddItems(document, items); }));
    // One above the other, each on a skin of its own, driven in turn.
    UserWindow small(QPoint(40, 30)), large(QPoint(40, 530));
    UserWindow* users[] = {&small, &large};
    Samples samples[kItems.size()];
    const int code = RunDriven([&](Driver& driver) {
        driver.settle();
        const auto activate = [&](UserWindow& user) {
            driver.onProgram([&user] { user.window->activateWindow(); });
            driver.settle();
        };
        for (std::size_t size = 0; size < kItems.size(); ++size) {
            activate(*users[size]);
            if (!users[size]->open(driver, paths[size]).settled)
                return 1;
        }
        bool ok = true;
        for (int round = 0; round < kRounds; ++round)
            for (std::size_t size = 0; size < kItems.size(); ++size) {
                activate(*users[size]);
                // A crowd of the top row of AddItems' grid, another each round.
                const QPoint crowd(12 * (4 + round * 7 % 30) + 3, int(kBand / 15) + 3);
                ok = Round(driver, *users[size], crowd, samples[size]) && ok;
            }
        return ok ? 0 : 1;
    });
    if (code != 0)
        std::fprintf(stderr, "crowds: a command did not do what it does\n");
    for (int command = 0; command < kCommands; ++command) {
        const std::vector<double>& at100k = samples[0][command];
        const std::vector<double>& at200k = samples[1][command];
        const double median = Median(at100k);
        Row(QStringLiteral("%1, 100 000 items").arg(QLatin1String(kNames[command])),
            QStringLiteral("< 4 ms"), MsQuartiles(Quartiles(at100k), 2), code == 0 && median < 4,
            QStringLiteral("to the end of the main window's paint; %1 rounds").arg(at100k.size()));
        const double ratio = Median(at200k) / median;
        Row(QStringLiteral("%1, 200 000 / 100 000 items").arg(QLatin1String(kNames[command])),
            QStringLiteral("<= 1.5"), Fixed(ratio), code == 0 && ratio <= 1.5,
            QStringLiteral("%1 at 200 000 items, in turn with 100 000")
                .arg(MsQuartiles(Quartiles(at200k), 2)));
    }
    Note(QStringLiteral("Crowds: on Xvfb, two main windows with the program's own menus, on skins "
                        "opened through the chooser, a crowd of 50 and of 100 items on each spot "
                        "of a grid; every command a key or a button of the X server's XTest "
                        "extension (the carry step a pointer move from the top row's crowd up into "
                        "the free band), timed to the end "
                        "of the main window's last paint before the program waits for input "
                        "again, and undone after. The windows take turns round by round."));
    return code;
}
