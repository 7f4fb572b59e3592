/*
 * Shows long read-only text with selection, keyboard and mouse movement, and support for assistive
 * tools. The text is cut into blocks, each a line or a piece of a very long line, and a block is
 * laid out into rows only when something needs it. The scroll position is a block and row rather
 * than a pixel height, so the total height is never computed. Input handlers find a text offset
 * and pass it to moveCursor, which selects and scrolls; painting then walks the blocks in sight
 * and trims the cached layouts. A change of text, font or width must discard those layouts.
 */
#include "readonlytextview.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

// The margin QTextDocument keeps around its text, so the box looks as a plain text box does.
constexpr qreal kMargin = 4;

// Wrapping at word boundaries looks through the rest of a line for each row it
// makes, so a line without blanks costs the square of its length: a few
// milliseconds at this length, minutes at a megabyte. Longer lines are laid out
// in pieces of this length, wrapped anywhere.
constexpr qsizetype kLongestWordWrappedLine = 10000;

// Layouts kept beyond those in sight; a screenful needs a few dozen.
constexpr std::size_t kKeptLayouts = 256;

// Time between scrolled rows while a drag is held outside the box: 50 ms gives about 20 rows a
// second.
constexpr int kDragScrollMs = 50;

// The box for assistive tools: its text, caret, selection and where each character shows.
class ReadOnlyTextViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role is that of an editable text, since that is how tools recognise a text box with a
    // caret; state() adds that it is read-only.
    explicit ReadOnlyTextViewAccessible(ReadOnlyTextView* view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Tools find the text functions through this cast; without it they would see a plain
        // widget.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? view()->toPlainText() : QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override
    {
        // There is at most one selection, at index 0. Other indexes, and an empty selection,
        // report 0 to 0.
        const bool any = index == 0 && selectionCount() == 1;
        *start = any ? int(view()->selectionStart()) : 0;
        *end = any ? int(view()->selectionEnd()) : 0;
    }
    int selectionCount() const override
    {
        return view()->selectionStart() < view()->selectionEnd() ? 1 : 0;
    }
    void addSelection(int start, int end) override { view()->select(start, end); }
    void removeSelection(int index) override
    {
        // Removing the selection collapses it onto the caret, which stays where it is.
        if (index == 0)
            view()->select(view()->cursorPosition(), view()->cursorPosition());
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            view()->select(start, end);
    }
    int cursorPosition() const override { return int(view()->cursorPosition()); }
    void setCursorPosition(int position) override { view()->select(position, position); }
    QString text(int start, int end) const override
    {
        return view()->toPlainText().mid(start, end - start);
    }
    int characterCount() const override { return int(view()->toPlainText().size()); }
    QRect characterRect(int offset) const override
    {
        // The view answers in viewport coordinates, while accessibility wants screen coordinates.
        // An empty rectangle, meaning out of sight, is passed on unmapped.
        const QRect shown = view()->characterRect(offset);
        return shown.isEmpty() ? shown
                               : QRect(view()->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inside = view()->viewport()->mapFromGlobal(point);
        // Points outside the viewport give -1, because offsetAt itself would settle on the nearest
        // row.
        return view()->viewport()->rect().contains(inside) ? int(view()->offsetAt(inside)) : -1;
    }
    void scrollToSubstring(int start, int) override { view()->scrollToShow(start); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset; // one face throughout
        return QString();
    }

private:
    ReadOnlyTextView* view() const { return static_cast<ReadOnlyTextView*>(widget()); }
};

QAccessibleInterface* ReadOnlyTextViewFactory(const QString&, QObject* object)
{
    auto* view = qobject_cast<ReadOnlyTextView*>(object);
    // Returning null for other objects lets Qt go on to its other factories.
    return view ? new ReadOnlyTextViewAccessible(view) : nullptr;
}

} // namespace

