// Recorded: figures that must stay within 10 % of a run recorded earlier, set
// against the code of that run on this machine, now: the machine's speed drifts
// from hour to hour, so a figure is compared with what the recorded run's own
// benchmark measures beside it, in turn, the same way.
#include "figures.h"
#include "measure.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace {

// The commit whose run the figures were recorded from, as build.sh builds it.
const QString kRecordedCommit = QStringLiteral("fa318e1");
// Five rounds left the undo's ratio, a fraction of a millisecond each side, to swing by a third.
constexpr int kRounds = 9;

// One figure: the arguments of a tavel_bench that measure it, for this code and for the
// recorded run's, and the row that gives it; no row: the output is a reading of kB.
struct Compared {
    QString figure;
    QStringList args;
    QString row;
    QStringList recordedArgs;
    QString recordedRow;
    QString unit;
    double scale = 1; // the figure from what is measured
};

// The leading number of the measured column of the row named figure, or of the whole output.
std::optional<double> Measured(const std::string& output, const QString& figure)
{
    const QString text = QString::fromStdString(output);
    QString measured = text.trimmed();
    if (!figure.isEmpty()) {
        measured.clear();
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            if (cells.size() > 3 && cells[0] == QLatin1String("row") && cells[1] == figure)
                measured = cells[3];
        }
    }
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("^[0-9]+(\\.[0-9]+)?")).match(measured);
    if (!number.hasMatch())
        return std::nullopt;
    return number.captured().toDouble();
}

std::optional<double> Measure(const QString& program, const QStringList& args, const QString& row)
{
    const ChildRun run = RunChild(QStringList{program} + args);
    return run.exitCode == 0 ? Measured(run.output, row) : std::nullopt;
}

QString Values(const std::vector<double>& values, const QString& unit)
{
    QStringList texts;
    for (double value : values)
        texts << Fixed(value, 3);
    return texts.join(QStringLiteral(", ")) + unit;
}

} // namespace

int RunRecorded(const QStringList&)
{
    const QString recorded = qEnvironmentVariable("TAVEL_BENCH_RECORDED");
    if (recorded.isEmpty()) {
        std::fprintf(stderr, "recorded: TAVEL_BENCH_RECORDED names no benchmark of the recorded "
                             "run\n");
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const auto reading = [](const QString& what, int items) {
        return QStringList{QStringLiteral("items"), QStringLiteral("reading"), what,
                           QString::number(items)};
    };
    // The recorded run counted resident memory as a whole (VmRSS), as items-vmrss does here.
    const Compared figures[] = {
        {QStringLiteral("Carry move, 20000 items / 1 item"),
         {QStringLiteral("items"), QStringLiteral("carry")},
         QStringLiteral("Carry move, 20000 items / 1 item (in process)"),
         {QStringLiteral("items"), QStringLiteral("carry")},
         QStringLiteral("Carry move, 20000 items / 1 item"),
         QString()},
        {QStringLiteral("Memory per item, 2000 items"),
         reading(QStringLiteral("items-vmrss"), 2000), QString(),
         reading(QStringLiteral("items"), 2000), QString(), QStringLiteral(" KB"), 1.0 / 2000},
        {QStringLiteral("Memory per item, 20000 items"),
         reading(QStringLiteral("items-vmrss"), 20000), QString(),
         reading(QStringLiteral("items"), 20000), QString(), QStringLiteral(" KB"), 1.0 / 20000},
        {QStringLiteral("Undo of a move, 2 000 items"),
         {QStringLiteral("items"), QStringLiteral("undo")},
         QStringLiteral("Undo of a move, 2 000 items (in process)"),
         {QStringLiteral("items"), QStringLiteral("undo")},
         QStringLiteral("Undo of a move, 2 000 items"),
         QStringLiteral(" ms")},
        {QStringLiteral("Open skin.ini of 10 000 items, to the repaint"),
         {QStringLiteral("opening"), QStringLiteral("inprocess")},
         QStringLiteral("Open skin.ini of 10 000 items, to the repaint (in process)"),
         {QStringLiteral("opening")},
         QStringLiteral("Open skin.ini of 10 000 items"),
         QStringLiteral(" ms")},
        {QStringLiteral("Preview Skin, 10 000 items, to its first paint"),
         {QStringLiteral("items"), QStringLiteral("preview")},
         QStringLiteral("Preview Skin, 10 000 items, to its first paint (in process)"),
         {QStringLiteral("items"), QStringLiteral("preview")},
         QStringLiteral("Preview Skin, 10 000 items"),
         QStringLiteral(" ms")},
    };
    int failed = 0;
    for (const Compared& figure : figures) {
        std::vector<double> ours, theirs;
        for (int round = 0; round < kRounds; ++round) {
            const std::optional<double> a = Measure(self, figure.args, figure.row);
            const std::optional<double> b =
                Measure(recorded, figure.recordedArgs, figure.recordedRow);
            if (!a || !b) {
                std::fprintf(stderr, "recorded: %s was not measured\n", qPrintable(figure.figure));
                ++failed;
                break;
            }
            ours.push_back(*a * figure.scale);
            theirs.push_back(*b * figure.scale);
        }
        if (ours.size() != std::size_t(kRounds))
            continue;
        const double ratio = Median(ours) / Median(theirs);
        Row(QStringLiteral("%1, this code / the recorded run's (in process)").arg(figure.figure),
            QStringLiteral("<= 1.10"), Fixed(ratio), ratio <= 1.10,
            QStringLiteral("this code %1; the code of the recorded run (%2) %3; %4 rounds, each "
                           "measured in turn by the two benchmarks, each in a process of its own")
                .arg(Values(ours, figure.unit), kRecordedCommit, Values(theirs, figure.unit))
                .arg(kRounds));
    }
    Note(QStringLiteral("Recorded: the figures that are to stay within 10 % of the run recorded "
                        "at commit %1, measured by this code's benchmark and by that commit's "
                        "own, built by ./build.sh bench, in turn on the same X server.")
             .arg(kRecordedCommit));
    return failed == 0 ? 0 : 1;
}
