#include "frmcheck.h"

#include "artwork.h"
#include "controls.h"
#include "qtforms/qtforms.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <utility>

namespace {

enum Column { LineColumn, WhatColumn, SentenceColumn, ColumnCount };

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

// The findings as rows, or the clean skin's one row. A row's texts are made as the view
// asks for them, that is for the rows it shows: a large skin has thousands.
} // namespace

class FindingsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setFindings(const std::vector<SkinFinding>& findings)
    {
        beginResetModel();
        m_findings = findings;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : qMax(1, int(m_findings.size()));
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (m_findings.empty())
            return role == Qt::DisplayRole && index.column() == SentenceColumn ? kClean
                                                                               : QVariant();
        const SkinFinding& finding = m_findings[std::size_t(index.row())];
        if (role == kLineRole)
            return finding.line;
        const bool sentence = index.column() == SentenceColumn;
        if (role == Qt::ToolTipRole && sentence)
            return FromUtf8(finding.sentence);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case LineColumn:
            return finding.line ? QString::number(finding.line) : QString();
        case WhatColumn:
            return OneLine(finding.what);
        default:
            return FromUtf8(finding.sentence);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const QString kHeaders[ColumnCount] = {
            QStringLiteral("Line"), QStringLiteral("Concerns"), QStringLiteral("Finding")};
        return section >= 0 && section < ColumnCount ? kHeaders[section] : QVariant();
    }

private:
    std::vector<SkinFinding> m_findings;
};

namespace {

// Paints a row's cells as the style does, but lays out only what a cell shows: the style
// lays out a cell's whole text to elide it, and the findings' sentences are long.
class FindingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QString text = std::exchange(cell.text, QString());
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        if (text.isEmpty())
            return;
        // The style's own margins about a cell's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect box = cell.rect.adjusted(margin, 0, -margin, 0);
        const QPalette::ColorGroup group =
            !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                  : QPalette::Inactive;
        const bool selected = cell.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(
            cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(box, int(cell.displayAlignment) | Qt::TextSingleLine,
                          ElidedText(text, QFontMetrics(cell.font), box.width()));
        painter->restore();
    }
};

// The list of findings. Qt repaints an item view whole when it gains or loses the focus
// and when its window becomes active or inactive: the dialog comes up painted before the
// window system makes it active, and painting the list again costs as much as its first
// paint. Only the current row shows the focus, and the rows show the window's activity
// only where the palette's active and inactive colours differ.
class FindingsList final : public QTreeView {
public:
    explicit FindingsList(QWidget* parent) : QTreeView(parent)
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
            model()->rowCount() > 0) {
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
        return QTreeView::eventFilter(watched, event);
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
    m_rows = new FindingsModel(this);
    lstFindings->setModel(m_rows);
    lstFindings->setItemDelegate(new FindingDelegate(lstFindings));
    lstFindings->setRootIsDecorated(false);
    lstFindings->setItemsExpandable(false);
    lstFindings->setUniformRowHeights(true);
    lstFindings->setAllColumnsShowFocus(true);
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

    connect(lstFindings->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmCheck::showCurrent);
    connect(lstFindings->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmCheck::tellSelected);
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
    m_rows->setFindings(findings);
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
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            cells << m_rows->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QStringLiteral("\r\n"));
}

void frmCheck::showCurrent()
{
    QModelIndex row = lstFindings->currentIndex();
    if (!row.isValid())
        row = m_rows->index(0, 0);
    lblFinding->setText(row.siblingAtColumn(SentenceColumn).data().toString());
}

void frmCheck::tellSelected()
{
    const QModelIndexList selected = lstFindings->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int line = selected.front().data(kLineRole).toInt();
    if (line > 0)
        emit findingActivated(line);
}

void frmCheck::copyRows()
{
    QGuiApplication::clipboard()->setText(rowsText());
}