ReadOnlyTextView::ReadOnlyTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The static makes the installation happen once per process, however many views are created.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ReadOnlyTextViewFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    // Even an empty text gets one block. The row functions rely on there being at least one, so
    // this must run before anything asks for a row.
    setPlainText(QString());
}

// The cached layouts are destroyed here, where QTextLayout is a complete type.
ReadOnlyTextView::~ReadOnlyTextView() = default;

void ReadOnlyTextView::setPlainText(const QString& text)
{
    // The old text is kept until the end, because the accessibility event reports both what was
    // removed and what replaced it.
    const QString replaced = std::exchange(m_text, text);
    // Built afresh rather than cleared, so that a longer text's index leaves with it;
    // the lines counted as they are found, the text gone through once.
    std::vector<qsizetype> starts;
    m_lineCount = 0;
    for (qsizetype start = 0;;) {
        qsizetype end = m_text.indexOf(u'\n', start);
        // No further newline means the last line, which runs to the end of the text. A text ending
        // in a newline therefore has a last, empty line: "a\n" counts as 2.
        if (end < 0)
            end = m_text.size();
        ++m_lineCount;
        starts.push_back(start);
        // A line of 25000 characters gets blocks starting at 0, 10000 and 20000; one of exactly
        // 10000 stays whole. Only the first of these starts counts as a line.
        for (qsizetype piece = start; end - piece > kLongestWordWrappedLine;) {
            piece += kLongestWordWrappedLine;
            // A piece must not begin with the second half of a surrogate pair, or the character
            // would be torn between two layouts.
            if (m_text.at(piece).isLowSurrogate())
                ++piece;
            starts.push_back(piece);
        }
        if (end == m_text.size())
            break;
        start = end + 1;
    }
    m_blockStarts = std::move(starts);
    // Layouts are cached by block number, and those numbers now mean other text.
    forgetLayouts();
    m_top = Row();
    m_cursor = m_anchor = 0;
    // A negative value means that no column is being held for up and down.
    m_goalX = -1;
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, replaced, m_text);
        QAccessible::updateAccessibility(&event);
    }
}

int ReadOnlyTextView::rowCount(qsizetype lineStart) const
{
    // A long line may span several blocks, so rows are added up until a block ends at a newline or
    // at the end of the text. This lays out each block it passes.
    int rows = 0;
    for (int block = blockOf(lineStart); block < blockCount(); ++block) {
        rows += rowsOf(block);
        const qsizetype end = blockEnd(block);
        if (end == m_text.size() || m_text.at(end) == u'\n')
            break;
    }
    return rows;
}

void ReadOnlyTextView::select(qsizetype anchor, qsizetype cursor)
{
    // Offsets may come from assistive tools, so they are clamped to the text. The anchor may lie
    // after the cursor. Nothing scrolls here; moveCursor does that.
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_cursor = std::clamp<qsizetype>(cursor, 0, m_text.size());
    viewport()->update();
    tellCursorMoved();
}

QString ReadOnlyTextView::selectedText() const
{
    // Lines are joined with "\n" inside the view and leave it with "\r\n", so the result can be
    // longer than the selected range.
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart())
        .replace(u'\n', QLatin1String("\r\n"));
}

void ReadOnlyTextView::selectAll()
{
    select(0, m_text.size());
}

void ReadOnlyTextView::copy() const
{
    // An empty selection leaves the clipboard as it was.
    if (selectionStart() < selectionEnd())
        QGuiApplication::clipboard()->setText(selectedText());
}

// --- Blocks, rows and layouts -------------------------------------------------

int ReadOnlyTextView::blockOf(qsizetype offset) const
{
    // The block is the last one starting at or before the offset. With starts 0, 10000 and 20000,
    // offset 9999 is in block 0 and offset 10000 in block 1, so the seam between two pieces
    // belongs to the later one.
    const auto after = std::upper_bound(m_blockStarts.begin(), m_blockStarts.end(), offset);
    return std::max(0, int(after - m_blockStarts.begin()) - 1);
}

