#include "frmini.h"

#include "artwork.h"
#include "qtforms/qtforms.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

namespace {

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
    txtINI->setFont(ConsoleFont());
}

void frmINI::setIniText(const std::string& text)
{
    m_text = text;
    txtINI->setPlainText(FromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
