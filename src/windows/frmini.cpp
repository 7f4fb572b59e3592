#include "frmini.h"

#include "artwork.h"
#include "qtforms/qtforms.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// Wrapping at word boundaries looks through the rest of a line for each row it
// makes, so a line without blanks costs the square of its length: a few
// milliseconds at this length, minutes at a megabyte. Longer lines wrap anywhere.
constexpr qsizetype kLongestWordWrappedLine = 10000;

qsizetype LongestLine(const QString& text)
{
    qsizetype longest = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

// The read-only text box. Its lines wrap, since it has no scroll bars; what
// is copied from it has CR LF line ends, as skin.ini has.
class IniTextBox final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override
    {
        auto* data = new QMimeData;
        QString text = textCursor().selection().toPlainText();
        data->setText(text.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
        return data;
    }
};

} // namespace

frmINI::frmINI(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmINI"));
    setWindowTitle(QStringLiteral("Preview INI"));
    setWindowIcon(ProgramIcon());
    setFixedSize(TwipsRect(0, 0, 6765, 4590).size());

    txtINI = new IniTextBox(this);
    txtINI->setObjectName(QStringLiteral("txtINI"));
    txtINI->setGeometry(TwipsRect(120, 120, 6495, 4335));
    txtINI->setReadOnly(true);
    txtINI->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtINI->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtINI->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtINI->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = ConsoleFont();
    // Shaped only where its script needs it: Latin text then lays out in half the time.
    font.setStyleStrategy(QFont::PreferNoShaping);
    txtINI->setFont(font);
}

void frmINI::setIniText(const std::string& text)
{
    m_text = text;
    const QString shown = FromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtINI->setWordWrapMode(LongestLine(shown) > kLongestWordWrappedLine
                                ? QTextOption::WrapAnywhere
                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtINI->setPlainText(shown);
}