qsizetype ReadOnlyTextView::blockEnd(int block) const
{
    const qsizetype next = block + 1 < blockCount() ? blockStart(block + 1) : m_text.size();
    // The newline is not part of the block. For a piece of a longer line there is none to leave
    // out, and its end equals the next block's start.
    return next > blockStart(block) && m_text.at(next - 1) == u'\n' ? next - 1 : next;
}

QTextLayout& ReadOnlyTextView::layout(int block) const
{
    // The map entry is created empty and filled below. The layout lives behind a pointer, so
    // references to it outlast other blocks being added, until the layouts are forgotten or
    // trimmed.
    std::unique_ptr<QTextLayout>& laid = m_layouts[block];
    if (laid)
        return *laid;
    const qsizetype start = blockStart(block), end = blockEnd(block);
    laid = std::make_unique<QTextLayout>(m_text.mid(start, end - start), font(), viewport());
    // A block is a whole line if it has a newline or an edge of the text on both sides. Pieces of
    // a long line fail this and are wrapped anywhere, which avoids the costly search for word
    // boundaries.
    const bool wholeLine = (start == 0 || m_text.at(start - 1) == u'\n') &&
                           (end == m_text.size() || m_text.at(end) == u'\n');
    QTextOption option;
    option.setWrapMode(wholeLine ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                 : QTextOption::WrapAnywhere);
    laid->setTextOption(option);
    laid->setCacheEnabled(true);
    laid->beginLayout();
    qreal y = 0;
    // Rows are stacked from y = 0, so row positions are relative to their block. An empty line
    // still gets one row.
    for (QTextLine row = laid->createLine(); row.isValid(); row = laid->createLine()) {
        row.setLineWidth(textWidth());
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    laid->endLayout();
    return *laid;
}

int ReadOnlyTextView::rowsOf(int block) const
{
    return layout(block).lineCount();
}

qreal ReadOnlyTextView::rowHeight(Row row) const
{
    return layout(row.block).lineAt(row.row).height();
}

ReadOnlyTextView::Row ReadOnlyTextView::rowOf(qsizetype offset) const
{
    const int block = blockOf(offset);
    const QTextLine row = layout(block).lineForTextPosition(int(offset - blockStart(block)));
    // An offset for which the layout finds no row is taken to be on the block's last row.
    return {block, row.isValid() ? row.lineNumber() : rowsOf(block) - 1};
}

ReadOnlyTextView::Row ReadOnlyTextView::stepped(Row row, int rows) const
{
    // Moves over block borders one row at a time and stops at the first or last row of the text.
    // Callers recognise the edge by getting the same row back.
    for (; rows > 0; --rows) {
        if (row.row + 1 < rowsOf(row.block))
            ++row.row;
        else if (row.block + 1 < blockCount())
            row = {row.block + 1, 0};
        else
            break;
    }
    for (; rows < 0; ++rows) {
        if (row.row > 0)
            --row.row;
        else if (row.block > 0)
            row = {row.block - 1, rowsOf(row.block - 1) - 1};
        else
            break;
    }
    return row;
}

ReadOnlyTextView::Row ReadOnlyTextView::topShowing(Row last) const
{
    // Finds the highest row that can be on top with this one still fully shown. In a box 100 high
    // with rows of 20, the room after the margin and the row itself is 76; three more rows fit
    // (56, 36, 16) and a fourth does not.
    qreal room = viewport()->height() - kMargin - rowHeight(last);
    Row top = last;
    for (Row up = stepped(top, -1); up != top; up = stepped(top, -1)) {
        room -= rowHeight(up);
        if (room < 0)
            break;
        top = up;
    }
    return top;
}

ReadOnlyTextView::Row ReadOnlyTextView::lastTop() const
{
    const int last = blockCount() - 1;
    // This is the lowest scroll position: the text's last row sits at the bottom of the box.
    return topShowing({last, rowsOf(last) - 1});
}

int ReadOnlyTextView::rowsInSight() const
{
    qreal room = viewport()->height() - kMargin - rowHeight(m_top);
    // The top row counts even if it is taller than the box, so a page move always goes at least
    // one row.
    int rows = 1;
    for (Row row = m_top, down = stepped(row, 1); down != row; row = down, down = stepped(row, 1)) {
        room -= rowHeight(down);
        if (room < 0)
            break;
        ++rows;
    }
    return rows;
}

qreal ReadOnlyTextView::textWidth() const
{
    // At least 1, so that a box narrower than its margins still gives the layout a positive width.
    return std::max<qreal>(1, viewport()->width() - 2 * kMargin);
}

// Visits the blocks from the top row down to the bottom of the viewport, passing each one's layout
// and the point to draw it at. The visitor returns false to stop early. Painting and hit testing
// both use it, so they agree on where text is.
template <typename Visit> void ReadOnlyTextView::forBlocksInSight(Visit visit) const
{
    qreal y = kMargin;
    for (int block = m_top.block; block < blockCount() && y < viewport()->height(); ++block) {
        QTextLayout& laid = layout(block);
        // The top block is moved up by the rows scrolled past. With rows of 20 and row 3 on top,
        // its origin is at 4 - 60 = -56, which puts row 3 at the margin, 4.
        const qreal above = block == m_top.block ? laid.lineAt(m_top.row).y() : 0;
        const QPointF origin(kMargin, y - above);
        if (!visit(block, laid, origin))
            return;
        const QTextLine last = laid.lineAt(laid.lineCount() - 1);
        y = origin.y() + last.y() + last.height();
    }
}

void ReadOnlyTextView::forgetLayouts()
{
    m_layouts.clear();
}

void ReadOnlyTextView::dropLayoutsOutOfSight() const
{
    // Trimming happens only past the limit, so small scrolls back and forth reuse their layouts.
    if (m_layouts.size() <= kKeptLayouts)
        return;
    int lastInSight = m_top.block;
    forBlocksInSight([&](int block, QTextLayout&, QPointF) {
        lastInSight = block;
        return true;
    });
    // Called after painting, since it destroys layouts that a walk over the blocks may still refer
    // to.
    std::erase_if(m_layouts, [&](const auto& laid) {
        return laid.first < m_top.block || laid.first > lastInSight;
    });
}

// --- Where things show --------------------------------------------------------

QRect ReadOnlyTextView::characterRect(qsizetype offset) const
{
    const int wanted = blockOf(offset);
    QRectF shown;
    forBlocksInSight([&](int block, QTextLayout& laid, QPointF origin) {
        if (block != wanted)
            return true;
        const int at = int(offset - blockStart(block));
        const QTextLine row = laid.lineForTextPosition(at);
        if (!row.isValid())
            return false;
        const qreal left = row.cursorToX(at);
        // At the end of a row there is no following character to measure to, so the place of a
        // newline is shown with an average character's width.
        const qreal right = at < row.textStart() + row.textLength()
                                ? row.cursorToX(at + 1)
                                : left + fontMetrics().averageCharWidth();
        shown = QRectF(origin.x() + left, origin.y() + row.y(), right - left, row.height());
        return false;
    });
    // A block in sight can have rows scrolled out of it; a character on one of those gives an
    // empty rectangle, as does one in a block not visited.
    return shown.intersects(viewport()->rect()) ? shown.toAlignedRect() : QRect();
}

qsizetype ReadOnlyTextView::offsetAt(QPointF point) const
{
    qsizetype found = -1;
    Row lastSeen = m_top;
    forBlocksInSight([&](int block, QTextLayout& laid, QPointF origin) {
        const int first = block == m_top.block ? m_top.row : 0;
        for (int row = first; row < laid.lineCount(); ++row) {
            const QTextLine line = laid.lineAt(row);
            lastSeen = {block, row};
            // Only the lower edge is compared, so a point above the box falls on the top row. A
            // point below the last visited row leaves found at -1 and is put on that row instead,
            // which dragging outside the box depends on.
            if (point.y() < origin.y() + line.y() + line.height()) {
                found = blockStart(block) + line.xToCursor(point.x() - origin.x());
                return false;
            }
        }
        return true;
    });
    return found >= 0 ? found : onRow(lastSeen, point.x() - kMargin);
}

qsizetype ReadOnlyTextView::onRow(Row row, qreal x) const
{
    return blockStart(row.block) + layout(row.block).lineAt(row.row).xToCursor(x);
}

void ReadOnlyTextView::scrollToShow(qsizetype offset)
{
    const Row row = rowOf(offset);
    // Scrolls as little as possible: a row above the view becomes the top one, a row below it
    // becomes the last one fully shown, and a row already in view changes nothing.
    if (row < m_top)
        scrollTo(row);
    else if (const Row top = topShowing(row); m_top < top)
        scrollTo(top);
}

void ReadOnlyTextView::scrollTo(Row top)
{
    // Capped so that the text cannot be scrolled up past its last full view. Scrolling goes
    // through here, which is why callers may ask for too much.
    top = std::min(top, lastTop());
    if (top == m_top)
        return;
    m_top = top;
    viewport()->update();
}

void ReadOnlyTextView::scrollRows(int rows)
{
    scrollTo(stepped(m_top, rows));
}

// --- Moving the caret ---------------------------------------------------------

qsizetype ReadOnlyTextView::moved(Motion motion)
{
    const int block = blockOf(m_cursor);
    const qsizetype start = blockStart(block);
    const int at = int(m_cursor - start);
    const QTextLayout& laid = layout(block);
    const Row row = rowOf(m_cursor);
    const QTextLine line = laid.lineAt(row.row);
    // Up and down keep to the column where they started.
    const auto rowsAway = [&](int rows) {
        // The column is taken at the first vertical step and then kept, so crossing a short row
        // does not lose it.
        if (m_goalX < 0)
            m_goalX = line.cursorToX(at);
        const Row target = stepped(row, rows);
        // No row lies that way, so the caret goes to the very start or end of the text.
        if (target == row)
            return rows < 0 ? qsizetype(0) : m_text.size();
        return onRow(target, m_goalX);
    };
    if (motion != Motion::NextRow && motion != Motion::PreviousRow &&
        motion != Motion::NextPage && motion != Motion::PreviousPage)
        m_goalX = -1;
    switch (motion) {
    case Motion::NextChar:
        // Inside a block the layout steps over whole characters, which may be more than one code
        // unit. At the block's end, one more crosses the newline.
        return m_cursor < blockEnd(block) ? start + laid.nextCursorPosition(at)
                                          : std::min(m_cursor + 1, m_text.size());
    case Motion::PreviousChar:
        return at > 0 ? start + laid.previousCursorPosition(at)
                      : std::max<qsizetype>(m_cursor - 1, 0);
    case Motion::NextWord:
        return m_cursor < blockEnd(block)
                   ? start + laid.nextCursorPosition(at, QTextLayout::SkipWords)
                   : std::min(m_cursor + 1, m_text.size());
    case Motion::PreviousWord:
        return at > 0 ? start + laid.previousCursorPosition(at, QTextLayout::SkipWords)
                      : std::max<qsizetype>(m_cursor - 1, 0);
    case Motion::NextRow:
        return rowsAway(1);
    case Motion::PreviousRow:
        return rowsAway(-1);
    case Motion::NextPage:
    case Motion::PreviousPage: {
        // The row count is taken before scrolling. View and caret then move by the same number of
        // rows, so the caret keeps its height in the box except near the ends.
        const int rows = motion == Motion::NextPage ? rowsInSight() : -rowsInSight();
        const qsizetype target = rowsAway(rows);
        scrollRows(rows);
        return target;
    }
    case Motion::RowStart:
        return start + line.textStart();
    case Motion::RowEnd: {
        // A wrapped row's end is where the next row starts; the caret stays on this one.
        const bool wrapped = row.row + 1 < laid.lineCount() && line.textLength() > 0;
        return start + line.textStart() + line.textLength() - (wrapped ? 1 : 0);
    }
    case Motion::Start:
        return 0;
    case Motion::End:
        return m_text.size();
    }
    return m_cursor;
}

void ReadOnlyTextView::moveCursor(qsizetype offset, bool keepAnchor)
{
    // Without keepAnchor the anchor moves along and the selection becomes empty.
    select(keepAnchor ? m_anchor : offset, offset);
    scrollToShow(m_cursor);
}

void ReadOnlyTextView::selectWordAt(qsizetype offset)
{
    const int block = blockOf(offset);
    const qsizetype start = blockStart(block);
    const QString shown = layout(block).text();
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, shown);
    words.setPosition(int(offset - start));
    const bool atStart = words.isAtBoundary() &&
                         words.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
    // On a word's first character the word starts right here; elsewhere the search goes back. In
    // "one two", offset 5 goes back to 4 and then forward to 7, selecting "two".
    const qsizetype from = atStart ? words.position() : words.toPreviousBoundary();
    words.setPosition(int(std::max<qsizetype>(from, 0)));
    const qsizetype to = words.toNextBoundary();
    // The first call puts the anchor at the word's start, the second extends from it. A boundary
    // search that finds nothing gives -1, replaced by the start or end of the block.
    moveCursor(start + std::max<qsizetype>(from, 0), false);
    moveCursor(start + (to < 0 ? shown.size() : to), true);
}

