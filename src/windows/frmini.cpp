#include "frmini.h"

#include "artwork.h"
#include "qtforms/qtforms.h"
#include "readonlytextview.h"

#include <algorithm>

namespace {

// Turns each line end, CR LF or a lone CR or LF, into one LF, the line break the
// box shows; in place, since the text may run to megabytes.
void UseLfLineEnds(QString& text)
{
    QChar* const chars = text.data();
    qsizetype kept = 0;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype cr = text.indexOf(u'\r', at);
        if (cr < 0)
            cr = text.size();
        std::copy(chars + at, chars + cr, chars + kept);
        kept += cr - at;
        if (cr == text.size())
            break;
        chars[kept++] = u'\n';
        at = cr + (cr + 1 < text.size() && chars[cr + 1] == u'\n' ? 2 : 1);
    }
    text.truncate(kept);
}

} // namespace

frmINI::frmINI(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmINI"));
    setWindowTitle(QStringLiteral("Preview INI"));
    setWindowIcon(ProgramIcon());
    setFixedSize(TwipsRect(0, 0, 6765, 4590).size());

    // Its lines wrap, since it has no scroll bars.
    txtINI = new ReadOnlyTextView(this);
    txtINI->setObjectName(QStringLiteral("txtINI"));
    txtINI->setAccessibleName(QStringLiteral("Skin text"));
    txtINI->setGeometry(TwipsRect(120, 120, 6495, 4335));
    QFont font = ConsoleFont();
    // Shaped only where its script needs it: Latin text then lays out in half the time.
    font.setStyleStrategy(QFont::PreferNoShaping);
    txtINI->setFont(font);
}

void frmINI::setIniText(std::string_view text)
{
    QString shown = FromUtf8(text);
    UseLfLineEnds(shown);
    txtINI->setPlainText(shown);
}
