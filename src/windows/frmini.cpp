#include "frmini.h"

#include "artwork.h"
#include "canvas/qtforms.h"

#include <QPlainTextEdit>

frmINI::frmINI(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmINI"));
    setWindowTitle(QStringLiteral("Preview INI"));
    setWindowIcon(ProgramIcon());
    setFixedSize(TwipsRect(0, 0, 6765, 4590).size());

    txtINI = new QPlainTextEdit(this);
    txtINI->setObjectName(QStringLiteral("txtINI"));
    txtINI->setGeometry(TwipsRect(120, 120, 6495, 4335));
    txtINI->setReadOnly(true);
    txtINI->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtINI->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtINI->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtINI->setFont(ConsoleFont());
}

void frmINI::setIniText(const std::string& text)
{
    m_text = text;
    txtINI->setPlainText(FromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