void ReadOnlyTextView::tellCursorMoved()
{
    if (!QAccessible::isActive())
        return;
    // One event carries both the selection and the caret, so tools do not see one without the
    // other.
    QAccessibleTextSelectionEvent selection(this, int(selectionStart()), int(selectionEnd()));
    selection.setCursorPosition(int(m_cursor));
    QAccessible::updateAccessibility(&selection);
}

// --- Events -------------------------------------------------------------------

void ReadOnlyTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const qsizetype from = selectionStart(), to = selectionEnd();
    // -1 matches no block, so the caret is drawn only while the view has the focus.
    const int caretBlock = hasFocus() ? blockOf(m_cursor) : -1;
    forBlocksInSight([&](int block, QTextLayout& laid, QPointF origin) {
        const qsizetype start = blockStart(block), end = blockEnd(block);
        QList<QTextLayout::FormatRange> selected;
        if (from < to && from < end && to > start) {
            QTextLayout::FormatRange range;
            // Layout ranges count from the block's start. A selection from 9995 to 10010 across a
            // seam at 10000 gives 9995 with length 5 in the first block and 0 with length 10 in
            // the next.
            range.start = int(std::max(from, start) - start);
            range.length = int(std::min(to, end) - start) - range.start;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selected.append(range);
        }
        laid.draw(&painter, origin, selected, event->rect());
        if (block == caretBlock)
            laid.drawCursor(&painter, origin, int(m_cursor - start));
        return true;
    });
    // Only after drawing, when no layout is in use any more.
    dropLayoutsOutOfSight();
}

void ReadOnlyTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The rows change with the width; the row on top stays on top.
    const qsizetype topOffset = blockStart(m_top.block) + layout(m_top.block).lineAt(m_top.row).textStart();
    forgetLayouts();
    m_top = rowOf(topOffset);
    // The top is already set; this call only pulls it back if the taller or wider box now shows
    // past the end.
    scrollTo(m_top);
}

void ReadOnlyTextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        forgetLayouts();
        // The old row number may not exist in the new font, so the view goes to the start of the
        // block on top.
        m_top = rowOf(blockStart(m_top.block));
        viewport()->update();
    }
}

void ReadOnlyTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    // Pairs each standard key with its selecting variant. Both lead to the same motion and differ
    // only in whether the anchor stays.
    static constexpr struct {
        QKeySequence::StandardKey move, select;
        Motion motion;
    } kKeys[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextChar},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousChar},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Motion::NextWord},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Motion::PreviousWord},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextRow},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousRow},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::RowStart},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::RowEnd},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::NextPage},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PreviousPage},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::Start},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::End},
    };
    for (const auto& key : kKeys) {
        const bool selecting = event->matches(key.select);
        if (!selecting && !event->matches(key.move))
            continue;
        // Left and right first leave a selection at its start or its end.
        if (!selecting && selectionStart() < selectionEnd() &&
            (key.motion == Motion::NextChar || key.motion == Motion::PreviousChar))
            moveCursor(key.motion == Motion::NextChar ? selectionEnd() : selectionStart(), false);
        else
            moveCursor(moved(key.motion), selecting);
        return;
    }
    // Keys not handled above go to the base class.
    QAbstractScrollArea::keyPressEvent(event);
}

void ReadOnlyTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click chooses a new column for later up and down moves.
    m_goalX = -1;
    // Kept for the timer, which needs the pointer's place when no mouse event arrives.
    m_pointer = event->position();
    moveCursor(offsetAt(m_pointer), event->modifiers().testFlag(Qt::ShiftModifier));
}

void ReadOnlyTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    m_pointer = event->position();
    // Held above or below the box, the selection goes on growing as the text scrolls.
    if (m_pointer.y() < 0 || m_pointer.y() >= viewport()->height())
        m_dragScroll.start(kDragScrollMs, this);
    else
        m_dragScroll.stop();
    moveCursor(offsetAt(m_pointer), true);
}

void ReadOnlyTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Stopped on release, or the text would go on scrolling with no button held.
    m_dragScroll.stop();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // On systems with a separate selection clipboard, such as X11, selected text can be pasted
    // with the middle button without copying it.
    if (clipboard->supportsSelection() && selectionStart() < selectionEnd())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void ReadOnlyTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selectWordAt(offsetAt(event->position()));
}

void ReadOnlyTextView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_dragScroll.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // After one row of scrolling, the same pointer position falls on a new row, so the selection
    // grows with each tick.
    scrollRows(m_pointer.y() < 0 ? -1 : 1);
    moveCursor(offsetAt(m_pointer), true);
}

