#include "frmcheck.h"

#include "artwork.h"
#include "controls.h"
#include "qtforms/qtforms.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

enum Column { LineColumn, WhatColumn, SentenceColumn };

// The line a row's finding concerns, kept with the row; 0 for none.
constexpr int kLineRole = Qt::UserRole;

const QString kClean = QStringLiteral("The console will show this skin as you made it.");

// The finding whose line number is widest in the font: the sum of its digits' advances.
std::size_t WidestLine(const std::vector<SkinFinding>& findings, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double digits[10];
    for (int d = 0; d < 10; ++d)
        digits[d] = metrics.horizontalAdvance(QChar(u'0' + d));
    std::size_t widest = 0;
    double widestWidth = -1;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        double width = 0;
        for (int line = findings[i].line; line > 0; line /= 10)
            width += digits[line % 10];
        if (width > widestWidth) {
            widest = i;
            widestWidth = width;
        }
    }
    return widest;
}

// The list of findings. Qt repaints an item view whole when it gains or loses the focus
// and when its window becomes active or inactive: the dialog comes up painted before the
// window system makes it active, and painting the list again costs as much as its first
// paint. Only the current row shows the focus, and the rows show the window's activity
// only where the palette's active and inactive colours differ.
class FindingsList final : public QTreeWidget {
public:
    explicit FindingsList(QWidget* parent) : QTreeWidget(parent)
    {
        viewport()->installEventFilter(this);
        header()->viewport()->installEventFilter(this);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractScrollArea::focusInEvent(event);
        // The keys start from the first row, where the list stays scrolled, as Qt's own does.
        if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason &&
            topLevelItemCount() > 0) {
            const bool scrolls = hasAutoScroll();
            setAutoScroll(false);
            selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
            setAutoScroll(scrolls);
        }
        updateCurrentRow();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QAbstractScrollArea::focusOutEvent(event);
        updateCurrentRow();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool activation =
            event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
        if (activation && palette().isEqual(QPalette::Active, QPalette::Inactive))
            return true;
        return QTreeWidget::eventFilter(watched, event);
    }

private:
    void updateCurrentRow()
    {
        const QRect cell = visualRect(currentIndex());
        if (cell.isValid())
            viewport()->update(0, cell.top(), viewport()->width(), cell.height());
    }
};

} // namespace

frmCheck::frmCheck(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCheck"));
    setWindowTitle(QStringLiteral("Check Skin"));
    setWindowIcon(ProgramIcon());
    setFont(DialogFont());

    lblFindings = MakeLabel(this, "lblFindings", QStringLiteral("&Findings:"));
    lstFindings = Named(new FindingsList(this), "lstFindings");
    lstFindings->setRootIsDecorated(false);
    lstFindings->setItemsExpandable(false);
    lstFindings->setUniformRowHeights(true);
    lstFindings->setAllColumnsShowFocus(true);
    lstFindings->setHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Concerns"), QStringLiteral("Finding")});
    lstFindings->header()->setStretchLastSection(true);
    lstFindings->setAccessibleName(QStringLiteral("Findings"));
    lblFindings->setBuddy(lstFindings);
    // The selected row's sentence in full, wrapped: the list shows one line of each.
    lblFinding = MakeLabel(this, "lblFinding", QString());
    lblFinding->setWordWrap(true);
    lblFinding->setMinimumHeight(3 * lblFinding->fontMetrics().lineSpacing());
    lblFinding->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblFinding->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblFinding->setAccessibleName(QStringLiteral("Selected finding"));
    cmdCopy = Named(new QPushButton(QStringLiteral("&Copy"), this), "cmdCopy");
    cmdCopy->setAutoDefault(false);
    cmdCopy->setAccessibleDescription(QStringLiteral("Copies every row as text"));
    cmdClose = Named(new QPushButton(QStringLiteral("Close"), this), "cmdClose");
    cmdClose->setAutoDefault(false);

    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    addAction(copy);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFindings);
    layout->addWidget(lstFindings, 1);
    layout->addWidget(lblFinding);
    layout->addLayout(buttons);
    resize(TwipsRect(0, 0, 10500, 5400).size());

    setTabOrder(lstFindings, cmdCopy);
    setTabOrder(cmdCopy, cmdClose);

    connect(lstFindings, &QTreeWidget::currentItemChanged, this, &frmCheck::showCurrent);
    connect(lstFindings, &QTreeWidget::itemSelectionChanged, this, &frmCheck::tellSelected);
    connect(copy, &QAction::triggered, this, &frmCheck::copyRows);
    connect(cmdCopy, &QPushButton::clicked, this, &frmCheck::copyRows);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    showFindings({});
    lstFindings->setFocus();
}

void frmCheck::prepareWindow()
{
    ensurePolished();
    layout()->activate();
    winId();
}

void frmCheck::showFindings(const std::vector<SkinFinding>& findings)
{
    lstFindings->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(findings.size()));
    for (const SkinFinding& finding : findings) {
        const QString sentence = FromUtf8(finding.sentence);
        auto* row = new QTreeWidgetItem({finding.line ? QString::number(finding.line) : QString(),
                                         OneLine(finding.what), sentence});
        row->setData(LineColumn, kLineRole, finding.line);
        row->setToolTip(SentenceColumn, sentence);
        rows << row;
    }
    if (rows.isEmpty())
        rows << new QTreeWidgetItem({QString(), QString(), kClean});
    lstFindings->addTopLevelItems(rows);
    fitLineColumn(findings);
    lstFindings->setColumnWidth(WhatColumn, TwipsToPixels(2400));
    showCurrent();
}

// As resizeColumnToContents would, but for every row and measuring the widest alone: the view
// measures a thousand rows through the delegate, which takes longer than the check itself.
void frmCheck::fitLineColumn(const std::vector<SkinFinding>& findings)
{
    lstFindings->ensurePolished();
    const QModelIndex widest =
        lstFindings->model()->index(int(WidestLine(findings, lstFindings->font())), LineColumn);
    QHeaderView* header = lstFindings->header();
    header->resizeSection(LineColumn, qMax(lstFindings->sizeHintForIndex(widest).width(),
                                           header->sectionSizeHint(LineColumn)));
}

QString frmCheck::rowsText() const
{
    QStringList rows;
    for (int i = 0; i < lstFindings->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lstFindings->topLevelItem(i);
        rows << QStringList{row->text(LineColumn), row->text(WhatColumn), row->text(SentenceColumn)}
                    .join(QLatin1Char('\t'));
    }
    return rows.join(QStringLiteral("\r\n"));
}

void frmCheck::showCurrent()
{
    const QTreeWidgetItem* row = lstFindings->currentItem();
    if (!row)
        row = lstFindings->topLevelItem(0);
    lblFinding->setText(row ? row->text(SentenceColumn) : QString());
}

void frmCheck::tellSelected()
{
    const QList<QTreeWidgetItem*> selected = lstFindings->selectedItems();
    if (selected.isEmpty())
        return;
    const int line = selected.front()->data(LineColumn, kLineRole).toInt();
    if (line > 0)
        emit findingActivated(line);
}

void frmCheck::copyRows()
{
    QGuiApplication::clipboard()->setText(rowsText());
}
