#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include <compare>
#include <memory>
#include <unordered_map>
#include <vector>

class QTextLayout;

// A read-only multi-line text box for texts of any length: the text is held
// once, and only the lines it shows are laid out, each wrapped at the box's
// width. It has no scroll bars: the keys, the wheel and a drag scroll it. The
// user selects with the keyboard and the mouse; what is copied has CR LF line ends.
class ReadOnlyTextView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReadOnlyTextView(QWidget* parent);
    ~ReadOnlyTextView() override;

    // Lines end with LF.
    void setPlainText(const QString& text);
    const QString& toPlainText() const { return m_text; }

    int lineCount() const { return m_lineCount; }
    // How many rows the line that starts at offset lineStart takes at the box's width.
    int rowCount(qsizetype lineStart) const;

    qsizetype cursorPosition() const { return m_cursor; }
    qsizetype selectionStart() const { return std::min(m_anchor, m_cursor); }
    qsizetype selectionEnd() const { return std::max(m_anchor, m_cursor); }
    void select(qsizetype anchor, qsizetype cursor);
    // The selection with CR LF line ends.
    QString selectedText() const;

    // Where the text at offset is shown in the viewport; empty when it is out of sight.
    QRect characterRect(qsizetype offset) const;
    // The offset shown nearest to point, in viewport coordinates.
    qsizetype offsetAt(QPointF point) const;
    void scrollToShow(qsizetype offset);

public slots:
    void selectAll();
    void copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // A row of the box: the row-th row of a block. Blocks are the text's lines,
    // except that a very long line is laid out in pieces.
    struct Row {
        int block = 0;
        int row = 0;
        auto operator<=>(const Row&) const = default;
    };
    enum class Motion {
        NextChar,
        PreviousChar,
        NextWord,
        PreviousWord,
        NextRow,
        PreviousRow,
        RowStart,
        RowEnd,
        NextPage,
        PreviousPage,
        Start,
        End
    };

    int blockCount() const { return int(m_blockStarts.size()); }
    int blockOf(qsizetype offset) const;
    qsizetype blockStart(int block) const { return m_blockStarts[std::size_t(block)]; }
    qsizetype blockEnd(int block) const;
    QTextLayout& layout(int block) const;
    int rowsOf(int block) const;
    qreal rowHeight(Row row) const;
    Row rowOf(qsizetype offset) const;
    Row stepped(Row row, int rows) const;
    // The highest top row from which the rows down to last are wholly in sight.
    Row topShowing(Row last) const;
    Row lastTop() const;
    // The rows wholly in sight, a page.
    int rowsInSight() const;
    qreal textWidth() const;
    // Calls visit(block, origin of its layout) for each block in sight, top down.
    template <typename Visit> void forBlocksInSight(Visit visit) const;

    void scrollTo(Row top);
    void scrollRows(int rows);
    qsizetype moved(Motion motion);
    qsizetype onRow(Row row, qreal x) const;
    void moveCursor(qsizetype offset, bool keepAnchor);
    void selectWordAt(qsizetype offset);
    void forgetLayouts();
    void dropLayoutsOutOfSight() const;
    void tellCursorMoved();

    QString m_text;
    std::vector<qsizetype> m_blockStarts;
    int m_lineCount = 0;
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> m_layouts;
    Row m_top;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    qreal m_goalX = -1; // where up and down keep the caret; -1 until a row move sets it
    int m_wheelRemainder = 0;
    QPointF m_pointer;
    QBasicTimer m_dragScroll;
};
