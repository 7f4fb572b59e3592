#include "frmini.h"

#include "artwork.h"
#include "qtforms/qtforms.h"
#include "readonlytextview.h"

#include <string_view>

namespace {

// The text with each line end, CR LF or a lone CR or LF, as one LF: the line
// breaks the box shows.
std::string WithLfLineEnds(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t cr = std::min(text.find('\r', at), text.size());
        shown.append(text, at, cr - at);
        if (cr == text.size())
            break;
        shown += '\n';
        at = cr + (text.compare(cr, 2, "\r\n") == 0 ? 2 : 1);
    }
    return shown;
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
    txtINI->setPlainText(FromUtf8(WithLfLineEnds(text)));
}