void ReadOnlyTextView::wheelEvent(QWheelEvent* event)
{
    // Fine-grained wheels and touchpads send less than a full step of 120. Three turns of 50 add
    // up to 150: one step is taken and 30 is kept for the next event.
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= steps * QWheelEvent::DefaultDeltasPerStep;
    // A positive delta means the wheel turned away from the user, which moves the view towards the
    // start, hence the minus.
    scrollRows(-steps * QApplication::wheelScrollLines());
    event->accept();
}

void ReadOnlyTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuTextView"));
    const auto entry = [&](const char* name, const QString& caption, QKeySequence::StandardKey key,
                           auto act) {
        // The key is only written after the tab as a label and not set as a shortcut;
        // keyPressEvent handles it.
        QAction* action = menu.addAction(
            caption + QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, act);
        return action;
    };
    entry("mnuTextCopy", QStringLiteral("&Copy"), QKeySequence::Copy, &ReadOnlyTextView::copy)
        ->setEnabled(selectionStart() < selectionEnd());
    entry("mnuTextSelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll,
          &ReadOnlyTextView::selectAll);
    menu.exec(event->globalPos());
}

void ReadOnlyTextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The caret is drawn only with the focus, so gaining it needs a repaint, and so does losing it
    // below.
    viewport()->update();
}

void ReadOnlyTextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
